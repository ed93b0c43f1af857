/*
 * Draws toasts and adverts on a layer above the game's windows. An advert ends through EndAdvert
 * whether it is skipped, replaced, watched to the end or cannot be created, so its callback hears
 * the outcome on each of these paths.
 */
#include "desktop/HostOverlay.h"

#include "runtime/base/Format.h"
#include "runtime/widgets/Stage.h"
#include "runtime/widgets/Widgets.h"

namespace Desktop {
namespace {

using namespace Runtime;

constexpr char kPackage[] = "Host";
constexpr int kAboveEveryLayer = 1'000'000;

void Dismiss(Handle<Container>& widget) {
    if (widget) widget->Dispose();
    widget = nullptr;
}

}  // namespace

Container* HostOverlay::Show(const std::string& component) {
    // The layer is made at the first use and kept for later toasts and adverts.
    if (!layer_) layer_ = Stage::Instance().AddWindow(kPackage, kAboveEveryLayer);
    Packages::Add(std::string("UI/") + kPackage);
    WidgetPtr<Container> widget = Packages::Create(kPackage, component);
    return widget ? &layer_->AddChild(std::move(widget)) : nullptr;
}

void HostOverlay::ShowToast(const std::string& text) {
    Dismiss(toast_);
    toast_ = Show("toast");
    if (!toast_) return;
    toast_->Child<TextField>("text_message")->SetText(text);
    toast_->FindTransition("tra_show")->Play({this, [this] { Dismiss(toast_); }});
}

void HostOverlay::ShowAdvert(float seconds, AdvertEnd onEnd) {
    // Before the new callback is stored, or the one of a running advert would be lost unanswered.
    EndAdvert(false);
    onAdvertEnd_ = std::move(onEnd);
    advert_ = Show("advert");
    if (!advert_) return EndAdvert(false);

    Stage::Instance().SetFocus(nullptr);
    advert_->Child("btn_skip")->onTap.Add({this, [this] { EndAdvert(false); }});
    // With 3.2 of 5 seconds left, the text says 4 and the bar stands at 36.
    const auto showTime = [advert = advert_, seconds](float left) {
        advert->Child<TextField>("text_countdown")->SetText(Format("Reward in {0}", std::ceil(left)));
        advert->Child<ProgressBar>("pb_time")->SetValue(100 - 100 * left / seconds);
    };
    showTime(seconds);
    countdown_ = Tween::Value(seconds, 0.f, seconds, {advert_.Get(), showTime})
                     .SetEase(Ease::Linear)
                     .Unscaled()
                     .OnComplete({this, [this] { EndAdvert(true); }});
}

void HostOverlay::EndAdvert(bool wasWatched) {
    countdown_.Kill();
    Dismiss(advert_);
    // The member is emptied before the call, so a callback that shows another advert keeps the one
    // it sets.
    std::exchange(onAdvertEnd_, nullptr)(wasWatched);
}

}  // namespace Desktop
