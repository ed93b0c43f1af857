#include "net/info/InfoCtrl.h"

#include "framework/core/WSNetDispatcher.h"
#include "net/info/InfoModel.h"
#include "platform/Channel.h"

namespace ProjectApp {
namespace {

// A message that was built locally has no raw text.
JsonValue RawData(const BaseS2CJsonProto& message) {
    return message.GetJson().empty() ? JsonValue() : JsonValue::Parse(message.GetJson())["data"];
}

template <class T>
bool TakeIfCarried(Nullable<T>& held, const Nullable<T>& carried) {
    if (carried) held = carried;
    return static_cast<bool>(carried);
}

// A parsed zero may be a missing key, so the raw form decides what the message carries.
void MergeBasic(Basic& held, const Basic& carried, const JsonValue& raw) {
    const auto has = [&](std::string_view key) { return !raw[key].IsNull(); };
    TakeIfCarried(held.daily_check_in, carried.daily_check_in);
    if (has("USD")) held.USD = carried.USD;
    if (has("IDP")) held.IDP = carried.IDP;
    if (has("gifts_switch") && held.gifts_switch != carried.gifts_switch) {
        held.gifts_switch = carried.gifts_switch;
        Send(CtrlMsg::Module_GiftSwitchChange);
    }
    TakeIfCarried(held.SPEC_COIN, carried.SPEC_COIN);
}

// All but `invite`, which the two callers announce differently, and `paypal_trial`, which its window keeps.
void MergeParts(S2C_info_data& held, const S2C_info_data& carried, const JsonValue& raw) {
    TakeIfCarried(held.invite_wakeup, carried.invite_wakeup);
    if (carried.basic) MergeBasic(held.basic.Ensure(), *carried.basic, raw["basic"]);
    TakeIfCarried(held.gifts, carried.gifts);
    TakeIfCarried(held.redeem_cashes, carried.redeem_cashes);
    TakeIfCarried(held.personal, carried.personal);
    if (TakeIfCarried(held.rank_commision, carried.rank_commision)) {
        Send(CtrlMsg::Module_RankCommissionChange, held.rank_commision.Shared());
    }
    TakeIfCarried(held.SPEC_COINs, carried.SPEC_COINs);
    TakeIfCarried(held.SPEC_COIN_records, carried.SPEC_COIN_records);
}

}  // namespace

void InfoCtrl::AddServerListener() {
    Listen(WSNetDispatcher::Instance(), WSNetMsg::S2C_info, {this, &InfoCtrl::OnS2C_info}, Tier::Priority);
    Listen(WSNetDispatcher::Instance(), WSNetMsg::S2C_invited, {this, &InfoCtrl::OnS2C_invited}, Tier::Priority);
}

void InfoCtrl::UpdateInfo(const S2C_reg_login& loginMsg) {
    S2C_info_data& held = GetModel<InfoModel>()->infoData;
    const S2C_info_data& carried = loginMsg.data->extra_fields.OrEmpty();
    TakeIfCarried(held.invite, carried.invite);
    MergeParts(held, carried, RawData(loginMsg)["extra_fields"]);
    Send(CtrlMsg::Info_Updated, loginMsg);
}

void InfoCtrl::OnS2C_info(const S2C_info& reply) {
    if (!reply.err.empty()) return;
    S2C_info_data& held = GetModel<InfoModel>()->infoData;
    if (TakeIfCarried(held.invite, reply.data->invite)) Send(CtrlMsg::Module_InviteCountChange, held.invite->count);
    MergeParts(held, *reply.data, RawData(reply));
    Send(CtrlMsg::Info_Updated);
}

void InfoCtrl::OnS2C_invited(const S2C_invited& reply) {
    if (!reply.err.empty()) return;
    GetModel<InfoModel>()->infoData.personal.Ensure().invited = reply.data->invited;
    Send(CtrlMsg::Info_Updated);
}

void InfoCtrl::SendFirebaseTokenToServer() {
    C2S_set_personal request;
    request.data.firebase_token = Channel::Current().getFirebaseToken();
    request.Send();
}

}  // namespace ProjectApp
