/*
 * Gives callers one place to read the player's balances, profile and redemption rates, to change
 * diamonds and cash, and to start reward popups and animations. Bind fetches the save and the
 * models that many getters read through, so Init has to run before them. Popups and animations are
 * sent as messages to the UI; when their switch in CommonConfig is off, the callback runs at once,
 * so a flow chained on it still goes on. The diamond flows chain popup, flying diamonds, closing
 * and the caller's callback in that order.
 */
#include "game/economy/CommonGlobal.h"

#include <cmath>

#include "framework/core/DateTimeMgr.h"
#include "framework/core/LogUtil.h"
#include "framework/engine/AudioMgr.h"
#include "framework/engine/VibrationHelper.h"
#include "framework/utils/PrefsUtil.h"
#include "game/data/PreferencesMgr.h"
#include "game/economy/LogicHelp.h"
#include "game/rewards/claims/AnnouncedDiamonds.h"
#include "game/rewards/fly_in/HeldPayout.h"
#include "game/rewards/google_play/GPCardExchangeModel.h"
#include "game/startup/Helpers.h"
#include "game/startup/Pictures.h"
#include "net/CommonConfig.h"
#include "net/CommonConst.h"
#include "net/info/InfoModel.h"
#include "net/login/LoginModel.h"
#include "net/messages/SocialMessages.h"
#include "platform/Channel.h"
#include "platform/ChannelMgr.h"
#include "runtime/base/Static.h"
#include "runtime/widgets/Pieces.h"
#include "runtime/widgets/Stage.h"

namespace ProjectApp {
namespace {

constexpr int kOfflinePopupSeconds = 300;

// A list cell may be given to another player while a head downloads, so only a loader's latest request is shown.
struct HeadRequest {
    // Compared together with the url, so a finished download can tell whether its own request is
    // still the awaited one.
    Handle<Loader> loader;
    std::string url;

