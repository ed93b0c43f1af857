/*
 * Holds three separate input helpers. DragDropHelp carries a widget under the finger and hands its
 * data to whatever lies where it is let go. UiLongPress turns the steady ticks of a held press
 * into an action that repeats faster and faster. Com_BoxCollider2D compares its box with the other
 * running colliders at each fixed step, and reports who entered, stayed or left.
 */
#include "game/startup/Gestures.h"

#include "framework/core/LogUtil.h"
#include "game/startup/Helpers.h"
#include "runtime/widgets/Stage.h"

namespace ProjectApp {
namespace {

// Two boxes overlap when, on both axes, their centres are closer than half the sum of their sizes;
// both sides are doubled to save the halving. Boxes 2 wide with centres 2 apart give 4 < 4, so
// mere touching does not count. The abs on the size allows for mirrored objects, whose scale is
// negative.
bool Overlap(const BoxCollider2D& a, const BoxCollider2D& b) {
    const auto center = [](const BoxCollider2D& box) { return Vec2(box.Object().TransformPoint({box.center, 0})); };
    const auto size = [](const BoxCollider2D& box) { return glm::abs(box.size * Vec2(box.Object().WorldScale())); };
    return glm::all(glm::lessThan(2.f * glm::abs(center(a) - center(b)), size(a) + size(b)));
}

}  // namespace

void DragDropHelp::StartDrag(WidgetPtr<Container> agent, Payload sourceData, int touchPointID,
                             std::weak_ptr<WidgetPool> home) {
    // One drag at a time: a call during a running drag changes nothing.
    if (dragging() || !agent) return;
    Stage& stage = Stage::Instance();
    agent->SetName("DragDropAgent");
    // The agent lies right under the finger, so it must not take the touch meant for the target
    // below it.
    agent->SetTouchable(false);
    agent->SetDraggable(true);
    agent->SetPivot({0.5f, 0.5f}, true);
    agent->SetSortingOrder(std::numeric_limits<int>::max());
    agent->onDragEnd.Add({this, &DragDropHelp::OnDragEnd});
    agent_ = stage.Root().AddChild(std::move(agent));
    sourceData_ = std::move(sourceData);
    home_ = std::move(home);
    agent_->SetPosition(stage.TouchPosition(touchPointID));
    stage.StartDrag(*agent_, touchPointID);
}

void DragDropHelp::Cancel() {
    if (!dragging()) return;
    // agent_ is emptied first, so that an end-of-drag event raised while stopping finds no drag
    // and does not come back in here.
    Container& agent = *std::exchange(agent_, nullptr);
    Stage::Instance().StopDrag(agent);
    WidgetPtr<> done = agent.RemoveFromParent();
    // The pool may be gone by now, which is why only a weak pointer is kept. In that case the
    // widget ends with this function.
    if (const auto home = home_.lock()) home->Return(std::move(done));
    sourceData_ = {};
}

void DragDropHelp::OnDragEnd(const WidgetEvent& event) {
    if (!dragging()) return;
    // Copied because Cancel empties sourceData_. The drop comes last, when the state is clear, so
    // its handler can start a new drag.
    const Payload data = sourceData_;
    Cancel();
    Stage::Instance().Drop(event.position, data);
}

UiLongPress::UiLongPress(Widget& widget) : gObject(widget) {
    SetFirstTriggerTime(firstTiggerTime);
    SetMinDuration(minDuration);
    widget.LongPress().onTick.Add({this, &UiLongPress::OnTick});
    widget.LongPress().onEnd.Add({this, &UiLongPress::ResetParam});
}

void UiLongPress::SetFirstTriggerTime(float seconds) {
    // Sets the gesture and the field together. longDuration takes the new time over at the next
    // ResetParam.
    gObject->LongPress().delay = firstTiggerTime = seconds;
}

void UiLongPress::SetMinDuration(float seconds) {
    gObject->LongPress().interval = minDuration = seconds;
}

void UiLongPress::ResetParam() {
    curDuration = 0;
    longDuration = firstTiggerTime;
}

// Each tick adds minDuration, and the action runs once longDuration is reached. The wait is then
// halved, but never below one tick. With 1 second and ticks of 0.25, the action comes after 4
// ticks, then after 2, then at each tick.
void UiLongPress::OnTick() {
    curDuration += minDuration;
    if (curDuration < longDuration) return;
    curDuration = 0;
    longDuration = std::max(longDuration / 2, minDuration);
    OnActionDel(*this);
}

void Com_BoxCollider2D::OnCreate() {
    col = Object().GetOrAddComponent<BoxCollider2D>();
}

void Com_BoxCollider2D::SetSize(float width, float height) {
    col->size = {width, height};
    // The object's origin is the box's top left corner and y points up, so a box of 100 by 40 has
    // its centre at (50, -20).
    col->center = {width / 2, -height / 2};
}

void Com_BoxCollider2D::FixedUpdate() {
    const auto before = std::exchange(inside_, {});
    for (BoxCollider2D* other : BoxCollider2D::Running()) {
        // With IsTrigger off nothing is collected, so those that were inside before get their exit
        // below.
        if (IsTrigger && col != other && Overlap(*col, *other)) inside_.push_back(other);
    }
    // Runs over a copy because a handler may change inside_. Entries that have become null in the
    // meantime are passed over, here and in the exit loop.
    for (const auto& other : std::vector(inside_)) {
        if (!other) continue;
        const bool isNew = !CommonExtention::Contasins(before, other);
        if (isNew) LogUtil::Log("!!!!!!!!!!!");
        (isNew ? onTriggerEnter : onTriggerStay)(other->Object());
    }
    for (const auto& other : before) {
        if (other && !CommonExtention::Contasins(inside_, other)) onTriggerExit(other->Object());
    }
}

}  // namespace ProjectApp
