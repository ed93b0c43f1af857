/*
 * Renders widgets and 3D objects into one picture and checks single pixels or counts of pixels in
 * it. The first test lays a themed panel over an animated, lit block and compares a capture from
 * the start of the slide with one from near its end. The second checks that a hole in a mask
 * uncovers what lies beneath, and that a graph can show a scene object. The sample points follow
 * from the layout numbers, so moving a widget means working them out again.
 */
#include "WidgetTesting.h"
#include "runtime/anim/Animator.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Display.h"
#include "runtime/render/Renderers.h"
#include "runtime/scene/SceneObject.h"

using namespace Runtime;
using namespace Testing;

namespace {

constexpr Color kSky = Color::FromRgb(0x7ec8f0);

// Sums the differences of the three colour channels and ignores alpha: 0.02 in each gives 0.06 and
// passes, 0.03 in each gives 0.09 and fails.
bool IsNear(Color a, Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 0.08f;
}

template <class Test>
int CountPixels(const Bitmap& shot, const Widget& widget, Test test) {
    // The corners become whole pixels, with the high edge left out. Anything drawn over the
    // widget's rectangle is counted too.
    const glm::ivec2 low = widget.LocalToScreen({0, 0}), high = widget.LocalToScreen(widget.Size());
    int count = 0;
    for (int y = low.y; y < high.y; ++y) {
        for (int x = low.x; x < high.x; ++x) count += test(shot.At(x, y));
    }
    return count;
}

// An orange block that slides to the right over a second, under a slanting sun.
void BuildWorld() {
    SceneObject& eye = SceneObject::Create("Eye");
    eye.SetPosition({0, 0, -10});
    Camera& camera = eye.AddComponent<Camera>();
    camera.orthographic = true;
    // Half the height of the view in world units. On a screen 1280 pixels high that makes 100
    // pixels to a unit.
    camera.orthographicSize = 6.4f;
    camera.background = kSky;
    SceneObject::Create("Sun").AddComponent<Light>().Object().SetEulerAngles({60, 40, 0});

    SceneObject& model = SceneObject::Create("Model");
    SceneObject& block = CreatePrimitive(Primitive::Cube);
    // The animation channel below finds its node by this name.
    block.SetName("Block");
    block.SetParent(&model);
    block.SetLocalEulerAngles({-30, 40, -20});
    block.SetLocalScale(Vec3(2));
    block.GetComponentInChildren<MeshRenderer>()->material.color = Color::FromRgb(0xf08020);
    auto slide = std::make_shared<AnimationClip>();
    // On a screen of 720 by 1280, x = -1.8 and y = 3.4 land at (360 - 180, 640 - 340) = (180,
    // 300), and x = 1.8 lands at (540, 300). These are the points sampled in the test.
    slide->channels.push_back({.node = "Block", .times = {0, 1}, .values = {{-1.8f, 3.4f, 0, 0}, {1.8f, 3.4f, 0, 0}}});
    model.AddComponent<Animator>().PlayClip(slide);
}

}  // namespace

