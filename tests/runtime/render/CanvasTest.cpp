/*
 * Draws on the canvas through a camera's overlay, captures the display and checks single pixels of
 * the picture. Most probes name a hue by its strong channels, with an empty name for a dark pixel.
 * Canvas coordinates are pixels with y running down, so a probe can be read straight off the
 * drawing calls. The swatch, red above left, green above right and blue below, shows whether a
 * picture was turned, flipped or cut wrongly.
 */
#include "runtime/render/Canvas.h"

#include "Stagehand.h"
#include "runtime/render/Particles.h"

using namespace Runtime;
using namespace Testing;

namespace {

struct Probe {
    int x, y;
    const char* hue;
};

// The empty culling mask keeps the scene itself out of the picture, leaving only what the overlay
// draws. The camera is destroyed at once, so that it takes no part in the next capture of the same
// test.
Bitmap Paint(Delegate<void(Canvas&)> draw) {
    Camera& camera = FlatCamera();
    camera.cullingMask = 0;
    camera.overlay = draw;
    const Bitmap picture = Display::Instance().Capture();
    camera.Object().DestroyNow();
    return picture;
}

Vec3 Rgb(Color color) {
    return {color.r, color.g, color.b};
}

void ExpectHues(const Bitmap& picture, std::initializer_list<Probe> probes) {
    for (const auto& [x, y, hue] : probes) EXPECT_EQ(Hue(picture, x, y), hue) << "at " << x << ", " << y;
}

}  // namespace

TEST(Canvas, DrawsPicturesUprightTurnedSlicedAndInSectorsInOneCall) {
    const auto swatch = Swatch();
    const Bitmap picture = Paint([&](Canvas& canvas) {
        canvas.DrawImage(*swatch, {0, 0, 100, 100});
        // The part is given in fractions of the picture: its upper right quarter, which is green.
        // Counted from the bottom it would come out blue.
        canvas.DrawImagePart(*swatch, {100, 0, 100, 100}, {0.5f, 0, 0.5f, 0.5f});
        // The left 60 pixels keep their width, so red still ends at x = 50 and green follows.
        // Plain stretching to 600 would leave x = 70 red.
        canvas.DrawNineSlice(*swatch, {0, 200, 600, 100}, {60, 0, 10, 0});
        // Starts at the top and turns 135 degrees anticlockwise. The probe at (5, 460) lies about
        // 103 degrees round and is drawn; (45, 495) lies about 174 degrees round and is not.
        canvas.DrawImageRadial(*swatch, {0, 400, 100, 100}, 0, -135);
        canvas.DrawImage(*swatch, {200, 400, 16, 16});
        // The ellipse and the text stand between pictures on purpose: all of them must still fit
        // in one draw call.
        canvas.DrawEllipse({300, 400, 50, 50}, {kWhite});
        canvas.DrawText("Hi", {400, 450}, {});
        // A quarter turn takes (x, y) to (600 - y, x), so the red corner at (20, 20) shows up at
        // (580, 20) and the blue at (520, 20).
        canvas.state.transform = Transform2D::From({600, 0}, 90);
        canvas.DrawImage(*swatch, {0, 0, 100, 100});
    });
    ExpectHues(picture, {{20, 20, "r"},
                         {80, 20, "g"},
                         {20, 80, "b"},
                         {120, 80, "g"},
                         {45, 220, "r"},
                         {70, 220, "g"},
                         {20, 420, "r"},
                         {80, 420, ""},
                         {5, 460, "b"},
                         {45, 495, ""},
                         {202, 402, "r"},
                         {580, 20, "r"},
                         {580, 80, "g"},
                         {520, 20, "b"}});
    EXPECT_EQ(Display::Instance().LastFrame().drawCalls, 1);
}

