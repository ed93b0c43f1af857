// The raffle as the client knows it: the server's last report, the prices and chances that follow, and the requests.
#pragma once

#include <array>

#include "framework/core/TaskSequence.h"
#include "framework/core/modules/ModuleMgr.h"
#include "net/CommonConfig.h"
#include "net/messages/OperationConfig.h"
#include "net/messages/RaffleMessages.h"

namespace ProjectApp {

struct MoneyRequest;

class RaffleModel : public BaseModel {
public:
    // The reward row of each prize cell: a podium, with the first prize in the middle.
    static constexpr std::array raffleLotteryAry = {1, 0, 2};
    static constexpr std::array RaffleRules = {"img_raffleRules1", "img_raffleRules2"};
    static constexpr int freeTicket = 1;

    // Absent until the window has been opened and the server has answered.
    Nullable<S2C_common_raffle_history_data> historyList;
    Nullable<S2C_common_raffle_extra_info_data> extraInfo;

    // Null where the server's configuration has none.
    static const RaffleTicket* GetTier(int index);
    static const RaffleReward* GetPrize(int index);

    // The pool is full, and its draw is yet to be revealed.
    bool RevealedingStatus() const { return extraInfo.OrEmpty().reveal_time != 0; }
    bool CanADBuyTickets(int index) const;
    // The advert's ticket, which a video has earned, waits for the server's answer: no second video is offered.
    static bool IsAdvertTicketOut();
    double GetBuyTicketDegressionRate(int index) const;
    // In diamonds, after the discount.
    int GetTicketPrice(int index) const;
    // Of a prize cell, from 0 to 1.
    double GetWinPrizeRate(int index) const;
};

class RaffleCtrl : public Switched<CommonConfig::RaffleUI, BaseCtrl> {
    void OnInit() override { model = GetModel<RaffleModel>(); }
    void AddListener() override;
    void AddServerListener() override;

    void InitRafflePopupsProcess();
    void ShowRaffleRulesView(const TaskProcedurePtr& step);
    void RaffleProcessFinish(const TaskProcedurePtr& step);
    void NextGameStartProcess();

    void RequestRaffleBasicInfo();
    void RequestC2S_common_raffle_extra_info();
    void RequestC2S_common_raffle_history();
    void RequestC2S_common_raffle_pool_buy_ticket(const Payload& tier);
    void RequestC2S_common_raffle_pool_free_ticket(const Payload& isForAdvert);
    void RequsetC2S_get_common_raffle_reward();

    void OnState(const S2C_common_raffle_extra_info& reply);
    void OnHistory(const S2C_common_raffle_history& reply);
    void OnBought(const MoneyRequest& request, const BaseS2CJsonProto& reply);
    void OnFreeTicket(const MoneyRequest& request, const BaseS2CJsonProto& reply);
    void OnRewardClaimed(const BaseS2CJsonProto& reply);
    void OnDisconnect() { c2sRaffleExtraInfo = c2sRafflehistoryInfo = false; }
    void AnnounceTickets(int count);

    Handle<RaffleModel> model;
    // A request is out and has not been answered.
    bool c2sRaffleExtraInfo = false;
    bool c2sRafflehistoryInfo = false;
    std::unique_ptr<TaskSequence> taskSequence;
    TaskProcedurePtr procedure;
};

}  // namespace ProjectApp
