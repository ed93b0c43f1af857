/*
 * Names the game's modules in three lists and has ModuleMgr make them: models, then controllers,
 * then UI controllers. AppBaseRegister calls the functions in that sequence, after adding
 * ModuleMgr and registering the message types, so a module's place depends first on its list and
 * then on its position there. A feature may stand in one, two or three lists: StoreModel,
 * StoreCtrl and StoreUICtrl belong together, while HeartBeatCtrl has no partner. The classes are
 * template arguments, so a misspelt name stops the build, but a forgotten one does not.
 */
#include "framework/core/modules/ModuleMgr.h"
#include "game/data/PreferencesDataReadyCtrl.h"
#include "game/economy/basic_info/BasicInfo.h"
#include "game/economy/buffs/BuffModules.h"
#include "game/economy/checkouts/CheckOutModule.h"
#include "game/economy/egg_machine/Gashapon.h"
#include "game/economy/expansion/ExpansionModules.h"
#include "game/economy/guide/GuideModule.h"
#include "game/economy/main_screen/MainCtrl.h"
#include "game/economy/main_screen/MainModel.h"
#include "game/economy/merge_area/CookPopups.h"
#include "game/economy/offline_profit/OfflineProfit.h"
#include "game/economy/operation_log/OperateLog.h"
#include "game/economy/overlay/MainPopUp.h"
#include "game/economy/player_level/LevelUpPlayer.h"
#include "game/economy/purchases/DiamondExchange.h"
#include "game/economy/purchases/GeneralManager.h"
#include "game/economy/settings/Career.h"
#include "game/economy/stores/StoreModule.h"
#include "game/economy/talents/TalentModule.h"
#include "game/economy/top_bar/TopInfo.h"
#include "game/economy/video_offers/VideoOfferModules.h"
#include "game/engagement/activities/Activity.h"
#include "game/engagement/broadcast/Broadcast.h"
#include "game/engagement/check_in/CheckInUI.h"
#include "game/engagement/invite/NewInviteUI.h"
#include "game/engagement/invite/OlderInviteUI.h"
#include "game/engagement/privacy/PrivacyNotice.h"
#include "game/engagement/raffle/RafflePopups.h"
#include "game/engagement/raffle/RaffleUI.h"
#include "game/engagement/rate_us/RateUs.h"
#include "game/engagement/tasks/TaskAchievenmentUI.h"
#include "game/engagement/wake_up/WakeUpUI.h"
#include "game/rewards/cards/CardCongratulation.h"
#include "game/rewards/cards/CardHistory.h"
#include "game/rewards/cards/CardPayout.h"
#include "game/rewards/claims/ClaimPopups.h"
#include "game/rewards/congratulation/CommonCongratulation.h"
#include "game/rewards/fly_in/RewardTransition.h"
#include "game/rewards/google_play/GPCardWindows.h"
#include "game/rewards/paypal_trial/PayPalTrialUI.h"
#include "game/rewards/redeem/GiftWallet.h"
#include "game/rewards/redeem/RedeemCtrl.h"
#include "game/rewards/redeem/RedeemLoginUI.h"
#include "game/rewards/special_coin/PPRedeem.h"
#include "game/startup/CommonInitCtrl.h"
#include "game/startup/CommonWindows.h"
#include "game/startup/Registers.h"
#include "net/info/InfoCtrl.h"
#include "net/info/InfoModel.h"
#include "net/info/UserSessionCtrl.h"
#include "net/login/HeartBeatCtrl.h"
#include "net/login/LoginCtrl.h"
#include "net/login/LoginModel.h"
#include "net/login/LoginUI.h"
#include "net/login/UpdataUI.h"
#include "net/login/WeakNetworkCtrl.h"
#include "net/reconnect/NetworkError.h"
#include "net/reconnect/NetworkErrorUI.h"
#include "net/reconnect/ReconnectCtrl.h"
#include "net/reconnect/ReconnectUI.h"
#include "net/reconnect/WaterMaskUI.h"
#include "net/verify/PhoneVerification.h"
#include "platform/ChannelCtrls.h"
#include "platform/Statistics.h"
#include "platform/Velmora.h"