TEST(Canvas, ShapesHaveBordersRoundCornersAndSmoothEdges) {
    const Bitmap picture = Paint([](Canvas& canvas) {
        // The border lies inside the rectangle: row 100 is red, row 99 empty and row 112 already
        // fill. The corner pixel (105, 105) is about 78 from the corner's centre at (160, 160),
        // outside the radius of 60.
        canvas.DrawRoundedRect({100, 100, 400, 300}, 60, {.fill = kBlue, .border = kRed, .borderWidth = 10});
        canvas.DrawEllipse({100, 500, 200, 100}, {kWhite});
        // A ring 20 thick round (500, 600), from the top clockwise to the bottom. At radius 90 on
        // the right it is green; radius 50 falls in the hole, and the left half is left out.
        canvas.DrawSector({400, 500, 200, 200}, 0, 180, kGreen, 20);
    });
    ExpectHues(picture, {{105, 105, ""},
                         {300, 100, "r"},
                         {300, 99, ""},
                         {300, 112, "b"},
                         {480, 300, "b"},
                         {200, 550, "rgb"},
                         {110, 510, ""},
                         {590, 600, "g"},
                         {550, 600, ""},
                         {410, 600, ""}});
    // Row 510 crosses the ellipse's edge near x = 140, where at least one pixel must be neither
    // black nor white.
    int soft = 0;
    for (int x = 100; x < 200; ++x) soft += picture.At(x, 510).r > 0.1f && picture.At(x, 510).r < 0.9f;
    EXPECT_GT(soft, 0);
}

TEST(Canvas, ClipsNestAndTheStateFadesAndGreys) {
    const auto swatch = Swatch();
    const Bitmap picture = Paint([&](Canvas& canvas) {
        canvas.PushClip({100, 100, 200, 200});
        // Nested clips intersect: what remains is x from 200 to 300 and y from 100 to 150. The
        // next line tests a strip that the first clip alone would let through.
        canvas.PushClip({200, 0, 500, 150});
        EXPECT_TRUE(canvas.IsClippedOut({0, 0, 150, 500}));
        canvas.FillRect({0, 0, 720, 1280}, kRed);
        canvas.PopClip();
        // After one pop the outer clip holds again, so green reaches row 299 but not row 300.
        canvas.FillRect({0, 250, 720, 1280}, kGreen);
        canvas.PopClip();
        canvas.state.alpha = 0.5f;
        canvas.FillRect({0, 500, 100, 100}, kWhite);
        // Assigning a whole state also puts the alpha back to its default.
        canvas.state = {.greyed = true};
        canvas.DrawImage(*swatch, {0, 700, 100, 100});
    });
    ExpectHues(picture,
               {{250, 120, "r"}, {150, 120, ""}, {350, 120, ""}, {250, 90, ""}, {150, 299, "g"}, {150, 300, ""}});
    EXPECT_NEAR(picture.At(50, 550).g, 0.5f, 0.01f);
    // This pixel is green in the swatch, so equal channels prove the greying; the next check rules
    // out plain black.
    EXPECT_EQ(picture.At(80, 720).r, picture.At(80, 720).g);
    EXPECT_GT(picture.At(80, 720).r, 0.3f);
}

TEST(Canvas, TextFillsTheWidthItMeasuresInAnyScript) {
    for (const std::string text : {"HIH", "市场地"}) {
        const Bitmap picture = Paint([&](Canvas& canvas) {
            canvas.DrawText(text, {100, 200}, {.size = 80, .color = kGreen, .outline = 4, .outlineColor = kRed});
        });
        // Collects the box around the pixels of each hue, so letters and outline can be measured
        // apart.
        std::map<std::string, Bounds> ink;
        for (int y = 100; y < 240; ++y) {
            for (int x = 50; x < 450; ++x) ink[Hue(picture, x, y)].Include(Vec3(x, y, 0));
        }
        EXPECT_NEAR(ink["g"].min.x, 100, 10) << text;
        EXPECT_NEAR(ink["g"].max.x, 100 + Font::Default()->Measure(text, 80), 10) << text;
        // The position given to DrawText is the left end of the baseline, so these letters end
        // near y = 200.
        EXPECT_NEAR(ink["g"].max.y, 200, 12) << text;
        EXPECT_NEAR(ink["g"].min.x - ink["r"].min.x, 4, 1) << text;
    }
    // The first two bytes of a three-byte UTF-8 character count as one replacement character.
    EXPECT_EQ(Font::Default()->Measure("\xE5\xB8", 20), Font::Default()->Advance(0xFFFD, 20));
}

