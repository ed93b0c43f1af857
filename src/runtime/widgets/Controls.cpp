/*
 * Drives buttons and progress bars whose parts are ordinary children and controllers found by
 * name; setters skip a child that the layout leaves out. A button's selected state is page 1 of
 * its "button" controller. A progress bar works out its label and bar anew in Refresh after a
 * change of value, maximum or size.
 */
#include "runtime/widgets/Controls.h"

#include "runtime/base/Format.h"
#include "runtime/render/Canvas.h"
#include "runtime/widgets/Stage.h"
#include "runtime/widgets/Text.h"

namespace Runtime {
namespace {

constexpr const char* kSelection = "button";

}  // namespace

void Button::SetTitle(std::string_view title) {
    title_ = title;
    if (auto* field = Child<TextField>("title")) field->SetText(title);
}

void Button::SetIcon(std::string_view source) {
    if (auto* image = Child<Image>("icon")) image->SetSource(source);
}

// Adds the controller on first need; IsSelected just looks, and takes a missing one as not
// selected.
Controller& Button::Selection() {
    Controller* selection = FindController(kSelection);
    return selection ? *selection : AddController(kSelection, {"up", "down"});
}

bool Button::IsSelected() const {
    const Controller* selection = FindController(kSelection);
    return selection && selection->Page() == 1;
}

void Button::SetSelected(bool selected) {
    Selection().SetPage(selected ? 1 : 0);
}

void Button::Activate() {
    if (sound_ != "none") WidgetSettings::Instance().PlaySound(sound_);
    if (toggle_) SetSelected(!IsSelected());
    if (tabs_) tabs_->SetPage(tabPage_);
}

// Only the picture shrinks, so a press on the rim stays inside.
void Button::Draw(Canvas& canvas) {
    if (held_) {
        // Centres the smaller picture: 100 by 40 at 0.95 moves in by 2.5 and 1.
        const Transform2D pressed = Transform2D::From(Size() * (1 - pressScale_) * 0.5f, 0, Vec2(pressScale_));
        canvas.state.transform = canvas.state.transform * pressed;
    }
    Container::Draw(canvas);
}

void ProgressBar::SetValue(double value) {
    value_ = value;
    Refresh();
}

void ProgressBar::SetMax(double max) {
    max_ = max;
    Refresh();
}

float ProgressBar::Fraction() const {
    const double fraction = max_ > 0 ? value_ / max_ : 0;
    return fraction > 0 ? static_cast<float>(std::min(fraction, 1.0)) : 0;
}

void ProgressBar::OnResized() {
    Container::OnResized();
    Refresh();
}

void ProgressBar::Refresh() {
    if (auto* title = Child<TextField>("title"); title && label_ != Label::None) {
        // Cuts rather than rounds, so 999 of 1000 shows 99%; the 0.001 keeps float error from
        // showing a whole percent as one less.
        title->SetText(label_ == Label::Percent ? Format("{0}%", static_cast<int>(Fraction() * 100 + 0.001f))
                                                : Format("{0:f0}/{1:f0}", value_, max_));
    }

    Widget* bar = Child("bar");
    if (!bar || !fullBar_.width) return;
    const Vec2 frame = bar->FrameSize(), full = fullBar_.SizeIn(frame, {0, 0});
    // A quarter of a 20 by 200 bar going upwards is 20 by 50, set 150 down so that it grows from
    // the bottom.
    const Vec2 filled = full * (upwards_ ? Vec2(1, Fraction()) : Vec2(Fraction(), 1));
    bar->placement_ = {};
    bar->Resize(filled);
    Arrange(*bar, fullBar_.CornerIn(frame, full) + Vec2(0, full.y - filled.y));
}

}  // namespace Runtime
