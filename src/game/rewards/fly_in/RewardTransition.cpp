/*
 * Flies reward icons to their target and rolls a balance figure up to its new value, with one
 * window for each request. The controller freezes the balance displays, then the window aims the
 * icons, writes the old figure and plays the animation. The startMove hook starts the roll-up, and
 * the EndAni hook closes the window through the controller, which thaws the displays once no
 * flight is left. The roll-up and the request's callback run on tweens started by the controller,
 * so they can finish after the window has closed.
 */
#include "game/rewards/fly_in/RewardTransition.h"

#include <cmath>
#include "framework/core/app/FApplication.h"

#include "framework/core/LogUtil.h"
#include "framework/core/ui/UIMgr.h"
#include "framework/engine/AudioMgr.h"
#include "net/CommonConst.h"
#include "runtime/base/Format.h"

namespace ProjectApp {
namespace {

// Must match the animation, whose icons are gld_reward1 to gld_reward7 and whose landings are
// endMove1 to endMove7.
constexpr int kIconCount = 7;

}  // namespace

void RewardTransitionUI::SetUIInfo(UIInfo& info) {
    info.layerType = UILayerType::Animation;
    info.isTickUpdate = true;
    info.isNeedUIMask = CommonConst::RewardUIIsNeedMask;
}

void RewardTransitionUI::OnOpen(const Payload& request) {
    request_ = request.Get<RewardTrasitionInfo>();
    AimIcons();
    if (const Handle<TextField> text = request_.GetGTextField()) text->SetText(request_.TextOf(request_.lastValue));
    request_.announced.Release();  // The balances hold still while any flight is on.
    RaiseAboveMask();

    Transition& flight = *ui->tra_rewardAni;
    flight.SetHook("startMove", {this, &RewardTransitionUI::StartRollUp});
    flight.SetHook("EndAni", {this, [this] { Ctrl().CloseUI(Handle<BaseUI>(this)); }});
    flight.Play();
}

void RewardTransitionUI::OnClose() {
    StartRollUp();  // A flight that was cut short still pays.
    if (request_.highestObject) UIMgr::Instance().ResetGObjectLayer({request_.highestObject});
    if (raisedWindow_) UIMgr::Instance().SetUILayerToTop(raisedWindow_, raisedWindow_->uiInfo.layerType);
}

RewardTransitionUICtrl& RewardTransitionUI::Ctrl() const {
    return dynamic_cast<RewardTransitionUICtrl&>(*baseUICtrl);
}

void RewardTransitionUI::AimIcons() {
    const std::string url = request_.GetRewardURL();
    const std::string sound = request_.audio.empty() ? RewardConst::Instance().rewardAudio : request_.audio;
    for (int icon = 1; icon <= kIconCount; ++icon) {
        if (auto* loader = ui->Child<Runtime::Loader>(Format("gld_reward{0}", icon))) loader->SetSource(url);
        const std::string landing = Format("endMove{0}", icon);
        ui->tra_rewardAni->SetValue(landing, request_.GetPossition());
        ui->tra_rewardAni->SetHook(landing, [sound] { AudioMgr::Instance().PlayDynamicEffect(sound); });
    }
}

void RewardTransitionUI::RaiseAboveMask() {
    UIMgr& windows = UIMgr::Instance();
    // Raises either the request's own object or the registered top window. raisedWindow_ stays
    // empty in the first case, which is how OnClose knows what to put back.
    if (request_.highestObject) return windows.SetGObjectLayer(UILayerType::System, {request_.highestObject});
    raisedWindow_ = windows.GetDynamicUI(RewardConst::Instance().topUI);
    windows.SetUILayer(raisedWindow_, UILayerType::Animation);
}

void RewardTransitionUI::StartRollUp() {
    // Both the startMove hook and OnClose come here, and only the first of them rolls up, so the
    // callback is not run twice.
    if (baseUICtrl && !std::exchange(isRollingUp_, true)) Ctrl().RollUp(request_);
}

void RewardTransitionUICtrl::AddListener() {
    Listen(UICtrlMsg::C_OpenRewardTrasitionUI, {this, &RewardTransitionUICtrl::OpenUI});
    Listen(UICtrlMsg::C_CloseRewardTrasitionUI, {this, &RewardTransitionUICtrl::CloseUI});
    Listen(CtrlMsg::SetRewardConst,
           [](const Payload& targets) { RewardConst::Instance().Register(targets.Get<RewardDefaultConst>()); });
}

// A restart in the middle of a flight must not leave the balances frozen.
void RewardTransitionUICtrl::OnDispose() {
    // At quit nobody needs that, and those who would hear of it have lost their models.
    if (!uis.empty() && !FApplication::IsAppQuit()) CommonConst::SetRewardAniStatus(false);
}

void RewardTransitionUICtrl::OpenUI(const Payload& request) {
    if (!request.Is<RewardTrasitionInfo>())
        return LogUtil::LogError("[RewardTransitionUICtrl]A fly-in needs a request");
    const auto window = uis.emplace_back(MakeInitialised<RewardTransitionUI>(this));
    // Frozen before the window opens, because OnOpen releases the held payout and that tells the
    // displays to refresh.
    CommonConst::SetRewardAniStatus(true);
    window->Open(request);
}

void RewardTransitionUICtrl::CloseUI(const Payload& window) {
    const Handle<BaseUI> closing = window.GetOr(Handle<BaseUI>());
    // Several flights can be open, so the window is found by identity. One that is already closed,
    // or a message that names none, changes nothing.
    const auto listed = std::ranges::find_if(uis, [&](const auto& open) { return open.get() == closing.Get(); });
    if (listed == uis.end()) return;

    // The list's pointer may be the last one, so this copy keeps the window alive until Close has
    // returned.
    const std::shared_ptr<BaseUI> kept = *listed;
    uis.erase(listed);
    kept->Close();
    if (uis.empty()) CommonConst::SetRewardAniStatus(false);
}

void RewardTransitionUICtrl::RollUp(const RewardTrasitionInfo& request) {
    const float seconds = RewardConst::Instance().textTime;
    if (TextField* text = request.GetGTextField().Get()) {
        // Copies the request, as the window that owns it may be gone before the roll ends. Halfway
        // from 12.50 to 14.50 it writes 13.50.
        const auto write = [text, request](float progress) {
            text->SetText(request.TextOf(std::lerp(request.lastValue, request.newValue, double(progress))));
        };
        // A second flight to the same text ends the first one's roll, or both would write to it in
        // turn.
        textFieldTweenerDic[text].Kill();
        textFieldTweenerDic[text] = Tween::Value(0.f, 1.f, seconds, {text, write}).Unscaled();
    }
    // Waits as long as the roll takes, and runs even when the request has no text to roll.
    Tween::Delay(seconds, request.callback).Unscaled();
}

}  // namespace ProjectApp
