/*
 * Shows the saved profile and settings, and writes the switches back. Refresh redraws everything
 * on opening and again with each info message from the server, while a tap on a switch goes the
 * other way, from the widget's selected state into the global settings. A guide message closes the
 * panel.
 */
#include "game/economy/settings/Career.h"

#include "framework/core/WSNetDispatcher.h"
#include "framework/engine/AudioMgr.h"
#include "framework/engine/VersionMgr.h"
#include "game/data/PreferencesMgr.h"
#include "game/data/StaticSettings.h"
#include "game/economy/CommonGlobal.h"
#include "platform/Channel.h"
#include "platform/ChannelMgr.h"
#include "runtime/base/Format.h"

namespace ProjectApp {
namespace {

// The statistic is sent before the window is asked for, so the tap is counted whatever the window
// then does.
void GoTo(UICtrlMsg window, const std::string& statistic) {
    ChannelMgr::Instance().SendStatisticEvent(statistic);
    Send(window);
}

void SignIn() {
    // The button is disabled for a signed-in player only at the next Refresh, so a tap before that
    // is stopped here, uncounted.
    if (CommonGlobal::Instance().LoginFacebookOrGoogleStatus()) return;
    GoTo(UICtrlMsg::C_OpenLoginUI, "setting_ui_signin_account_btn_click");
}

void BindPhone() {
    // An already bound phone starts no second binding and sends no statistic.
    if (CommonGlobal::Instance().BindMobileStatus()) return;
    CommonGlobal::Instance().BindingMobile();
    ChannelMgr::Instance().SendStatisticEvent("setting_ui_signin_account_click");
}

}  // namespace

void CareerUI::SetUIInfo(UIInfo& info) {
    info.layerType = UILayerType::Top;
    info.isNeedUIMask = true;
    info.isClosetWorldRaycast = true;
}

void CareerUI::AddListener() {
    panel_->btn_close->onTap.Add({this, &CareerUI::Close});
    panel_->btn_music->onTap.Add({this, &CareerUI::OnSoundSwitch});
    // The setting is copied from the button, which must therefore have toggled itself before its
    // tap handlers run.
    panel_->btn_shake->onTap.Add(
        {this, [this] { CommonGlobal::Instance().SetVibration(panel_->btn_shake->IsSelected()); }});
    panel_->btn_signin->onTap.Add(SignIn);
    panel_->btn_mobile->onTap.Add(BindPhone);
    panel_->btn_rateUs->onTap.Add([] { GoTo(UICtrlMsg::C_OpenRateUsUI, "setting_ui_rate_btn_click"); });
    panel_->btn_feedback->onTap.Add([] { GoTo(UICtrlMsg::C_OpenFeedBackUI, "setting_ui_feedback_btn_click"); });
    panel_->btn_tos->onTap.Add([] { Channel::Current().openWebPage(AppCommonVOStatic::ServiceAgreement); });
    panel_->btn_policy->onTap.Add([] { Channel::Current().openWebPage(AppCommonVOStatic::PrivacyPolicyLink); });

    Listen(WSNetDispatcher::Instance(), WSNetMsg::S2C_info, {this, &CareerUI::Refresh});
    Listen(UICtrlMsg::GuideBase, {this, &CareerUI::Close});
}

void CareerUI::Refresh() {
    const CommonGlobal& global = CommonGlobal::Instance();
    const PreferencesMgr& save = PreferencesMgr::Instance();
    panel_->btn_mobile->SetVisible(false);
    panel_->btn_mobile->SetEnabled(!global.BindMobileStatus());
    // Only the effects are asked, and their state stands for the music too because OnSoundSwitch
    // gives both the same value.
    panel_->btn_music->SetSelected(AudioMgr::Instance().IsOpenEffect());
    panel_->btn_shake->SetSelected(global.Vibration());
    panel_->btn_signin->SetEnabled(!global.LoginFacebookOrGoogleStatus());

    global.GetUserHead(*panel_->com_head->gld_head);
    panel_->text_name->SetText(global.GetUserName());
    panel_->text_lv->SetText(Format("Lv.{0}", save.Level()));
    panel_->text_version->SetText("Version:" + VersionMgr::Instance().AppVersion());
    panel_->pb_head->SetValue(save.Level_progress());
}

// One switch serves the effects and the music.
void CareerUI::OnSoundSwitch() {
    // Read once and written to both settings; setting them apart would leave the single switch
    // unable to show their state.
    const bool isOn = panel_->btn_music->IsSelected();
    CommonGlobal::Instance().SetSoundStatus(isOn);
    CommonGlobal::Instance().SetMusicStatus(isOn);
}

}  // namespace ProjectApp
