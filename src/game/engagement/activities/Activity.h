// The list of running promotions: the check-in, invitations, and the game's pages on social networks.
#pragma once

#include "framework/core/modules/ModuleMgr.h"
#include "framework/core/ui/WindowCtrl.h"
#include "game/data/Tables.h"
#include "game/economy/ItemList.h"
#include "net/CommonConfig.h"
#include "ui_bindings/CS606_sprintActivity.h"

namespace ProjectApp {

class ActivityModel : public BaseModel, public ModuleInstance<ActivityModel> {
public:
    std::vector<ShareConfigVO> activityList;
    OrderedMap<std::string, std::string> activityContentDic;  // Descriptions, by `jump`.

    // Once the gift switch has been seen on, the check-in speaks of cash for the rest of the run.
    void UpdataActivityContent();

private:
    void OnReadData() override;
    void InitActivityList();
    void InitActivityContentDic();
    bool HasShareVoByJump(std::string_view jump) const;
};

class ActivityItemGCtrl : public BaseGCtrl<UI::CS606_sprintActivity::com_sprintActivityList, ShareConfigVO> {
public:
    void OnRefreshUI() override;

private:
    void Init() override { ui->btn_letGo->onTap.Add({this, &ActivityItemGCtrl::OnLetGoEvent}); }
    void OnLetGoEvent();
};

class ActivityUI : public BoundUI<UI::CS606_sprintActivity::com_sprintActivity> {
    void SetUIInfo(UIInfo& info) override;
    void AddListener() override { ui->btn_close->onTap.Add({this, &ActivityUI::CtrlCloseUI}); }
    void OnOpen(const Payload&) override { rows_.Fill(*ui->list_activity, ActivityModel::Instance().activityList); }

    ItemList<ActivityItemGCtrl> rows_;
};

class ActivityUICtrl : public Switched<CommonConfig::ActivityUI, WindowCtrl<ActivityUI>> {
public:
    ActivityUICtrl() : Switched(UICtrlMsg::ActivityUI_Open, UICtrlMsg::ActivityUI_Close) {}

private:
    void AddListener() override;
};

}  // namespace ProjectApp
