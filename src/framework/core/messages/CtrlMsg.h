// Message ids between controllers and from models.
#pragma once

#include <cstdint>

namespace Corvel {

/// Raised on CtrlDispatcher.
enum class CtrlMsg : std::uint32_t {
    // The dispatcher looks listeners up by value, so two names with the same number would share
    // their listeners.
    None = 0,

    // Login and start of the game
    Login_Succeed = 1,
    Login_ReloginWaitDelay = 2,
    Login_ReloginWaitDelayEnd = 3,
    Login_ReloginSucceed = 4,
    Preferences_Inited = 5,
    // Each value is written out, so the gap after 5 shifts nothing, and an id can be added without
    // renumbering the rest.
    Info_Updated = 7,
    // Send returns once the listeners of an id have run, so ids sent one after another finish one
    // stage before the next begins. The dispatcher itself enforces no order among them.
    Game_StartReady = 8,
    Game_StartBefore = 9,
    Game_Start = 10,
    Game_StartLater = 11,
    WeakNetwork_LoginSucceed = 12,
    WeakNetwork_ShowConnectUI = 13,
    WeakNetworkUI_Click = 14,

    // Player information
    Module_InviteCountChange = 100,
    Module_GiftSwitchChange = 101,
    Module_RankCommissionChange = 102,

    // Shared by several features
    NewDays = 190001,
    ClaimTaskAchievement = 190003,
    UpdataTaskAchivenmentUI = 190004,
    BindLoginTokenFinish = 190005,
    BindMobileFinish = 190006,
    AddBroadcast = 190012,
    EnableReconect = 190013,
    EnableBroadcast = 190014,
    NextGameStartProcess = 190015,
    SetRewardConst = 190018,
    EnableBasicInfo = 190019,
    GameStartProcess = 190020,
    DisposeDailyPerferences = 190021,
    // Separate from NewDays: a listener of one does not hear the other.
    ServerNewDays = 190022,
    UpdateTaskDic = 190023,

    // Raffle
    InitRafflePopupsProcess = 191001,
    NextRafflePopupsProcess = 191002,
    RafflePopupsProcessFinish = 191003,
    FreshRaffleExtraInfo = 191005,
    FreshRaffleHistoryInfo = 191006,
    BuyTicketMsg = 191007,
    FreshRaffleInfoMsg = 191008,
    GetFreeOrADTicketMsg = 191009,
    GetRaffleRewardMsg = 191010,
    ReqRaffleBasicInfo = 191011,
    ReqRaffleExtraInfo = 191012,
    ReqRaffleHistoryInfo = 191013,

    // Redemption
    FinishCardRedeem = 192001,
    RequsetRedeemRecord = 192002,
    FreshGiftCard = 192003,
    RedeemGifts = 192004,
    RedeemPayPal = 192005,
    RedeemCash = 192006,
    FreshPayPalCard = 192007,
    InitRedeemInfo = 192008,
    RedeemSpecCoin = 192009,

    // Requests to open a feature
    OpenCheckIn = 195001,
    // A request reaches only the listeners attached when it is sent. With none it is lost, since
    // this dispatcher keeps no queue.
    OpenOffline = 195002,
    OpenReferralCode = 195004,
    OpenSpin = 195005,
    OpenSetting = 195006,
    OpenRaffle = 195007,
    OpenRaffleRules = 195008,
    OpenRaffleReward = 195009,
};

/// Raised on ModelDispatcher when a server-held balance has changed.
enum class ModelMsg : std::uint32_t {
    // Numbering starts afresh here. ModelMsg 1 and CtrlMsg 1 do not clash, because the enum type
    // picks the dispatcher.
    None = 0,

    Database_UpdateUSD = 1,
    Database_UpdateCredit = 2,
    Database_UpdateGPCard = 3,
    Database_UpdateSpecCoin = 4,
};

}  // namespace Corvel
