/*
 * Carries a login from opening the connection to announcing success. ConnectLogin hands the socket
 * a callback that sends the request; the server's reply, or the cached one in an offline start,
 * then goes through OnLoginResp, which deals with delays, errors and updates before LoginProcess
 * stores the account and fills the models. An online login still waits for its configuration
 * document, while an offline one finishes at once. The count in loginTimes ties the steps
 * together: it marks relogins and lets a late download callback see that it has been overtaken.
 */
#include "net/login/LoginCtrl.h"

#include <cmath>

#include "framework/core/DateTimeMgr.h"
#include "framework/core/LogUtil.h"
#include "framework/core/NetConst.h"
#include "framework/core/app/App.h"
#include "framework/core/app/AppConst.h"
#include "framework/core/timers/TimerUtil.h"
#include "framework/engine/ScreenConst.h"
#include "net/AppHelper.h"
#include "net/CommonConfig.h"
#include "net/WSNetMgr.h"
#include "net/info/InfoCtrl.h"
#include "net/info/InfoModel.h"
#include "net/login/LoginGameConfig.h"
#include "net/login/LoginLocalData.h"
#include "net/login/LoginModel.h"
#include "net/login/WeakNetworkCtrl.h"
#include "net/reconnect/ReconnectCtrl.h"
#include "platform/Channel.h"
#include "platform/ChannelMgr.h"

