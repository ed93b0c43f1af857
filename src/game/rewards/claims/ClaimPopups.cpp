#include "game/rewards/claims/ClaimPopups.h"

#include "game/data/PreferencesMgr.h"
#include "game/data/StaticSettings.h"
#include "game/economy/CommonGlobal.h"
#include "game/economy/LogicHelp.h"
#include "net/login/WeakNetworkCtrl.h"
#include "runtime/base/Format.h"

namespace ProjectApp {

template <class Binding>
void ClaimUI<Binding>::SetUIInfo(UIInfo& info) {
    info.layerType = UILayerType::Top;
    info.isNeedUIMask = true;
}

template <class Binding>
void ClaimUI<Binding>::OnOpen(const Payload& request) {
    WeakNetworkCtrl::Instance().EnableHoldNetOnline();
    data_ = request.Get<GetRewardData>();
    auto& content = *this->ui->com_c1;
    content.cont_claim->SetPage(data_.type == E_GetRewadType::GpCard ? content.Claim_googlePlay
                                                                     : content.Claim_paypalCard);
    content.text_cash->SetText(Format("${0:f2}", data_.value));
}

template <class Binding>
void ClaimUI<Binding>::OnClose() {
    WeakNetworkCtrl::Instance().EndHoldNetOnline();
    data_.onClose();
}

// By now the controller may have a newer popup.
template <class Binding>
void ClaimUI<Binding>::CloseIfOpen() {
    if (this->IsOpen()) this->CtrlCloseUI();
}

template <class Binding>
void ClaimUI<Binding>::Claim() {
    if (isClaimed_) return;
    const float value = data_.value;

    if (data_.type == E_GetRewadType::GpCard) {
        isClaimed_ = true;
        // Paid before the flight, which rolls the figure up from where it was: a quit meanwhile must not lose it.
        auto& save = PreferencesMgr::Instance();
        const double before = save.GpCash();
        save.SetGpCash(save.GpCash() + value);
        save.ImmediatelySendSave();  // The server's card balance follows the save.
        const auto close = [self = KeepAlive<ClaimUI>()] { self->CloseIfOpen(); };
        return CommonGlobal::Instance().ShowRewardAni(RewardType::coin, before, before + value, close);
    }

    isClaimed_ = PreferencesMgr::Instance().SavePPSpecCoin(value, data_.param, data_.keyString);
    if (!isClaimed_) return;
    CloseIfOpen();
    LogicHelp::ShowDiadmondAnim({}, value, DiamondPayout::PayPalDollars);
}

template class ClaimUI<UI::G029_claim::com_claim>;
template class ClaimUI<UI::G029_claim::com_watchAD>;

void GetRewardUI::AddListener() {
    ui->com_c1->btn_claim->onTap.Add({this, &GetRewardUI::Claim});
}

void GetRewardWithAdUI::AddListener() {
    ui->com_c1->btn_noThanks->onTap.Add({this, &GetRewardWithAdUI::CtrlCloseUI});
    ui->com_c1->btn_watchAd->onTap.Add({this, &GetRewardWithAdUI::OnWatchClick});
}

void GetRewardWithAdUI::OnWatchClick() {
    if (hasWatched_) return Claim();
    LogicHelp::WatchVideoSucceed([self = KeepAlive<GetRewardWithAdUI>()] { self->OnWatched(); });
}

void GetRewardWithAdUI::OnWatched() {
    hasWatched_ = true;
    Controller* video = IsOpen() ? ui->com_c1->FindController("cont_video") : nullptr;
    if (video) video->SetPage(video->FindPage("watched"));
    Claim();
}

void GetDiadmondUI::SetUIInfo(UIInfo& info) {
    info.layerType = UILayerType::Tips;
    info.isNeedUIMask = true;
}

void GetDiadmondUI::OnOpen(const Payload&) {
    ui->text_diamond->SetText(Format("+{0}", CommonVOStatic::buffReward));
    LogicHelp::ShowSpark(*ui->gh_spark);
    ui->btn_tap->onTap.Add({this, &GetDiadmondUI::Close});
}

// Like a PayPal claim, it asks the server first and flies in only what was asked for: offline it shows no payout.
void GetDiadmondUI::OnClose() {
    const int diamonds = CommonVOStatic::buffReward;
    if (!LogicHelp::SaveCommonDiamond(diamonds, "buffReward")) return;
    LogicHelp::ShowDiadmondAnim({}, diamonds, DiamondPayout::Diamonds);
}

}  // namespace ProjectApp
