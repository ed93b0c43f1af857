// What the player reads in the market: marks that stand apart and numbers large enough to read.
#include <cctype>

#include "framework/core/ui/UIMgr.h"
#include "framework/engine/CameraMgr.h"
#include "game/economy/buffs/BuffModel.h"
#include "game/world/CameraSystem.h"
#include "game/world/Checkout.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Renderers.h"
#include "runtime/render/Screen.h"
#include "runtime/widgets/Widgets.h"
#include "support/WorldTest.h"

namespace GamePlay {
namespace {

Camera& View() {
    return *CameraMgr::Instance().mainCamera;
}

// The orthographic size is half the height of the view in world units: a size of 5 on a screen
// 1000 pixels high gives 100 pixels per unit. The result changes with the zoom, so it is worked
// out at each call.
float PixelsPerUnit() {
    return Screen::kHeight / (2 * View().orthographicSize);
}

// The layer is asked for as well as the bounds, since a camera may leave out the layer of
// something that lies within its view.
bool InView(const Renderer& renderer) {
    return renderer.IsRunning() && View().Sees(renderer.WorldBounds(), renderer.Object().Layer());
}

// The cast also accepts types derived from T. The pointers are borrowed from the running
// renderers, so ask again after the game has moved on instead of keeping them.
template <class T>
std::vector<T*> RunningInView() {
    std::vector<T*> found;
    for (Renderer* renderer : Renderer::Running()) {
        if (auto* wanted = dynamic_cast<T*>(renderer); wanted && InView(*wanted)) found.push_back(wanted);
    }
    return found;
}

// On the screen, in pixels from the bottom left, of a sprite that faces the camera.
struct ScreenBox {
    Vec2 min, max;
    // Boxes that merely touch do not overlap: (0, 0)-(10, 10) and (10, 0)-(20, 10) share an edge,
    // and 10 < 10 is false.
    bool Overlaps(const ScreenBox& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
    }
};

// Lets a failed check print where both marks were.
std::ostream& operator<<(std::ostream& out, const ScreenBox& box) {
    return out << "(" << box.min.x << ", " << box.min.y << ")-(" << box.max.x << ", " << box.max.y << ")";
}

// Lays the corners of the sprite out along the camera's own right and up, because the sprite faces
// it; the sprite's rotation is not consulted. A corner at x = -0.5 with a scale of 2 lies one unit
// to the left of the object's position.
ScreenBox OnScreen(const SpriteRenderer& sprite) {
    const Bounds local = sprite.LocalBounds();
    const Vec3 scale = sprite.Object().WorldScale(), at = sprite.Object().Position();
    const SceneObject& eye = View().Object();
    // Starts inside out, so that the first corner replaces both limits. As each limit is taken
    // anew from all corners, a mirrored sprite with a negative scale gives a proper box too.
    ScreenBox box{Vec2(INFINITY), Vec2(-INFINITY)};
    for (const Vec2 corner :
         {Vec2(local.min), Vec2(local.max), Vec2(local.min.x, local.max.y), Vec2(local.max.x, local.min.y)}) {
        const Vec3 world = at + eye.Right() * corner.x * scale.x + eye.Up() * corner.y * scale.y;
        const Vec2 point(View().WorldToScreenPoint(world));
        box = {glm::min(box.min, point), glm::max(box.max, point)};
    }
    return box;
}

class MarketLooksTest : public WorldTest {
protected:
    void SetUp() override {
        StartWorld();
        Run("wait 0.5");
    }
    // Sets the zoom before centring, then gives the view half a second, since boxes on the screen
    // mean nothing while the camera still moves.
    void LookAt(Vec3 point, float size) {
        View().orthographicSize = size;
        Send(UICtrlMsg::CenterScreen, point);
        Run("wait 0.5");
    }
    // The offer marks over that place, each with where it is shown.
    static std::vector<std::pair<std::string, ScreenBox>> MarksOver(Vec3 place) {
        std::vector<std::pair<std::string, ScreenBox>> marks;
        for (SpriteRenderer* sprite : RunningInView<SpriteRenderer>()) {
            const SceneObject* hud = sprite->Object().Parent();
            // A mark is known by its direct parent, whose name may carry a suffix such as
            // "(Clone)" after the prefix.
            if (!hud || !hud->Name().starts_with("BuffTipsHud")) continue;
            const Vec3 away = hud->Position() - place;
            // Only the distance along the floor counts, as the marks hang above the place. One
            // that is 1 and 2 units away along the floor and 5 units up is at a distance of about
            // 2.24, and belongs to it.
            if (glm::length(Vec2(away.x, away.z)) < 3) marks.emplace_back(hud->Path(), OnScreen(*sprite));
        }
        return marks;
    }
};

TEST_F(MarketLooksTest, TheCashiersMarkAndTheQuickCheckoutOfferStandApartAtEveryZoom) {
    // Both marks have to be up at the same time, so the cashier's is asked for by message and the
    // offer is begun directly on its data.
    Send(UICtrlMsg::CheckOutRedChange, true);
    BuffModel::GetModel()->quickBalanceData->BeginBuff();
    const Vec3 desk = World().checkouts.at(0)->pos;

    for (const float size : {CameraBehaviour::originSize, CameraBehaviour::minZoom}) {
        LookAt(desk, size);
        // Through a whole bob of the marks.
        for (int look = 0; look < 10; ++look) {
            const auto marks = MarksOver(desk);
            ASSERT_EQ(marks.size(), 2u) << "at zoom " << size;
            EXPECT_FALSE(marks[0].second.Overlaps(marks[1].second))
                << marks[0].first << " " << marks[0].second << " and " << marks[1].first << " " << marks[1].second
                << " at zoom " << size;
            // Ten looks, 0.1 seconds apart, cover a second at each zoom.
            Run("wait 0.1");
        }
    }

    // Either mark takes a tap for the desk, which offers the quick checkout.
    const int& offered = Count(UICtrlMsg::BuffConfirmUI_Open);
    // The places of both marks are measured once, before the first tap, at the zoom used last.
    for (const auto& [path, box] : MarksOver(desk)) {
        // The box counts y from the bottom of the screen, so its centre is flipped for the tap.
        const Vec2 centre = Screen::FlipY((box.min + box.max) / 2.f);
        Run(Format("tap {0} {1}\nwait 0.5", centre.x, centre.y));
        // The window has to be gone before the second mark is tapped. Each tap then opens it once,
        // which makes two in all.
        Send(UICtrlMsg::BuffConfirmUI_Close);
        Run("wait 0.5");
    }
    EXPECT_EQ(offered, 2);
}

TEST_F(MarketLooksTest, EveryNumberInTheMarketIsOutlinedAndAtLeast22PixelsHigh) {
    // A payout shows only for a while, so the test waits until one is up and measures at once,
    // with no game time in between.
    WaitUntil([] {
        return std::ranges::any_of(World().effectRoot->Children(), [](const SceneObject* object) {
            return object->IsActiveSelf() && object->Name().starts_with("Text3D");
        });
    });
    std::vector<std::string> numbers;
    for (const TextRenderer* text : RunningInView<TextRenderer>()) {
        // The letter is taken as unsigned char because std::isdigit is undefined for negative
        // values, which the bytes of a non-ASCII character can have in a plain char.
        if (std::ranges::none_of(text->text, [](unsigned char letter) { return std::isdigit(letter); })) continue;
        numbers.push_back(text->text);
        // Goes from points to world units, by the scale of the object, to pixels. A font size of
        // 20 at 0.01 units per point, a scale of 1 and 120 pixels per unit make 24 pixels.
        const float pixels =
            text->fontSize * TextRenderer::kUnitsPerPoint * text->Object().WorldScale().y * PixelsPerUnit();
        EXPECT_GE(pixels, 22) << text->Object().Path() << " reads " << text->text;
        // The outline is a share of the height of the text: at 30 pixels a share of 0.1 gives the
        // 3 pixels asked for, while at 22 it takes about 0.14.
        EXPECT_GE(text->outline * pixels, 3) << text->Object().Path() << " reads " << text->text;
    }
    // A store's level, a payout and the truck's offer.
    EXPECT_GE(numbers.size(), 3u);
}

// Those on their way to the player's head in the top bar.
int StarsFlying() {
    const auto top = UIMgr::Instance().GetDynamicUI("TopInfoUI");
    auto& bar = dynamic_cast<Container&>(*top->baseUI->FindByPath("com_top"));
    int stars = 0;
    for (int child = 0; child < bar.ChildCount(); ++child) {
        const auto* holder = dynamic_cast<const Graph*>(bar.ChildAt(child));
        // Children of other kinds become null in the cast, and a holder may have no object in it,
        // so both are checked before the name is read.
        if (holder && holder->Object() && holder->Object()->Name().starts_with("Eff_EXPUpTrail")) ++stars;
    }
    return stars;
}

TEST_F(MarketLooksTest, TheExperienceStarWaitsForAWindowThatDimsTheMarketToClose) {
    const Vec3 cashier = World().checkouts.at(0)->workPos;
    // The expansion list dims the market with a veil of its own, the rules of the activity cards with a mask.
    for (const auto& [open, close] :
         {std::pair(UICtrlMsg::ManagementUI_Open, UICtrlMsg::ManagementUI_Close),
          std::pair(UICtrlMsg::ActivityCardRuleUI_Open, UICtrlMsg::ActivityCardRuleUI_Close)}) {
        Send(open);
        Run("wait 0.5");
        Send(UICtrlMsg::ShowExpEffect, cashier);
        // Asked for twice on purpose: what was held back while the market was dimmed comes as one
        // star after the window closes, not as two.
        Send(UICtrlMsg::ShowExpEffect, cashier);
        Run("wait 0.2");
        EXPECT_EQ(StarsFlying(), 0) << static_cast<int>(open);
        Send(close);
        Run("wait 0.4");
        EXPECT_EQ(StarsFlying(), 1) << static_cast<int>(open);
        // Gives the star time to arrive, so that the next round can expect none in the bar.
        Run("wait 1");
    }
    // With no window open the star flies at once, which shows that the wait above was due to the
    // windows.
    Send(UICtrlMsg::ShowExpEffect, cashier);
    Run("wait 0.2");
    EXPECT_EQ(StarsFlying(), 1);
}

}  // namespace
}  // namespace GamePlay
