// The base of everything on the user interface: a box with a place, a look and touch events.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/base/Delegate.h"
#include "runtime/base/Math.h"
#include "runtime/base/Payload.h"

namespace Runtime {

class Canvas;
class Container;
class Widget;
struct Transform2D;

// Sole ownership of a widget that has no parent. Letting go disposes it, and it is freed at the end of the frame.
struct WidgetDisposer {
    void operator()(Widget* widget) const;
};
template <class T = Widget>
using WidgetPtr = std::unique_ptr<T, WidgetDisposer>;

template <class T>
WidgetPtr<T> MakeWidget() {
    return WidgetPtr<T>(new T);
}

struct WidgetEvent {
    Widget* sender = nullptr;  // Whose listeners are being called.
    Vec2 position{};           // On the screen, origin top left.
    int fingerId = 0;
    Payload data;         // What was dropped.
    bool cancel = false;  // Set by a drag-start listener to keep the widget where it is.
};

struct Margins {
    float left = 0, top = 0, right = 0, bottom = 0;

    Vec2 Near() const { return {left, top}; }
    Vec2 Total() const { return {left + right, top + bottom}; }
};

// The rounded rectangle or ellipse that a widget draws behind itself.
struct Shape {
    // A border, edge or shadow. Without a colour it takes a darker shade of what it surrounds.
    struct Trim {
        float size = 0;
        std::optional<Color> color;

        Color Around(Color inner) const;
    };

    std::optional<Color> fill;
    std::optional<Color> fillBottom;
    float radius = 0;
    bool isEllipse = false;
    Trim border, edge, shadow;
    std::string hole;  // The name of the graph that is cut out of the fill.
    bool isHole = false;
};

// Where a layout wants a widget within its frame. It holds until code places or sizes the widget itself.
struct Placement {
    struct Length {
        float fraction = 0;
        float units = 0;
        float Of(float whole) const { return fraction * whole + units; }
    };

    std::optional<Length> width, height;
    bool isAnchored = false;
    Vec2 anchor{0, 0};
    Length x, y;

    // `size` serves for a side that has no rule.
    Vec2 SizeIn(Vec2 frame, Vec2 size) const;
    Vec2 CornerIn(Vec2 frame, Vec2 size) const;
};

// Repeats while a widget is held. A press that has ticked is not also a tap.
struct LongPressGesture {
    float delay = 0.5f;  // Unscaled seconds.
    float interval = 0.1f;
    Event<> onTick;
    Event<> onEnd;
};

class Widget : public Tracked {
public:
    // Each goes to the nearest widget, from the one touched outwards, that listens to it. A tap that goes through a
    // hole is heard as well by the widget the hole is cut from, after what lay beneath.
    Event<WidgetEvent&> onTap, onPress, onRelease, onDrop;
    Event<WidgetEvent&> onDragStart, onDragEnd;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // The URL of the component that this was made from, if any.
    const std::string& Url() const { return url_; }
    template <class T>
    T* As() {
        return dynamic_cast<T*>(this);
    }

    Container* Parent() const { return parent_; }
    // The widget it was written inside, or else its parent.
    Widget* Outer() const;
    // Hands over ownership: a result that is not kept disposes the widget. Null when it had no parent.
    WidgetPtr<> RemoveFromParent();
    // Leaves the screen and goes quiet at once, with all it holds. Handles to it last until it is freed.
    void Dispose();
    bool IsDisposed() const { return disposed_; }
    // Siblings draw in ascending order, and otherwise as they were added.
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);

