// The buffs' two pieces of the overlay: a running quick buff's countdown, and an offer's bubble.
#pragma once

#include "framework/core/DateTimeMgr.h"
#include "framework/core/ui/GCtrl.h"
#include "game/economy/buffs/BuffModel.h"
#include "ui_bindings/G010_bubblePop_up.h"

namespace ProjectApp {

class BuffTimeItem : public BaseGCtrl<UI::G010_bubblePop_up::com_countdown, BuffTipPtr> {
public:
    void OnRefreshUI() override {
        ui->con_type->SetPage(static_cast<int>(data->type));
        ui->text_time->SetText(DateTimeMgr::GetIntervalMSTextEn(SaturateCast<int>(data->timeUpDuration)));
    }
};

class BuffTipItem : public BaseGCtrl<UI::G010_bubblePop_up::btn_bubble, BuffTipPtr> {
public:
    void OnRefreshUI() override { ui->con_type->SetPage(static_cast<int>(data->type)); }

private:
    void Init() override {
        ui->onTap.Add({this, [this] { Send(UICtrlMsg::BuffConfirmUI_Open, data); }});
    }
};

}  // namespace ProjectApp
