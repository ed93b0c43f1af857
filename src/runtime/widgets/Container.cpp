/*
 * Keeps a widget's children in one vector that both owns them and gives their drawing order.
 * Children come in through Insert and leave through Take, while Reorder keeps them sorted by
 * sortingOrder_. DrawContent walks the vector forwards and HitTest backwards, so what is drawn
 * last is touched first. Lookups return plain pointers to what the container still owns. A
 * Controller holds the current page and reports a change to the layout's rules and then to its
 * listeners.
 */
#include "runtime/widgets/Container.h"

#include <charconv>
#include <ranges>

#include "runtime/base/Format.h"
#include "runtime/base/Log.h"
#include "runtime/render/Canvas.h"
#include "runtime/widgets/LayoutFile.h"
#include "runtime/widgets/Text.h"

namespace Runtime {
namespace {

template <class Owners, class Test>
auto* FindOwned(const Owners& owners, Test test) {
    const auto found = std::ranges::find_if(owners, [&](const auto& owner) { return test(*owner); });
    return found == owners.end() ? nullptr : found->get();
}

}  // namespace

Controller::Controller(std::string name, std::vector<std::string> pages)
    : name_(std::move(name)), pages_(std::move(pages)) {}

int Controller::FindPage(std::string_view name) const {
    const auto found = std::ranges::find(pages_, name);
    return found == pages_.end() ? -1 : static_cast<int>(found - pages_.begin());
}

void Controller::SetPage(int page) {
    if (page < 0 || page >= PageCount())
        return Log::Error(Format("[Widgets]Controller {0} has no page {1}", name_, page));
    // The page is stored before the events fire, so listeners read the new one; the layout's rules
    // run first, so listeners see their results.
    if (std::exchange(page_, page) == page) return;
    layoutRules_();
    onChanged();
}

// The child goes in at the end first, because Reorder finds it by its place in children_. It is
// placed last, when its parent and order are settled.
void Container::Insert(WidgetPtr<> child, int at) {
    Widget& added = *child;
    added.parent_ = this;
    children_.push_back(std::move(child));
    if (IsDisposed()) added.MarkDisposed();
    Reorder(added, at);
    added.Place();
}

// Needs children_ sorted and the child in it. `at` counts without the child and is clamped to
// those of equal sortingOrder_: with orders 0, 0, 1, 1 left, a child of order 1 asked for place 0
// lands at 2. A negative or too large `at` puts it last among its equals.
void Container::Reorder(Widget& child, int at) {
    const auto from = children_.begin() + IndexOf(child);
    WidgetPtr<> moved = std::move(*from);
    children_.erase(from);

    const auto peers = std::ranges::equal_range(children_, child.sortingOrder_, {}, &Widget::sortingOrder_);
    const auto wanted = at < 0 || at > ChildCount() ? children_.end() : children_.begin() + at;
    children_.insert(std::clamp(wanted, peers.begin(), peers.end()), std::move(moved));
}

// The child's members and then the child itself leave their frames while it still has a parent.
// Ownership passes to the caller, and RemoveChildren lets the widgets go by dropping the result.
WidgetPtr<> Container::Take(Widget& child) {
    while (!child.members_.empty()) child.members_.back()->LeaveFrame();
    child.LeaveFrame();
    const auto from = children_.begin() + IndexOf(child);
    WidgetPtr<> taken = std::move(*from);
    children_.erase(from);
    child.parent_ = nullptr;
    OnMemberChanged();
    return taken;
}

// Both checks come before anything changes. A widget inside itself or its own descendant would
// make a cycle of owners, and one without a parent has an owner that a mere reference cannot take
// it from.
void Container::MoveChild(Widget& child, int at) {
    for (const Widget* outer = this; outer; outer = outer->parent_) {
        if (outer == &child) throw std::logic_error("A widget cannot be put inside itself");
    }
    if (!child.parent_) throw std::logic_error("Only a widget that has a parent can be moved to another");
    if (child.parent_ != this) {
        child.placement_ = {};  // It keeps its size, which the layout may have tied to the old parent's.
        return Insert(child.RemoveFromParent(), at);
    }
    Reorder(child, at);
    OnMemberChanged();
}

void Container::RemoveChildren() {
    while (!children_.empty()) Take(*children_.back());
}

Widget* Container::ChildAt(int at) const {
    return at >= 0 && at < ChildCount() ? children_[at].get() : nullptr;
}

int Container::IndexOf(const Widget& child) const {
    const auto found = std::ranges::find(children_, &child, &WidgetPtr<>::get);
    return found == children_.end() ? -1 : static_cast<int>(found - children_.begin());
}

Widget* Container::FindChild(std::string_view name) const {
    return FindOwned(children_, [&](const Widget& child) { return child.name_ == name; });
}

Widget* Container::FindBound(int index) const {
    return FindOwned(children_, [&](const Widget& child) { return child.index_ == index; });
}

Controller* Container::FindController(std::string_view name) const {
    return FindOwned(controllers_, [&](const Controller& controller) { return controller.name_ == name; });
}

Controller* Container::BoundController(int index) const {
    return FindOwned(controllers_, [&](const Controller& controller) { return controller.index_ == index; });
}

Transition* Container::FindTransition(std::string_view name) const {
    return FindOwned(transitions_, [&](const Transition& transition) { return transition.name_ == name; });
}

Transition* Container::BoundTransition(int index) const {
    return FindOwned(transitions_, [&](const Transition& transition) { return transition.index_ == index; });
}

Controller& Container::AddController(std::string name, std::vector<std::string> pages) {
    return *controllers_.emplace_back(std::make_unique<Controller>(std::move(name), std::move(pages)));
}

// Empty steps are skipped, so an empty path gives this container. A step that is wholly a number
// goes to Numbered, while "3a" is a name.
Widget* Container::FindByPath(std::string_view path) {
    Widget* found = this;
    for (const std::string_view step : SplitAt(path, '/')) {
        if (step.empty()) continue;
        const Container* container = found->As<Container>();
        if (!container) return nullptr;
        int number = 0;
        const auto [end, error] = std::from_chars(step.begin(), step.end(), number);
        found = error == std::errc() && end == step.end() ? container->Numbered(number) : container->FindChild(step);
        if (!found) return nullptr;
    }
    return found;
}

// The name serves only if looking it up leads back to this child: of two children called "row",
// the second gives its index.
std::string Container::PathStep(const Widget& child) const {
    const bool isNamed = !child.name_.empty() && FindChild(child.name_) == &child;
    return isNamed ? child.name_ : std::to_string(IndexOf(child));
}

void Container::OnResized() {
    for (const auto& child : children_) {
        if (!child->frame_) child->Place();
    }
}

void Container::OnDisposed() {
    for (const auto& child : children_) child->MarkDisposed();
}

void Container::DrawContent(Canvas& canvas) {
    const Canvas::State own = canvas.state;
    if (clip_) canvas.PushClip({0, 0, Size().x, Size().y});
    for (const auto& child : children_) {
        if (!child->WithFrames(IsShown) || child->shape_.isHole) continue;
        // Starts afresh from the container's state, then takes in the frames: alpha 0.5 inside a
        // frame of 0.5 draws at a quarter, and a greyed or disabled frame greys the child.
        canvas.state = own;
        for (const Widget* widget = child.get(); widget; widget = widget->frame_) {
            canvas.state.alpha *= widget->alpha_;
            canvas.state.greyed |= widget->greyed_ || !widget->enabled_;
        }
        canvas.state.transform = own.transform * child->ToParent();
        // Tested in the child's own coordinates, so the transform has to be set first.
        const bool isScrolledAway = clip_ && canvas.IsClippedOut({0, 0, child->size_.x, child->size_.y});
        if (canvas.state.alpha > 0 && !isScrolledAway) child->Draw(canvas);
    }
    canvas.state = own;
    if (clip_) canvas.PopClip();
}

// `point` is in this container's coordinates, and the inverse of ToParent turns it into the
// child's. A child that gives no hit lets the search go on below it.
Widget* Container::HitTest(Vec2 point) {
    if (clip_ && !Contains(point)) return nullptr;
    for (const auto& child : children_ | std::views::reverse) {
        if (child->shape_.isHole) continue;
        if (!child->WithFrames([](const Widget& widget) { return IsShown(widget) && widget.touchable_; })) continue;
        Widget* hit = child->HitTest(child->ToParent().Inverse().Apply(point));
        if (!hit) continue;
        // A picture or text that has no listeners, on itself or its frames, passes its touch to
        // the container, so a button is hit through its icon.
        const bool isPlainPiece = !child->As<Container>() && !child->As<TextInput>() &&
                                  child->WithFrames([](const Widget& widget) { return !widget.IsListenedTo(); });
        return isPlainPiece ? this : hit;
    }
    return Widget::HitTest(point);
}

}  // namespace Runtime
