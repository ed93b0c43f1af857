// The ticker under the top bar, which scrolls the server's announcements one after another.
#pragma once

#include "framework/core/modules/ModuleMgr.h"
#include "framework/core/ui/WindowCtrl.h"
#include "net/CommonConfig.h"
#include "net/messages/SocialMessages.h"
#include "ui_bindings/CS607_broadcast.h"

namespace ProjectApp {

class BroadcastModel : public BaseModel {
public:
    static constexpr float broadcastSpeed = 200;     // Units a second.
    static constexpr float broadcastDistance = 250;  // The gap between two texts.

    // Higher priorities first, and equal ones as they arrived.
    std::vector<S2C_broadcast_data> broadcastList;

    void AddBroadcast(const S2C_broadcast_data& data);
    // Takes the first off the queue, as it is to be shown.
    std::optional<std::string> GetNewBroadcast();
    static std::string CheckInBroadCastTest(const std::string& def);
};

// Slides in, scrolls what is queued through two text fields that take turns, and slides out.
class BroadcastUI : public BoundUI<UI::CS607_broadcast::com_broadcast> {
public:
    bool IsSlidingOut() const { return ui->com_broad->tra_broadcastClose->IsPlaying(); }

private:
    void SetUIInfo(UIInfo& info) override;
    void OnOpen(const Payload&) override { PlayBroadcastOpenAni(); }
    void Update() override;

    void PlayBroadcastOpenAni();
    void PlayBroadcastClsoeAni();
    void AddBroadcastMoveEvent();
    void MoveNotice(TextField& field);

    std::vector<TextField*> useTextFieldList;  // Those that are scrolling, oldest first.
};

class BroadcastUICtrl : public Switched<CommonConfig::BroadcastUI, WindowCtrl<BroadcastUI>> {
public:
    BroadcastUICtrl() : Switched(UICtrlMsg::C_OpenBroadcastUI, UICtrlMsg::C_CloseBroadcastUI) {}

private:
    void OnInit() override { model = GetModel<BroadcastModel>(); }
    void AddListener() override;
    void AddServerListener() override;

    void OnLocalBroadcast(const Payload& data);
    void OnS2C_broadcast(const S2C_broadcast& message);
    void AddBroadcast(const S2C_broadcast_data& data);
    void EnableBroadcastFunc();

    Handle<BroadcastModel> model;
};

}  // namespace ProjectApp
