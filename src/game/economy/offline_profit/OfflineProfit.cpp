/*
 * Works out what the stores earned during an absence, offers it in a window and pays it into the
 * saved coins. Losing focus, a heartbeat or quitting saves the time the player was last here, and
 * GetProfit compares that time with the server's clock when the game starts or regains focus. The
 * flag isOwed_ ties the steps together: GetProfit sets it once the model is filled, and Pay clears
 * it. Collecting, closing, quitting and a newer offer can therefore all call Pay, and an offer is
 * paid once.
 */
#include "game/economy/offline_profit/OfflineProfit.h"

#include "framework/core/DateTimeMgr.h"
#include "framework/core/LogUtil.h"
#include "framework/core/WSNetDispatcher.h"
#include "framework/core/app/App.h"
#include "framework/core/modules/ModuleMgr.h"
#include "game/data/PreferencesMgr.h"
#include "game/data/StaticSettings.h"
#include "game/economy/LogicHelp.h"
#include "net/messages/LoginMessages.h"

namespace ProjectApp {
namespace {

constexpr int kShortestAbsence = 300;  // Seconds.
constexpr float kShareOfOnlineRate = 0.5f;

std::int64_t Now() {
    return DateTimeMgr::Instance().GetServerCurrTimestamp();
}

// Before the start has finished nothing is noted, or a heartbeat during loading would replace the
// saved time before GetProfit has read it.
void NotePlayerIsHere() {
    if (LogicConst::isProcedureFinish) PreferencesMgr::Instance().SetOfflineTime(SaturateCast<int>(double(Now())));
}

// With a saved index of 4, a step of guideType 0 and index 5 counts as unfinished, and one of
// index 4 does not.
bool IsSequentialGuideUnfinished() {
    return GuidanceVOModel::Instance().FindFirst([](const GuidanceVO& step) {
        return step.guideType == 0 && step.guideIndex > PreferencesMgr::Instance().GuideIndex();
    });
}

// The absence in whole minutes, capped by the hours allowed. With 2 base hours and a talent of
// 1.7, cut to 1, the cap is 180 minutes: 7250 seconds away give 120, and 20000 give 180 instead of
// 333.
int CreditedMinutes(std::int64_t secondsAway) {
    const int baseHours =
        PreferencesMgr::Instance().HasManager() ? CommonVOStatic::buffHour : CommonVOStatic::defaultHour;
    const double hours = baseHours + std::trunc(double(LogicHelp::GetTalentRatio(E_TalentType::OfflineTime)));
    return SaturateCast<int>(std::min<double>(hours * 60, secondsAway / 60));
}

// Checkouts that return 1 and 2 make 60 + 120 = 180 shoppers. At a price of 10 and a talent ratio
// of 0.2 that gives 10 * 180 * (1.2 * 0.5) = 1080. Without checkouts it is zero.
double ProfitPerMinute(double price) {
    float shoppers = 0;
    for (const auto& checkout : LogicHelp::GetCurCheckOutList()) shoppers += checkout->GetRecievePeopleCount() * 60;
    return price * shoppers * ((LogicHelp::GetTalentRatio(E_TalentType::OfflineProfit) + 1) * kShareOfOnlineRate);
}

}  // namespace

void OfflineProfitUICtrl::AddListener() {
    Listen(CtrlMsg::Game_StartBefore, {this, &OfflineProfitUICtrl::OnGameStartBefore});
    Listen(MainThreadMsg::App_Focus_True, {this, &OfflineProfitUICtrl::GetProfit});
    Listen(AppMsg::App_Focus_False, NotePlayerIsHere);
    Listen(AppMsg::App_Quit, {this, &OfflineProfitUICtrl::OnQuit});
    Listen(UICtrlMsg::OnBeginGuide, {this, &OfflineProfitUICtrl::CloseUI});
}

void OfflineProfitUICtrl::AddServerListener() {
    Listen(WSNetDispatcher::Instance(), WSNetMsg::S2C_heartbeat, NotePlayerIsHere);
}

void OfflineProfitUICtrl::OpenUI(const Payload& args) {
    CloseUI();
    WindowCtrl::OpenUI(args);
}

void OfflineProfitUICtrl::OnGameStartBefore() {
    // Set first, because GetProfit and NotePlayerIsHere both do nothing without it.
    LogicConst::isProcedureFinish = true;
    GetProfit();
}

void OfflineProfitUICtrl::OnQuit() {
    // The absence behind an open window has been counted, and the next start will not offer it again.
    Pay(1);
    // Without the focus the player left earlier, which has been noted.
    if (App::IsAppFocus()) NotePlayerIsHere();
}

void OfflineProfitUICtrl::GetProfit() {
    if (!LogicConst::isProcedureFinish) return;
    if (IsSequentialGuideUnfinished()) return LogUtil::Log("正在新手引导1，不打开离线");
    if (LogicConst::isGuiding) return LogUtil::Log("正在新手引导2，不打开离线");

    const int lastSeen = PreferencesMgr::Instance().OfflineTime();
    if (lastSeen == 0) return;
    const std::int64_t away = std::abs(Now() - lastSeen);
    if (away < kShortestAbsence) return LogUtil::LogFormat("离线时间为{0}秒，不足五分钟", away);

    LogicConst::hasOfflineProfit = true;
    const double price = LogicHelp::GetAllStoreUpsaleProfit();
    if (price == 0) return LogUtil::Log("没有上架菜品，没有收益！！！！！！！");

    // This has to precede the new figures, since Pay reads the old profit from the same model. It
    // also closes the old window before isOwed_ is set again, as closing it later would pay the
    // new offer at once.
    Pay(1);  // An earlier offer that has not been collected.
    OfflineProfitModel& offer = *GetModel<OfflineProfitModel>();
    offer.totalMin = CreditedMinutes(away);
    offer.profit = ProfitPerMinute(price) * offer.totalMin;
    // The absence is used up here, so regaining focus a moment later finds less than 300 seconds
    // and makes no second offer.
    NotePlayerIsHere();
    isOwed_ = true;
    OpenUI();
    LogUtil::LogFormat("离线{0}分钟，收益为 {1}", offer.totalMin, LogicHelp::GetTwoPointCurrencyStr(offer.profit));
}

void OfflineProfitUICtrl::Collect(int ratio) {
    if (!isOwed_) return;
    Pay(ratio);
    NotePlayerIsHere();
    Send(UICtrlMsg::ShowCashEffect);
}

// Paid before the window closes, since closing it pays too.
void OfflineProfitUICtrl::Pay(int ratio) {
    // Reading and clearing the flag in one step stops the nested Pay(1) that CloseUI causes
    // through the window's OnClose. A profit of 100 collected at ratio 2 adds 200, not 300.
    if (!std::exchange(isOwed_, false)) return;
    auto& save = PreferencesMgr::Instance();
    save.SetCoin(save.Coin() + GetModel<OfflineProfitModel>()->profit * ratio);
    CloseUI();
}

}  // namespace ProjectApp
