/*
 * Turns touches, the wheel and typed keys into calls on one tree of widgets, and draws that tree
 * through a camera of its own. Update takes a Finger from Press through Move and Hold to Release;
 * on the way a list or a draggable widget may claim it, and a finger left unclaimed can end as a
 * tap. LateUpdate then advances transitions and the lists in gliding_. Listeners run in the middle
 * of this and may close widgets, so what is kept between frames is a Handle, checked again before
 * use. VisibleTexts and Reveal touch no stage state and walk a given container by path.
 */
#include "runtime/widgets/Stage.h"

#include <charconv>
#include <functional>

#include "runtime/audio/Audio.h"
#include "runtime/base/Log.h"
#include "runtime/base/Static.h"
#include "runtime/input/Input.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Canvas.h"
#include "runtime/render/Screen.h"
#include "runtime/scene/Clock.h"
#include "runtime/scene/SceneObject.h"
#include "runtime/widgets/Controls.h"
#include "runtime/widgets/LayoutFile.h"
#include "runtime/widgets/Text.h"

namespace Runtime {
namespace {

// How far a finger may stray before a list or a draggable widget can claim it. From (100, 100), a
// move to (110, 109) covers about 13.5 and claims nothing; (110, 110) covers about 14.1 and does.
constexpr float kDragThreshold = 14;
constexpr Rect kScreen{0, 0, Screen::kWidth, Screen::kHeight};

// Holds a handle, so that it reads as empty once the stage is destroyed and Instance() knows to
// make another.
struct CurrentStage {
    Handle<Stage> stage;
};

// From a widget outwards.
template <class T = Widget, class Test>
T* Nearest(Widget* widget, Test test) {
    // The starting widget is tested first. A widget of another type is passed over, and a null
    // start gives null, so callers can hand in a failed hit test.
    for (; widget; widget = widget->Outer()) {
        if (T* match = widget->As<T>(); match && test(*match)) return match;
    }
    return nullptr;
}

// One disabled widget anywhere on the way out silences what is inside it.
bool CanHear(Widget* widget) {
    return widget && !widget->IsDisposed() && !Nearest(widget, [](const Widget& outer) { return !outer.IsEnabled(); });
}

bool IsWithin(Widget* widget, const Widget* outer) {
    return outer && Nearest(widget, [&](const Widget& candidate) { return &candidate == outer; });
}

using WidgetSignal = Event<WidgetEvent&> Widget::*;

// A single widget hears an event: the nearest one with a listener. A disabled target gives null
// even when an enabled widget around it listens, so the event is swallowed and not passed
// outwards.
Widget* ListenerOf(Widget* target, WidgetSignal signal) {
    return CanHear(target) ? Nearest(target, [&](const Widget& widget) { return !(widget.*signal).IsEmpty(); })
                           : nullptr;
}

// A listener that throws must not leave a finger half handled.
WidgetEvent Raise(Widget* sender, WidgetSignal signal, WidgetEvent event) {
    event.sender = sender;
    if (sender && !sender->IsDisposed()) CatchAndLog([&] { (sender->*signal)(event); });
    // The listener had this same event by reference, so the copy returned shows what it set, such
    // as the cancel that ClaimForDrag reads.
    return event;
}

// A mirrored widget has its corners swapped on the screen, hence the smaller coordinates for the
// origin and the absolute difference for the size.
Rect BoxOnScreen(const Widget& widget) {
    const Vec2 a = widget.LocalToScreen({0, 0}), b = widget.LocalToScreen(widget.Size());
    const Vec2 low = glm::min(a, b), size = glm::abs(b - a);
    return {low.x, low.y, size.x, size.y};
}

// Boxes that lie apart give a size of 0, not a negative one: spans 0 to 10 and 20 to 30 give 10 -
// 20 = -10, raised to 0. CollectTexts relies on that to drop texts out of view.
Rect Overlap(const Rect& a, const Rect& b) {
    const Vec2 low = glm::max(a.Min(), b.Min()), size = glm::max(glm::min(a.Max(), b.Max()) - low, 0.f);
    return {low.x, low.y, size.x, size.y};
}

}  // namespace

WidgetSettings& WidgetSettings::Instance() {
    return Static<WidgetSettings>();
}

// A name that is not registered, or is registered with null, falls back as well.
const Font& WidgetSettings::TextFont() const {
    const auto found = fonts.find(defaultFont);
    return found != fonts.end() && found->second ? *found->second : *Font::Default();
}

// The clip is loaded before the volume is looked at, so a wrong path is logged even when sounds
// are off. A missing button sound is silent, as a game need not have one.
void WidgetSettings::PlaySound(const std::string& path) const {
    const auto clip = path.empty() ? buttonSound : Resources::Load<AudioClip>(path);
    if (!clip && !path.empty()) Log::Error("[Widgets]No sound " + path);
    if (clip && soundVolume > 0) Audio::PlayOneShot(clip, soundVolume);
}

struct Stage::Finger {
    int id = 0;
    Vec2 start{}, position{};
    Handle<Widget> target;
    std::vector<Handle<Widget>> cutFrom;  // Whose holes it went through to reach the target.
    Handle<Button> button;
    // Cleared by a claim, a drag, a caught list or a tick of a long press, and not set again for
    // this finger.
    bool canTap = true;

