/*
 * Runs the rating prompt: a tapped star lights the row up to its place and is handed to the
 * controller, which opens the next window and closes this one. The last star leads to the store
 * prompt, the others to the feedback prompt.
 */
#include "game/engagement/rate_us/RateUs.h"

#include "framework/core/LogUtil.h"
#include "platform/Channel.h"

namespace ProjectApp {
namespace {

using UI::CS602_rateUs::btn_star;

constexpr int kStars = 5;
constexpr int kLastStar = kStars - 1;
constexpr int kNoRating = -1;

}  // namespace

void RateUsUI::OnOpen(const Payload&) {
    stars_.Fill(*ui->list_star, std::vector(kStars, Delegate<void(int)>{this, &RateUsUI::OnStar}));
    // Places 0 to 3 start lit and the last star, place 4, does not.
    LightUpTo(kLastStar - 1);
}

void RateUsUI::OnStar(int index) {
    // The stars change first, because SetRateUs closes the window.
    LightUpTo(index);
    dynamic_cast<RateUsUICtrl&>(*baseUICtrl).SetRateUs(index);
}

void RateUsUI::LightUpTo(int index) {
    for (const auto& star : stars_) {
        star->SetStatus(star->index > index ? btn_star::Starstatus_up : btn_star::Starstatus_down);
    }
}

void RateUsUICtrl::OpenUI(const Payload& args) {
    WindowCtrl::OpenUI(args);
    SetRateUs(kNoRating);
}

void RateUsUICtrl::SetRateUs(int index) {
    LogUtil::LogFormat("您评价了  {0}  星", index);
    // Opening passes -1, which is logged but must not open a follow-up window or close this one.
    // Of the real places, 4 goes to the full rating and 0 to 3 to feedback.
    if (index < 0) return;
    Send(index == kLastStar ? UICtrlMsg::C_OpenFullRateUI : UICtrlMsg::C_OpenFeedBackUI);
    CloseUI();
}

void FullRateUI::AddListener() {
    ui->btn_rateUs->onTap.Add([] { FullRateUICtrl::OnFullRate(); });
}

void FullRateUICtrl::OnFullRate() {
    Channel::Current().openAppInGooglePlay();
}

void FeedBackUI::AddListener() {
    ui->btn_feedback->onTap.Add([] { FeedBackUICtrl::OnFeedBack(); });
}

void FeedBackUICtrl::OnFeedBack() {
    Channel::Current().feedback("");
}

}  // namespace ProjectApp
