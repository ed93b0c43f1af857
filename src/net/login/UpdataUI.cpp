/*
 * Shows the update prompt on its optional or its forced page and carries out the answer. Both
 * messages end in Show, which keeps the update in the controller for the window's buttons to act
 * on. Updating passes it to the channel as JSON and quits; declining an optional update resumes
 * what was waiting through `cancelFunc`.
 */
#include "net/login/UpdataUI.h"

#include "framework/core/app/App.h"
#include "net/CommonConst.h"
#include "platform/Channel.h"

namespace ProjectApp {

using UI::CS603_gameWindows::com_buttomStatus;

void UpdataUI::SetUIInfo(UIInfo& info) {
    info.layerType = UILayerType::System;
    info.isNeedUIMask = true;
}

void UpdataUI::OnOpen(const Payload& page) {
    com_buttomStatus& buttons = *ui->com_buttomStatus;
    // The tap goes to the controller because that holds the update; the window is given only a
    // page number.
    buttons.btn_update->onTap.Add({&dynamic_cast<UpdataUICtrl&>(*baseUICtrl), &UpdataUICtrl::OnUpdate});
    buttons.btn_cancel->onTap.Add({this, &UpdataUI::CtrlCloseUI});
    buttons.cont_showStatus->SetPage(page.GetOr(com_buttomStatus::Showstatus_showNeed));
}

void UpdataUICtrl::AddListener() {
    Listen(UICtrlMsg::UpdateUI_ShowNeed, {this, &UpdataUICtrl::OnShowNeed});
    Listen(UICtrlMsg::UpdateUI_ShowMust, {this, &UpdataUICtrl::OnShowMust});
}

void UpdataUICtrl::OnShowNeed(const Payload& data) {
    Show(data.Get<UpdateUIData>(), com_buttomStatus::Showstatus_showNeed);
}

void UpdataUICtrl::OnShowMust(const Payload& update) {
    Show({update.Get<Update>(), nullptr}, com_buttomStatus::Showstatus_showMust);
}

void UpdataUICtrl::Show(UpdateUIData data, int page) {
    CommonConst::SetUpdataStatus(true);
    uIData_ = std::move(data);
    OpenUI(page);
}

void UpdataUICtrl::OnUpdate() {
    Channel::Current().updateApp(ToJsonText(uIData_.update));
    App::Quit();
}

void UpdataUICtrl::CloseUI(const Payload&) {
    // A second close would otherwise reach `cancelFunc` after it had been set to null.
    if (!IsUIOpen()) return;
    WindowCtrl::CloseUI();
    // The login goes on last, so that it can open the reconnect window should it fail.
    CommonConst::SetUpdataStatus(false);
    std::exchange(uIData_.cancelFunc, nullptr)();
}

}  // namespace ProjectApp