namespace ProjectApp {
// clang-format off

void ModuleMgrRegister::AutoRegisterModel() {
    // Models are made before the controllers and UI controllers, so those can find their model
    // when they are made. A message that both kinds listen to reaches the model first, which lets
    // it take in new data before the others read it. Order counts inside the list too: if
    // LoginModel and NetworkErrorModel hear the same message, LoginModel gets it first. Put a new
    // model after those whose handling it relies on.
    ModuleMgr::Instance().Register<
        BuffModel, BuffConfirmModel, BuffUpgradeModel, CareerModel, CheckOutModel, CookLevelRewardModel,
        CookUnlockModel, DiamondExchangeModel, DoubleMoneyModel, FastMergeModel, GashaponModel, GashaponConfirmModel,
        GeneralManagerModel, GetDiadmondModel, GetRewardWithAdModel, GuideModel, LevelUpPlayerModel, MainModel,
        MainPopUpModel, ManagementModel, ActivityCardModel, ActivityCardConditionModel,
        ActivityCardCongratulationModel, ActivityCardEmailModel, ActivityCardRecordModel, ActivityCardRuleModel,
        ActivityCardSourceModel, GetRewardModel, NewInviteModel, NewInviteEmailModel, PrivacyNoticeModel,
        OfflineProfitModel, OperateLogModel, PromotionModel, ShopLevelModel, StoreModel, StoreLevelUpModel,
        StoreUnlockModel, StrengthCombineModel, TalentModel, TopInfoModel, InfoModel, LoginModel, NetworkErrorModel,
        ActivityModel, BroadcastModel, CheckInModel, GPCardCongratulationModel, GPCardExchangeModel, PayPalTrialModel,
        PayPalTrialFriendsModel, RaffleModel, GiftCardModel, PayPalCardModel, TaskAchievementConfigModel>();
}

// Runs second: the models exist, but the UI controllers do not yet, so a controller must not count
// on finding one while it is being made. It can send messages to them later, once registration is
// over.
void ModuleMgrRegister::AutoRegisterCtrl() {
    // VelmoraSDKCtrl heads the list and so hears a shared message before the other controllers.
    // LoginCtrl stands ahead of ReconnectCtrl and WeakNetworkCtrl, so it has its turn first on a
    // message that all three handle; moving a name changes such behaviour without any error.
    // MainScene also calls LoginCtrl, WeakNetworkCtrl and InfoCtrl directly while the game loads.
    ModuleMgr::Instance().Register<
        VelmoraSDKCtrl, BuffCtrl, BuffConfirmCtrl, BuffUpgradeCtrl, CareerCtrl, CheckOutCtrl, CookLevelRewardCtrl,
        CookUnlockCtrl, DiamondExchangeCtrl, DoubleMoneyCtrl, FastMergeCtrl, GashaponCtrl, GashaponConfirmCtrl,
        GeneralManagerCtrl, GetDiadmondCtrl, GetRewardWithAdCtrl, LevelUpPlayerCtrl, MainCtrl, MainPopUpCtrl,
        ManagementCtrl, GetRewardCtrl, PrivacyNoticeCtrl, OfflineProfitCtrl, OperateLogCtrl, PromotionCtrl,
        ShopLevelCtrl, StoreCtrl, StoreLevelUpCtrl, StoreUnlockCtrl, StrengthCombineCtrl, TalentCtrl, TopInfoCtrl,
        HeartBeatCtrl, InfoCtrl, LoginCtrl, NetworkErrorCtrl, ReconnectCtrl, StatisticCtrl, UserSessionCtrl,
        WeakNetworkCtrl, ChannelMsg_CommonCtrl, CommonInitCtrl, InAppCtrl, PreferencesDataReadyCtrl, RaffleCtrl,
        RedeemCtrl, TaskAchievementCtrl>();
}

// Runs last, so a UI controller hears a message after the models and controllers and can show the
// state they have already changed. UI::BindAllPackages comes after this call, so the package
// classes are not yet bound while these modules are being made.
void ModuleMgrRegister::AutoRegisterUICtrl() {
    // An entry needs no partner in the other lists: LoadingUICtrl, TipsUICtrl and WaterMaskUICtrl
    // have neither a model nor a controller there. Spelling differs between lists, as in
    // TaskAchievementCtrl and TaskAchievenmentUICtrl, so a search for a feature has to allow for
    // both.
    ModuleMgr::Instance().Register<
        BuffUICtrl, BuffConfirmUICtrl, BuffUpgradeUICtrl, CareerUICtrl, CheckOutUICtrl, CookLevelRewardUICtrl,
        CookUnlockUICtrl, DiamondExchangeUICtrl, DoubleMoneyUICtrl, FastMergeUICtrl, GashaponUICtrl,
        GashaponConfirmUICtrl, GeneralManagerUICtrl, GetDiadmondUICtrl, GetRewardWithAdUICtrl, GuideUICtrl,
        LevelUpPlayerUICtrl, MainUICtrl, MainPopUpUICtrl, ManagementUICtrl, ActivityCardUICtrl,
        ActivityCardConditionUICtrl, ActivityCardCongratulationUICtrl, ActivityCardEmailUICtrl,
        ActivityCardRecordUICtrl, ActivityCardRuleUICtrl, ActivityCardSourceUICtrl, GetRewardUICtrl, NewInviteUICtrl,
        NewInviteEmailUICtrl, NewInviteRewardUICtrl, PrivacyNoticeUICtrl, OfflineProfitUICtrl, OperateLogUICtrl,
        PromotionUICtrl, ShopLevelUICtrl, StoreUICtrl, StoreLevelUpUICtrl, StoreUnlockUICtrl, StrengthCombineUICtrl,
        TalentUICtrl, TopInfoUICtrl, ActivityUICtrl, GetVerifyCodeUICtrl, CountryListDialogUICtrl, VerifyCodeUICtrl,
        BasicInfoUICtrl, BroadcastUICtrl, CheckInUICtrl, CommonCongratulationUICtrl, GameLoadingUICtrl, LoginUICtrl,
        ReconnectUICtrl, UpdataUICtrl, WaterMaskUICtrl, GPCardCongratulationUICtrl, GPCardExchangeUICtrl,
        InviteUICtrl, ReferralCodeUICtrl, LoadingUICtrl, NetworkErrorUICtrl, PayPalTrialUICtrl,
        PayPalTrialFriendsUICtrl, PPRedeemUICtrl, LotteryRankUICtrl, RaffleRewardPopUICtrl, RaffleRulesUICtrl,
        TicketBannerUICtrl, RaffleUICtrl, FeedBackUICtrl, FullRateUICtrl, RateUsUICtrl, GiftWalletUICtrl,
        RedeemLoginUICtrl, RedeemUICtrl, RewardTransitionUICtrl, TaskAchievenmentUICtrl, TipsUICtrl, WakeUpRuleUICtrl,
        WakeUpUICtrl>();
}

// clang-format on
}  // namespace ProjectApp
