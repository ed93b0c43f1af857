/*
 * Pushes raw pointer, wheel and text events and checks how they come out, first as touches frame
 * by frame and then as pointer events on an object in a scene. Pushed events wait in a queue, and
 * it takes frames to work them off, so both Phases and Listener::Take run frames until the input
 * has settled. The results are strings that give the order of everything that happened.
 */
#include "runtime/input/PointerEvents.h"
#include "runtime/render/Stagehand.h"

using namespace Runtime;
using namespace Testing;

namespace {

// One word a frame until the input has settled: a letter for the phase of each touch.
std::string Phases() {
    std::string seen;
    // At least one frame is run, even if nothing is waiting, so settled input gives a single
    // space.
    do {
        RunFrames();
        // The letters stand in the order of the touch phases: began, moved, stationary, ended,
        // cancelled.
        for (const Touch& touch : Input::Touches()) seen += "BMSEC"[static_cast<int>(touch.phase)];
        seen += ' ';
    } while (!Input::IsSettled());
    return seen;
}

struct Listener : PointerHandler {
    // Drag events are wanted only when a test asks for them; the kinds before PotentialDrag always
    // are.
    bool Wants(PointerEventKind kind) const override { return kind < PointerEventKind::PotentialDrag || drags; }
    void OnPointerEvent(PointerEventKind kind, const PointerEvent& event) override {
        // Indexed by the kind, so the order must be that of the enum. The empty name keeps the
        // place of PotentialDrag, which is dropped below along with the kinds past the end of the
        // array.
        constexpr const char* kNames[] = {"enter", "exit", "down", "up", "click", "", "begin", "drag", "end", "drop"};
        if (kind > PointerEventKind::Drop || kind == PointerEventKind::PotentialDrag) return;
        heard += kNames[static_cast<int>(kind)];
        heard += kind == PointerEventKind::Click ? std::to_string(event.clickCount) + " " : " ";
    }
    // Lets the pushed input play out, then hands over what was heard and starts again with
    // nothing.
    std::string Take() {
        Phases();
        return std::exchange(heard, {});
    }

    bool drags = false;
    std::string heard;
};

// The listener is on the parent of a cube that covers the middle of the screen.
Listener& ListeningScene() {
    Resources::Load<SceneTemplate>("Preset/EngineEventSystem/EngineEventSystem")->Instantiate();
    FlatCamera().Object().AddComponent<PhysicsRaycaster>();
    SceneObject& parent = SceneObject::Create("Parent");
    Cube({0, 0, -5}).SetParent(&parent);
    return parent.AddComponent<Listener>();
}

constexpr Vec2 kOn{360, 640}, kOff{100, 100};

}  // namespace

TEST(Input, EventsThatArriveTogetherAreSeenOnePhaseAFrame) {
    Input::PushTap({10, 20});
    Input::PushPointerMove({15, 20});
    Input::PushPointerDown({10, 20});
    Input::PushPointerMove({20, 20});
    Input::PushPointerMove({30, 20});
    Input::PushPointerUp({30, 20});
    Input::PushText("é");
    // The move before the press shows no touch, and the two moves during it are merged into one.
    // The text, pushed last, comes with the last frame. Positions are pushed from the top and read
    // from the bottom of a screen 1280 high, so 20 becomes 1260.
    EXPECT_EQ(Phases(), "B E B M E ");
    EXPECT_EQ(Input::PointerPosition(), Vec2(30, 1260));
    EXPECT_EQ(Input::TypedText(), "é");

    Input::PushPointerDown({0, 0}, 1);
    Input::PushPointerDown({9, 9}, 2);
    Input::PushCancel();
    EXPECT_EQ(Phases(), "BB CC ");
    EXPECT_EQ(Input::TypedText(), "");
}

TEST(Input, TheWheelPinchesUnlessItIsConsumed) {
    for (const float notches : {1.f, -1.f}) {
        Input::PushWheel(notches);
        std::vector<float> gaps;
        do {
            RunFrames();
            const auto& touches = Input::Touches();
            if (touches.size() == 2 && touches[0].phase == TouchPhase::Moved) {
                gaps.push_back(glm::distance(touches[0].position, touches[1].position));
            }
            EXPECT_FALSE(Input::IsPointerHeld());
        } while (!Input::IsSettled());
        ASSERT_GT(gaps.size(), 1u);
        // Turning one way moves the two touches apart and the other way together; multiplying by
        // the sign lets one check serve both.
        EXPECT_GT((gaps.back() - gaps.front()) * notches, 100);
    }
    Input::PushWheel(1);
    RunFrames();
    Input::ConsumeWheel();
    EXPECT_EQ(Phases(), " ");
}

TEST(PointerEvents, TapsReachTheNearestListeningAncestor) {
    Listener& listener = ListeningScene();
    Input::PushTap(kOn);
    Input::PushTap(kOn);
    // The second tap in the same place counts on to click2. Releasing outside the cube, or
    // cancelling, still gives "up" but no click.
    EXPECT_EQ(listener.Take(), "enter down up click1 exit enter down up click2 exit ");

    Input::PushPointerDown(kOn);
    Input::PushPointerUp(kOff);
    EXPECT_EQ(listener.Take(), "enter down exit up ");
    Input::PushPointerDown(kOn);
    Input::PushCancel();
    EXPECT_EQ(listener.Take(), "enter down exit up ");

    Input::PushPointerMove(kOn);
    Input::PushWheel(1);
    EXPECT_EQ(listener.Take(), "");
    // At -9 this cube stands in front of the one at -5.
    Cube({0, 0, -9});
    Input::PushTap(kOn);
    EXPECT_EQ(listener.Take(), "") << "a nearer collider takes the tap, listening or not";
}

TEST(PointerEvents, ADragStartsPastTheThresholdAndIsNoClick) {
    Listener& listener = ListeningScene();
    listener.drags = true;
    Input::PushPointerDown(kOn);
    // The number is added to both coordinates, so this move is about 4 pixels long and stays a
    // press, while the next is about 42 and starts the drag.
    Input::PushPointerMove(kOn + 3.f);
    EXPECT_EQ(listener.Take(), "enter down ");
    Input::PushPointerMove(kOn + 30.f);
    Input::PushPointerUp(kOn + 30.f);
    // The pointer is still over the listener on release, so it also gets the drop of its own drag.
    EXPECT_EQ(listener.Take(), "begin drag up drop end exit ");
}
