/*
 * Simulates a pointer over boxes in front of a camera and checks which listeners are told what,
 * and in which order. Input is pushed first and takes effect in the frames run afterwards, so each
 * push is followed by some frames before the trace is read. The components under test change the
 * route of an event: a listener receives it, a penetrater passes it on to objects behind, and a
 * connector hands it to a listener on another object.
 */
#include "framework/core/pointer/Listeners.h"

#include "framework/core/Trace.h"
#include "framework/core/app/EngineLauncher.h"
#include "framework/core/pointer/EventUtil.h"

namespace Corvel {
namespace {

using namespace Testing;

const Vec2 kCentre{360, 640};
const Vec2 kAside{20, 20};

// Unit boxes in a row straight ahead of the camera.
class Pointer : public testing::Test {
protected:
    void SetUp() override {
        PreApp::InitEngineEventSystem();
        camera.orthographic = true;
        EventUtil::Set3DRaycasterEnabled(camera, true);
    }

    static SceneObject& Box(float distance) {
        SceneObject& box = SceneObject::Create("Box");
        box.SetPosition({0, 0, distance});
        box.AddComponent<BoxCollider>();
        return box;
    }

    // Presses and releases on the row of boxes and returns what that caused. The last two frames
    // let the release arrive before the trace is taken.
    static std::string Hold(double seconds) {
        Input::PushPointerDown(kCentre);
        RunSeconds(seconds);
        Input::PushPointerUp(kCentre);
        RunFrames(2);
        return TakeTrace();
    }

    Camera& camera = SceneObject::Create("Camera").AddComponent<Camera>();
};

TEST_F(Pointer, ClicksDoubleClicksAndLongPresses) {
    ClickListener& listener = ClickListener::GetForm3D(Box(5), true);
    // The box already had a collider, so fetching the listener must not add a second one.
    EXPECT_EQ(listener.Object().GetComponents<BoxCollider>().size(), 1u);
    listener.onClickDown = Tracing("down");
    listener.onClickUp = Tracing("up");
    listener.onClick = Tracing("click");
    listener.onDblClick = Tracing("double");
    listener.onLongPressUp = Tracing("longUp");

    EXPECT_EQ(Hold(0.05), "down up click");
    EXPECT_EQ(Hold(0.05), "down up double click");
    // Lets the double-click window pass, so that the next press counts as a first one.
    RunSeconds(1);
    EXPECT_EQ(Hold(1.2), "down up longUp click");
    // From here on a long press has a handler, which uses up the press: "long" comes once, while
    // the pointer is still down, and no click follows the release. Without the handler, the 1.2
    // second hold above still ended in a click.
    listener.onLongPress = Tracing("long");
    EXPECT_EQ(Hold(2.5), "down long up longUp");

    Input::PushPointerDown(kCentre);
    RunFrames(2);
    Input::PushPointerMove(kAside);
    RunSeconds(1.2);
    EXPECT_EQ(TakeTrace(), "down") << "leaving the object cancels the long press";
}

TEST_F(Pointer, ASwitchedOffRaycasterReachesNothing) {
    ClickListener::Get(Box(5)).onClick = Tracing("click");
    EventUtil::Set3DRaycasterEnabled(camera, false);
    EXPECT_EQ(Hold(0.05), "");
}

TEST_F(Pointer, PenetratersPassEventsToOneObjectBelowOrToAll) {
    SceneObject& top = Box(2);
    ClickListener::Get(top).onClick = Tracing("top");
    // The boxes are made at distances 2, 8 and 5, so the expected "top near far" follows the
    // distance and not the order of creation.
    ClickListener::Get(Box(8)).onClick = Tracing("far");
    SceneObject& near = Box(5);
    ClickListener::Get(near).onClick = Tracing("near");
    EventPenetrater::Get(near);

    ClickPenetrater& penetrater = ClickPenetrater::Add(top);
    // Passing on once means one object below: the EventPenetrater on "near" does not carry the
    // click on to "far".
    EXPECT_EQ(Hold(0.05), "top near");
    penetrater.isPenetrateOnce = false;
    EXPECT_EQ(Hold(0.05), "top near far");
}

TEST_F(Pointer, AConnectorHandsADragToAListenerElsewhere) {
    DragListener& listener = DragListener::Get(SceneObject::Create("Elsewhere"));
    listener.onBeginDrag = Tracing("begin");
    listener.onEndDrag = Tracing("end");
    // The pointer only ever touches the box, so "begin" and "end" can reach the listener on the
    // other object through the connector alone.
    DragConnector::Get(Box(5)).listener = listener;

    Input::PushPointerDown(kCentre);
    RunFrames(2);
    EXPECT_TRUE(EventUtil::HasRaycastResult() && EventUtil::IsPointerOnEventObj());
    Input::PushPointerMove(kAside);
    RunFrames(2);
    Input::PushPointerUp(kAside);
    RunFrames(2);
    EXPECT_EQ(TakeTrace(), "begin end");
    // The pointer now rests beside the box, and the result of the earlier hit must not linger.
    EXPECT_FALSE(EventUtil::HasRaycastResult());
}

}  // namespace
}  // namespace Corvel
