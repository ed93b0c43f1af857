// The one place where windows read the player's balances and reward settings, flip the switches, and ask for toasts,
// congratulations and fly-ins.
#pragma once

#include "framework/core/managers/Singleton.h"
#include "game/rewards/fly_in/RewardTrasitionInfo.h"
#include "net/messages/LoginMessages.h"

namespace Runtime {
class Loader;
}

namespace ProjectApp {

class InfoModel;
class LoginModel;
class PreferencesMgr;
struct rewardsMaxVO;

// Everything is read afresh at each call. A record that the server has not sent reads as an empty one.
class CommonGlobal : public Singleton<CommonGlobal> {
public:
    void Init();

    // Balances
    double Coins() const;
    std::string CoinsString() const;
    double Diamonds() const;
    // Less the charges that are still out, which is what a button that spends diamonds may offer.
    double SpendableDiamonds() const;
    std::string DiamondsString() const;
    double Cash() const;  // In the player's currency.
    std::string CashString() const;
    std::string GPCardString() const;
    float PPCashFloat() const;
    std::string PPCash() const;

    // The server's records
    const S2C_info_data& InfoData() const;
    const Personal& UserPersonal() const { return InfoData().personal.OrEmpty(); }
    const S2C_reg_login_data& LoginData() const;
    const Conf& ConfData() const { return LoginData().conf.OrEmpty(); }

    // Redeeming
    bool GiftSwitch() const { return InfoData().basic.OrEmpty().gifts_switch; }
    int GiftSwitchInt() const { return GiftSwitch() ? 1 : 0; }
    double PPRedeemEachCoin() const;
    bool PPRedeemGiftSwitch() const;
    bool canShowPPRedeemEntrance() const;
    double CreaditExchangeRate() const { return LoginData().gifts_credit_exchange_rate; }  // Diamonds to a US dollar.
    double UseRate() const;
    std::string Symol() const;
    std::string Country() const;
    bool CanRedeemCash() const { return Diamonds() >= CreaditExchangeRate(); }
    int RedeemUSD() const;  // 1, 50 or 100.
    double RedeemCashNumber() const { return RedeemUSD() * UseRate(); }
    double RedeemCashConsumeDiamonds() const { return RedeemUSD() * CreaditExchangeRate(); }
    const rewardsMaxVO* TotalRewardsMaxVo() const;
    int GetDayPassedSinceFirstLogin() const { return LoginData().login_days; }

    // The player
    std::string GetUserName() const;
    std::string GetDefaultHead() const;
    void GetUserHead(Loader& loader) const { GetPlayerHead(loader, UserPersonal().icon); }
    // Shows the picture at `url`, or for an empty one `placeholder` (the default head when that is empty too). A later
    // call for the same loader cancels the download, so a reused list cell shows only the player it now holds.
    void GetPlayerHead(Loader& loader, const std::string& url, const std::string& placeholder = {},
                       bool isCache = true) const;
    bool LoginFacebookOrGoogleStatus() const;
    bool BindMobileStatus() const { return true; }
    void BindingMobile() const {}
    bool CanShowOffline() const;

    // Switches
    bool Vibration() const;
    void SetVibration(bool value);
    void SetMusicStatus(bool value);
    void SetSoundStatus(bool value);

    // Ask the server for a change that a table cell justifies. False when it is more than the player has, or was not
    // sent. The callback runs either way. An owed gain goes however many requests are out (SaveCredit).
    bool RaiseDiamondForAlone(int diamond, const BaseVO* vo, std::string_view fileName, Action callback = {},
                              bool isOwed = false);
    bool RaiseUSDForAlone(float moneys, const BaseVO* vo, std::string_view fileName, const BaseVO* limitVo,
                          std::string_view limitFieldName, Action callback = {});

    void ShowTips(const std::string& content);

    // With the fly-in switched off, the callback runs at once. The diamond kind means diamonds, unless the request
    // says otherwise.
    void ShowRewardAni(const RewardTrasitionInfo& request);
    void ShowRewardAni(RewardType type, double oldRewardNumber, double newRewardNumber, Action callback = {});
    void ShowRewardAni(RewardType type, double oldRewardNumber, double newRewardNumber, Vec3 target,
                       Handle<TextField> textField, Action callback);
    void ShowRewardAni(RewardType type, double oldRewardNumber, double newRewardNumber, Vec3 target,
                       Handle<TextField> textField, Handle<Widget> highestObj, std::string audio, Action callback);

    // A callback must close the popup itself, with CongratulationUI_Close. With the popup switched off it runs at once.
    void ShowCongratulateView(std::string url, int rewardNumber, std::string rewardContent, Action callback = {});
    void ShowInterstitialCongratulateView(std::string url, int rewardNumber, std::string rewardContent,
                                          Action callback = {});
    // The game shows none, so the answer is always false.
    bool ShowInterstitialAd(int type, Delegate<void(bool)> callback = {});
    // The popup, then the fly-in. It changes no balance.
    void CongratulateOnDiamonds(int diamond, Action callback = {});
    // The same for diamonds that are asked for as it opens, since the popup waits for a tap (AnnouncedDiamonds), or
    // that were asked for already, citing that cell.
    void CongratulationToRewardAniFlow(int diamond, const BaseVO* vo, std::string fileName, Action callback = {},
                                       bool isAskedFor = false);

    // The broadcast ticker
    void DispatchLocalBroadcast(const std::string& msg);
    void SendBroadcastToSever(const std::string& msg);

private:
    void New() override { Bind(); }
    void Bind();

    Handle<PreferencesMgr> preferencesMgr;
    Handle<InfoModel> infoModel;
    Handle<LoginModel> loginModel;
};

}  // namespace ProjectApp
