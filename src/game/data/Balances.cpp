// The save manager's other half: diamonds, cash and card balances, which only the server can change.
#include "framework/core/LogUtil.h"
#include "framework/core/WSNetDispatcher.h"
#include "framework/core/modules/ModuleMgr.h"
#include "framework/utils/ConfigTable.h"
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

// Fills in the amount and its reason. False when the request must not go out.
template <class Request, class Amount>
bool Prepare(Request& request, Amount change, const BaseVO* vo, std::string_view fieldName) {
    if (WeakNetworkCtrl::Instance().IsOffline() || !CanCite(vo)) return false;
    const ConfPos cell = PreferencesMgr::GetConfigPos(*vo, fieldName);
    request.data.change = change;
    request.data.from = cell.Joined();
    request.data.conf_pos = cell;
    return true;
}

// Whether a successful reply has that member under "data", since a missing balance would otherwise read as zero.
bool Carries(const BaseS2CJsonProto& message, std::initializer_list<std::string_view> path) {
    if (!message.err.empty()) return false;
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

bool PreferencesMgr::SaveCredit(int change, const BaseVO* vo, std::string_view fieldName) {
    C2S_update_credit request;
    if (!Prepare(request, change, vo, fieldName) || !request.Send()) return false;
    creditRequests_.push_back({change});
    if (change < 0) FBStatisticUtil::SpendCreditsEvent(FBMoneyType::Credit, request.data.from, change);
    return true;
}

bool PreferencesMgr::ChargeCredit(int change, const BaseVO* vo, std::string_view fieldName, Delegate<Action()> grant) {
    if (!SaveCredit(change, vo, fieldName)) return false;
    CreditRequest& charge = creditRequests_.back();  // A deque keeps it in place should the grant send too.
    charge.onRefused = grant();
    return true;
}

int PreferencesMgr::SpendableCredit() const {
    double spendable = credit;
    for (const CreditRequest& request : creditRequests_) spendable += std::min(request.change, 0);
    return SaturateCast<int>(spendable);
}

bool PreferencesMgr::SaveUSD(float change, const BaseVO* vo, std::string_view fieldName, const BaseVO* limitVo,
                             std::string_view limitFieldName, const BaseVO* totalVo, std::string_view totalFieldName) {
    C2S_update_usd request;
    if (!Prepare(request, change, vo, fieldName) || !CanCite(limitVo) || (totalVo && !CanCite(totalVo))) return false;
    request.data.day_limit_conf_pos = GetConfigPos(*limitVo, limitFieldName);
    if (totalVo) request.data.total_limit_conf_pos = GetConfigPos(*totalVo, totalFieldName);
    return request.Send();
}

bool PreferencesMgr::SavePPSpecCoin(float change, const BaseVO* vo, std::string_view fieldName) {
    C2S_update_spec_coin request;
    if (Prepare(request, change, vo, fieldName) && request.Send()) return true;
    Send(ModelMsg::Database_UpdateSpecCoin);  // For a display that has already counted the amount in.
    return false;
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
void PreferencesMgr::OnRelogin() {
    creditRequests_.clear();  // Their answers went with the connection; the login's balance has them or not.
    const Nullable<Basic> basic = GetModel<LoginModel>()->loginData->basic;
    if (!hasRecord_ || !basic) return;
    credit = basic->credit;
    UpdateUSD(basic->USD);
    Send(ModelMsg::Database_UpdateCredit);
    Send(ModelMsg::Database_UpdateSpecCoin);
}

void PreferencesMgr::OnInfoResp(const S2C_info& message) {
    if (!message.data || !message.data->basic) return;
    if (Carries(message, {"basic", "USD"})) UpdateUSD(message.data->basic->USD);
    if (Carries(message, {"basic", "credit"})) UpdateCredit(message.data->basic->credit);
}

void PreferencesMgr::OnUSDUpdate(const S2C_update_usd& message) {
    if (message.data && Carries(message, {"usd"})) UpdateUSD(message.data->usd);
}

void PreferencesMgr::OnCreditUpdate(const S2C_update_credit& message) {
    CreditRequest answered;
    if (!creditRequests_.empty()) {
        answered = std::move(creditRequests_.front());
        creditRequests_.pop_front();
    }
    if (message.data && Carries(message, {"credit"})) return UpdateCredit(message.data->credit);
    if (message.err.empty()) return;
    answered.onRefused();
    Send(ModelMsg::Database_UpdateCredit);  // What can be spent has grown back.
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
