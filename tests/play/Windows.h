// Every window of the registry and what opens it, for the tests that go through all of them.
#pragma once

#include "framework/core/messages/Dispatchers.h"
#include "framework/core/ui/UIMgr.h"
#include "net/CommonConfig.h"
#include "support/MarketTest.h"

namespace Testing {

// One row of the table below: running the script should bring up the window called by that name.
// The script is plain console text, so a row can do more than raise one message, such as change a
// saved value first.
struct WindowOpener {
    // The kind tells a test how the window may be put away, so a new row needs the right one: a
    // Blocking window entered as a Popup would be expected to yield to a tap.
    enum Kind {
        Popup,
        Blocking,  // Start-up and connection screens: no tap puts them away.
    };

    std::string window;
    // One or more commands, one to a line. PrivacyNoticeUI sets privacyState to 0 before its
    // message, and OfflineProfitUI takes the focus away, sets offlineTime and gives the focus
    // back.
    std::string script;
    // Rows that leave this out are popups with the default settle. A row with its own settle has
    // to state the kind too, since the fields are filled in order.
    Kind kind = Popup;
    // How long its opening takes to settle: a window that goes by itself is caught on its way.
    double settle = 1.5;
};

// Builds the command that sends a UI message. The parameter goes into the line exactly as given,
// so a text must bring its own quotes, as "Not enough coins" does for TipsUI, while numbers and
// objects are written bare. Without a parameter the line ends in a space.
inline std::string Raising(UICtrlMsg id, std::string_view parameter = "") {
    return Format("send ui {0} {1}", id, parameter);
}

// The parameters name the first rows of the shipped tables, and what WindowsTest puts into the save.
inline std::vector<WindowOpener> WindowOpeners() {
    using enum UICtrlMsg;
    // Short names, so that a row which differs from the defaults still fits on its line.
    constexpr auto kPopup = WindowOpener::Popup, kBlocking = WindowOpener::Blocking;
    // JSON handed to Raising is an argument of Format and keeps its single braces. BroadcastUI
    // writes its JSON into the pattern itself, where each brace must be doubled to come out as
    // one. The settle times follow what the window does: 2.5 for the broadcast, 0.7 for the reward
    // transition, the ticket banner and the tips, 1.5 for the rest. OfflineProfitUI gets a time
    // 3600 before kStartTime, so that there is an absence to pay for.
    return {
        {"ActivityCardUI", Raising(ActivityCardUI_Open)},
        {"ActivityCardConditionUI", Raising(ActivityCardConditionUI_Open, "101")},
        {"ActivityCardCongratulationUI", Raising(ActivityCardCongratulationUI_Open)},
        {"ActivityCardEmailUI", Raising(ActivityCardEmailUI_Open, "101")},
        {"ActivityCardRecordUI", Raising(ActivityCardRecordUI_Open)},
        {"ActivityCardRuleUI", Raising(ActivityCardRuleUI_Open)},
        {"ActivityCardSourceUI", Raising(ActivityCardSourceUI_Open)},
        {"ActivityUI", Raising(ActivityUI_Open)},
        {"BasicInfoUI", Raising(BasicInfoUI_Open)},
        {"BroadcastUI",
         Format(R"(send ctrl {0} {{"pri": 1, "msg": {{"def": "Ann has just cashed out $10 at her market!"}}}})",
                CtrlMsg::AddBroadcast),
         kPopup, 2.5},
        {"BuffConfirmUI", Raising(BuffConfirmUI_Open, "0")},
        {"BuffUpgradeUI", Raising(BuffUpgradeUI_Open, "true")},
        {"CareerUI", Raising(CareerUI_Open)},
        {"CheckInUI", Raising(C_OpenCheckInUI)},
        {"CheckOutUI", Raising(CheckOutUI_Open)},
        {"CommonCongratulationUI",
         Raising(
             CongratulationUI_Open,
             R"({"rewardUrl": "congratulation_diamond", "rewardNumber": 20, "rewardContent": "You've got {0} Diamonds"})")},
        {"CookLevelRewardUI", Raising(CookLevelReward, "301")},
        {"CookUnlockUI", Raising(CookUnlockUI_Open, "301")},
        {"CountryListDialogUI", Raising(CountryListDialogUI_Open)},
        {"DiamondExchangeUI", Raising(DiamondExchangeUI_Open)},
        {"FastMergeUI", Raising(FastMergeUI_Open)},
        {"FeedBackUI", Raising(C_OpenFeedBackUI)},
        {"FullRateUI", Raising(C_OpenFullRateUI)},
        {"GPCardCongratulationUI", Raising(GPCardCongratulationUI_Open)},
        {"GPCardExchangeUI", Raising(GPCardExchangeUI_Open)},
        {"GameLoadingUI", Raising(GameLoadingUI_Open), kBlocking},
        {"GashaponConfirmUI", Raising(GashaponConfirmUI_Open, "1")},
        {"GashaponUI", Raising(GashaponUI_Open)},
        {"GeneralManagerUI", Raising(GeneralManagerUI_Open)},
        {"GetDiadmondUI", Raising(GetDiadmondUI_Open)},
        {"GetRewardUI", Raising(GetRewardUI_Open, R"({"value": 0.3})")},
        {"GetRewardWithAdUI",
         Raising(GetRewardWithAdUI_Open, R"({"value": 1, "setting": "InputInviteCodePayPalCardReward"})")},
        {"GetVerifyCodeUI", Raising(GetVerifyCodeUI_Open)},
        {"GiftWalletUI", Raising(C_OpenGiftWalletUI, "0")},
        {"InviteUI", Raising(C_OpenInviteUI)},
        {"LevelUpPlayerUI", Raising(LevelUpPlayerUI_Open, "2")},
        {"LoadingUI", Raising(Ctrl_LoadingOpen), kBlocking},
        {"LoginUI", Raising(C_OpenLoginUI), kBlocking},
        {"LotteryRankUI", Raising(C_OpenLotteryRankUI)},
        {"ManagementUI", Raising(ManagementUI_Open)},
        {"NetworkErrorUI", Format("send ctrl {0}", CtrlMsg::WeakNetwork_ShowConnectUI)},
        {"NewInviteEmailUI", Raising(NewInviteEmailUI_Open, "1")},
        {"NewInviteRewardUI", Raising(NewInviteRewardUI_Open)},
        {"NewInviteUI", Raising(NewInviteUI_Open)},
        {"OfflineProfitUI", Format("focus off\nset offlineTime {0}\nfocus on", static_cast<int>(kStartTime) - 3600)},
        {"OperateLogUI", Raising(OperateLogUI_Open)},
        {"PPRedeemUI", Raising(PPRedeemUI_Open)},
        {"PayPalTrialFriendsUI", Raising(PayPalTrialFriendsUI_Open)},
        {"PayPalTrialUI", Raising(PayPalTrialUI_Open)},
        {"PrivacyNoticeUI", "set privacyState 0\n" + Raising(PrivacyNoticeUI_Open)},
        {"PromotionUI", Raising(PromotionUI_Open)},
        {"RaffleRewardPopUI", Raising(C_OpenRaffleRewardUI, "0")},
        {"RaffleRulesUI", Raising(RaffleRulesUI_Open)},
        {"RaffleUI", Raising(C_OpenRaffleUI)},
        {"RateUsUI", Raising(C_OpenRateUsUI)},
        {"ReconnectUI", Raising(ReconnectUI_Open), kBlocking},
        {"RedeemLoginUI", Raising(C_OpenCashLoginUI, "1")},
        {"RedeemUI", Raising(C_OpenRedeemUI)},
        {"ReferralCodeUI", Raising(C_OpenReferralCodeUI)},
        {"RewardTransitionUI", Raising(C_OpenRewardTrasitionUI, R"({"lastValue": 0, "newValue": 250})"), kPopup, 0.7},
        {"ShopLevelUI", Raising(BeginSwitchShopProcedure)},
        {"StoreLevelUpUI", Raising(StoreLevelUp, "201")},
        {"StoreUI", Raising(StoreUI_Open, "201")},
        {"StoreUnlockUI", Raising(StoreUnlockUI_Open, "202")},
        {"StrengthCombineUI", Raising(StrengthCombine, "301")},
        {"TalentUI", Raising(TalentUI_Open)},
        {"TaskAchievenmentUI", Raising(C_OpenTaskAchievementUI)},
        {"TicketBannerUI", Raising(TicketBannerUI_Open, "3"), kPopup, 0.7},
        {"TipsUI", Raising(C_OpenTipsUI, R"("Not enough coins")"), kPopup, 0.7},
        {"UpdataUI", Raising(UpdateUI_ShowNeed, R"({"ver": "2.0", "log": "Two new stores."})"), kBlocking},
        {"VerifyCodeUI", Raising(VerifyCodeUI_Open, R"("+1 555 0100")")},
        {"WakeUpRuleUI", Raising(C_OpenWakeUpRuleUI)},
        {"WakeUpUI", Raising(C_OpenWakeUpUI)},
    };
}

// They open at the start and stay.
inline const std::vector<std::string> kPermanentWindows = {"MainUI", "TopInfoUI", "WaterMaskUI"};

// Gives a test a market in which the openers above have something to show, and a way to clear the
// screen between one window and the next.
class WindowsTest : public MarketTest {
protected:
    // With every module switched on, in a market of two stores.
    void StartWithEverything(int level, const Arguments& arguments = {}) {
// Turns each entry of the switch list into two arguments, "--switch" and "Name=on". The trailing
// comma lets the entries follow one another inside the braces below, and startsOn is ignored
// because everything is to be on.
#define SWITCH_ON(Name, startsOn) "--switch", #Name "=on",
        // The caller's arguments are added after the switches.
        LogIn(Arguments{FOR_EACH_MODULE_SWITCH(SWITCH_ON)} + arguments);
#undef SWITCH_ON
        Saved().preferences->level = level;  // Directly, or a window would celebrate it.
        // The ids are those the openers ask for: StoreUI and StoreLevelUpUI take store 201,
        // StoreUnlockUI takes 202, and the cook windows and StrengthCombineUI take 301. The last
        // command waits for the start, so whoever calls this gets a market that is already
        // running.
        Run(R"(set storeList [{"id": 201, "lv": 1}, {"id": 202, "lv": 1}]
               set shopList [{"id": 101, "lv": 2, "checkOutList": [{"id": 1, "lv": 0}]}]
               set curShopId 101
               set maxShopId 101
               set cookDataList [{"id": 301, "isUnlock": true}, {"id": 302, "isUnlock": true}]
               set bagDataList [{"id": 301, "lv": 5, "strengthLv": 1, "index": 0}]
               until started)");
    }

    // The expansion show is left to end by itself, as it always is: it rebuilds the market on its way.
    static void ClosePopups() {
        // These are handles, which turn false once their window is freed. Closing one window may
        // take another with it, so each is checked before its name is read.
        for (const Handle<BaseUI>& ui : UIMgr::Instance().OpenWindows()) {
            if (!ui || ui->uiName == "ShopLevelUI") continue;
            // A window is closed only if its name is not in the permanent list; a new window that
            // stays open from the start has to be added there, or this would close it.
            if (std::ranges::count(kPermanentWindows, ui->uiName) == 0) ui->Close();
        }
    }
};

}  // namespace Testing
