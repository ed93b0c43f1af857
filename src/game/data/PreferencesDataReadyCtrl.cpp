/*
 * Turns the arrival of the save record into a higher start count and messages about a new day.
 * Preferences_Inited runs the checks, which compare the login reply with the dates kept in the
 * save and queue what they find; Game_Start then sends the queue. The login data must be in its
 * model before Preferences_Inited is raised, because it is read through the pointer without a
 * check.
 */
#include "game/data/PreferencesDataReadyCtrl.h"

#include "framework/core/DateTimeMgr.h"
#include "framework/core/modules/ModuleMgr.h"
#include "game/data/PreferencesMgr.h"
#include "net/login/LoginModel.h"

namespace ProjectApp {

void PreferencesDataReadyCtrl::AddListener() {
    Listen(CtrlMsg::Preferences_Inited, {this, &PreferencesDataReadyCtrl::PreferenceDataReady});
    Listen(CtrlMsg::Game_Start, {this, &PreferencesDataReadyCtrl::SendCtrlMsg});
}

void PreferencesDataReadyCtrl::PreferenceDataReady() {
    InspectionNewDay();
    PreferencesMgr& save = PreferencesMgr::Instance();
    // The sum is made in double, so a count at the int limit stays there instead of overflowing.
    save.SetGameStartCount(SaturateCast<int>(save.GameStartCount() + 1.0));
}

// The device's calendar day and the server's login day turn at different times.
void PreferencesDataReadyCtrl::InspectionNewDay() {
    PreferencesMgr& save = PreferencesMgr::Instance();
    const S2C_reg_login_data& login = *GetModel<LoginModel>()->loginData;

    const std::string today = DateTimeMgr::DateTimeToYYYYMMDD(DateTimeMgr::GetDateTime(login.now));
    if (save.Date() == today) {
        save.SetLoginGameTodayTimes(SaturateCast<int>(save.LoginGameTodayTimes() + 1.0));
    } else {
        save.SetDate(today);
        msgList.push_back(CtrlMsg::NewDays);
        save.SetLoginGameTodayTimes(1);
    }

    if (login.login_days == save.LastLoginDays()) return;
    save.SetLastLoginDays(login.login_days);
    msgList.push_back(CtrlMsg::ServerNewDays);
    // Sent at once, unlike the two queued messages.
    Send(CtrlMsg::DisposeDailyPerferences);
}

void PreferencesDataReadyCtrl::SendCtrlMsg() {
    // Emptied before the first send, so a second Game_Start repeats nothing.
    for (const CtrlMsg message : std::exchange(msgList, {})) Send(message);
}

}  // namespace ProjectApp