    Handle<Widget> held;  // Whose long press this is.
    float untilTick = 0;

    // Once set, Move no longer calls ClaimForDrag, so a finger is offered to the widgets at most
    // once.
    bool hasMoved = false;
    Handle<List> scrolled;
    Handle<Widget> dragged;
    Vec2 grip{};  // From the finger to the dragged widget's position.

    WidgetEvent AsEvent() const { return {nullptr, position, id}; }
};

Stage& Stage::Instance() {
    auto& current = Static<CurrentStage>().stage;
    if (!current) current = SceneObject::Create("Stage").AddComponent<Stage>();
    return *current;
}

bool Stage::Exists() {
    const auto* current = ExistingStatic<CurrentStage>();
    return current && current->stage;
}

Stage::Stage() : root_(MakeWidget<Container>()) {
    root_->SetSize(kScreen.Size());
}

// Defined here because the header only declares Finger, and destroying the vector of them needs
// the whole type.
Stage::~Stage() = default;

void Stage::OnDestroy() {
    root_->Dispose();
    // The camera sits on a separate object, which would outlive the stage otherwise.
    if (camera_) camera_->Object().Destroy();
}

Window& Stage::AddWindow(std::string name, int sortingOrder) {
    auto window = MakeWidget<Window>();
    window->SetName(std::move(name));
    window->SetSize(root_->Size());
    window->SetSortingOrder(sortingOrder);
    return root_->AddChild(std::move(window));
}

// The camera shows no scene objects and clears nothing, so the widgets drawn by its overlay lie
// over what is already there. If its object is destroyed, the handle empties and the next call
// makes a new one.
Camera& Stage::StageCamera() {
    if (camera_) return *camera_;
    Camera& camera = SceneObject::Create("Stage Camera").AddComponent<Camera>();
    camera.orthographic = true;
    camera.depth = 1;
    camera.cullingMask = 0;
    camera.clear = CameraClear::Nothing;
    camera.overlay = {this, [this](Canvas& canvas) { static_cast<Widget&>(*root_).Draw(canvas); }};
    camera_ = camera;
    return camera;
}

Widget* Stage::HitTest(Vec2 screenPoint) {
    return root_->IsDisposed() ? nullptr : root_->HitTest(screenPoint);
}

Widget* Stage::HitTest(Vec2 screenPoint, std::vector<Widget*>& holesCrossed) {
    holesCrossed.clear();
    // The walk through the widgets reports holes through this shared pointer. It must be reset
    // before returning, since it points to the caller's own vector, and plain hit tests must not
    // add to it.
    Widget::holesCrossed_ = &holesCrossed;
    Widget* hit = HitTest(screenPoint);
    Widget::holesCrossed_ = nullptr;
    return hit;
}

Widget* Stage::TouchTarget() {
    // The first call in a frame does the hit test and later ones reuse it, even when the answer
    // was null.
    if (std::exchange(touchTargetFrame_, Clock::FrameCount()) != Clock::FrameCount())
        touchTarget_ = HitTest(TouchPosition());
    return touchTarget_.Get();
}

Vec2 Stage::TouchPosition(int fingerId) const {
    const auto finger = std::ranges::find(fingers_, fingerId, &Finger::id);
    return finger != fingers_.end() ? finger->position : Screen::FlipY(Input::PointerPosition());
}

void Stage::Update() {
    // Asked for before any listener runs, so that a window closed by this frame's touch still
    // counts as having been under it.
    if (!Input::Touches().empty()) TouchTarget();
    for (const Touch& touch : Input::Touches()) {
        if (touch.isWheelPinch) continue;
        const auto finger = std::ranges::find(fingers_, touch.fingerId, &Finger::id);
        if (touch.phase == TouchPhase::Began) Press(touch);
        // Press may have moved the contents of fingers_, so the iterator found above must not be
        // used after it. A touch whose beginning was not seen here is ignored.
        if (touch.phase == TouchPhase::Began || finger == fingers_.end()) continue;

        // The last position counts too, even for a finger that is lifting, as Release tests for a
        // tap there.
        Move(*finger, Screen::FlipY(touch.position));
        if (!touch.IsOver()) {
            Hold(*finger);
            continue;
        }
        // The finger is copied and taken out first, so listeners of the release find it already
        // gone and cannot disturb the one being handled.
        const Finger lifted = *finger;
        fingers_.erase(finger);
        Release(lifted, touch.phase == TouchPhase::Canceled);
    }
    if (Input::Wheel() != 0) TurnWheel();
    if (focused_) Type();
}

// After everything that may start a transition, so that its first steps show in the same frame.
void Stage::LateUpdate() {
    const float seconds = Clock::UnscaledDeltaTime();
    Transition::AdvanceAll(seconds);
    // The vector is emptied before the loop because Glide() and listeners of onScrollEnd can add
    // to it. Lists still moving put themselves back for the next frame.
    for (const Handle<List>& list : std::exchange(gliding_, {})) {
        if (!list || list->IsDisposed()) continue;
        if (list->Glide(seconds)) {
            Glide(*list);
        } else {
            list->speed_ = 0;
            list->onScrollEnd();
        }
    }
}

void Stage::Press(const Touch& touch) {
    // A finger whose lifting went unnoticed would otherwise share its id with the new one.
    std::erase_if(fingers_, [&](const Finger& stale) { return stale.id == touch.fingerId; });
    const Vec2 position = Screen::FlipY(touch.position);
    std::vector<Widget*> crossed;
    Widget* target = HitTest(position, crossed);
    Finger& finger = fingers_.emplace_back(Finger{touch.fingerId, position, position, target});
    finger.cutFrom.assign(crossed.begin(), crossed.end());

    // A press on a list that is flying past catches it, and is no tap.
    List* flying = Nearest<List>(target, [](const List& list) { return std::abs(list.speed_) > 200 && !list.restAt_; });
    if (flying) {
        // The list must leave gliding_, or it would go on gliding under the finger that holds it.
        // Returning here also leaves the focus alone and raises no onPress.
        std::erase(gliding_, flying);
        finger.scrolled = flying;
        finger.hasMoved = true;
        finger.canTap = false;
        return;
    }

    auto* input = CanHear(target) ? target->As<TextInput>() : nullptr;
    // The caret is placed before the focus changes, because TextLeft() depends on the focus and
    // the letters must be measured where the player saw them.
    if (input) input->PlaceCaret(input->ScreenToLocal(position));
    // Null for a press elsewhere, which takes the focus away.
    SetFocus(input);
    if (!CanHear(target)) return;

    finger.button = Nearest<Button>(target, [](const Button&) { return true; });
    if (finger.button) finger.button->held_ = true;
    finger.held = Nearest(target, [](const Widget& widget) { return widget.longPress_ != nullptr; });
    if (finger.held) finger.untilTick = finger.held->longPress_->delay;
    Raise(ListenerOf(target, &Widget::onPress), &Widget::onPress, finger.AsEvent());
}

void Stage::Move(Finger& finger, Vec2 position) {
    const Vec2 delta = position - std::exchange(finger.position, position);
    // The claim comes before the two lines below, so that the taker already follows this very
    // move.
    if (!finger.hasMoved && glm::distance(position, finger.start) > kDragThreshold) ClaimForDrag(finger);
    if (finger.scrolled) finger.scrolled->DragBy(delta, Clock::UnscaledDeltaTime());
    if (finger.dragged) finger.dragged->SetPositionOnScreen(position + finger.grip);
}

// The nearest draggable widget, or list that scrolls that way, takes the finger. With neither it can still tap.
void Stage::ClaimForDrag(Finger& finger) {
    finger.hasMoved = true;
    const Vec2 travel = glm::abs(finger.position - finger.start);
    Widget* taker = Nearest(finger.target.Get(), [&](Widget& widget) {
        const List* list = widget.As<List>();
        // Equal travel both ways counts as vertical: (12, 12) suits a list with axis 1.
        if (list && list->CanScroll() && list->Axis() == (travel.x > travel.y ? 0 : 1)) return true;
        return widget.IsDraggable() && CanHear(&widget);
    });
    if (!taker) return;

    finger.canTap = false;
    // A button stops looking held and a long press ends before the drag begins.
    EndPress(finger);
    if (!taker->IsDraggable()) {
        finger.scrolled = taker->As<List>();
        std::erase(gliding_, finger.scrolled);
    } else if (!Raise(taker, &Widget::onDragStart, finger.AsEvent()).cancel) {
        finger.dragged = taker;
        // Measured from where the finger started, so the widget catches up with the distance it
        // took to claim it. Across, with the widget at 80 and a finger gone from 100 to 120, the
        // grip is -20 and the widget lands at 100.
        finger.grip = taker->PositionOnScreen() - finger.start;
    }
}

void Stage::Hold(Finger& finger) {
    Widget* held = finger.held.Get();
    if (!held) return;
    // Sliding off ends the long press for good: coming back does not start it again.
    if (!held->IsOnStage() || !held->Contains(held->ScreenToLocal(finger.position))) return EndPress(finger);

    // Slow frames tick more than once, but a stall is not made up for.
    finger.untilTick -= std::min(Clock::UnscaledDeltaTime(), 0.1f);
    const LongPressGesture& gesture = *held->longPress_;
    // With 0.01 left, an interval of 0.04 and a frame of 0.1, the count falls to -0.09 and ticks
    // at -0.09, -0.05 and -0.01, leaving 0.03. The floor of 0.001 keeps an interval of 0 from
    // looping forever.
    for (; finger.untilTick <= 0; finger.untilTick += std::max(gesture.interval, 0.001f)) {
        finger.canTap = false;
        if (CanHear(held)) CatchAndLog(gesture.onTick);
    }
}

void Stage::EndPress(Finger& finger) {
    if (finger.button) finger.button->held_ = false;
    // Emptied before the call, so that onEnd runs once however often the press is ended.
    const Handle<Widget> held = std::exchange(finger.held, nullptr);
    if (held && !held->IsDisposed()) CatchAndLog(held->longPress_->onEnd);
}

void Stage::Release(Finger finger, bool cancelled) {
    EndPress(finger);
    const WidgetEvent event = finger.AsEvent();
    Raise(ListenerOf(finger.target.Get(), &Widget::onRelease), &Widget::onRelease, event);
    Raise(finger.dragged.Get(), &Widget::onDragEnd, event);
    if (finger.scrolled) {
        finger.scrolled->LetGo();
        Glide(*finger.scrolled);
    }
    if (cancelled || !finger.canTap) return;

    std::vector<Widget*> crossed;
    // Tested afresh, since the finger may have slid and the listeners above may have changed what
    // lies there. A tap needs the button or listener from the press to be around this widget as
    // well.
    Widget* under = HitTest(finger.position, crossed);
    if (CanHear(finger.target.Get())) {
        Widget* listener = ListenerOf(finger.target.Get(), &Widget::onTap);
        if (IsWithin(under, finger.button.Get())) finger.button->Activate();
        if (IsWithin(under, listener)) Raise(listener, &Widget::onTap, event);
    }
    // A widget with a hole gets the tap too, if the finger went through its hole both on the way
    // down and on the way up.
    for (const Handle<Widget>& cut : finger.cutFrom) {
        if (cut && std::ranges::find(crossed, cut.Get()) != crossed.end()) {
            Raise(ListenerOf(cut.Get(), &Widget::onTap), &Widget::onTap, event);
        }
    }
}

// Raises no onDragStart. The grip is taken from where the finger is now, so the widget does not
// jump.
void Stage::StartDrag(Widget& widget, int fingerId) {
    const auto finger = fingerId < 0 ? fingers_.begin() : std::ranges::find(fingers_, fingerId, &Finger::id);
    if (finger == fingers_.end()) return;
    finger->hasMoved = true;
    finger->canTap = false;
    finger->dragged = widget;
    finger->grip = widget.PositionOnScreen() - finger->position;
}

// The finger stays down but lets go of the widget, which then hears no onDragEnd.
void Stage::StopDrag(Widget& widget) {
    for (Finger& finger : fingers_) {
        if (finger.dragged == &widget) finger.dragged = nullptr;
    }
}

bool Stage::Drop(Vec2 screenPoint, Payload data) {
    Widget* listener = ListenerOf(HitTest(screenPoint), &Widget::onDrop);
    if (!listener) return false;
    SetFocus(listener);
    Raise(listener, &Widget::onDrop, {.position = screenPoint, .data = std::move(data)});
    return true;
}

void Stage::TurnWheel() {
    Widget* target = TouchTarget();
    // With no list that has anything to scroll, the wheel is left for others. A list that has, but
    // cannot scroll now, still uses it up.
    if (!Nearest<List>(target, [](const List& list) { return list.MaxScroll() > 0; })) return;
    if (List* list = Nearest<List>(target, std::mem_fn(&List::CanScroll))) {
        list->Wheel(Input::Wheel());
        Glide(*list);
    }
    Input::ConsumeWheel();
}

void Stage::Glide(List& list) {
    // A list entered twice would be advanced twice in one frame.
    std::erase(gliding_, &list);
    gliding_.emplace_back(list);
}

Widget* Stage::Focused() const {
    return focused_ && !focused_->IsDisposed() ? focused_.Get() : nullptr;
}

void Stage::SetFocus(Widget* widget) {
    focused_ = widget;
}

void Stage::Type() {
    if (Input::TypedText().empty() && Input::PressedKeys().empty()) return;
    // Drop can give the focus to a widget of another type; this is then null and the keys are
    // ignored.
    auto* input = focused_->As<TextInput>();
    if (!CanHear(input) || !input->IsOnStage()) return;
    // Text goes in before the keys, so a Return in the same frame submits it complete.
    input->Type(Input::TypedText());
    for (const Key key : Input::PressedKeys()) input->Press(key);
}

std::vector<VisibleText> Stage::VisibleTexts(Container& top) {
    std::vector<VisibleText> texts;
    if (top.IsOnStage()) CollectTexts(top, "", kScreen, texts);
    return texts;
}

void Stage::CollectTexts(Container& container, const std::string& path, Rect view, std::vector<VisibleText>& texts) {
    // Without clipping the view stays as it was, since children may stick out of their container
    // and still be seen.
    if (container.clip_) view = Overlap(view, BoxOnScreen(container));
    for (const auto& child : container.children_) {
        // Skips what is inside the child as well.
        if (!child->WithFrames([](const Widget& widget) { return Widget::IsShown(widget) && widget.Alpha() > 0; }))
            continue;
        if (auto* inner = child->As<Container>())
            CollectTexts(*inner, path + container.PathStep(*child) + "/", view, texts);
        auto* field = child->As<TextField>();
        if (!field || field->Text().empty()) continue;
        const Rect seen = Overlap(view, BoxOnScreen(*field));
        if (seen.width > 0 && seen.height > 0) texts.push_back({path + container.PathStep(*child), field});
    }
}

Widget* Stage::Reveal(Container& top, std::string_view path) {
    Widget* found = &top;
    for (const std::string_view step : SplitAt(path, '/')) {
        // Doubled, leading and trailing slashes do no harm, and an empty path gives `top` itself.
        if (step.empty()) continue;
        auto* container = found->As<Container>();
        if (!container) return nullptr;
        found = container->FindByPath(step);
        auto* list = container->As<List>();
        if (!list) {
            if (!found) return nullptr;
            continue;
        }
        // A virtual list has no cell for an item out of view, and scrolling may give its cell to another item.
        int item = 0;
        if (found) {
            // Cells are counted from the first item that has one: with firstItem_ at 20, the cell
            // at index 3 shows item 23.
            item = list->firstItem_ + list->IndexOf(*found);
        } else if (std::from_chars(step.data(), step.data() + step.size(), item).ptr != step.data() + step.size()) {
            return nullptr;
        }
        list->ScrollIntoView(item);
        // Looked up again by item, as the widget found before scrolling may show another one by
        // now.
        found = list->Cell(item);
        if (!found) return nullptr;
    }
    return found;
}

}  // namespace Runtime
