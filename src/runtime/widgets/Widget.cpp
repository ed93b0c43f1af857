/*
 * Keeps a widget's geometry, lifetime, hit test and background. A widget's corner is relative to
 * its frame, a sibling it was written inside, or else to its parent; Position() adds up the
 * frames' corners to give parent coordinates, while the transforms chain ToOuter one level at a
 * time. Size changes run through Resize, which re-places the members measured against this widget
 * and then tells the outer one. Layout rules in placement_ stay in force until a setter drops the
 * ones it overrides.
 */
#include "runtime/widgets/Widget.h"

#include "runtime/render/Canvas.h"
#include "runtime/render/Screen.h"
#include "runtime/widgets/Container.h"
#include "runtime/widgets/Stage.h"

namespace Runtime {
namespace {

constexpr Color kShadow{0, 0, 0, 0.25f};

// Half the shorter side is the limit: a radius of 30 on a box of 100 by 20 becomes 10.
float RadiusOf(const Shape& shape, Vec2 size) {
    return std::min(shape.radius, std::min(size.x, size.y) / 2);
}

Rect Grown(const Rect& area, float by) {
    return {area.x - by, area.y - by, area.width + 2 * by, area.height + 2 * by};
}

void DrawOutline(Canvas& canvas, const Shape& shape, const Rect& area, float radius, const ShapeStyle& style) {
    if (area.width <= 0 || area.height <= 0) return;
    if (shape.isEllipse) return canvas.DrawEllipse(area, style);
    canvas.DrawRoundedRect(area, std::max(radius, 0.f), style);
}

// The point is folded into one quadrant and measured from the centre of the corner's arc. In a box
// of 100 by 40 with radius 10, point (97, 3) lies 7 and 7 from that centre, a distance of 9.9 and
// so inside; (98, 2) gives 11.3 and is outside. Points on the box's edge are out, which also rules
// out dividing by zero for an empty ellipse.
bool ShapeContains(const Shape& shape, Vec2 size, Vec2 point) {
    const Vec2 half = size * 0.5f, fromCentre = glm::abs(point - half);
    if (fromCentre.x >= half.x || fromCentre.y >= half.y) return false;
    if (shape.isEllipse) return glm::length(fromCentre / half) < 1;
    const float radius = RadiusOf(shape, size);
    return glm::length(glm::max(fromCentre - half + radius, 0.f)) <= radius;
}

// Four bands around the hole's box, then the corners of that box as part of a thick ring.
void FillAround(Canvas& canvas, Vec2 size, Color fill, const Rect& hole, const Shape& holeShape) {
    // Clamped to the widget, so a hole that sticks out or lies beside it gives no band a negative
    // size.
    const Vec2 low = glm::clamp(hole.Min(), Vec2(0), size), high = glm::clamp(hole.Max(), Vec2(0), size);
    canvas.FillRect({0, 0, size.x, low.y}, fill);
    canvas.FillRect({0, high.y, size.x, size.y - high.y}, fill);
    canvas.FillRect({0, low.y, low.x, high.y - low.y}, fill);
    canvas.FillRect({high.x, low.y, size.x - high.x, high.y - low.y}, fill);

    // Growing the hole by the border's width puts the ring's inner edge on the hole's outline, and
    // the clip leaves only the corners between outline and box. A hole of 40 by 20 gets a ring 20
    // wide in a box of 80 by 60. The inside keeps the fill's colour at zero alpha, so only alpha
    // changes across that edge.
    const float ring = std::max(hole.width, hole.height) / 2;
    canvas.PushClip(hole);
    DrawOutline(canvas, holeShape, Grown(hole, ring), RadiusOf(holeShape, hole.Size()) + ring,
                {.fill = {fill.r, fill.g, fill.b, 0}, .border = fill, .borderWidth = ring});
    canvas.PopClip();
}

}  // namespace

void WidgetDisposer::operator()(Widget* widget) const {
    widget->Dispose();
    // Freed later because the call may come from one of the widget's own listeners, which still
    // has to return through it.
    FreeAtEndOfFrame(std::shared_ptr<Widget>(widget));
}

Color Shape::Trim::Around(Color inner) const {
    return color.value_or(inner * Color{0.62f, 0.58f, 0.58f, 1});
}

Vec2 Placement::SizeIn(Vec2 frame, Vec2 size) const {
    return {width ? width->Of(frame.x) : size.x, height ? height->Of(frame.y) : size.y};
}

// The anchor shares out the space left over: with frame 100, size 20, anchor 1 and an offset of
// -5, the corner is at 75 and the far edge 5 short of the frame's.
Vec2 Placement::CornerIn(Vec2 frame, Vec2 size) const {
    return (frame - size) * anchor + Vec2(x.Of(frame.x), y.Of(frame.y));
}

Widget* Widget::Outer() const {
    return frame_ ? frame_ : parent_;
}

WidgetPtr<> Widget::RemoveFromParent() {
    return parent_ ? parent_->Take(*this) : nullptr;
}

void Widget::Dispose() {
    if (disposed_) return;
    // Keeps the widget until the end of this call. Letting go then runs the disposer, whose own
    // Dispose returns at once because the flag is set, and which queues the freeing. Without a
    // parent this is null, and the owner's pointer does the freeing.
    const WidgetPtr<> self = RemoveFromParent();
    MarkDisposed();
}

void Widget::MarkDisposed() {
    if (!std::exchange(disposed_, true)) OnDisposed();
}

void Widget::SetSortingOrder(int order) {
    if (std::exchange(sortingOrder_, order) != order && parent_) parent_->Reorder(*this, -1);
}

void Widget::JoinFrame(Widget& frame) {
    frame_ = &frame;
    frame.members_.push_back(this);
}

void Widget::LeaveFrame() {
    if (!frame_) return;
    // Must come before frame_ is cleared, as FrameCorner reads it. The widget stays where it was
    // in the parent, and the rules measured against the frame are dropped.
    corner_ += FrameCorner();
    placement_ = {};
    Widget& frame = *std::exchange(frame_, nullptr);
    std::erase(frame.members_, this);
    frame.OnMemberChanged();
}

bool Widget::WithFrames(bool (*test)(const Widget&)) const {
    return test(*this) && (!frame_ || frame_->WithFrames(test));
}

Vec2 Widget::Origin() const {
    return pivotIsOrigin_ ? pivot_ * size_ : Vec2(0);
}

Vec2 Widget::FrameCorner() const {
    return frame_ ? frame_->FrameCorner() + frame_->corner_ : Vec2(0);
}

Vec2 Widget::FrameSize() const {
    return Outer() ? Outer()->InnerSize() : Vec2(Screen::kWidth, Screen::kHeight);
}

Vec2 Widget::Position() const {
    return FrameCorner() + corner_ + Origin();
}

void Widget::SetPosition(Vec2 position) {
    placement_.isAnchored = false;
    corner_ = position - FrameCorner() - Origin();
}

Vec2 Widget::Center() const {
    return FrameCorner() + corner_ + size_ * 0.5f;
}

void Widget::SetSize(Vec2 size) {
    placement_.width = placement_.height = std::nullopt;
    Resize(size);
}

void Widget::SetPivot(Vec2 pivot, bool asOrigin) {
    pivot_ = pivot;
    pivotIsOrigin_ = asOrigin;
}

void Widget::Place() {
    Resize(placement_.SizeIn(FrameSize(), size_));
}

// Keeps Position() rather than the corner when there is no anchor, so the old position is read
// before the size changes. With a centred pivot as origin, shrinking from 100 to 60 moves a corner
// at 0 to 20.
void Widget::Resize(Vec2 size) {
    size = glm::max(size, 0.f);
    const bool changed = size != size_;
    const Vec2 position = corner_ + Origin();
    size_ = size;
    if (placement_.isAnchored) {
        corner_ = placement_.CornerIn(FrameSize(), size_);
    } else if (changed) {
        corner_ = position - Origin();
    }
    if (changed) {
        // Members go first, so OnResized finds them already placed. Each one also reports back
        // through OnMemberChanged on the way.
        for (Widget* member : members_) member->Place();
        OnResized();
    }
    // Told even when the size is unchanged, since an anchored corner may have moved.
    TellOuter();
}

void Widget::Arrange(Widget& member, Vec2 corner) {
    // The layout's `pos` still nudges it.
    member.corner_ = corner + Vec2(member.placement_.x.units, member.placement_.y.units);
}

void Widget::TellOuter() {
    if (Widget* outer = Outer()) outer->OnMemberChanged();
}

Transform2D Widget::ToOuter() const {
    Vec2 corner = corner_ + shift_;
    // A framed widget gets the scroll offset through its outermost frame; taking it here as well
    // would apply it twice.
    if (parent_ && !frame_) corner -= parent_->contentOffset_;
    if (rotation_ == 0 && scale_ == Vec2(1)) return {.origin = corner};
    const Vec2 pivot = pivot_ * size_;
    // Read from right to left: the pivot goes to the origin, the widget is scaled and rotated
    // there, and the pivot is put back.
    return Transform2D::From(corner + pivot, rotation_, scale_) * Transform2D{.origin = -pivot};
}

Transform2D Widget::ToParent() const {
    return frame_ ? frame_->ToParent() * ToOuter() : ToOuter();
}

Transform2D Widget::ToScreen() const {
    return Outer() ? Outer()->ToScreen() * ToOuter() : ToOuter();
}

Vec2 Widget::LocalToScreen(Vec2 point) const {
    return ToScreen().Apply(point);
}

Vec2 Widget::ScreenToLocal(Vec2 point) const {
    return ToScreen().Inverse().Apply(point);
}

Vec2 Widget::PositionOnScreen() const {
    // Position() knows nothing of scrolling, so the offset is taken off here and added again in
    // SetPositionOnScreen, which makes the two inverses.
    return parent_ ? parent_->LocalToScreen(Position() - parent_->contentOffset_) : Position();
}

void Widget::SetPositionOnScreen(Vec2 point) {
    SetPosition(parent_ ? parent_->ScreenToLocal(point) + parent_->contentOffset_ : point);
}

void Widget::SetVisible(bool visible) {
    if (std::exchange(visible_, visible) != visible) TellOuter();
}

void Widget::SetOnPage(bool onPage) {
    if (std::exchange(onPage_, onPage) != onPage) TellOuter();
}

bool Widget::IsOnStage() const {
    const Widget* top = this;
    for (const Widget* widget = this; widget; widget = widget->Outer()) {
        if (!IsShown(*widget)) return false;
        top = widget;
    }
    // A detached tree can be visible all the way up, so the topmost widget must also be the
    // stage's root.
    return Stage::Exists() && top == &Stage::Instance().Root();
}

LongPressGesture& Widget::LongPress() {
    // Made on first use. Its mere existence makes IsListenedTo true, so asking for it turns the
    // widget into one that takes touches.
    if (!longPress_) longPress_ = std::make_unique<LongPressGesture>();
    return *longPress_;
}

bool Widget::Contains(Vec2 point) const {
    return Rect{0, 0, size_.x, size_.y}.Contains(point);
}

bool Widget::IsListenedTo() const {
    return !onTap.IsEmpty() || !onPress.IsEmpty() || !onRelease.IsEmpty() || !onDrop.IsEmpty() || longPress_ ||
           draggable_;
}

bool Widget::CatchesTouches() const {
    return shape_.fill.has_value();
}

Widget* Widget::HitTest(Vec2 point) {
    if (!Contains(point) || !(solid_ || CatchesTouches() || IsListenedTo())) return nullptr;
    const Widget* hole = Hole();
    // The hole may be a child or a sibling with its own rotation and scale, so the point goes by
    // way of the screen into the hole's coordinates.
    if (hole && ShapeContains(hole->shape_, hole->size_, hole->ScreenToLocal(LocalToScreen(point)))) {
        if (holesCrossed_) holesCrossed_->push_back(this);
        return nullptr;
    }
    return this;
}

// The widget's own children are searched before its siblings. A hole that is hidden, or sits in a
// hidden frame, cuts nothing, for drawing and touches alike.
const Widget* Widget::Hole() const {
    if (shape_.hole.empty()) return nullptr;
    const auto* self = dynamic_cast<const Container*>(this);
    const Widget* hole = self ? self->Child(shape_.hole) : nullptr;
    if (!hole && parent_) hole = parent_->Child(shape_.hole);
    return hole && hole->WithFrames(IsShown) ? hole : nullptr;
}

void Widget::Draw(Canvas& canvas) {
    DrawBackground(canvas);
    DrawContent(canvas);
}

void Widget::DrawBackground(Canvas& canvas) const {
    const Color fill = shape_.fill.value_or(Color{0, 0, 0, 0});
    const Color bottom = shape_.fillBottom.value_or(fill);
    const float border = shape_.border.size;
    // A shadow or an edge alone draws nothing; it takes a visible fill or a border to get past
    // here.
    if (fill.a <= 0 && bottom.a <= 0 && border <= 0) return;

    if (const Widget* hole = Hole()) {
        // Rounded so that the four bands and the ring around the hole meet on whole units.
        const Vec2 low = glm::round(ScreenToLocal(hole->LocalToScreen({0, 0})));
        const Vec2 high = glm::round(ScreenToLocal(hole->LocalToScreen(hole->size_)));
        return FillAround(canvas, size_, fill, {low.x, low.y, high.x - low.x, high.y - low.y}, hole->shape_);
    }

    const Rect box{0, 0, size_.x, size_.y};
    const float radius = RadiusOf(shape_, size_), drop = shape_.shadow.size, edge = shape_.edge.size;
    const bool isPlain = radius <= 0 && border <= 0 && drop <= 0 && edge <= 0 && bottom == fill && !shape_.isEllipse;
    if (isPlain) return canvas.FillRect(box, fill);

    if (drop > 0) {
        DrawOutline(canvas, shape_, {0, drop, size_.x, size_.y}, radius,
                    {.fill = shape_.shadow.color.value_or(kShadow), .softness = drop / 2});
    }
    const Color borderColor = shape_.border.Around(bottom);
    if (edge <= 0) return DrawOutline(canvas, shape_, box, radius, {fill, shape_.fillBottom, borderColor, border});

    // The whole box is painted in the edge's colour, then a shorter face goes on top. A box of 100
    // by 40 with border 2 and edge 4 gets a face of 96 by 32, which leaves a strip of 4 above the
    // bottom border.
    DrawOutline(canvas, shape_, box, radius, {shape_.edge.Around(bottom), {}, borderColor, border});
    Rect face = Grown(box, -border);
    face.height -= edge;
    DrawOutline(canvas, shape_, face, std::min(radius - border, face.height / 2), {fill, shape_.fillBottom});
}

}  // namespace Runtime