    // In the parent's coordinates: the top left corner, or the pivot when that is the origin.
    Vec2 Position() const;
    void SetPosition(Vec2 position);
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size);
    Vec2 Center() const;
    Vec2 Pivot() const { return pivot_; }
    // In fractions of the size; by default the centre. The widget stays where it is.
    void SetPivot(Vec2 pivot, bool asOrigin = false);
    Vec2 Scale() const { return scale_; }
    void SetScale(Vec2 scale) { scale_ = scale; }
    float Rotation() const { return rotation_; }
    void SetRotation(float degreesClockwise) { rotation_ = degreesClockwise; }
    // Moves it for an animation without changing Position().
    Vec2 Shift() const { return shift_; }
    void SetShift(Vec2 shift) { shift_ = shift; }

    // Local points count from the top left corner; screen points are the root's.
    Vec2 LocalToScreen(Vec2 point) const;
    Vec2 ScreenToLocal(Vec2 point) const;
    Vec2 CenterOnScreen() const { return LocalToScreen(size_ * 0.5f); }
    Vec2 PositionOnScreen() const;
    void SetPositionOnScreen(Vec2 point);

    bool IsVisible() const { return visible_; }
    void SetVisible(bool visible);
    // Visible, on the current pages, and inside widgets that are too, all the way to the root.
    bool IsOnStage() const;
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha; }
    bool IsGreyed() const { return greyed_; }
    void SetGreyed(bool greyed) { greyed_ = greyed; }
    // A disabled widget is greyed, and stops touches without hearing them.
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    // Touches go through an untouchable widget and all it holds.
    bool IsTouchable() const { return touchable_; }
    void SetTouchable(bool touchable) { touchable_ = touchable; }
    // A solid widget takes touches all over its box, even where it draws nothing.
    void SetSolid(bool solid) { solid_ = solid; }

    Shape& Background() { return shape_; }
    const Shape& Background() const { return shape_; }

    LongPressGesture& LongPress();
    bool IsDraggable() const { return draggable_; }
    void SetDraggable(bool draggable) { draggable_ = draggable; }

protected:
    virtual void DrawContent(Canvas&) {}
    // The widget that takes a touch at this local point.
    virtual Widget* HitTest(Vec2 point);
    virtual bool CatchesTouches() const;
    virtual void OnResized() {}
    virtual void OnDisposed() {}
    // A widget directly inside this one came, went, or changed its size or visibility.
    virtual void OnMemberChanged() {}
    virtual void Draw(Canvas& canvas);
    // What the widgets directly inside this one are measured against.
    virtual Vec2 InnerSize() const { return size_; }

    bool Contains(Vec2 point) const;
    bool IsListenedTo() const;
    // Changes the size and leaves the layout's rules in force.
    void Resize(Vec2 size);
    // For containers that arrange what is inside them.
    static void Arrange(Widget& member, Vec2 corner);
    static bool IsShown(const Widget& widget) { return widget.visible_ && widget.onPage_; }
    const std::vector<Widget*>& Members() const { return members_; }

private:
    friend class Container;
    friend class LayoutBuilder;
    friend class ProgressBar;
    friend class Stage;

    void Place();
    Vec2 FrameSize() const;
    // Whether the test holds for this widget and for every frame around it.
    bool WithFrames(bool (*test)(const Widget&)) const;
    void MarkDisposed();
    void JoinFrame(Widget& frame);
    void LeaveFrame();
    void SetOnPage(bool onPage);
    void TellOuter();
    Vec2 Origin() const;
    Vec2 FrameCorner() const;
    Transform2D ToOuter() const;
    Transform2D ToParent() const;
    Transform2D ToScreen() const;
    const Widget* Hole() const;
    void DrawBackground(Canvas& canvas) const;

    std::string name_, url_;
    Container* parent_ = nullptr;
    Widget* frame_ = nullptr;       // The sibling it was written inside,
    std::vector<Widget*> members_;  // and the siblings written inside it.
    Placement placement_;
    Shape shape_;
    std::unique_ptr<LongPressGesture> longPress_;
    Vec2 corner_{0, 0}, size_{0, 0}, pivot_{0.5f, 0.5f}, scale_{1, 1}, shift_{0, 0};
    float rotation_ = 0, alpha_ = 1;
    int sortingOrder_ = 0;
    int index_ = -1;
    bool pivotIsOrigin_ = false, visible_ = true, onPage_ = true, greyed_ = false, enabled_ = true;
    bool touchable_ = true, solid_ = false, draggable_ = false, disposed_ = false;

    // While the stage looks for what takes a touch: the widgets whose holes the touch went through on its way.
    static inline std::vector<Widget*>* holesCrossed_ = nullptr;
};

}  // namespace Runtime
