// A widget that owns other widgets, with the controllers and transitions of its layout.
#pragma once

#include <string_view>

#include "runtime/widgets/Transition.h"
#include "runtime/widgets/Widget.h"

namespace Runtime {

// Shows one of several named pages.
class Controller : public Tracked {
public:
    Event<> onChanged;

    Controller(std::string name, std::vector<std::string> pages);

    const std::string& Name() const { return name_; }
    int PageCount() const { return static_cast<int>(pages_.size()); }
    int Page() const { return page_; }
    const std::string& PageName() const { return pages_[page_]; }
    // -1 when there is no such page.
    int FindPage(std::string_view name) const;
    // A page that does not exist is logged and changes nothing.
    void SetPage(int page);

private:
    friend class Container;
    friend class LayoutBuilder;

    std::string name_;
    std::vector<std::string> pages_;
    Event<> layoutRules_;
    int page_ = 0;
    int index_ = -1;
};

class Container : public Widget {
public:
    // Takes ownership, and puts the child on top or at a place in the drawing order.
    template <class T>
    T& AddChild(WidgetPtr<T> child, int at = -1) {
        T& added = *child;
        Insert(std::move(child), at);
        return added;
    }
    // Takes a widget over from its present parent, which may be this one.
    void MoveChild(Widget& child, int at = -1);
    // Disposes them.
    void RemoveChildren();

    // Children count in drawing order. Lookups that miss give null, or -1.
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Widget* ChildAt(int at) const;
    int IndexOf(const Widget& child) const;
    template <class T = Widget>
    T* Child(std::string_view name) const {
        return dynamic_cast<T*>(FindChild(name));
    }
    // "panel/list_items/3/btn_buy": names, and numbers that pick a list's item or a container's child.
    Widget* FindByPath(std::string_view path);
    Controller* FindController(std::string_view name) const;
    Transition* FindTransition(std::string_view name) const;

    void SetClipping(bool clip) { clip_ = clip; }

protected:
    // Runs once the layout is built; binding classes fill their fields here.
    virtual void OnConstruct() {}
    // By the layout's `index`. A missing one is null; a child of another kind throws std::bad_cast.
    Controller* BoundController(int index) const;
    Transition* BoundTransition(int index) const;
    template <class T>
    T* BoundChild(int index) const {
        Widget* child = FindBound(index);
        return child ? &dynamic_cast<T&>(*child) : nullptr;
    }

    // How a path names a child by number, both ways.
    virtual Widget* Numbered(int number) const { return ChildAt(number); }
    virtual std::string PathStep(const Widget& child) const;

    void DrawContent(Canvas& canvas) override;
    Widget* HitTest(Vec2 point) override;
    void OnResized() override;
    void OnDisposed() override;
    Controller& AddController(std::string name, std::vector<std::string> pages);

    Vec2 contentOffset_{0, 0};  // How far the children are scrolled.

private:
    friend class LayoutBuilder;
    friend class Stage;
    friend class Widget;

    void Insert(WidgetPtr<> child, int at);
    WidgetPtr<> Take(Widget& child);
    void Reorder(Widget& child, int at);
    Widget* FindChild(std::string_view name) const;
    Widget* FindBound(int index) const;

    std::vector<WidgetPtr<>> children_;
    std::vector<std::unique_ptr<Controller>> controllers_;
    std::vector<std::unique_ptr<Transition>> transitions_;
    bool clip_ = false;
};

// A layer of the screen. It takes no touches itself.
class Window : public Container {};

}  // namespace Runtime
