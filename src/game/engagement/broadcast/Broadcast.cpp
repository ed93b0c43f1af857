/*
 * Queues announcements by priority and scrolls them through a strip that closes itself after the
 * last one. Local and server messages meet in the controller's AddBroadcast, which queues them and
 * opens the window if the app has focus. Each frame the window moves its texts to the left and
 * takes the next from the queue once the newest has left enough room. When no text remains, the
 * slide-out plays, and its end closes the window.
 */
#include "game/engagement/broadcast/Broadcast.h"

#include "framework/core/WSNetDispatcher.h"
#include "framework/core/app/App.h"
#include "framework/core/timers/TimerUtil.h"
#include "framework/utils/StringExtend.h"
#include "game/economy/CommonGlobal.h"
#include "net/CommonConst.h"
#include "runtime/scene/Clock.h"

namespace ProjectApp {
namespace {

constexpr Vec2 kStart{640, 61};         // Where a text waits, just beyond the strip's right end.
constexpr float kReopenSeconds = 1.5f;  // The layout's slide-out is shorter than this.

}  // namespace

void BroadcastModel::AddBroadcast(const S2C_broadcast_data& data) {
    if (data.msg.def.empty()) return;
    // The new text goes before the first one of strictly lower priority: a 3 added to 5, 3, 1
    // lands between the 3 and the 1. If none is lower, it goes to the end.
    const auto lower = std::ranges::find_if(broadcastList, [&](const auto& queued) { return queued.pri < data.pri; });
    broadcastList.insert(lower, data);
}

std::optional<std::string> BroadcastModel::GetNewBroadcast() {
    if (broadcastList.empty()) return std::nullopt;
    const std::string text = CheckInBroadCastTest(broadcastList.front().msg.def);
    broadcastList.erase(broadcastList.begin());
    return text;
}

std::string BroadcastModel::CheckInBroadCastTest(const std::string& def) {
    const std::vector<std::string> parts = SplitUtil::Split(def, '/');
    // "Check In/Player7" becomes "Congratulations on Player7 get 18000 diamonds", or the cash
    // wording while the gift switch is on. CheckInUICtrl sends its broadcast in this form; other
    // texts pass unchanged.
    if (parts.size() < 2 || parts[0] != "Check In") return def;
    const char* gift = CommonGlobal::Instance().GiftSwitch() ? " get $1 cash gift" : " get 18000 diamonds";
    return "Congratulations on " + parts[1] + gift;
}

void BroadcastUI::SetUIInfo(UIInfo& info) {
    info.layerType = UILayerType::Highest;
    info.isTickUpdate = true;
}

void BroadcastUI::PlayBroadcastOpenAni() {
    ui->com_broad->tra_broadcastOpen->Play();
}

void BroadcastUI::PlayBroadcastClsoeAni() {
    ui->com_broad->tra_broadcastClose->Play({this, &BroadcastUI::CtrlCloseUI});
}

void BroadcastUI::Update() {
    if (ui->com_broad->tra_broadcastOpen->IsPlaying() || IsSlidingOut()) return;
    if (useTextFieldList.empty()) return AddBroadcastMoveEvent();

    // A copy, because MoveNotice can add to and erase from useTextFieldList while this loop runs.
    const std::vector<TextField*> scrolling = useTextFieldList;
    std::for_each(scrolling.rbegin(), scrolling.rend(), [this](TextField* field) { MoveNotice(*field); });
}

void BroadcastUI::AddBroadcastMoveEvent() {
    for (TextField* field : {&*ui->com_broad->text_broadcast1, &*ui->com_broad->text_broadcast2}) {
        // A field in the list is still scrolling. With both in use nothing leaves the queue, and
        // the text waits for a later frame.
        if (std::ranges::count(useTextFieldList, field) > 0) continue;
        const std::optional<std::string> text = GetModel<BroadcastModel>()->GetNewBroadcast();
        if (!text) return;
        field->SetText(*text);
        field->SetPosition(kStart);
        return useTextFieldList.push_back(field);
    }
}

void BroadcastUI::MoveNotice(TextField& field) {
    const float x = field.Position().x - BroadcastModel::broadcastSpeed * Clock::DeltaTime();
    const float rightEnd = x + field.Size().x;
    field.SetPosition({x, kStart.y});
    // Only the newest text calls in a successor, once its right end is at 640 - 250 = 390 or less.
    // Until a text and a free field are found, this is tried again each frame.
    if (&field == useTextFieldList.back() && rightEnd <= kStart.x - BroadcastModel::broadcastDistance) {
        AddBroadcastMoveEvent();
    }
    if (rightEnd > 0) return;

    std::erase(useTextFieldList, &field);
    field.SetText("");
    field.SetPosition(kStart);
    // The queue was already tried above in this call, so an empty list means that no text was
    // waiting.
    if (useTextFieldList.empty()) PlayBroadcastClsoeAni();
}

void BroadcastUICtrl::AddListener() {
    Listen(CtrlMsg::AddBroadcast, {this, &BroadcastUICtrl::OnLocalBroadcast});
    Listen(CtrlMsg::EnableBroadcast, {this, &BroadcastUICtrl::EnableBroadcastFunc});
    Listen(MainThreadMsg::App_Focus_True, {this, &BroadcastUICtrl::EnableBroadcastFunc});
}

void BroadcastUICtrl::AddServerListener() {
    Listen(WSNetDispatcher::Instance(), WSNetMsg::S2C_broadcast, {this, &BroadcastUICtrl::OnS2C_broadcast});
}

void BroadcastUICtrl::OnLocalBroadcast(const Payload& data) {
    if (!data.IsEmpty()) AddBroadcast(data.Get<S2C_broadcast_data>());
}

void BroadcastUICtrl::OnS2C_broadcast(const S2C_broadcast& message) {
    if (message.err.empty() && message.data) AddBroadcast(*message.data);
}

void BroadcastUICtrl::AddBroadcast(const S2C_broadcast_data& data) {
    model->AddBroadcast(data);
    // Without focus the text stays queued, and App_Focus_True runs the same function later.
    if (App::IsAppFocus()) EnableBroadcastFunc();
}

void BroadcastUICtrl::EnableBroadcastFunc() {
    if (model->broadcastList.empty() || !CommonConst::OpenBroadcastFunc()) return;
    // During the slide-out the window is about to close itself, so opening is put off and tried
    // again after kReopenSeconds. The slide-out may be asked about only once the window is known
    // to be open.
    if (!IsUIOpen() || !ui->IsSlidingOut()) return OpenUI();
    TimerUtil::GlobalSimpleTimer().AddTimer(kReopenSeconds, {this, &BroadcastUICtrl::EnableBroadcastFunc});
}

}  // namespace ProjectApp