namespace ProjectApp {
namespace {

constexpr const char* kConnectStatistic = "networkavailable_connect_delay";

Info DeviceInfo(BaseChannel& channel) {
    return {.pg = channel.pg(),
            .ver = channel.ver(),
            .ver_code = channel.ver_code(),
            .sdk_int = channel.sdk_int(),
            .lang = channel.lang(),
            .dev_fac = channel.dev_fac(),
            .dev_model = channel.dev_model(),
            .network = channel.network(),
            .resolution =
                Format("{0}x{1}", ScreenConst::Instance().CurrResolution.x, ScreenConst::Instance().CurrResolution.y),
            .channel = channel.channel(),
            .imsi = channel.imsi(),
            .tz = DateTimeMgr::GetCurrTimeZone(),
            .os_ver = channel.os_ver()};
}

// Without these the game would start on an empty account and then upload it over the real one.
bool IsComplete(const S2C_reg_login& resp) {
    return resp.data && !resp.data->uid.empty() && resp.data->basic && resp.data->preferences;
}

void ShowLoginError(const std::string& error) {
    LogUtil::LogError("[LoginCtrl]Login Resp Error: " + error);
    Send(UICtrlMsg::GameLoadingUI_Close);  // A retry's spinner would cover the retry button for good.
    App::ShowTipsUI("Login server error!");
}

// Relies on LoginProcess having called Ensure on data.conf, which is dereferenced here without a
// check. Settings that are null or zero are not passed to the channel.
void InformChannel(const S2C_reg_login_data& data) {
    BaseChannel& channel = Channel::Current();
    channel.sendUID(data.uid);
    channel.onProfileSignIn(data.invite_code);

    const ConfClient& client = data.conf->client.OrEmpty();
    if (!client.ad_limit.IsNull()) channel.setAdLimitConfig(client.ad_limit.Text());
    if (client.interstitial_time_interval != 0) channel.setIntstitlAdInterval(client.interstitial_time_interval);
    if (!data.conf->ads.IsNull()) channel.setAdConfig(data.conf->ads.Text());
}

}  // namespace

void LoginRequestMsgData::Init(C2S_reg_login_data& reqData, const std::vector<std::string>& C2S_infoExtraFields) {
    BaseChannel& channel = Channel::Current();
    reqData.info = DeviceInfo(channel);
    // Taken from info rather than asked for again, so that the fields sent twice in one request
    // agree.
    reqData.pg = reqData.info.pg;
    reqData.ver_code = reqData.info.ver_code;
    reqData.d = channel.debug();
    // The last entry is the stored account id. It is nullopt when neither the settings nor the
    // cached login yields a readable one.
    reqData.crypt_info = {channel.aid(), std::nullopt, channel.umid(), channel.idfa(), LoginLocalData::GetLocalUid()};

    reqData.game_settings = true;
    if (NetConst::IsWssUrl()) {
        reqData.game_settings_info.Ensure().zip = true;
        LoginWssConfig::ReadLocalWssGameConfig(reqData);
    }

    // The assignment yields the field itself, so the inserts below extend the request and not a
    // copy.
    auto& parts = reqData.extra_fields = {C2S_info::field_invite_wakeup, C2S_info::field_invite};
    if (CommonConfig::PPRedeemUI) {
        parts.insert(parts.end(), {C2S_info::field_SPEC_COINs, C2S_info::field_SPEC_COIN_records});
    }
    parts.insert(parts.end(), C2S_infoExtraFields.begin(), C2S_infoExtraFields.end());
}

void LoginCtrl::AddServerListener() {
    Listen(WSNetDispatcher::Instance(), WSNetMsg::S2C_reg_login, {this, &LoginCtrl::OnServerLoginResp}, Tier::Priority);
}

void LoginCtrl::InitLogin() {
    LoginLocalData::CheckApkInstall();
}

bool LoginCtrl::ConnectLogin() {
    if (isDelayLogining) {
        LogUtil::Log("[LoginCtrl]ConnectLogin Fail: Need DelayLogin");
        return false;
    }
    LogUtil::Log("[LoginCtrl]ConnectLogin");
    AppGlobal::IsLoginSucceed = false;

    WSNetMgr& net = WSNetMgr::Instance();
    const bool hasStarted = net.Connect({this, &LoginCtrl::SendNetLoginReq});
    // The no-network message goes out only if no connection was started, the device has no network
    // and none is open. In the weak-network state even that message is held back.
    if (hasStarted || NetConst::IsNetAvailable() || net.isConnected) {
        ChannelMgr::Instance().StartStatisticTimeEvent(kConnectStatistic);
    } else if (!App::GetIsWeakNetwork()) {
        Send(AppMsg::WebSocketServer_ConnectNoNetwork);
    }
    return hasStarted;
}

// Building the request also reads the stored configuration, which the offline start needs just as much.
C2S_reg_login LoginCtrl::BeginLogin(bool isWeakNetworkMode) {
    ChannelMgr::Instance().EndStatisticTimeEvent(kConnectStatistic, UINT32_MAX);
    // LoginProcess and LoginLogicComplete read this mode later to choose between the offline and
    // the online path.
    WeakNetworkCtrl::Instance().SetIsInWeakNetworkMode(isWeakNetworkMode);

    C2S_reg_login request;
    // Also keeps the stored Conf in memory, from where SetOperationConfig fills in a reply that
    // brings none.
    LoginLocalData::ReadLocalOperationConfig(request.data);
    LoginRequestMsgData::Init(request.data);
    return request;
}

void LoginCtrl::SendNetLoginReq() {
    C2S_reg_login request = BeginLogin(false);
    ReconnectCtrl::Instance().ResumeAutoReConnectState();
    // On the first login loginTimes is 0 and relogin goes out as false. After one completed login,
    // offline or not, it is at least 1 and the request is marked.
    request.data.relogin = isReLogin = loginTimes > 0;
    WSNetMgr::Instance().SetState(WSNetState::Logining);
    WSNetMgr::Instance().ImmediateSend(request);
}

void LoginCtrl::SendOfflineLoginReq() {
    BeginLogin(true);
    // On a secure connection, building the request has already tried to select the stored
    // document. The downloaded kind has to be selected here.
    if (!NetConst::IsWssUrl()) LoginObsoleteConfig::UseStoredConfig();
    // With no cached reply an empty one goes in. It has no error and no update, so it gets as far
    // as LoginProcess, where IsComplete turns it down and the login error is shown.
    OnLoginResp(WeakNetworkCtrl::Instance().ReadLocalCacheS2CRegLoginMsg().value_or(S2C_reg_login()));
}

void LoginCtrl::OnServerLoginResp(const S2C_reg_login& resp) {
    // The game may have given up waiting for this reply and started offline.
    if (WeakNetworkCtrl::Instance().IsInWeakNetworkMode()) {
        WeakNetworkCtrl::Instance().SetIsInWeakNetworkMode(false);
        // The offline start raised loginTimes after this request was sent, so the request may have
        // said false where the reply now counts as a relogin.
        isReLogin = loginTimes > 0;
    }
    OnLoginResp(resp);
}

void LoginCtrl::OnLoginResp(const S2C_reg_login& resp) {
    // The delay is tested first because it arrives as an error and would otherwise be shown as
    // one. MUST UPDATE passes the second test so that the update prompt can open, but the last
    // line hands a reply on to LoginProcess only when err is empty.
    if (resp.err == "RELOGIN MUST DELAY" && resp.data) return DelayLogin(resp.data->must_delay);
    if (!resp.err.empty() && resp.err != "MUST UPDATE") return ShowLoginError(resp.err);
    if (!CheckApkUpdate(resp) && resp.err.empty()) LoginProcess(resp);
}

void LoginCtrl::DelayLogin(double seconds) {
    LogUtil::LogFormat("[LoginCtrl]Login Must Delay: {0}", seconds);
    isDelayLogining = true;
    WSNetMgr::Instance().SetState(WSNetState::LoginFailed_MustDelay);
    // Rounded up so that the retry does not come before the pause is over: 2.3 seconds become 3.
    const int wholeSeconds = SaturateCast<int>(std::ceil(seconds));
    Send(CtrlMsg::Login_ReloginWaitDelay, wholeSeconds);
    TimerUtil::GamePlaySimpleTimer().AddTimer(static_cast<float>(wholeSeconds), {this, &LoginCtrl::OnLoginDelayEnd});
}

void LoginCtrl::OnLoginDelayEnd() {
    // Has to be cleared first, or ConnectLogin would refuse to connect.
    isDelayLogining = false;
    ConnectLogin();
    Send(CtrlMsg::Login_ReloginWaitDelayEnd);
}

bool LoginCtrl::CheckApkUpdate(const S2C_reg_login& resp) {
    const Nullable<Update>& update = resp.data.OrEmpty().update;
    if (!update) return false;
    // An optional update is offered only on a first login before the game has started. A relogin
    // or a running game carries on without asking, while a forced update always prompts.
    if (!update->must && (AppGlobal::IsGameStart || isReLogin)) return false;

    LogUtil::Log(update->must ? "[LoginCtrl]Must Need Update Apk" : "[LoginCtrl]Need Update Apk");
    HasUpdateApkUIDisplay = true;
    if (update->must) {
        AppHelper::ShowMustUpdateUI(*update);
    } else {
        // The lambda holds its own copy of the reply, because the player's answer may come after
        // the caller's reference has gone.
        AppHelper::ShowNeedUpdateUI(*update, {this, [this, resp] { LoginProcess(resp); }});
    }
    return true;
}

void LoginCtrl::LoginProcess(const S2C_reg_login& resp) {
    HasUpdateApkUIDisplay = false;
    if (!IsComplete(resp)) return ShowLoginError("the reply lacks the user id, the balances or the save");
    // Although resp is const, this is a mutable reference into it, so what is filled in below is
    // also there when UpdateModelData reads resp.
    S2C_reg_login_data& data = *resp.data;

    LogUtil::Log("[LoginCtrl]LoginSucceed");
    // Raised before UpdateGameConfig runs, since the download's callback remembers this number and
    // compares it when it returns.
    ++loginTimes;
    WSNetMgr::Instance().SetState(WSNetState::LoginSuccess);
    AppGlobal::IsLoginSucceed = true;
    App::UserInfo = UserInfo{data.uid};

    // The id comes first: without it, nothing that is stored after it could reach this account again.
    LoginLocalData::SetLocalUid(data.uid);
    WeakNetworkCtrl& weakNetwork = WeakNetworkCtrl::Instance();
    weakNetwork.SaveLocalCache(resp);
    weakNetwork.SaveLocalPreferences(data);
    // Must come before Ensure. A missing conf is the sign to use the stored one, and an empty conf
    // made too early would be saved over it.
    LoginLocalData::SetOperationConfig(data);
    data.conf.Ensure();
    data.personal.Ensure();

    UpdateModelData(resp);
    InformChannel(data);
    // The offline path has tried its stored tables by now, so there is nothing to download.
    if (weakNetwork.IsInWeakNetworkMode()) return LoginLogicComplete();
    UpdateGameConfig(data);
}

void LoginCtrl::UpdateModelData(const S2C_reg_login& resp) {
    LoginModel& loginModel = *GetModel<LoginModel>();
    loginModel.loginData = resp.data;
    loginModel.launchAppTime = SaturateCast<int>(DateTimeMgr::GetCurrTimestamp());
    // Both counts must be 1: a second login on the first day already makes the account a returning
    // one.
    loginModel.isNewUser = resp.data->login_days == 1 && resp.data->login_cnt == 1;

    S2C_info_data& infoData = GetModel<InfoModel>()->infoData;
    infoData.basic = resp.data->basic;
    infoData.personal = resp.data->personal;
    InfoCtrl::Instance().UpdateInfo(resp);
}

void LoginCtrl::UpdateGameConfig(const S2C_reg_login_data& data) {
    const auto onDone = [this, login = loginTimes](bool hasDocument) {
        if (login != loginTimes) return;  // A newer login has overtaken this one's download.
        if (hasDocument) return LoginLogicComplete();
        LogUtil::LogError("[LoginCtrl]No GameConfig");
        Send(UICtrlMsg::GameLoadingUI_Close);
        Send(UICtrlMsg::ReconnectUI_Open);
    };
    // The offline start is no longer open to us, so the reconnect window may show again.
    WeakNetworkCtrl::Instance().IsCanOfflineMode();
    if (NetConst::IsWssUrl()) {
        LoginWssConfig::UpdateWssGameConfig(data, {this, onDone});
    } else {
        LoginObsoleteConfig::UpdateGameConfig(data, {this, onDone});
    }
}

void LoginCtrl::LoginLogicComplete() {
    WeakNetworkCtrl& weakNetwork = WeakNetworkCtrl::Instance();
    weakNetwork.IsCanOfflineMode();

    // The start-up waits for the first announcement, however many logins it has taken to get this far.
    const bool isFirst = !std::exchange(hasAnnouncedLogin_, true);
    // An offline start has its own message but still uses up the first announcement, so the online
    // login that follows it goes out as Login_ReloginSucceed.
    if (weakNetwork.IsInWeakNetworkMode()) {
        LogUtil::Log("[LoginCtrl]WeakNetworkLogin");
        Send(CtrlMsg::WeakNetwork_LoginSucceed);
    } else {
        ChannelMgr::Instance().SendAdwords();
        isFirst ? Send(CtrlMsg::Login_Succeed) : Send(CtrlMsg::Login_ReloginSucceed, loginTimes);
    }
    ChannelMgr::Instance().SendFBEvent("fb_mobile_activate_app");
}

}  // namespace ProjectApp
