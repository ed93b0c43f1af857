/*
 * Keeps on the device what the next login needs: the account id, the operation configuration, and
 * cached copies of the reply and the saves. The id and the configuration's hash live in the
 * settings, and the larger records in files read through one helper that turns a damaged file into
 * an empty result. An id is looked for in the settings first and in the cached reply last.
 * CheckApkInstall makes the folders, so it has to run before anything is written to them.
 */
#include "net/login/LoginLocalData.h"

#include <filesystem>

#include "framework/core/LogUtil.h"
#include "framework/utils/PathUtil.h"
#include "framework/utils/PrefsUtil.h"
#include "game/data/Preferences.h"
#include "net/JsonEncryptUtil.h"
#include "platform/Channel.h"
#include "runtime/base/Static.h"
#include "runtime/io/Codec.h"
#include "runtime/io/SettingsStore.h"

namespace ProjectApp::LoginLocalData {
namespace {

constexpr const char* kVerCodeKey = "LoginCtrl_beforeVerCode";
constexpr const char* kOperationConfigHashKey = "LoginCtrl_operationConfigLocalHash";
// An id that cannot be read may only be waiting for the right cipher key, so it stays where it is and the id given
// in the meantime goes under the second name.
constexpr const char* kUidKey = "LoginCtrl_localUid";
constexpr const char* kSpareUidKey = "LoginCtrl_spareLocalUid";

// Holds the Conf that was read while the request was built until the reply shows whether it is
// needed.
struct StoredOperationConfig {
    Nullable<Conf> conf;
};

bool Exists(const std::string& path) {
    // With an error_code the call does not throw, and a path that cannot be examined counts as
    // absent.
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// `operation` names the reader in the error line.
template <class T>
Nullable<T> ReadCache(const std::string& path, const char* operation, const std::string& key = {}) {
    // A missing file is normal on a first run, so it gets no error line. Only a file that is there
    // but cannot be read is logged.
    if (!Exists(path)) return nullptr;
    try {
        if (auto record = JsonEncryptUtil::ReadFormLocalFile<T>(path, key)) return *std::move(record);
    } catch (const std::exception&) {
        // Damaged in whatever way, it is of no more use than an empty file.
    }
    LogUtil::LogErrorFormat("[LoginLocalData]{0} Fail!", operation);
    return nullptr;
}

// Decrypting with another key gives noise rather than an error.
bool IsReadableUid(const std::string& uid) {
    // The unsigned type matters for text beyond ASCII: the byte 0xC3 is 195 here, but as a signed
    // char it would be -61 and pass for a control character.
    const bool hasControls = std::ranges::any_of(uid, [](unsigned char c) { return c < ' '; });
    return !uid.empty() && !hasControls && uid.find("\uFFFD") == std::string::npos && uid == Utf8::Repair(uid);
}

NullableText ReadUid(const char* key) {
    if (!PrefsUtil::HasKey(key)) return std::nullopt;
    try {
        // The setting's name takes part in the decryption, as it does in the encryption in
        // SetLocalUid, so both calls must pass the same one.
        const std::string uid = JsonEncryptUtil::DecryptString(key, PrefsUtil::ReadString(key), {});
        if (IsReadableUid(uid)) return uid;
    } catch (const CodecError&) {
        // Reported below.
    }
    LogUtil::LogErrorFormat("[LoginLocalData]{0} cannot be read", key);
    return std::nullopt;
}

NullableText StoredUid() {
    const NullableText uid = ReadUid(kUidKey);
    // The spare id serves only while the main one cannot be read. Once that is readable again, it
    // wins.
    return uid ? uid : ReadUid(kSpareUidKey);
}

// The settings file can be lost or damaged on its own, and the last login's reply names the same account.
NullableText CachedUid() {
    if (!IsExistLocalCacheS2CLoginMsg()) return std::nullopt;
    const auto cache = ReadLocalCacheS2CLoginMsg();
    // The data needs no test of its own, because ReadLocalCacheS2CLoginMsg returns nothing when it
    // is missing.
    if (!cache || !IsReadableUid(cache->data->uid)) return std::nullopt;
    LogUtil::Log("[LoginLocalData]The user id comes from the cached login");
    return cache->data->uid;
}

Nullable<Conf> ReadOperationConfig() {
    return ReadCache<Conf>(PathConst::OperationConfigPath(), "ReadLocalOperationConfig",
                           PrefsUtil::ReadString(kOperationConfigHashKey));
}

void SaveLocalOperationConfig(const S2C_reg_login_data& data) {
    const std::string hash = data.conf_hash.value_or("");
    if (!JsonEncryptUtil::WriteObjectInLocalFile(PathConst::OperationConfigPath(), *data.conf, hash)) return;
    // Recorded only after the file is written, because the file is read back with this hash as its
    // key. If the write fails, the earlier hash stays.
    PrefsUtil::WriteString(kOperationConfigHashKey, hash);
    LogUtil::Log("[LoginLocalData]Update OperationConfig Succeed");
}

}  // namespace

// A first run records the version code and clears nothing. Later runs clear the data folder only
// when the code has risen: 12 stored and 13 running clears it, 13 and 13 does not.
void CheckApkInstall() {
    CheckAppDir();
    const int verCode = Channel::Current().ver_code();
    const bool isFirstRun = !PrefsUtil::HasKey(kVerCodeKey);
    if (!isFirstRun && PrefsUtil::ReadInt(kVerCodeKey, 0) >= verCode) return;
    PrefsUtil::WriteInt(kVerCodeKey, verCode);
    if (!isFirstRun) ClearAppDir();
}

void CheckAppDir() {
    for (const std::string& folder :
         {PathConst::CacheDir(), PathConst::WssConfigDir(), PathConst::ObsoleteConfigDir()}) {
        std::error_code error;  // The first write into it will report the problem.
        std::filesystem::create_directories(folder, error);
    }
}

void ClearAppDir() {
    std::error_code error;
    std::filesystem::remove_all(PathConst::DataDir(), error);
    // The folders are made again at once, since later writes expect to find them.
    CheckAppDir();
}

NullableText GetLocalUid() {
    const NullableText uid = StoredUid();
    return uid ? uid : CachedUid();
}

void SetLocalUid(const std::string& uid) {
    // While a stored id can be read nothing is written, even if the given one differs.
    if (StoredUid()) return;
    // If kUidKey is present at this point, its value could not be read, as StoredUid has just come
    // back empty.
    const char* key = PrefsUtil::HasKey(kUidKey) ? kSpareUidKey : kUidKey;
    PrefsUtil::WriteString(key, JsonEncryptUtil::EncryptString(key, uid, {}));
    SettingsStore::Instance().Flush();  // It is the account's only credential.
}

void ReadLocalOperationConfig(C2S_reg_login_data& reqData) {
    if (!IsExistOperationConfig()) return;
    // A failed read also replaces what an earlier login left in memory. No hash is sent then, so
    // the request does not claim a Conf that could not be supplied afterwards.
    const Nullable<Conf>& conf = Static<StoredOperationConfig>().conf = ReadOperationConfig();
    if (conf) reqData.conf_hash = PrefsUtil::ReadString(kOperationConfigHashKey);
}

void SetOperationConfig(S2C_reg_login_data& data) {
    if (data.conf) return SaveLocalOperationConfig(data);
    // Can still be null if nothing was read. LoginProcess calls Ensure on it right afterwards for
    // that reason.
    data.conf = Static<StoredOperationConfig>().conf;
}

bool IsExistOperationConfig() {
    // A file without its hash does not count, because the hash is the key for reading it.
    return Exists(PathConst::OperationConfigPath()) && !PrefsUtil::ReadString(kOperationConfigHashKey).empty();
}

bool IsCanReadOperationConfig() {
    // Reads the whole file just to answer, and does not keep the result for SetOperationConfig.
    return static_cast<bool>(ReadOperationConfig());
}

Cache_S2C_reg_login GetLocalCacheS2CLoginMsg(const S2C_reg_login& resp) {
    // Works on a copy, because LoginProcess goes on using the reply after it has been cached.
    S2C_reg_login_data data = *resp.data;
    data.b = false;
    // The save, the Conf and the game settings are stored separately, so the cached reply leaves
    // them out. The preferences have to be put back before the reply goes to LoginProcess, or
    // IsComplete refuses it.
    data.preferences = nullptr;
    data.conf_hash = std::nullopt;
    data.conf = nullptr;
    data.game_settings_url = std::nullopt;
    data.game_settings_info = nullptr;

    Cache_S2C_reg_login cache;
    cache.err = resp.err;
    cache.json = resp.json;
    cache.data = std::move(data);
    return cache;
}

void SaveLocalCacheS2CLoginMsg(const S2C_reg_login& resp) {
    if (!JsonEncryptUtil::WriteObjectInLocalFile(PathConst::CacheS2CLoginMsgPath(), GetLocalCacheS2CLoginMsg(resp)))
        return;
    LogUtil::Log("[LoginLocalData]Update SaveLocalCacheS2CLoginMsg");
}

std::optional<S2C_reg_login> ReadLocalCacheS2CLoginMsg() {
    const auto cache = ReadCache<Cache_S2C_reg_login>(PathConst::CacheS2CLoginMsgPath(), "ReadLocalCacheS2CLoginMsg");
    if (!cache || !cache->data) return std::nullopt;
    return *cache;
}

// Written without a key and read back without one, so this call and ReadCacheServerPreferences
// must change together. The same holds for the local pair below.
void SaveCacheServerPreferences(const Preferences& preferences) {
    JsonEncryptUtil::WriteObjectInLocalFile(PathConst::CacheServerPreferencesPath(), preferences);
}

Nullable<Preferences> ReadCacheServerPreferences() {
    return ReadCache<Preferences>(PathConst::CacheServerPreferencesPath(), "ReadCacheServerPreferences");
}

void SaveCacheLocalPreferences(const Preferences& preferences) {
    JsonEncryptUtil::WriteObjectInLocalFile(PathConst::CacheLocalPreferencesPath(), preferences);
}

Nullable<Preferences> ReadCacheLocalPreferences() {
    return ReadCache<Preferences>(PathConst::CacheLocalPreferencesPath(), "ReadCacheLocalPreferences");
}

// Tests only that the file is there. A damaged one still counts, and only reading it shows that it
// is of no use.
bool IsExistLocalCacheS2CLoginMsg() {
    return Exists(PathConst::CacheS2CLoginMsgPath());
}

bool IsExistCacheServerPreferences() {
    return Exists(PathConst::CacheServerPreferencesPath());
}

bool IsExistCacheLocalPreferences() {
    return Exists(PathConst::CacheLocalPreferencesPath());
}

}  // namespace ProjectApp::LoginLocalData
