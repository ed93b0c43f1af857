// The save manager's other half: diamonds, cash and card balances, which only the server can change.
#include "framework/core/LogUtil.h"
#include "framework/core/WSNetDispatcher.h"
#include "framework/core/modules/ModuleMgr.h"
#include "framework/utils/ConfigTable.h"
#include "game/data/MoneyRequests.h"
#include "game/data/PreferencesMgr.h"
#include "net/info/InfoModel.h"
#include "net/login/LoginModel.h"
#include "net/login/WeakNetworkCtrl.h"
#include "net/messages/BalanceMessages.h"
#include "platform/Statistics.h"

namespace ProjectApp {
namespace {

bool CanCite(const BaseVO* vo) {
    if (vo && vo->dataVOModel) return true;
    LogUtil::LogError("[PreferencesMgr]A balance change cites a row that is in no table");
    return false;
}

// Fills in the amount and its reason. False when the request must not go out: a spend, which is granted on the spot,
// needs the server there to check it, while a payout waits in the save for the next login; and neither goes while
// as many requests are out as may be, unless it is owed.
template <class Request, class Amount>
bool Prepare(Request& request, Amount change, const BaseVO* vo, std::string_view fieldName, bool isOwed = false) {
    if (!CanCite(vo)) return false;
    if (WeakNetworkCtrl::Instance().IsOffline() && change < 0) return false;  // Asking may bring up the connect prompt.
    if (!isOwed && !MoneyRequests::Instance().HasRoom()) return false;
    const ConfPos cell = PreferencesMgr::GetConfigPos(*vo, fieldName);
    request.data.change = change;
    request.data.from = cell.Joined();
    request.data.conf_pos = cell;
    return true;
}

// Whether a successful reply has that member under "data", since a missing balance would otherwise read as zero.
// A reply whose balances are out of date carries none.
bool Carries(const BaseS2CJsonProto& message, std::initializer_list<std::string_view> path) {
    if (!message.err.empty() || MoneyRequests::Instance().IsStale(message)) return false;
    if (message.json.empty()) return true;  // Made on the device, so whole.
    JsonValue member = JsonValue::Parse(message.json)["data"];
    for (const std::string_view name : path) member = member[name];
    return !member.IsNull();
}

Basic& PlayerBasic() {
    return GetModel<InfoModel>()->infoData.basic.Ensure();
}

}  // namespace

ConfPos PreferencesMgr::GetConfigPos(const BaseVO& vo, std::string_view fieldName) {
    return {std::string(vo.dataVOModel ? vo.dataVOModel->VOName() : ""), vo.index, std::string(fieldName)};
}

MoneyRequests& PreferencesMgr::Money() {
    if (!money_) money_ = std::make_shared<MoneyRequests>();
    return *money_;
}

bool PreferencesMgr::SaveCredit(int change, const BaseVO* vo, std::string_view fieldName, bool isOwed) {
    C2S_update_credit request;
    if (!Prepare(request, change, vo, fieldName, isOwed && change > 0)) return false;
    Money().Send(request);
    if (change < 0) FBStatisticUtil::SpendCreditsEvent(FBMoneyType::Credit, request.data.from, change);
    return true;
}

bool PreferencesMgr::ChargeCredit(int change, const BaseVO* vo, std::string_view fieldName,
                                  Delegate<MoneyUndo()> grant) {
    C2S_update_credit request;
    if (change >= 0 || !Prepare(request, change, vo, fieldName)) return false;
    Money().Send(request, grant());
    FBStatisticUtil::SpendCreditsEvent(FBMoneyType::Credit, request.data.from, change);
    return true;
}

int PreferencesMgr::SpendableCredit() const {
    double spendable = credit;
    for (const MoneyRequest& request : MoneyRequests::Instance().Out()) {
        if (request.type != WSNetMsg::C2S_update_credit) continue;
        spendable += std::min(request.data["change"].As<int>(), 0);
    }
    return SaturateCast<int>(spendable);
}

bool PreferencesMgr::SaveUSD(float change, const BaseVO* vo, std::string_view fieldName, const BaseVO* limitVo,
                             std::string_view limitFieldName, const BaseVO* totalVo, std::string_view totalFieldName) {
    C2S_update_usd request;
    if (!CanCite(limitVo) || (totalVo && !CanCite(totalVo)) || !Prepare(request, change, vo, fieldName)) return false;
    request.data.day_limit_conf_pos = GetConfigPos(*limitVo, limitFieldName);
    if (totalVo) request.data.total_limit_conf_pos = GetConfigPos(*totalVo, totalFieldName);
    Money().Send(request);
    return true;
}

std::string PreferencesMgr::SavePPSpecCoin(float change, const BaseVO* vo, std::string_view fieldName) {
    C2S_update_spec_coin request;
    if (Prepare(request, change, vo, fieldName)) return Money().Send(request);
    Send(ModelMsg::Database_UpdateSpecCoin);  // For a display that has already counted the amount in.
    return {};
}

void PreferencesMgr::UpdateUSD(double balance) {
    USD = PlayerBasic().USD = balance;
    Send(ModelMsg::Database_UpdateUSD);
}

void PreferencesMgr::UpdateCredit(int balance) {
    if (balance > credit) SetAcc_credit(SaturateCast<int>(static_cast<double>(Acc_credit()) + balance - credit));
    credit = balance;
    Send(ModelMsg::Database_UpdateCredit);
}

void PreferencesMgr::ListenToBalances() {
    WSNetDispatcher& server = WSNetDispatcher::Instance();
    Listen(server, WSNetMsg::S2C_info, {this, &PreferencesMgr::OnInfoResp});
    Listen(server, WSNetMsg::S2C_update_usd, {this, &PreferencesMgr::OnUSDUpdate});
    Listen(server, WSNetMsg::S2C_update_credit, {this, &PreferencesMgr::OnCreditUpdate});
    Listen(server, WSNetMsg::S2C_update_spec_coin, {this, &PreferencesMgr::OnSpecCoinUpdate});
    Listen(CtrlMsg::Login_ReloginSucceed, {this, &PreferencesMgr::OnRelogin});
}

// A reply may have been lost with the connection. What happened meanwhile is unknown, so it does not count as earned.
// The requests still out count against the login's balance until they are answered, so a charge out is not refunded
// by it, and a payout out is shown only once, when its answer comes.
void PreferencesMgr::OnRelogin() {
    const Nullable<Basic> basic = GetModel<LoginModel>()->loginData->basic;
    if (!hasRecord_ || !basic) return;
    Money().OnLogin();
    credit = basic->credit;
    UpdateUSD(basic->USD);
    Send(ModelMsg::Database_UpdateCredit);
    Send(ModelMsg::Database_UpdateSpecCoin);
}

void PreferencesMgr::OnInfoResp(const S2C_info& message) {
    if (!message.data || !message.data->basic) return;
    if (Carries(message, {"basic", "USD"})) UpdateUSD(message.data->basic->USD);
    if (Carries(message, {"basic", "credit"})) UpdateCredit(message.data->basic->credit);
    if (Carries(message, {"basic", "SPEC_COIN"})) Send(ModelMsg::Database_UpdateSpecCoin);  // Taken by the info model.
}

void PreferencesMgr::OnUSDUpdate(const S2C_update_usd& message) {
    if (message.data && Carries(message, {"usd"})) UpdateUSD(message.data->usd);
}

// The request it answers has been settled by now (MoneyRequests hears replies first).
void PreferencesMgr::OnCreditUpdate(const S2C_update_credit& message) {
    if (message.data && Carries(message, {"credit"})) return UpdateCredit(message.data->credit);
    if (!message.err.empty()) Send(ModelMsg::Database_UpdateCredit);  // What can be spent has grown back.
}

void PreferencesMgr::OnSpecCoinUpdate(const S2C_update_spec_coin& message) {
    if (!message.data || !Carries(message, {"spec_coin"})) return;
    const std::string& type = message.data->type;
    if (!type.empty() && type != "PP" && type != "GP") {
        return LogUtil::LogErrorFormat("[PreferencesMgr]Unknown kind of card: {0}", type);
    }
    SPEC_COIN_Basic& cards = PlayerBasic().SPEC_COIN.Ensure();
    (type == "GP" ? cards.GP : cards.PP) = message.data->spec_coin;
    Send(ModelMsg::Database_UpdateSpecCoin);
}

}  // namespace ProjectApp
