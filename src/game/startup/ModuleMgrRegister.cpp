#include "framework/core/modules/ModuleMgr.h"
#include "game/economy/basic_info/BasicInfo.h"
#include "game/economy/egg_machine/Gashapon.h"
#include "game/economy/guide/GuideModule.h"
#include "game/economy/main_screen/MainModel.h"
#include "game/economy/merge_area/CookPopups.h"
#include "game/economy/operation_log/OperateLog.h"
#include "game/economy/overlay/MainPopUp.h"
#include "game/economy/purchases/DiamondExchange.h"
#include "game/economy/purchases/GeneralManager.h"
#include "game/economy/settings/Career.h"
#include "game/economy/main_screen/MainCtrl.h"
#include "game/economy/offline_profit/OfflineProfit.h"
#include "game/economy/player_level/LevelUpPlayer.h"
#include "game/economy/top_bar/TopInfo.h"
#include "game/rewards/congratulation/CommonCongratulation.h"
#include "game/rewards/fly_in/RewardTransition.h"
#include "game/economy/buffs/BuffModules.h"
#include "game/economy/checkouts/CheckOutModule.h"
#include "game/economy/expansion/ExpansionModules.h"
#include "game/economy/stores/StoreModule.h"
#include "game/economy/talents/TalentModule.h"
#include "game/economy/video_offers/VideoOfferModules.h"
#include "game/engagement/activities/Activity.h"
#include "game/engagement/broadcast/Broadcast.h"
#include "game/engagement/check_in/CheckInUI.h"
#include "game/engagement/raffle/RafflePopups.h"
#include "game/engagement/raffle/RaffleUI.h"
#include "game/engagement/rate_us/RateUs.h"
#include "game/engagement/tasks/TaskAchievenmentUI.h"
#include "game/startup/CommonInitCtrl.h"
#include "game/engagement/invite/NewInviteUI.h"
#include "game/engagement/invite/OlderInviteUI.h"
#include "game/engagement/privacy/PrivacyNotice.h"
#include "game/engagement/wake_up/WakeUpUI.h"
#include "game/rewards/cards/CardCongratulation.h"
#include "game/rewards/cards/CardHistory.h"
#include "game/rewards/cards/CardPayout.h"
#include "game/rewards/claims/ClaimPopups.h"
#include "game/rewards/google_play/GPCardWindows.h"
#include "game/rewards/paypal_trial/PayPalTrialUI.h"
#include "game/rewards/special_coin/PPRedeem.h"
#include "game/rewards/redeem/GiftWallet.h"
#include "game/rewards/redeem/RedeemCtrl.h"
#include "game/rewards/redeem/RedeemLoginUI.h"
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

