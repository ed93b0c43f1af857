#include "net/info/UserSessionCtrl.h"

#include "framework/core/app/AppConst.h"
#include "framework/core/timers/TimerUtil.h"
#include "framework/utils/PrefsUtil.h"
#include "net/login/LoginModel.h"
#include "net/messages/ReportMessages.h"

namespace ProjectApp {
namespace {

constexpr const char* kStatusKey = "UserSessionCtrl_status";
constexpr const char* kEventsKey = "UserSessionCtrl_events";

template <class Map>
void TakeFromCache(const char* key, Map& map) {
    if (!PrefsUtil::HasKey(key)) return;
    try {
        map = FromJsonText<Map>(PrefsUtil::ReadString(key));
    } catch (const JsonError&) {
        map.clear();
    }
    PrefsUtil::DeleteKey(key);
}

}  // namespace

void UserSessionCtrl::StatisticState(const std::string& msg, int value) {
    statusDict_[msg] = std::to_string(value);
}

void UserSessionCtrl::StatisticEvent(const std::string& msg) {
    int& count = eventsDict_[msg];
    if (count < std::numeric_limits<int>::max()) ++count;
}

void UserSessionCtrl::AddListener() {
    Listen(CtrlMsg::Game_Start, {this, &UserSessionCtrl::OnGameStart});
}

void UserSessionCtrl::OnGameStart() {
    statusTimer_ = TimerUtil::GlobalTimer().AddLoopTimer(statusTime, {this, &UserSessionCtrl::SendStatus});
    eventsTimer_ = TimerUtil::GlobalTimer().AddLoopTimer(eventsTime, {this, &UserSessionCtrl::SendEvents});
    loginModel_ = GetModel<LoginModel>();
    TakeFromCache(kStatusKey, statusDict_);
    TakeFromCache(kEventsKey, eventsDict_);
    SendStatus();
    SendEvents();
}

void UserSessionCtrl::OnDispose() {
    DisposeTimer(statusTimer_);
    DisposeTimer(eventsTimer_);
    SendStatus();
    SendEvents();
    if (!statusDict_.empty()) PrefsUtil::WriteObject(kStatusKey, statusDict_);
    if (!eventsDict_.empty()) PrefsUtil::WriteObject(kEventsKey, eventsDict_);
}

void UserSessionCtrl::SendStatus() {
    if (!AppGlobal::IsLoginSucceed || statusDict_.empty()) return;
    C2S_user_status report;
    for (const auto& [name, value] : statusDict_) report.data.status.push_back({name, value});
    if (report.Send()) statusDict_.clear();
}

void UserSessionCtrl::SendEvents() {
    if (!AppGlobal::IsLoginSucceed || eventsDict_.empty() || !loginModel_) return;
    C2S_user_event report;
    report.data.session_time = loginModel_->launchAppTime;
    for (const auto& [name, times] : eventsDict_) report.data.events.push_back({name, times});
    if (report.Send()) eventsDict_.clear();
}

}  // namespace ProjectApp