    bool operator==(const HeadRequest&) const = default;
};

const RedeemCash& CashSettings(const Conf& conf) {
    return conf.redeem_cash.OrEmpty();
}

const SpecCoins_PP& PayPalSettings(const Conf& conf) {
    return conf.spec_coins.OrEmpty().PP.OrEmpty();
}

void CloseCongratulation() {
    Send(UICtrlMsg::CongratulationUI_Close);
}

}  // namespace

void CommonGlobal::Init() {
    Bind();
    // The current state serves as the default, so a player who never chose keeps it.
    SetVibration(PrefsUtil::ReadBool(PrefsKeyConst::Common_isOpenVibration, Vibration()));
}

void CommonGlobal::Bind() {
    preferencesMgr = PreferencesMgr::Instance();
    infoModel = GetModel<InfoModel>();
    loginModel = GetModel<LoginModel>();
}

double CommonGlobal::Coins() const {
    return preferencesMgr->Coin();
}

std::string CommonGlobal::CoinsString() const {
    return LogicHelp::GetTwoPointCurrencyStr(Coins());
}

double CommonGlobal::Diamonds() const {
    return preferencesMgr->credit;
}

double CommonGlobal::SpendableDiamonds() const {
    return preferencesMgr->SpendableCredit();
}

std::string CommonGlobal::DiamondsString() const {
    // The text goes through HeldPayout and may differ from Diamonds(), so don't base a purchase on
    // it.
    return ToText(HeldPayout::Shown(HeldBalance::Diamonds, Diamonds()));
}

double CommonGlobal::Cash() const {
    return InfoData().basic.OrEmpty().USD * CashSettings(ConfData()).USD_rate;
}

std::string CommonGlobal::CashString() const {
    return ToText(Cash(), "f2");
}

std::string CommonGlobal::GPCardString() const {
    return Format("$ {0:f2}", GetModel<GPCardExchangeModel>()->TotalGooglePlayCard());
}

float CommonGlobal::PPCashFloat() const {
    return InfoData().basic.OrEmpty().SPEC_COIN.OrEmpty().PP;
}

std::string CommonGlobal::PPCash() const {
    // Rounds to whole cents: 1.236 becomes 123.6, then 124, then 1.24.
    return Format("${0}", std::nearbyint(PPCashFloat() * 100.0) / 100);
}

// Without a model this gives an empty record that lives as long as the program, so the getters can
// return references into it and read zeros and empty texts instead of checking for null.
const S2C_info_data& CommonGlobal::InfoData() const {
    static const S2C_info_data none;
    return infoModel ? infoModel->infoData : none;
}

const S2C_reg_login_data& CommonGlobal::LoginData() const {
    // Needs a LoginModel found by Bind. Login data that hasn't arrived reads as an empty record.
    return loginModel->loginData.OrEmpty();
}

double CommonGlobal::PPRedeemEachCoin() const {
    return PayPalSettings(ConfData()).each_coins * CashSettings(ConfData()).USD_rate;
}

bool CommonGlobal::PPRedeemGiftSwitch() const {
    return InfoData().SPEC_COIN_records.OrEmpty().PP.OrEmpty().switch_open;
}

bool CommonGlobal::canShowPPRedeemEntrance() const {
    const auto& records = InfoData().SPEC_COIN_records;
    if (!GiftSwitch() || !records) return false;
    const SpecCoins_PP& settings = PayPalSettings(ConfData());
    // The entrance needs a distance of at least each_coins between switch_coins and switch_max.
    // With each_coins 100 and switch_max 500, a count of 300 is 200 away and shows it, while 450
    // is 50 away and doesn't.
    return settings.each_coins <= std::abs(records->PP.OrEmpty().switch_coins - settings.switch_max);
}

double CommonGlobal::UseRate() const {
    const RedeemCash& settings = CashSettings(ConfData());
    // Tests the same field as Symol, so the rate 1 and the "$" sign go together when no currency
    // is configured. Change both or neither.
    return settings.currency.empty() ? 1 : settings.USD_rate;
}

std::string CommonGlobal::Symol() const {
    const std::string& currency = CashSettings(ConfData()).currency;
    return currency.empty() ? "$" : currency;
}

std::string CommonGlobal::Country() const {
    return CashSettings(ConfData()).country;
}

int CommonGlobal::RedeemUSD() const {
    // A rate of zero or less counts as no dollars, which avoids the division and ends in the
    // lowest tier. At 100 diamonds a dollar, 12000 diamonds give 120 and tier 100, 6000 give 60
    // and tier 50, and 4000 give 40 and tier 1.
    const double dollars = CreaditExchangeRate() > 0 ? Diamonds() / CreaditExchangeRate() : 0;
    for (const int tier : {100, 50}) {
        if (dollars >= tier) return tier;
    }
    return 1;
}

const rewardsMaxVO* CommonGlobal::TotalRewardsMaxVo() const {
    const auto& caps = rewardsMaxVOModel::Instance();
    // Days past the end of the table stay on its last row: with 30 rows, day 45 reads row 30. This
    // relies on the ids running up to the row count.
    return caps.Require(std::min(GetDayPassedSinceFirstLogin(), caps.GetCount()));
}

std::string CommonGlobal::GetUserName() const {
    // A player without a nickname goes by the invite code.
    return UserPersonal().nick.empty() ? LoginData().invite_code : UserPersonal().nick;
}

std::string CommonGlobal::GetDefaultHead() const {
    return CommonLoadMgr::LoadGameUiUrl(CommonConst::defaultHead);
}

void CommonGlobal::GetPlayerHead(Loader& loader, const std::string& url, const std::string& placeholder,
                                 bool isCache) const {
    auto& awaited = Static<std::vector<HeadRequest>>();
    // Drops this loader's earlier request along with those of loaders that are gone. It has to
    // come before the empty url returns, or a picture still downloading would later replace the
    // placeholder.
    std::erase_if(awaited, [&](const HeadRequest& other) { return !other.loader || other.loader.Get() == &loader; });
    if (url.empty()) return loader.SetSource(placeholder.empty() ? GetDefaultHead() : placeholder);

    const auto show = [&awaited, request = awaited.emplace_back(HeadRequest{loader, url})](const SpritePtr& head) {
        // The erase succeeds only if this request is still awaited. If a cell asked for A and then
        // B, a late A finds its entry gone and leaves the cell alone. It also removes the entry,
        // so the list holds just the pending requests.
        if (std::erase(awaited, request) > 0 && !request.loader->IsDisposed())
            request.loader->SetTexture(head->texture);
    };
    DownloadUtil::Instance().DownloadImage(url, {&loader, show}, isCache);
}

bool CommonGlobal::LoginFacebookOrGoogleStatus() const {
    const bool isSignedIn = Channel::Current().firebaseIsLogin();
    LogUtil::LogFormat("[CommonGlobal]firebaseIsLogin: {0}", isSignedIn);
    return isSignedIn;
}

bool CommonGlobal::CanShowOffline() const {
    if (!preferencesMgr) return false;
    const int leftAt = preferencesMgr->Offline_timestamp();
    // A time of 0 means no departure was saved; without the first test it would count as a very
    // long absence. Exactly 300 seconds away is not yet enough.
    return leftAt > 0 && DateTimeMgr::Instance().GetServerCurrTimestamp() - leftAt > kOfflinePopupSeconds;
}

bool CommonGlobal::Vibration() const {
    return VibrationHelper::IsOpenVibration();
}

void CommonGlobal::SetVibration(bool value) {
    VibrationHelper::SetIsOpenVibration(value);
}

void CommonGlobal::SetMusicStatus(bool value) {
    AudioMgr::Instance().SetIsOpenBGM(value);
    AudioMgr::Instance().SetBgmVolume(value ? 1 : 0);
}

void CommonGlobal::SetSoundStatus(bool value) {
    AudioMgr::Instance().SetIsOpenEffect(value);
    WidgetSettings::Instance().soundVolume = value ? 1 : 0;
}

bool CommonGlobal::RaiseDiamondForAlone(int diamond, const BaseVO* vo, std::string_view fileName, Action callback,
                                        bool isOwed) {
    // Spending may use up the spendable balance exactly: with 50, a change of -50 passes and -51
    // is refused with a tip.
    const bool isCovered = diamond > 0 || SpendableDiamonds() + diamond >= 0;
    if (!isCovered) ShowTips("No Enough Diamonds!");
    const bool isSent = isCovered && preferencesMgr->SaveCredit(diamond, vo, fileName, isOwed);
    // Runs after a refusal too, so a caller that needs the outcome must use the returned value.
    callback();
    return isSent;
}

bool CommonGlobal::RaiseUSDForAlone(float moneys, const BaseVO* vo, std::string_view fileName, const BaseVO* limitVo,
                                    std::string_view limitFieldName, Action callback) {
    bool isSent = false;
    if (moneys > 0) {
        // A gain is passed on with two limits, the caller's own and the total for the player's
        // current day; a deduction carries only the caller's.
        isSent = preferencesMgr->SaveUSD(moneys, vo, fileName, limitVo, limitFieldName, TotalRewardsMaxVo(),
                                         rewardsMaxVOField::allCashRewardsMax);
    } else if (preferencesMgr->USD > -moneys) {
        isSent = preferencesMgr->SaveUSD(moneys, vo, fileName, limitVo, limitFieldName);
    } else {
        ShowTips("No Enough Moneys!");
    }
    callback();
    return isSent;
}

void CommonGlobal::ShowTips(const std::string& content) {
    LogicHelp::ShowSimpleTips(content);
}

void CommonGlobal::ShowRewardAni(const RewardTrasitionInfo& request) {
    if (!CommonConfig::RewardAniUI) {
        // With no animation to play, the announced reward has to be released here before the flow
        // goes on.
        request.announced.Release();
        return request.callback();
    }
    Send(UICtrlMsg::C_OpenRewardTrasitionUI, request);
}

void CommonGlobal::ShowRewardAni(RewardType type, double oldRewardNumber, double newRewardNumber, Action callback) {
    ShowRewardAni(type, oldRewardNumber, newRewardNumber, Vec3(0), {}, std::move(callback));
}

void CommonGlobal::ShowRewardAni(RewardType type, double oldRewardNumber, double newRewardNumber, Vec3 target,
                                 Handle<TextField> textField, Action callback) {
    ShowRewardAni(type, oldRewardNumber, newRewardNumber, target, textField, {}, "", std::move(callback));
}

void CommonGlobal::ShowRewardAni(RewardType type, double oldRewardNumber, double newRewardNumber, Vec3 target,
                                 Handle<TextField> textField, Handle<Widget> highestObj, std::string audio,
                                 Action callback) {
    // The shorter overloads all end here, filling in what they lack. The two numbers only describe
    // the animation: this path changes no balance.
    RewardTrasitionInfo request(oldRewardNumber, newRewardNumber, std::move(callback));
    request.RewardType = type;
    request.target = target;
    request.gText = textField;
    request.highestObject = highestObj;
    request.audio = std::move(audio);
    ShowRewardAni(request);
}

void CommonGlobal::ShowCongratulateView(std::string url, int rewardNumber, std::string rewardContent, Action callback) {
    if (!CommonConfig::CongratulationUI) return callback();
    Send(UICtrlMsg::CongratulationUI_Open,
         CommonCongratulateData{std::move(url), rewardNumber, std::move(rewardContent),
                                callback ? callback : CloseCongratulation});
}

void CommonGlobal::ShowInterstitialCongratulateView(std::string url, int rewardNumber, std::string rewardContent,
                                                    Action callback) {
    // Loading starts before the popup opens, which gives the ad the time the player spends
    // reading. On dismissal the ad call comes first, then the caller's callback, or the closing if
    // there is none.
    ChannelMgr::Instance().preClosePanelLoadInterstitialAd();
    const auto onGet = [this, callback] {
        ShowInterstitialAd(0);
        if (callback) return callback();
        CloseCongratulation();
    };
    ShowCongratulateView(std::move(url), rewardNumber, std::move(rewardContent), {this, onGet});
}

bool CommonGlobal::ShowInterstitialAd(int /*type*/, Delegate<void(bool)> callback) {
    callback(false);
    return false;
}

void CommonGlobal::CongratulateOnDiamonds(int diamond, Action callback) {
    const auto onLanded = [=] {
        CloseCongratulation();
        callback();
    };
    // The balance is read now, not when the player taps: with 100 diamonds and a reward of 30 the
    // count runs from 100 to 130. Diamonds credited before this call would be counted twice in the
    // animation, and nothing here credits them.
    const auto onGet = [=, this, before = Diamonds()] {
        ShowRewardAni(RewardType::diamond, before, before + diamond, {this, onLanded});
    };
    ShowCongratulateView("congratulation_diamond", diamond, "You've got {0} Diamonds", {this, onGet});
}

// Offline the popup offers them again.
void CommonGlobal::CongratulationToRewardAniFlow(int diamond, const BaseVO* vo, std::string fileName, Action callback,
                                                 bool isAskedFor) {
    // Shared because the popup's callback outlives this call and must reach the same reward.
    auto reward = std::make_shared<AnnouncedDiamonds>();
    // Announcing needs a row to cite, so a reward without one goes through Ask even when
    // isAskedFor is set.
    if (isAskedFor && vo) {
        reward->Announce(diamond, *vo, fileName);
    } else {
        reward->Ask(diamond, vo, fileName);
    }
    const auto onLanded = [=, this] {
        CloseCongratulation();
        callback();
        // Sent last, so the next start-up step begins only after the popup is closed and the
        // caller has finished.
        Send(CtrlMsg::NextGameStartProcess);
    };
    const auto onGet = [=, this] {
        // If the reward can't fly in, the popup closes and the whole flow starts again with a
        // fresh reward and isAskedFor left at its default. Until that succeeds, neither the
        // caller's callback nor the next start-up step runs.
        if (reward->FlyIn({this, onLanded})) return;
        if (!vo) return onLanded();  // Nothing to cite: it can never be asked for.
        CloseCongratulation();
        CongratulationToRewardAniFlow(diamond, vo, fileName, callback);
    };
    ShowCongratulateView("congratulation_diamond", diamond, "You've got {0} Diamonds", {this, onGet});
}

// Shows the message on this device only, by handing it to the UI as if it were a broadcast that
// had come in.
void CommonGlobal::DispatchLocalBroadcast(const std::string& msg) {
    S2C_broadcast_data broadcast;
    broadcast.msg.def = msg;
    Send(CtrlMsg::AddBroadcast, broadcast);
}

// Sends the message to the server and adds nothing to the local display.
void CommonGlobal::SendBroadcastToSever(const std::string& msg) {
    C2S_broadcast request;
    request.data.msg.def = msg;
    request.Send();
}

}  // namespace ProjectApp
