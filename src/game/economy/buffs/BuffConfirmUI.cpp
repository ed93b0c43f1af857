/*
 * Shows one offer and passes the player's decision to BuffModel. OnOpen keeps the offer in `data`,
 * which the other methods read without a check, and for a Coin offer it settles the currency in
 * `isCoin`. That flag then steers the page, the amount, the answer and the network hold. Accepting
 * leads through a watched video, or past it during the guide, while refusing answers at once.
 */
#include "game/economy/buffs/BuffConfirmUI.h"

#include "framework/core/DateTimeMgr.h"
#include "game/data/StaticSettings.h"
#include "game/economy/CommonGlobal.h"
#include "game/economy/LogicHelp.h"
#include "net/login/WeakNetworkCtrl.h"
#include "platform/ChannelMgr.h"
#include "runtime/base/Format.h"

namespace ProjectApp {
namespace {

// How the names of each kind's statistics begin, in the order of E_BuffTipType.
constexpr struct {
    // Begins the names that go through ChannelMgr, such as Bus_Entrance_Click.
    const char* channel;
    // Begins the names that go through LogicHelp::StatisticEvent, such as bus_click.
    const char* session;
} kEventNames[] = {
    {"Bus", "bus"},
    {"QuickBuy", "shopping_speedup"},
    {"QuickBalance", "bill_speedup"},
    {"ATM", "atm"},
};

// With the gift switch off the answer is coins, whatever was drawn. With it on, the guide gets
// cash, and otherwise the draw decides; an empty chance table counts as drawn for coins.
bool DrawPaysCoins() {
    const Floats& chances = CommonVOStatic::buffChance;
    const bool isDrawn = chances.empty() || LogicHelp::GetResultByChance(chances.front());
    return !CommonGlobal::Instance().GiftSwitch() || (isDrawn && !LogicConst::isGuiding);
}

}  // namespace

void BuffConfirmUI::SetUIInfo(UIInfo& info) {
    info.layerType = UILayerType::Top;
    info.isNeedUIMask = true;
}

void BuffConfirmUI::AddListener() {
    ui->btn_ad2->onTap.Add({this, &BuffConfirmUI::OnVideoClick});
    ui->btn_nothanks->onTap.Add({this, &BuffConfirmUI::OnNoThanks});
}

void BuffConfirmUI::OnOpen(const Payload& offer) {
    data = offer.Get<BuffTipPtr>();
    if (data->type == E_BuffTipType::Coin) {
        Send(UICtrlMsg::CoinBuffUIShow);
        isCoin = DrawPaysCoins();
        // OnClose ends this hold by looking at `isCoin` again, so the flag must not change while
        // the window is open.
        if (!isCoin) WeakNetworkCtrl::Instance().EnableHoldNetOnline();
    } else if (data->type == E_BuffTipType::GuestCount) {
        data->CancelWait();  // The bus stays while the player makes up their mind.
        Send(UICtrlMsg::GuestCountBuffUIShow);
    }
    Report("Entrance_Click", "click");

    // The page number is the offer's type, so the controller's pages must follow E_BuffTipType. A
    // cash payout has a page of its own.
    ui->cont_fast->SetPage(isCoin ? static_cast<int>(data->type) : ui->Fast_advertiser);
    ui->text_value->SetText(ValueText());
    LogicHelp::SetPosDic("BuffVideoBtn", ui->btn_ad2->Center());
}

void BuffConfirmUI::OnClose() {
    if (!isCoin) WeakNetworkCtrl::Instance().EndHoldNetOnline();
}

std::string BuffConfirmUI::ValueText() const {
    BuffModel& buffs = *BuffModel::GetModel();
    switch (data->type) {
        case E_BuffTipType::GuestCount: return Format("+ {0}", buffs.GetGuestCount());
        case E_BuffTipType::QuickBuy: return DateTimeMgr::GetIntervalMSTextEn(CommonVOStatic::quickBuyDuration);
        case E_BuffTipType::QuickBalance: return DateTimeMgr::GetIntervalMSTextEn(CommonVOStatic::quickBalanceDuration);
        default:
            return isCoin ? LogicHelp::GetTwoPointCurrencyStr(buffs.GetCoinCount())
                          : Format("$ {0}", buffs.GetPPCash());
    }
}

void BuffConfirmUI::OnVideoClick() {
    Report("Ad_Click", "ad_click");
    // A video that is broken off gives no answer and leaves the window open, so the player can try
    // again or decline.
    if (!LogicConst::isGuiding) return LogicHelp::WatchVideoSucceed({this, &BuffConfirmUI::OnVideoWatched});

    // The guide spares the player the video. It teaches only these two offers; the others stay up.
    if (data->type == E_BuffTipType::Coin || data->type == E_BuffTipType::GuestCount) Answer(true);
    Send(UICtrlMsg::GuideVideoSucceed);
    Close();
}

void BuffConfirmUI::OnVideoWatched() {
    Report("Ad_Succeed", "ad_complete");
    Answer(true);
    Close();
}

void BuffConfirmUI::OnNoThanks() {
    Answer(false);
    // A refusal has no channel statistic, so only the session's is sent.
    Report(nullptr, "no_click");
    Close();
}

void BuffConfirmUI::Answer(bool isAccepted) {
    BuffModel& buffs = *BuffModel::GetModel();
    switch (data->type) {
        case E_BuffTipType::GuestCount: return buffs.GuestCountResult(isAccepted);
        case E_BuffTipType::QuickBuy: return buffs.QuickBuyResult(isAccepted);
        case E_BuffTipType::QuickBalance: return buffs.QuickBalanceResult(isAccepted);
        // The currency goes along with the answer, so that the model is told the same one that the
        // window showed.
        default: return buffs.CoinResult(isAccepted, isCoin);
    }
}

void BuffConfirmUI::Report(const char* channelStep, const char* sessionStep) const {
    // The index is not checked, so a new type needs its row in kEventNames first.
    const auto& names = kEventNames[static_cast<int>(data->type)];
    if (channelStep) ChannelMgr::Instance().SendStatisticEvent(Format("{0}_{1}", names.channel, channelStep));
    LogicHelp::StatisticEvent(Format("{0}_{1}", names.session, sessionStep));
}

}  // namespace ProjectApp
