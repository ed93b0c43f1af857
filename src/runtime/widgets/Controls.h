// Buttons, progress bars and lists.
#pragma once

#include "runtime/widgets/Container.h"
#include "runtime/widgets/Pieces.h"

namespace Runtime {

class Button : public Container {
public:
    // These reach the children named "title" and "icon".
    const std::string& Title() const { return title_; }
    void SetTitle(std::string_view title);
    void SetIcon(std::string_view source);

    // A toggle has already flipped when its tap listeners run.
    bool IsSelected() const;
    void SetSelected(bool selected);
    void SetToggle(bool toggle) { toggle_ = toggle; }
    // How large it is drawn while held.
    float PressScale() const { return pressScale_; }
    void SetPressScale(float scale) { pressScale_ = scale; }
    bool IsHeld() const { return held_; }

protected:
    void Draw(Canvas& canvas) override;
    bool CatchesTouches() const override { return true; }

private:
    friend class LayoutBuilder;
    friend class Stage;

    Controller& Selection();
    void Activate();

    std::string title_, sound_;
    Handle<Controller> tabs_;
    int tabPage_ = 0;
    float pressScale_ = 0.95f;
    bool toggle_ = false, held_ = false;
};

class ProgressBar : public Container {
public:
    enum class Label { None, Percent, Fraction };

    double Value() const { return value_; }
    void SetValue(double value);
    double Max() const { return max_; }
    void SetMax(double max);
    // From 0 to 1.
    float Fraction() const;

protected:
    void OnResized() override;

private:
    friend class LayoutBuilder;

    void Refresh();

    double value_ = 0, max_ = 100;
    Placement fullBar_;
    Label label_ = Label::None;
    bool upwards_ = false;
};

// Lines up its children, clips them, and scrolls by drag and wheel.
class List : public Container {
public:
    // Fills one cell. Cells are reused, so it must set everything, and replace listeners rather than add them.
    Delegate<void(int index, Container& cell)> itemRenderer;
    Event<> onScrollEnd;

    int ItemCount() const { return isVirtual_ ? virtualCount_ : ChildCount(); }
    // Renders every cell before it returns, even when the count is the same.
    void SetItemCount(int count);
    // From now on only the items in view have cells, which must all be of one size.
    void MakeVirtual();
    // Null for an item of a virtual list that is out of view.
    Widget* Cell(int index) const;
    int FirstItemInView() const;

    // Along the direction it scrolls in: sideways for a row, otherwise down.
    float ScrollPosition() const { return contentOffset_[Axis()]; }
    void ScrollTo(float position);
    void ScrollIntoView(int index);
    bool CanScroll() const { return scrollable_ && MaxScroll() > 0; }
    // By the player.
    void SetScrollable(bool scrollable) { scrollable_ = scrollable; }

protected:
    Widget* Numbered(int number) const override { return Cell(number); }
    std::string PathStep(const Widget& child) const override;
    bool CatchesTouches() const override { return true; }
    void OnResized() override;
    void OnMemberChanged() override;
    Vec2 InnerSize() const override { return Size() - padding_.Total(); }
    void OnDisposed() override;

private:
    friend class LayoutBuilder;
    friend class Stage;

    int Axis() const { return arrangement_ == Arrangement::Row ? 0 : 1; }
    float MaxScroll() const;
    WidgetPtr<> TakeCell();
    void Render(int index);
    void ArrangeCells();
    void SetCellCount(int count);
    void ShowVirtualCells(bool renderAll);
    int CellsPerLine() const;
    float ItemStart(int index) const;
    void SetScroll(float position);

    void DragBy(Vec2 delta, float seconds);
    void LetGo();
    void Wheel(float notches);
    // False once it has come to rest.
    bool Glide(float seconds);

    std::string itemUrl_;
    std::vector<WidgetPtr<>> spareCells_;
    Arrangement arrangement_ = Arrangement::Column;
    Vec2 gap_{0, 0}, align_{0.5f, 0}, cellSize_{0, 0};
    Margins padding_;
    float contentLength_ = 0, speed_ = 0;
    std::optional<float> restAt_;
    int virtualCount_ = 0, firstItem_ = 0;
    bool isVirtual_ = false, scrollable_ = true, snap_ = false, arranging_ = false;
};

}  // namespace Runtime
