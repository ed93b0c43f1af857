/*
 * Decides whether the game may run offline and keeps the device's and the server's copies of the
 * save in step. A login passes its reply to SaveLocalPreferences, which picks a save and sets the
 * baseline for uploads; UpdateCachePreferences then sends differences from that baseline. The
 * server copy on disk advances only when an upload went out or none was needed, so it must not be
 * written ahead of that.
 */
#include "net/login/WeakNetworkCtrl.h"

#include <nlohmann/json.hpp>

#include "framework/core/LogUtil.h"
#include "framework/core/NetConst.h"
#include "framework/core/app/App.h"
#include "framework/core/app/AppConst.h"
#include "framework/utils/PathUtil.h"
#include "game/data/MoneyRequests.h"
#include "game/data/PreferencesMgr.h"
#include "net/login/LoginCtrl.h"
#include "net/login/LoginGameConfig.h"
#include "net/login/LoginLocalData.h"
#include "net/messages/BalanceMessages.h"
#include "net/reconnect/NetworkError.h"
#include "runtime/io/Files.h"

namespace ProjectApp {
namespace {

using namespace LoginLocalData;

bool AreCachesReadable() {
    return IsExistOperationConfig() && IsExistLocalCacheS2CLoginMsg() && IsExistCacheServerPreferences() &&
           IsExistCacheLocalPreferences() && IsCanReadOperationConfig() && ReadLocalCacheS2CLoginMsg() &&
           ReadCacheServerPreferences() && ReadCacheLocalPreferences();
}

// A key that the save lacks counts as not held, so one added since the login is uploaded. Values
// of different JSON types still match when their text is the same.
bool Holds(const JsonValue& save, const std::string& key, const Json& value) {
    const auto held = save.Tree().find(key);
    return held != save.Tree().end() && (*held == value || JsonValue(*held).Text() == JsonValue(value).Text());
}

}  // namespace

void WeakNetworkCtrl::AddListener() {
    Listen(CtrlMsg::WeakNetworkUI_Click, {this, &WeakNetworkCtrl::OnWeakNetworkUI_Click});
}

void WeakNetworkCtrl::OnWeakNetworkUI_Click(const Payload& wantsToReconnect) {
    if (wantsToReconnect.GetOr(false) && !AppGlobal::IsLoginSucceed) NetConnectLogin();
}

// The result stays true even when this call has started a login; a caller sees false only by
// asking again after success.
bool WeakNetworkCtrl::IsOffline() {
    if (AppGlobal::IsLoginSucceed) return false;
    const NetworkErrorModel& choice = *GetModel<NetworkErrorModel>();
    if (!choice.isNoLongerPrompt) {
        Send(CtrlMsg::WeakNetwork_ShowConnectUI);
    } else if (choice.isStrongConnect) {
        NetConnectLogin();
    }
    return true;
}

void WeakNetworkCtrl::EnableHoldNetOnline() {
    // Set before the early return, so that a connection lost later, while the hold lasts, may
    // still bring up the reconnect window.
    isNeedNetLogin_ = true;
    if (AppGlobal::IsLoginSucceed) return;
    Send(UICtrlMsg::ReconnectUI_Open);
    NetConnectLogin();
}

bool WeakNetworkCtrl::IsCanShowReconnectUI() const {
    return !App::GetIsWeakNetwork() || isNeedNetLogin_ || !isCanOfflineMode_;
}

bool WeakNetworkCtrl::IsCanOfflineMode() {
    // The flags come first so that the files are read only when they matter. Once an offline start
    // is under way the answer turns false, which in turn lets IsCanShowReconnectUI answer true.
    isCanOfflineMode_ = App::GetIsWeakNetwork() && !AppGlobal::IsLoginSucceed && !isInWeakNetworkMode_ &&
                        AreCachesReadable();  // The tables come from the shipped ones if need be.
    return isCanOfflineMode_;
}

void WeakNetworkCtrl::SendOfflineLoginReq() {
    LoginCtrl::Instance().SendOfflineLoginReq();
}

void WeakNetworkCtrl::NetConnectLogin() {
    LoginCtrl::Instance().ConnectLogin();
}

void WeakNetworkCtrl::SetIsInWeakNetworkMode(bool isOfflineStart) {
    isInWeakNetworkMode_ = isOfflineStart;
    LogUtil::LogFormat("[WeakNetworkCtrl]IsInWeakNetworkMode: {0}", isOfflineStart);
}

void WeakNetworkCtrl::SaveLocalCache(const S2C_reg_login& resp) {
    if (App::GetIsWeakNetwork()) SaveLocalCacheS2CLoginMsg(resp);
}

std::optional<S2C_reg_login> WeakNetworkCtrl::ReadLocalCacheS2CRegLoginMsg() {
    auto resp = App::GetIsWeakNetwork() ? ReadLocalCacheS2CLoginMsg() : std::nullopt;
    // The cached reply is stored without its save, so the server's copy is put back here.
    if (resp) resp->data->preferences = ReadCacheServerPreferences();
    return resp;
}

void WeakNetworkCtrl::SaveLocalPreferences(S2C_reg_login_data& data) {
    if (!App::GetIsWeakNetwork()) return;
    // Shares its record with `data`, so a change made through `server` shows in the reply too.
    // Assigning `data.preferences` further down leaves `server` as it is.
    const Nullable<Preferences> server = data.preferences;
    lastUploaded_ = jCacheServerPreferences_ = JsonValue::From(server);
    SaveCacheServerPreferences(*server);

    const Nullable<Preferences> device = ReadCacheLocalPreferences();
    if (!device) {
        // The read gives null for a missing file and for an unreadable one. Only the second leaves
        // something to keep before the server's save is written as the device copy.
        if (IsExistCacheLocalPreferences()) Files::KeepAside(PathConst::CacheLocalPreferencesPath());
        LogUtil::Log("[WeakNetworkCtrl]没有本地缓存Preferences, 使用服务器的Preferences为最新");
        return SaveCacheLocalPreferences(*server);
    }

    LogUtil::LogFormat("[WeakNetworkCtrl]ServerPreferences.data_ver: {0} | ClientCachePreferences.data_ver: {1}",
                       server->data_ver, device->data_ver);
    // With device 7 and server 9 the server's save wins; with 9 and 9 the device's is kept and its
    // differences are uploaded.
    if (device->data_ver < server->data_ver) {
        LogUtil::Log("[WeakNetworkCtrl]使用服务器的Preferences为最新");
        // The server's copy above stays as it came, so that the first upload gives it the device's requests too.
        MoneyRequests::Instance().KeepOut(*device, *server);
        return SaveCacheLocalPreferences(*server);
    }

    LogUtil::Log("[WeakNetworkCtrl]使用客户端的Preferences为最新");
    data.preferences = device;
    if (!ComparisonUpdateServerPreferences(*device)) return;
    LogUtil::Log("[WeakNetworkCtrl]更新服务器的Preferences");
    SaveCacheServerPreferences(*device);
}

void WeakNetworkCtrl::UpdateCachePreferences() {
    const Preferences& live = *PreferencesMgr::Instance().preferences;
    SaveCacheLocalPreferences(live);
    // Offline this is false, so only the device copy moves on and the server copy still shows what
    // the server had.
    if (ComparisonUpdateServerPreferences(live)) SaveCacheServerPreferences(live);
}

// No upload is acknowledged, so each one repeats every key that has changed since the login. A key that has gone back
// to its value at login goes too, or the server would keep the one uploaded in between.
bool WeakNetworkCtrl::ComparisonUpdateServerPreferences(const Preferences& preferences) {
    if (!AppGlobal::IsLoginSucceed) return false;

    const JsonValue save = JsonValue::From(preferences);
    C2S_preferences upload;
    for (const auto& [key, value] : save.Tree().items()) {
        // Say a key was 5 at login. At 7 it differs from the login and is sent each time; back at
        // 5 it matches the login but not the last upload, so it is sent once more; after that it
        // is skipped.
        if (Holds(jCacheServerPreferences_, key, value) && Holds(lastUploaded_, key, value)) continue;
        upload.data.Tree()[key] = value;
    }
    // The talents' stamp says which change left them as they are (LogicHelp::KeepTalent), so it goes wherever they go.
    for (const char* talents : {PreferencesMsg::talentLevelDic, PreferencesMsg::getTalentList}) {
        if (upload.data.Tree().contains(talents)) {
            upload.data.Tree()[PreferencesMsg::talentStamp] = save.Tree()[PreferencesMsg::talentStamp];
        }
    }
    // With no differences `data` is still null, and that counts as success without sending. After
    // a failed send `lastUploaded_` stays put, so the next call compares against what really went
    // out.
    if (!upload.data.IsNull() && !upload.Send()) return false;
    lastUploaded_ = save;
    return true;
}

}  // namespace ProjectApp
