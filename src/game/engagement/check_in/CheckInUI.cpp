#include "game/engagement/check_in/CheckInUI.h"

#include <span>

#include "framework/core/LogUtil.h"
#include "framework/core/WSNetDispatcher.h"
#include "framework/core/messages/PreferencesDispatcher.h"
#include "game/data/MoneyRequests.h"
#include "game/data/Tables.h"
#include "game/economy/CommonGlobal.h"
#include "game/economy/LogicHelp.h"
#include "net/CommonConst.h"
#include "net/login/WeakNetworkCtrl.h"
#include "net/messages/BalanceMessages.h"
#include "platform/ChannelMgr.h"
#include "runtime/base/Format.h"

namespace ProjectApp {
namespace {

using namespace UI::CS604_checkIn;

constexpr float kRewardDelay = 0.5f;

std::string Times(int diamonds) {
    return CommonConst::default_X + std::to_string(diamonds);
}

}  // namespace

void CheckInBoxGCtrl::OnRefreshUI() {
    const bool isTaken = CheckInGlobal::Instance().GetCheckInDays() >= data;
    ui->SetVisible(data <= CheckInGlobal::GetCheckInAllDays());
    ui->text_day->SetText(Format("Days {0}", data));
    ui->text_diamondNum->SetText(Times(CheckInGlobal::GetReward(data)));
    ui->cont_showStatus->SetPage(isTaken ? com_box::Showstatus_claim : com_box::Showstatus_noClaim);
}

void CheckInUI::SetUIInfo(UIInfo& info) {
    info.layerType = UILayerType::Top;
    info.isNeedUIMask = true;
}

void CheckInUI::OnBind() {
    const com_map& map = *ui->com_map;
    for (const auto& box :
         {map.com_box0, map.com_box1, map.com_box2, map.com_box3, map.com_box4, map.com_box5, map.com_box6}) {
        boxDayList.push_back(MakeInitialised<CheckInBoxGCtrl>(box.Get()));
    }
}

void CheckInUI::AddListener() {
    ui->btn_close->onTap.Add({this, &CheckInUI::CloseEvent});
    ui->com_bottomStatus->btn_get->onTap.Add([] { CheckInUICtrl::CheckInEvent(); });
    Listen(CtrlMsg::Info_Updated, {this, &CheckInUI::ShowUI});
    Listen(CollectionDispatcher::Instance(), PreferencesMsg::moneyOut, {this, &CheckInUI::ShowBottom});
}

void CheckInUI::ShowUI() {
    const int taken = CheckInGlobal::Instance().GetCheckInDays();
    const int total = CheckInGlobal::GetCheckInAllDays();
    ui->pb_bar->SetValue(total > 0 ? static_cast<float>(taken) / total * 100 : 0);
    ui->text_progress->SetText(Format("{0}/{1}", taken, total));
    ShowMap();
    ShowBottom();
}

void CheckInUI::ShowMap() {
    const bool isFirstWeek = CheckInGlobal::Instance().IsOneWeek();
    const std::span<const int> days =
        isFirstWeek ? std::span<const int>(CheckInModel::oneWeekList) : std::span<const int>(CheckInModel::specialList);
    for (size_t i = 0; i < days.size(); ++i) boxDayList[i]->SetData(days[i]);
    ui->com_map->cont_showStatus->SetPage(isFirstWeek ? com_map::Showstatus_fristWeek
                                                      : com_map::Showstatus_noFristWeek);
}

void CheckInUI::ShowBottom() {
    const CheckInGlobal& rules = CheckInGlobal::Instance();
    const bool isLastDay = rules.GetSeverCheckInDays() + 1 == rules.GetCheckInAllDays();
    com_bottomStatus& bottom = *ui->com_bottomStatus;
    bottom.text_todayReward->SetText(Times(rules.GetTodayReward()));
    bottom.text_tomorrowReward->SetText(Times(rules.GetTomorrowReward()));
    bottom.cont_lastDay->SetPage(isLastDay ? com_bottomStatus::Lastday_lastDay : com_bottomStatus::Lastday_normalDay);
    bottom.btn_get->SetEnabled(!rules.TodayReceiveReward() && !CheckInUICtrl::IsCheckInOut());
    bottom.btn_get->cont_btnStatus->SetPage(rules.GetAds() == AdsType::Video ? btn_get::Btnstatus_video
                                                                             : btn_get::Btnstatus_interstitial);
}

void CheckInUI::CloseEvent() {
    Send(CtrlMsg::NextGameStartProcess);
    CtrlCloseUI();
}

void CheckInUICtrl::AddServerListener() {
    MoneyRequests::Instance().OnAnswered(
        WSNetMsg::C2S_daily_check_in,
        [this, life = Life()](const MoneyRequest& checkIn, const BaseS2CJsonProto& reply) {
            if (*life) OnCheckedIn(checkIn, reply);
        });
    WSNetDispatcher& server = WSNetDispatcher::Instance();
    Listen(server, WSNetMsg::S2C_daily_check_in, {this, &CheckInUICtrl::OnS2C_CheckIn});
    Listen(server, WSNetMsg::S2C_update_credit,
           {this, [this](const S2C_update_credit& reply) {
                ShowRewardOnceAnswered(MoneyRequests::Instance().IsStale(reply) || !reply.err.empty());
            }});
    // A server that keeps no ids forgets the diamonds' request at a login, and they count as paid, as they always did.
    Listen(CtrlMsg::Login_ReloginSucceed, {this, [this] { ShowRewardOnceAnswered(false); }});
}

// Checked before any video, so that a watched one is never refused.
void CheckInUICtrl::CheckInEvent() {
    ChannelMgr::Instance().SendStatisticEvent("checkin_ui_checkin_btn_click");
    if (IsCheckInOut() || WeakNetworkCtrl::Instance().IsOffline() || !MoneyRequests::Instance().HasRoom()) return;
    if (CheckInGlobal::Instance().GetAds() != AdsType::Video) return RequsetCheckIn();

    ChannelMgr::Instance().ShowVideoAd([](bool wasWatched) {
        if (wasWatched) return RequsetCheckIn();
        CommonGlobal::Instance().ShowTips("Play video fail,Can't check in");
        ChannelMgr::Instance().SendStatisticEventWithParam("checkin_ui_checkin_btn_click_video_failed", "CheckIn");
    });
}

bool CheckInUICtrl::IsCheckInOut() {
    return MoneyRequests::Instance().IsOut(
        [](const MoneyRequest& out) { return out.type == WSNetMsg::C2S_daily_check_in; });
}

// The check-in stays in the save until the server has answered it, so that an answer lost with the line still brings
// its diamonds: the check-in goes again after the login, and the server answers it as it did the first time. Also one
// that a video has earned while the line went: it goes at the next login.
void CheckInUICtrl::RequsetCheckIn() {
    MoneyRequests::Instance().Send(C2S_daily_check_in());
}

// Heard once for each check-in, also one answered after a restart; a repeated answer is not. The diamonds are asked for
// as the check-in leaves the save, so both are stored together. The answer holds the progress with the day just taken
// still uncounted. Every copy of the check-in's request that is answered, on any device that holds one, comes here: so
// each asks under the id made from the check-in's, which is paid once.
void CheckInUICtrl::OnCheckedIn(const MoneyRequest& checkIn, const BaseS2CJsonProto& reply) {
    if (!reply.err.empty()) return;
    BasicDailyCheckIn progress;
    try {
        progress = JsonValue::Parse(reply.json)["data"]["daily_check_in"].As<BasicDailyCheckIn>();
    } catch (const JsonError& error) {
        return LogUtil::LogErrorFormat("[CheckIn]An answer without its progress: {0}", error.what());
    }
    const int day = std::min(progress.day + 1, CheckInGlobal::GetCheckInAllDays());
    rewardRow_ = CheckInVOModel::Instance().GetVO(day);
    reward_ = CheckInGlobal::GetReward(day);
    // Owed: the server has taken the day's check-in.
    const MoneyRequests::Following following(checkIn.request_id);
    if (!CommonGlobal::Instance().RaiseDiamondForAlone(*reward_, rewardRow_, "reward", {}, true)) rewardRow_ = nullptr;
    rewardRequest_ = following.Sent().empty() ? std::string() : following.Sent().front();
    isCheckInShown_ = false;
}

void CheckInUICtrl::OnS2C_CheckIn(const S2C_daily_check_in& reply) {
    if (!reply.err.empty()) return ChannelMgr::Instance().SendStatisticEvent("checkin_ui_checkin_btn_click_failed");
    if (!reward_) return;  // A repeated answer, whose diamonds were asked for with the first.
    CloseUI();
    isCheckInShown_ = true;
    ShowRewardOnceAnswered(false);
}

// The popup shows once the diamonds' request has been answered, unless that answer is a repeat or a refusal: another
// copy of the check-in's request asked for them first, and showed them there (or this device's own answer was lost, and
// the top bar shows them from the login). Diamonds that could not be asked for show their popup as before.
void CheckInUICtrl::ShowRewardOnceAnswered(bool isRepeat) {
    const std::string& id = rewardRequest_;
    const bool isOut = MoneyRequests::Instance().IsOut([&](const MoneyRequest& out) { return out.request_id == id; });
    if (!reward_ || !isCheckInShown_ || (!id.empty() && isOut)) return;
    const int reward = *std::exchange(reward_, std::nullopt);
    const CheckInVO* row = std::exchange(rewardRow_, nullptr);
    const bool isAsked = !std::exchange(rewardRequest_, {}).empty();
    if (isAsked && isRepeat) return Send(CtrlMsg::NextGameStartProcess);  // As the popup would once it has landed.
    // After the balance that the answer brings has been taken in, which the fly-in counts up to.
    LogicHelp::DelayCall(kRewardDelay, {this, [this, reward, row] {
                                            CommonGlobal::Instance().CongratulationToRewardAniFlow(
                                                reward, row, "reward", {this, &CheckInUICtrl::SendCheckInBroadcast},
                                                true);
                                        }});
}

void CheckInUICtrl::SendCheckInBroadcast() {
    CommonGlobal& global = CommonGlobal::Instance();
    global.SendBroadcastToSever(Format("Check In/{0}", global.GetUserName()));
}

}  // namespace ProjectApp