// While the game is being built, a module joins as soon as its header is included above.
class BuffModel; class BuffConfirmModel; class BuffUpgradeModel; class CareerModel; class CheckOutModel;
class CookLevelRewardModel; class CookUnlockModel; class DiamondExchangeModel; class DoubleMoneyModel;
class FastMergeModel; class GashaponModel; class GashaponConfirmModel; class GeneralManagerModel;
class GetDiadmondModel; class GetRewardWithAdModel; class GuideModel; class LevelUpPlayerModel; class MainModel;
class MainPopUpModel; class ManagementModel; class ActivityCardModel; class ActivityCardConditionModel;
class ActivityCardCongratulationModel; class ActivityCardEmailModel; class ActivityCardRecordModel;
class ActivityCardRuleModel; class ActivityCardSourceModel; class GetRewardModel; class NewInviteModel;
class NewInviteEmailModel; class PrivacyNoticeModel; class OfflineProfitModel; class OperateLogModel;
class PromotionModel; class ShopLevelModel; class StoreModel; class StoreLevelUpModel; class StoreUnlockModel;
class StrengthCombineModel; class TalentModel; class TopInfoModel; class InfoModel; class LoginModel;
class NetworkErrorModel; class ActivityModel; class BroadcastModel; class CheckInModel;
class GPCardCongratulationModel; class GPCardExchangeModel; class PayPalTrialModel; class PayPalTrialFriendsModel;
class RaffleModel; class GiftCardModel; class PayPalCardModel; class TaskAchievementConfigModel; class VelmoraSDKCtrl;
class BuffCtrl; class BuffConfirmCtrl; class BuffUpgradeCtrl; class CareerCtrl; class CheckOutCtrl;
class CookLevelRewardCtrl; class CookUnlockCtrl; class DiamondExchangeCtrl; class DoubleMoneyCtrl;
class FastMergeCtrl; class GashaponCtrl; class GashaponConfirmCtrl; class GeneralManagerCtrl; class GetDiadmondCtrl;
class GetRewardWithAdCtrl; class LevelUpPlayerCtrl; class MainCtrl; class MainPopUpCtrl; class ManagementCtrl;
class GetRewardCtrl; class PrivacyNoticeCtrl; class OfflineProfitCtrl; class OperateLogCtrl; class PromotionCtrl;
class ShopLevelCtrl; class StoreCtrl; class StoreLevelUpCtrl; class StoreUnlockCtrl; class StrengthCombineCtrl;
class TalentCtrl; class TopInfoCtrl; class HeartBeatCtrl; class InfoCtrl; class LoginCtrl; class NetworkErrorCtrl;
class ReconnectCtrl; class StatisticCtrl; class UserSessionCtrl; class WeakNetworkCtrl; class ChannelMsg_CommonCtrl;
class CommonInitCtrl; class InAppCtrl; class PreferencesDataReadyCtrl; class RaffleCtrl; class RedeemCtrl;
class TaskAchievementCtrl; class BuffUICtrl; class BuffConfirmUICtrl; class BuffUpgradeUICtrl; class CareerUICtrl;
class CheckOutUICtrl; class CookLevelRewardUICtrl; class CookUnlockUICtrl; class DiamondExchangeUICtrl;
class DoubleMoneyUICtrl; class FastMergeUICtrl; class GashaponUICtrl; class GashaponConfirmUICtrl;
class GeneralManagerUICtrl; class GetDiadmondUICtrl; class GetRewardWithAdUICtrl; class GuideUICtrl;
class LevelUpPlayerUICtrl; class MainUICtrl; class MainPopUpUICtrl; class ManagementUICtrl; class ActivityCardUICtrl;
class ActivityCardConditionUICtrl; class ActivityCardCongratulationUICtrl; class ActivityCardEmailUICtrl;
class ActivityCardRecordUICtrl; class ActivityCardRuleUICtrl; class ActivityCardSourceUICtrl; class GetRewardUICtrl;
class NewInviteUICtrl; class NewInviteEmailUICtrl; class NewInviteRewardUICtrl; class PrivacyNoticeUICtrl;
class OfflineProfitUICtrl; class OperateLogUICtrl; class PromotionUICtrl; class ShopLevelUICtrl; class StoreUICtrl;
class StoreLevelUpUICtrl; class StoreUnlockUICtrl; class StrengthCombineUICtrl; class TalentUICtrl;
class TopInfoUICtrl; class ActivityUICtrl; class GetVerifyCodeUICtrl; class CountryListDialogUICtrl;
class VerifyCodeUICtrl; class BasicInfoUICtrl; class BroadcastUICtrl; class CheckInUICtrl;
class CommonCongratulationUICtrl; class GameLoadingUICtrl; class LoginUICtrl; class ReconnectUICtrl;
class UpdataUICtrl; class WaterMaskUICtrl; class GPCardCongratulationUICtrl; class GPCardExchangeUICtrl;
class InviteUICtrl; class ReferralCodeUICtrl; class LoadingUICtrl; class NetworkErrorUICtrl; class PayPalTrialUICtrl;
class PayPalTrialFriendsUICtrl; class PPRedeemUICtrl; class LotteryRankUICtrl; class RaffleRewardPopUICtrl;
class RaffleRulesUICtrl; class TicketBannerUICtrl; class RaffleUICtrl; class FeedBackUICtrl; class FullRateUICtrl;
class RateUsUICtrl; class GiftWalletUICtrl; class RedeemLoginUICtrl; class RedeemUICtrl; class RewardTransitionUICtrl;
class TaskAchievenmentUICtrl; class TipsUICtrl; class WakeUpRuleUICtrl; class WakeUpUICtrl;
template <class T> void RegisterIfBuilt() { if constexpr (requires { sizeof(T); }) ModuleMgr::Instance().Register<T>(); }
template <class... T> void RegisterBuilt() { (RegisterIfBuilt<T>(), ...); }

void ModuleMgrRegister::AutoRegisterModel() {
    RegisterBuilt<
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

void ModuleMgrRegister::AutoRegisterCtrl() {
    RegisterBuilt<
        VelmoraSDKCtrl, BuffCtrl, BuffConfirmCtrl, BuffUpgradeCtrl, CareerCtrl, CheckOutCtrl, CookLevelRewardCtrl,
        CookUnlockCtrl, DiamondExchangeCtrl, DoubleMoneyCtrl, FastMergeCtrl, GashaponCtrl, GashaponConfirmCtrl,
        GeneralManagerCtrl, GetDiadmondCtrl, GetRewardWithAdCtrl, LevelUpPlayerCtrl, MainCtrl, MainPopUpCtrl,
        ManagementCtrl, GetRewardCtrl, PrivacyNoticeCtrl, OfflineProfitCtrl, OperateLogCtrl, PromotionCtrl,
        ShopLevelCtrl, StoreCtrl, StoreLevelUpCtrl, StoreUnlockCtrl, StrengthCombineCtrl, TalentCtrl, TopInfoCtrl,
        HeartBeatCtrl, InfoCtrl, LoginCtrl, NetworkErrorCtrl, ReconnectCtrl, StatisticCtrl, UserSessionCtrl,
        WeakNetworkCtrl, ChannelMsg_CommonCtrl, CommonInitCtrl, InAppCtrl, PreferencesDataReadyCtrl, RaffleCtrl,
        RedeemCtrl, TaskAchievementCtrl>();
}

void ModuleMgrRegister::AutoRegisterUICtrl() {
    RegisterBuilt<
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