// Faded by the canvas, as windows are, or by the letters' own colour, as the world's numbers are: either way the
// outline fades with its letters, as if the whole text were one picture.
TEST(Canvas, AnOutlinedTextFadesAsOne) {
    const Color floor{0.96f, 0.88f, 0.7f}, letters{0.3f, 0.85f, 0.25f}, rim{0.42f, 0.25f, 0.1f};
    const auto paint = [&](float canvasAlpha, float letterAlpha) {
        return Paint([&](Canvas& canvas) {
            canvas.FillRect({0, 0, 720, 1280}, floor);
            canvas.state.alpha = canvasAlpha;
            canvas.DrawText("23", {100, 200},
                            {.size = 60,
                             .color = {letters.r, letters.g, letters.b, letterAlpha},
                             .outline = 8,
                             .outlineColor = rim});
        });
    };
    const Bitmap full = paint(1, 1);
    for (const auto& [canvasAlpha, letterAlpha] : {std::pair{0.5f, 1.0f}, {1.0f, 0.5f}, {0.5f, 0.5f}}) {
        const float fade = canvasAlpha * letterAlpha;
        const Bitmap faded = paint(canvasAlpha, letterAlpha);
        float worst = 0;
        int inked = 0;
        for (int y = 120; y < 230; ++y) {
            for (int x = 80; x < 240; ++x) {
                // A fade must equal a blend of the finished picture with the floor. At 0.5 a
                // letter's red is 0.5 * 0.3 + 0.5 * 0.96 = 0.63. Were the rim blended under it
                // separately, it would be about 0.5, far beyond the tolerance.
                const Vec3 shown = Rgb(full.At(x, y)), expected = fade * shown + (1 - fade) * Rgb(floor);
                const Vec3 off = glm::abs(Rgb(faded.At(x, y)) - expected);
                worst = std::max({worst, off.x, off.y, off.z});
                inked += glm::distance(shown, Rgb(floor)) > 0.1f;
            }
        }
        // Without enough inked pixels the comparison would pass on bare floor.
        EXPECT_GT(inked, 1000);
        EXPECT_LT(worst, 0.02f) << "faded to " << canvasAlpha << " by the canvas and " << letterAlpha
                                << " by its colour";
    }
}

TEST(Canvas, ShowsSceneObjectsBetweenOtherDrawingAndLetsTrailsStayBehind) {
    SceneObject& holder = SceneObject::Create("Holder");
    // Far outside the camera's view, so the object can only appear through DrawObject.
    holder.SetPosition({10000, 10000, 0});
    SceneObject& root = SceneObject::Create("Root", &holder);
    // One unit of the object becomes 100 canvas pixels, which puts the cube 200 pixels above the
    // drawing position.
    root.SetLocalScale(Vec3(100));
    Cube({0, 2, 0}, kRed).SetParent(&root, false);
    auto& emitter = root.AddComponent<ParticleEmitter>();
    emitter.settings = std::make_shared<ParticleSettings>(
        ParticleSettings{.trail = true, .bursts = {{0, 1}}, .speed = {}, .size = {1, 1}, .picture = Swatch()});
    // Lets the burst release its one particle before the first picture.
    RunFrames();

    const auto paintAt = [&](float x) {
        return Paint([&](Canvas& canvas) {
            canvas.FillRect({0, 0, 720, 1280}, kWhite);
            canvas.state.transform = Transform2D::From({x, 600});
            canvas.DrawObject(root);
            // Covers the right half of the cube, since it is drawn later: (220, 400) goes dark
            // while (180, 400) stays red.
            canvas.FillRect({0, -300, 100, 200}, kBlack);
        });
    };
    ExpectHues(paintAt(200), {{180, 400, "r"}, {220, 400, ""}, {220, 580, "g"}});
    // The cube has followed to the new position, the particle stays at the old one, and bare white
    // shows where it would be had it moved along.
    ExpectHues(paintAt(500), {{480, 400, "r"}, {220, 580, "g"}, {520, 580, "rgb"}});
}
