#include "game/engagement/raffle/Raffle.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "framework/core/DateTimeMgr.h"
#include "framework/core/WSNetDispatcher.h"
#include "game/data/MoneyRequests.h"
#include "game/economy/CommonGlobal.h"
#include "net/login/WeakNetworkCtrl.h"
#include "platform/ChannelMgr.h"

namespace ProjectApp {
namespace {

const Conf& Config() {
    return CommonGlobal::Instance().ConfData();
}

bool IsIndexOf(const auto& list, int index) {
    return index >= 0 && index < std::ssize(list);
}

}  // namespace

const RaffleTicket* RaffleModel::GetTier(int index) {
    return IsIndexOf(Config().shop, index) ? &Config().shop[index] : nullptr;
}

const RaffleReward* RaffleModel::GetPrize(int index) {
    // The last row is the consolation prize, which has no cell.
    if (!IsIndexOf(raffleLotteryAry, index) || !IsIndexOf(Config().reward, index + 1)) return nullptr;
    return &Config().reward[raffleLotteryAry[index]];
}

bool RaffleModel::CanADBuyTickets(int index) const {
    if (index != 0 || !extraInfo || extraInfo->ad_lefts == 0) return false;
    const std::int64_t readyAt = extraInfo->last_ad_buy_time + std::int64_t{Config().ad_wait_time} * 60;
    return DateTimeMgr::Instance().GetServerCurrTimestamp() >= readyAt;
}

bool RaffleModel::IsAdvertTicketOut() {
    return MoneyRequests::Instance().IsOut([](const MoneyRequest& out) {
        return out.type == WSNetMsg::C2S_common_raffle_pool_free_ticket && out.data["ad"].Tree() == true;
    });
}

double RaffleModel::GetBuyTicketDegressionRate(int index) const {
    if (!extraInfo) return 0;
    const std::array purchases = {extraInfo->cur_buy_cnt0, extraInfo->cur_buy_cnt1, extraInfo->cur_buy_cnt2};
    if (!IsIndexOf(purchases, index)) return 0;
    return std::min(Config().sale_rate * static_cast<float>(purchases[index]), Config().sale_max);
}

int RaffleModel::GetTicketPrice(int index) const {
    const RaffleTicket* tier = GetTier(index);
    return tier ? SaturateCast<int>(std::ceil((1 - GetBuyTicketDegressionRate(index)) * tier->price)) : 0;
}

double RaffleModel::GetWinPrizeRate(int index) const {
    const RaffleReward* prize = GetPrize(index);
    if (!extraInfo || !prize) return 0;
    if (!RevealedingStatus()) return prize->probability;
    const Probability& chances = extraInfo->probability.OrEmpty();
    return std::array{chances.reward1, chances.reward2, chances.reward3}[index];
}

void RaffleCtrl::AddListener() {
    Listen(CtrlMsg::InitRafflePopupsProcess, {this, &RaffleCtrl::InitRafflePopupsProcess});
    Listen(CtrlMsg::NextRafflePopupsProcess, {this, &RaffleCtrl::NextGameStartProcess});
    Listen(CtrlMsg::BuyTicketMsg, {this, &RaffleCtrl::RequestC2S_common_raffle_pool_buy_ticket});
    Listen(CtrlMsg::GetFreeOrADTicketMsg, {this, &RaffleCtrl::RequestC2S_common_raffle_pool_free_ticket});
    Listen(CtrlMsg::GetRaffleRewardMsg, {this, &RaffleCtrl::RequsetC2S_get_common_raffle_reward});
    Listen(CtrlMsg::ReqRaffleBasicInfo, {this, &RaffleCtrl::RequestRaffleBasicInfo});
    Listen(CtrlMsg::ReqRaffleExtraInfo, {this, &RaffleCtrl::RequestC2S_common_raffle_extra_info});
    Listen(CtrlMsg::ReqRaffleHistoryInfo, {this, &RaffleCtrl::RequestC2S_common_raffle_history});
    Listen(AppMsg::WebSocketServer_Disconnect, {this, &RaffleCtrl::OnDisconnect});
}

void RaffleCtrl::AddServerListener() {
    WSNetDispatcher& server = WSNetDispatcher::Instance();
    Listen(server, WSNetMsg::S2C_common_raffle_extra_info, {this, &RaffleCtrl::OnState});
    Listen(server, WSNetMsg::S2C_common_raffle_history, {this, &RaffleCtrl::OnHistory});
    // Tickets and prizes: each is kept until the server has answered it, and a copy of an answer shows nothing.
    MoneyRequests& money = MoneyRequests::Instance();
    money.OnAnswered(WSNetMsg::C2S_common_raffle_pool_buy_ticket,
                     [this](const MoneyRequest& request, const BaseS2CJsonProto& reply) { OnBought(request, reply); });
    money.OnAnswered(
        WSNetMsg::C2S_common_raffle_pool_free_ticket,
        [this](const MoneyRequest& request, const BaseS2CJsonProto& reply) { OnFreeTicket(request, reply); });
    money.OnAnswered(WSNetMsg::C2S_get_common_raffle_reward,
                     [this](const MoneyRequest&, const BaseS2CJsonProto& reply) { OnRewardClaimed(reply); });
}

void RaffleCtrl::InitRafflePopupsProcess() {
    taskSequence = std::make_unique<TaskSequence>();
    taskSequence->Add({this, &RaffleCtrl::ShowRaffleRulesView}).Add({this, &RaffleCtrl::RaffleProcessFinish}).Run();
}

void RaffleCtrl::ShowRaffleRulesView(const TaskProcedurePtr& step) {
    procedure = step;
    Send(CtrlMsg::OpenRaffleRules);
}

void RaffleCtrl::RaffleProcessFinish(const TaskProcedurePtr& step) {
    procedure = step;
    RequestRaffleBasicInfo();
    Send(CtrlMsg::RafflePopupsProcessFinish);
}

void RaffleCtrl::NextGameStartProcess() {
    if (const TaskProcedurePtr waiting = procedure) waiting->InvokeComplete();
}

void RaffleCtrl::RequestRaffleBasicInfo() {
    if (!c2sRaffleExtraInfo) RequestC2S_common_raffle_extra_info();
    if (!c2sRafflehistoryInfo) RequestC2S_common_raffle_history();
}

// Pending even when refused: the next unconditional request's reply clears it.
void RaffleCtrl::RequestC2S_common_raffle_extra_info() {
    C2S_common_raffle_extra_info().Send();
    c2sRaffleExtraInfo = true;
}

void RaffleCtrl::RequestC2S_common_raffle_history() {
    c2sRafflehistoryInfo = C2S_common_raffle_history().Send();
}

// A purchase is kept until the server has answered it, and is sent again after a login until then.
void RaffleCtrl::RequestC2S_common_raffle_pool_buy_ticket(const Payload& tier) {
    const int index = tier.Get<int>();
    const RaffleTicket* pack = RaffleModel::GetTier(index);
    if (!pack) return;
    ChannelMgr::Instance().SendStatisticEventWithParam("raffle_buy_ticket_btn_click", std::to_string(pack->tickets));
    if (CommonGlobal::Instance().SpendableDiamonds() < model->GetTicketPrice(index)) {
        return Send(UICtrlMsg::C_OpenTipsUI, std::string("NOT ENOUGH DIAMONDS"));
    }
    if (WeakNetworkCtrl::Instance().IsOffline() || !MoneyRequests::Instance().HasRoom()) return;
    C2S_common_raffle_pool_buy_ticket request;
    request.data.price_type = index;
    MoneyRequests::Instance().Send(request);
}

// Owed however many requests are out: the daily ticket has been shown as won in its popup, and the advert's has been
// earned by a video, before which the ticket row checked that it could be asked for. A watched video is not spent for
// nothing when the line went meanwhile: its ticket goes at the next login.
void RaffleCtrl::RequestC2S_common_raffle_pool_free_ticket(const Payload& isForAdvert) {
    const bool isAdvert = isForAdvert.GetOr(false);
    if (!isAdvert && WeakNetworkCtrl::Instance().IsOffline()) return;
    C2S_common_raffle_pool_free_ticket request;
    request.data.ad = isAdvert;
    MoneyRequests::Instance().Send(request);
}

// Owed however many requests are out: its popup has shown the prize as won.
void RaffleCtrl::RequsetC2S_get_common_raffle_reward() {
    if (WeakNetworkCtrl::Instance().IsOffline()) return;
    MoneyRequests::Instance().Send(C2S_get_common_raffle_reward());
}

void RaffleCtrl::OnState(const S2C_common_raffle_extra_info& reply) {
    c2sRaffleExtraInfo = false;
    if (!reply.err.empty()) return;
    model->extraInfo = reply.data;
    Send(CtrlMsg::FreshRaffleExtraInfo);
}

void RaffleCtrl::OnHistory(const S2C_common_raffle_history& reply) {
    c2sRafflehistoryInfo = false;
    if (!reply.err.empty()) return;
    model->historyList = reply.data;
    Send(CtrlMsg::FreshRaffleHistoryInfo);
}

void RaffleCtrl::OnBought(const MoneyRequest& request, const BaseS2CJsonProto& reply) {
    if (!reply.err.empty()) return;
    const RaffleTicket* pack = RaffleModel::GetTier(request.data["price_type"].As<int>());
    pack ? AnnounceTickets(pack->tickets) : RequestC2S_common_raffle_extra_info();
}

// The advert's wait starts now, as it has on the server, so that its row offers no video until the state that follows
// says that one is due.
void RaffleCtrl::OnFreeTicket(const MoneyRequest& request, const BaseS2CJsonProto& reply) {
    if (!reply.err.empty()) return;
    if (request.data["ad"].Tree() == true && model->extraInfo) {
        model->extraInfo->last_ad_buy_time = DateTimeMgr::Instance().GetServerCurrTimestamp();
    }
    AnnounceTickets(RaffleModel::freeTicket);
}

void RaffleCtrl::AnnounceTickets(int count) {
    Send(UICtrlMsg::TicketBannerUI_Open, count);
    RequestC2S_common_raffle_extra_info();
}

void RaffleCtrl::OnRewardClaimed(const BaseS2CJsonProto& reply) {
    if (!reply.err.empty()) return;
    // Only the show: the server credits the prize, and reports the balance after this reply.
    if (const int won = model->extraInfo.OrEmpty().credit; won > 0) {
        CommonGlobal& global = CommonGlobal::Instance();
        global.ShowRewardAni(RewardType::diamond, global.Diamonds(), global.Diamonds() + won);
    }
    RequestC2S_common_raffle_extra_info();
}

}  // namespace ProjectApp
