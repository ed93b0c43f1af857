/*
 * Opens the privacy notice according to a consent state kept in the preferences. The first game
 * start turns FirstEnterGame into NotAgree and opens the notice, and the agree button stores
 * Agree. State and SetState convert between the stored int and the enum.
 */
#include "game/engagement/privacy/PrivacyNotice.h"

#include "game/data/PreferencesMgr.h"
#include "game/data/StaticSettings.h"
#include "platform/Channel.h"

namespace ProjectApp {
namespace {

E_PrivacyState State() {
    return static_cast<E_PrivacyState>(PreferencesMgr::Instance().PrivacyState());
}

void SetState(E_PrivacyState state) {
    PreferencesMgr::Instance().SetPrivacyState(static_cast<int>(state));
}

}  // namespace

void PrivacyNoticeUI::SetUIInfo(UIInfo& info) {
    info.layerType = UILayerType::Top;
    info.isNeedUIMask = true;
}

void PrivacyNoticeUI::OnOpen(const Payload&) {
    ui->btn_agree->onTap.Add({this, &PrivacyNoticeUI::OnAgreeClick});
    ui->btn_notNow->onTap.Add({this, &PrivacyNoticeUI::CtrlCloseUI});
    ui->btn_privacy->onTap.Add([] { Channel::Current().openWebPage(AppCommonVOStatic::PrivacyPolicyLink); });
    ui->text_content->SetText(AppCommonVOStatic::PrivacyPolicyContent);
}

void PrivacyNoticeUI::OnAgreeClick() {
    SetState(E_PrivacyState::Agree);
    CtrlCloseUI();
}

// Both the game start and the open message come through this check, so callers needn't test the
// consent themselves.
void PrivacyNoticeUICtrl::OpenUI(const Payload& args) {
    if (State() != E_PrivacyState::Agree) WindowCtrl::OpenUI(args);
}

void PrivacyNoticeUICtrl::AddListener() {
    // Ahead of the rest, so that what opens at the same start knows the notice is up.
    Listen(CtrlMsg::Game_Start, {this, &PrivacyNoticeUICtrl::OnGameStart}, Tier::Priority);
}

void PrivacyNoticeUICtrl::OnGameStart() {
    if (State() != E_PrivacyState::FirstEnterGame) return;
    // Stored before the notice opens: closing it without agreeing needs no write, and later starts
    // return above.
    SetState(E_PrivacyState::NotAgree);
    OpenUI();
}

}  // namespace ProjectApp