TEST(Drawing, AThemedPanelCoversALitAnimatedModel) {
    LogCapture log;
    BuildWorld();
    Stage::Instance().StageCamera();
    Container& top = ShowLayout(R"(
        <component name='cell' base='row' size='100%,120'>
          <tile icon='coin' anchor='left' pos='12,-2' size='90,90'/>
          <text name='label' align='left' inset='120,10,20,60'/>
          <progress name='bar' label='percent' anchor='bottom-left' pos='120,-22' size='400,36'/>
        </component>
        <component name='main'>
          <panel title='Fruit Stall' anchor='bottom' pos='0,-40' size='640,800'>
            <close-button/>
            <text name='words' anchor='top' pos='0,110' size='560,80'
                  text='Fresh every morning, and [color=#ff0000]half price[/color] for those who bring a friend.'/>
            <list name='rows' item='cell' inset='30,200,30,160' gap='10'/>
            <icon-text-button name='buy' title='Upgrade' icon='diamond' anchor='bottom' pos='-145,-44'/>
            <blank-button name='later' enabled='false' anchor='bottom' pos='145,-44'>
              <price><price-text text='12.50K'/></price>
            </blank-button>
          </panel>
        </component>)");
    auto& rows = At<List>(top, "rows");
    rows.itemRenderer = [](int index, Container& cell) {
        cell.Child<TextField>("label")->SetText("Crate " + std::to_string(index + 1));
        cell.Child<ProgressBar>("bar")->SetValue(20 * index + 5);
    };
    rows.SetItemCount(6);

    RunFrames();
    const Bitmap before = Display::Instance().Capture();
    // Stops just short of the clip's end at 1 s. The block's centre is then near pixel 522, so a
    // block two units wide still covers 540 and has left 180.
    RunSeconds(0.95);
    const Bitmap shot = Display::Instance().Capture();
    if (const char* file = std::getenv("PEXA_TEST_SHOT")) Display::Instance().SavePng(file);

    // Compares the order of the channels and not their values, so the block passes whether its
    // face is bright or in shade. The sky has the opposite order.
    const auto isOrange = [](Color c) { return c.r > c.g && c.g > c.b; };
    EXPECT_TRUE(isOrange(before.At(180, 300)));
    EXPECT_TRUE(IsNear(shot.At(180, 300), kSky));
    EXPECT_TRUE(isOrange(shot.At(540, 300)));
    EXPECT_FALSE(IsNear(shot.At(540, 200), shot.At(500, 350))) << "two faces of the block are lit alike";

    // The panel spans x from 40 to 680 and its list starts at 70, so x = 58 shows the panel's own
    // background.
    EXPECT_GT(shot.At(58, 800).b, 0.7f) << "the panel is cream";
    EXPECT_GT(shot.At(58, 800).r, 0.95f);
    EXPECT_GT(CountPixels(shot, At(top, "words"), [](Color c) { return IsNear(c, {1, 0, 0, 1}); }), 200);

    const auto isGreen = [](Color c) { return c.g > c.r + 0.2f && c.g > c.b + 0.2f; };
    EXPECT_GT(CountPixels(shot, At(top, "buy"), isGreen), 5000);
    EXPECT_EQ(CountPixels(shot, At(top, "later"), isGreen), 0);
    // The bars stand at 45 and 5, nine times apart; a factor of three leaves room for their frames
    // and rounded ends.
    EXPECT_GT(CountPixels(shot, At(top, "rows/2/bar"), isGreen), 3 * CountPixels(shot, At(top, "rows/0/bar"), isGreen));
    // The list ends at y = 1240 - 160 = 1080. The fourth row starts at 640 + 3 * 130 = 1030 and
    // its bar covers 1092 to 1128, so the whole bar has to be clipped away.
    EXPECT_GT(shot.At(360, 1110).r, 0.95f) << "the fourth bar shows between the buttons, outside its list";
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

TEST(Drawing, AHoleShowsWhatLiesUnderTheMaskAndAGraphShowsItsObject) {
    Stage::Instance().StageCamera();
    Container& top = ShowLayout(R"(<component name='main' fill='white'>
        <graph fill='black' hole='gap'/><graph name='gap' fill='black' pivotOrigin='true'/>
        <graph name='holder' pos='200,900' size='0,0'/></component>)");
    // Red has no green in it, so a hole that drew its own shape would count as dark below; the
    // white background has to show through.
    At<Graph>(top, "gap").SetEllipse({200, 200}, {1, 0, 0, 1});
    // With its pivot as origin the circle is centred here: (390, 400) is 90 from the centre and
    // inside the radius of 100, while (210, 310) is about 127 away, in the box but outside the
    // circle.
    At(top, "gap").SetPosition({300, 400});
    SceneObject& block = CreatePrimitive(Primitive::Cube);
    // A unit cube scaled to 100 covers 100 pixels around the holder, x from 150 to 250 and y from
    // 850 to 950.
    block.SetLocalScale(Vec3(100));
    At<Graph>(top, "holder").SetObject(&block);

    const Bitmap shot = Display::Instance().Capture();
    const std::tuple<int, int, bool> cases[] = {{300, 400, true},  {390, 400, true},  {210, 310, false},
                                                {199, 310, false}, {600, 400, false}, {170, 870, true},
                                                {270, 900, false}};
    for (const auto& [x, y, isBright] : cases) EXPECT_EQ(shot.At(x, y).g > 0.2f, isBright) << x << "," << y;
}
