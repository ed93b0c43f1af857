/*
 * Arranges the cells of a list and scrolls them; a virtual list has cells only for the items in
 * view. Scrolling goes through SetScroll, which in a virtual list lets ShowVirtualCells move the
 * window that starts at firstItem_ and render its cells again. Cells no longer needed wait in
 * spareCells_ for reuse. Dragging moves the list at once and leaves a speed, LetGo and Wheel may
 * set a target in restAt_, and repeated calls of Glide carry the movement on until it returns
 * false.
 */
#include "runtime/widgets/Controls.h"
#include "runtime/widgets/Packages.h"

namespace Runtime {
namespace {

constexpr float kWheelStep = 110;
constexpr float kOverscrollGive = 0.35f;
constexpr float kFriction = 3.5f;  // Per second.
constexpr float kSettleRate = 14;  // Per second.
constexpr float kRestSpeed = 20;   // Pixels a second.
constexpr float kTopSpeed = 4000;

}  // namespace

void List::MakeVirtual() {
    if (isVirtual_) return;
    // The children present at this moment set the number of items, so they are counted before the
    // window of cells replaces them.
    virtualCount_ = ChildCount();
    isVirtual_ = true;
    ShowVirtualCells(true);
}

void List::SetItemCount(int count) {
    count = std::max(count, 0);
    if (isVirtual_) {
        virtualCount_ = count;
        return ShowVirtualCells(true);
    }
    SetCellCount(count);
    // Runs to ChildCount rather than count, since SetCellCount stops early when no cell can be
    // made.
    for (int index = 0; index < ChildCount(); ++index) Render(index);
}

Widget* List::Cell(int index) const {
    return index < firstItem_ ? nullptr : ChildAt(index - firstItem_);
}

std::string List::PathStep(const Widget& child) const {
    return std::to_string(firstItem_ + IndexOf(child));
}

void List::Render(int index) {
    if (auto* cell = dynamic_cast<Container*>(Cell(index))) itemRenderer(index, *cell);
}

WidgetPtr<> List::TakeCell() {
    if (spareCells_.empty()) return Packages::CreateFromUrl(itemUrl_);
    WidgetPtr<> cell = std::move(spareCells_.back());
    spareCells_.pop_back();
    return cell;
}

void List::SetCellCount(int count) {
    // While this is set OnMemberChanged returns at once, so the cells are arranged a single time,
    // at the end, and not for each one added or removed.
    arranging_ = true;
    while (ChildCount() > count) spareCells_.push_back(ChildAt(ChildCount() - 1)->RemoveFromParent());
    while (ChildCount() < count) {
        WidgetPtr<> cell = TakeCell();
        // Without this, a URL that yields no widget would keep the loop running for ever.
        if (!cell) break;
        AddChild(std::move(cell));
    }
    arranging_ = false;
    OnMemberChanged();
}

int List::CellsPerLine() const {
    if (arrangement_ != Arrangement::Flow) return 1;
    // A line of n cells has n - 1 gaps, so one gap is added to the room: with room 320, cells of
    // 100 and gap 10, 330 / 110 gives 3. The lower bound of 1 keeps the divisor positive.
    return std::max(1, SaturateCast<int>((InnerSize().x + gap_.x) / std::max(cellSize_.x + gap_.x, 1.f)));
}

void List::ShowVirtualCells(bool renderAll) {
    // One cell must exist to be measured, because its size stands for that of all items.
    if (virtualCount_ > 0 && ChildCount() == 0) SetCellCount(1);
    if (const Widget* cell = ChildAt(0)) cellSize_ = cell->Size();
    // Rounds up, so that a last line that is only partly filled counts: 10 items at 3 to a line
    // make 4 lines.
    const int axis = Axis(), perLine = CellsPerLine(), lineCount = (virtualCount_ + perLine - 1) / perLine;
    const float step = std::max(cellSize_[axis] + gap_[axis], 1.f);
    contentLength_ = std::max(0.f, static_cast<float>(lineCount) * step - gap_[axis]);
    // Plain scrolling skips this clamp, so a drag may go past the ends.
    if (renderAll) contentOffset_[axis] = std::clamp(ScrollPosition(), 0.f, MaxScroll());

    const float viewStart = ScrollPosition() - padding_.Near()[axis];
    // Counts the items in so many whole lines, limited to those that exist, since the last line
    // may be short.
    const auto itemsBefore = [&](float lines) {
        return std::min(std::clamp(SaturateCast<int>(lines), 0, lineCount) * perLine, virtualCount_);
    };
    const int first = itemsBefore(viewStart / step);
    const int count = itemsBefore(std::ceil((viewStart + Size()[axis]) / step)) - first;
    // As long as the window stays the same, scrolling changes only the offset and nothing is
    // rendered.
    if (!renderAll && first == firstItem_ && count == ChildCount()) return;

    // Set before SetCellCount, whose arranging places the first cell by firstItem_.
    firstItem_ = first;
    SetCellCount(count);
    // Child 0 now stands for item `first`, so cells that were kept may show other items than
    // before.
    for (int index = first; index < first + count; ++index) Render(index);
}

void List::OnResized() {
    Container::OnResized();
    if (isVirtual_) ShowVirtualCells(true);
    OnMemberChanged();
}

void List::OnMemberChanged() {
    if (arranging_) return;
    const float oldLength = contentLength_;
    ArrangeCells();
    SetClipping(MaxScroll() > 0);
    // Clamps only when the content got shorter; otherwise a rearrangement would cut short a drag
    // past the end.
    if (contentLength_ < oldLength) contentOffset_[Axis()] = std::clamp(ScrollPosition(), 0.f, MaxScroll());
}

void List::OnDisposed() {
    Container::OnDisposed();
    // Spare cells have no parent, so they must be let go separately from the children.
    spareCells_.clear();
}

// Cells fill lines across the list, and the lines follow each other along it. Only a flow has more than one to a line.
void List::ArrangeCells() {
    const int along = Axis(), across = 1 - along;
    const Vec2 room = InnerSize();
    std::vector<std::pair<Widget*, Vec2>> corners;
    Vec2 next{0, 0}, extent{0, 0};
    if (isVirtual_) next[along] = ItemStart(firstItem_);

    for (int at = 0; at < ChildCount(); ++at) {
        Widget* cell = ChildAt(at);
        if (cell->Outer() != this || !IsShown(*cell)) continue;
        const bool joinsLine = arrangement_ == Arrangement::Flow && next[across] + cell->Size()[across] <= room[across];
        // The first cell is placed even if it is wider than the room, so no empty line comes
        // before it.
        if (!corners.empty() && !joinsLine) {
            next[along] = extent[along] + gap_[along];
            next[across] = 0;
        }
        corners.emplace_back(cell, next);
        extent = glm::max(extent, next + cell->Size());
        next[across] += cell->Size()[across] + gap_[across];
    }

    // A virtual list holds just a part of its cells, so its length stays as ShowVirtualCells
    // computed it.
    if (!isVirtual_) contentLength_ = extent[along];
    for (auto& [cell, corner] : corners) {
        // A flow is shifted as one block by its widest line, which keeps its columns aligned;
        // elsewhere each cell is aligned alone. With room 300, a block of 280 and alignment 0.5,
        // the shift is 10.
        const float breadth = arrangement_ == Arrangement::Flow ? extent[across] : cell->Size()[across];
        corner[across] += (room[across] - breadth) * align_[across];
        corner[along] += std::max(0.f, room[along] - contentLength_) * align_[along];
        Arrange(*cell, corner + padding_.Near());
    }
}

float List::ItemStart(int index) const {
    const int axis = Axis();
    if (isVirtual_) return static_cast<float>(index / CellsPerLine()) * (cellSize_[axis] + gap_[axis]);
    const Widget* cell = ChildAt(index);
    return cell ? (cell->Center() - cell->Size() * 0.5f - padding_.Near())[axis] : 0;
}

int List::FirstItemInView() const {
    for (int at = 0; at < ChildCount(); ++at) {
        // An item whose centre has been scrolled past no longer counts as in view.
        if (ChildAt(at)->Center()[Axis()] > ScrollPosition()) return firstItem_ + at;
    }
    return ItemCount() - 1;
}

float List::MaxScroll() const {
    return std::max(0.f, contentLength_ - InnerSize()[Axis()]);
}

void List::SetScroll(float position) {
    contentOffset_[Axis()] = position;
    if (isVirtual_) ShowVirtualCells(false);
}

void List::ScrollTo(float position) {
    speed_ = 0;
    restAt_.reset();
    SetScroll(std::clamp(position, 0.f, MaxScroll()));
}

void List::ScrollIntoView(int index) {
    if (index < 0 || index >= ItemCount()) return;
    const float start = ItemStart(index), length = (isVirtual_ ? cellSize_ : ChildAt(index)->Size())[Axis()];
    // An item before the view moves to its start, one behind it to its end, and one fully in view
    // causes no movement. With a view of 200 at 100, an item from 350 to 400 scrolls to 200. An
    // item longer than the view shows its beginning.
    ScrollTo(std::min(start, std::max(ScrollPosition(), start + length - InnerSize()[Axis()])));
}

void List::DragBy(Vec2 delta, float seconds) {
    const float position = ScrollPosition();
    const bool isPastAnEnd = position < 0 || position > MaxScroll();
    const float moved = -delta[Axis()] * (isPastAnEnd ? kOverscrollGive : 1);
    restAt_.reset();
    // Averaging with the previous speed evens out jerky input. A step that took no time is left
    // out, as it would divide by zero.
    if (seconds > 0) speed_ = std::clamp(Lerp(speed_, moved / seconds, 0.5f), -kTopSpeed, kTopSpeed);
    SetScroll(position + moved);
}

void List::LetGo() {
    if (!snap_) return;
    // A flick counts for up to half a view, which is enough to turn one page.
    const float half = InnerSize()[Axis()] / 2;
    // Looks 0.3 seconds ahead: at speed 1000 in a view of 400, the 300 pixels are cut to 200.
    const float aim = ScrollPosition() + std::clamp(speed_ * 0.3f, -half, half);
    float nearest = 0;
    for (int index = 0; index < ItemCount(); ++index) {
        if (std::abs(ItemStart(index) - aim) < std::abs(nearest - aim)) nearest = ItemStart(index);
    }
    // The last items may start beyond the furthest scroll position.
    restAt_ = std::min(nearest, MaxScroll());
}

void List::Wheel(float notches) {
    const int neighbour = std::clamp(FirstItemInView() + (notches > 0 ? -1 : 1) * CellsPerLine(), 0, ItemCount() - 1);
    // Without snapping, a notch adds to a target still pending, so quick notches add up. With
    // snapping, one call moves by a single line however many notches it brings.
    const float aim = snap_ ? ItemStart(neighbour) : restAt_.value_or(ScrollPosition()) - notches * kWheelStep;
    restAt_ = std::clamp(aim, 0.f, MaxScroll());
}

bool List::Glide(float seconds) {
    const float position = ScrollPosition(), inRange = std::clamp(position, 0.f, MaxScroll());
    // A list let go beyond an end gets the nearest valid position as its target.
    if (!restAt_ && position != inRange) restAt_ = inRange;
    if (!restAt_) {
        // The exponential makes the slowdown independent of the frame rate; about 3% of the speed
        // is left after a second.
        speed_ *= std::exp(-kFriction * seconds);
        if (std::abs(speed_) < kRestSpeed) return false;
        SetScroll(position + speed_ * seconds);
        return true;
    }

    // The content may have become shorter since the target was set.
    const float rest = std::min(*restAt_, MaxScroll());
    // The approach slows down without ever quite arriving, so the last half pixel is jumped.
    // ScrollTo also clears the speed and the target.
    if (std::abs(rest - position) < 0.5f) {
        ScrollTo(rest);
        return false;
    }
    SetScroll(Lerp(position, rest, 1 - std::exp(-kSettleRate * seconds)));
    return true;
}

}  // namespace Runtime
