/*
 * Stores the configuration document and chooses which tables the loader reads. The compressed text
 * inside a login reply and the download from an address both end in Document::Store, which tests
 * the new text, writes it, records how to find it again and then clears out the rest. When nothing
 * new can be kept, the stored document is selected if it still loads, and otherwise the selection
 * is emptied. The login goes on when the callback comes, and it does not come if the last download
 * try fails without a network.
 */
#include "net/login/LoginGameConfig.h"

#include <filesystem>

#include "framework/core/LogUtil.h"
#include "framework/core/NetConst.h"
#include "framework/core/app/AppConst.h"
#include "framework/core/messages/Dispatchers.h"
#include "framework/core/timers/TimerUtil.h"
#include "framework/utils/CompressUtil.h"
#include "framework/utils/ConfigMgr.h"
#include "framework/utils/PathUtil.h"
#include "framework/utils/PrefsUtil.h"
#include "net/HttpMgr.h"
#include "net/JsonEncryptUtil.h"
#include "platform/Channel.h"
#include "platform/ChannelMgr.h"
#include "runtime/io/Files.h"
#include "runtime/io/SettingsStore.h"

namespace ProjectApp {
namespace {

namespace fs = std::filesystem;

constexpr const char* kWssHashKey = "LoginCtrl_wssGameConfigLocalHash";
constexpr const char* kConfigUrlKey = "LoginCtrl_configLocalUrl";

constexpr int kMaxDownloadTries = 2;
constexpr int kDownloadTimeout = 5;
constexpr int kLateDownloadDelay = 10;
constexpr int kLateDownloadTimeout = 10;
constexpr const char* kSuccessStatistic = "game_settings_url_success";
constexpr const char* kFailStatistic = "game_settings_url_fail";

// One version of the document, and where it lies on the device.
struct Document {
    std::string folder;
    std::string name;  // Of its file, without the extension.
    std::string hash;  // The associated data of its protection.
    // Also tells the two kinds apart: Select compares this pointer with kWssHashKey, so it has to
    // be set from that same constant and not from an equal text.
    const char* settingKey;
    std::string settingValue;  // Finds it again in the next run.

    // The hash is all that is needed to build the document again, so it is also the value kept in
    // the settings. An empty hash gives a document that HasSafeName turns down.
    static Document Inline(const std::string& hash) {
        return {PathConst::WssConfigDir(), PathConst::WssGameConfigFilePrefix + hash, hash, kWssHashKey, hash};
    }

    // An address ending in /cfg/v12.json gives the version v12 and the file v12.bytes. Without a
    // slash rfind returns npos, adding 1 wraps to 0, and the whole text is taken.
    static Document Downloaded(const std::string& url) {
        constexpr std::string_view kExtension = ".json";
        std::string version = url.substr(url.rfind('/') + 1);
        // The search goes on from where the erased text stood, so a.json.json comes out as a.
        for (size_t at = 0; (at = version.find(kExtension, at)) != std::string::npos;) {
            version.erase(at, kExtension.size());
        }
        return {PathConst::ObsoleteConfigDir(), version, version, kConfigUrlKey, url};
    }

    std::string Path() const { return folder + name + ".bytes"; }

    // The server chooses the name, so it must not be able to lead out of the folder.
    bool HasSafeName() const {
        // Slashes are not in the set, but single dots are, so a pair of dots needs its own test:
        // v1.2 passes and v1..2 does not. It is the hash that is tested, since the name is either
        // the same text or that text behind a fixed prefix.
        constexpr std::string_view kAllowed = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-";
        return !hash.empty() && hash.find_first_not_of(kAllowed) == std::string::npos &&
               hash.find("..") == std::string::npos;
    }

    // Empty when every table loads from it.
    std::string WhyUnusable(const std::string& protectedText) const {
        try {
            // Comes before the opening, so that a text refused for its size costs no decryption.
            ConfigMgr::CheckProtectedSize(protectedText);
            // The path and the hash are the same two values that SaveLocalWssGameConfig passes
            // when it protects the text. If one call changes, the other must too, or stored
            // documents no longer open.
            const auto text = JsonEncryptUtil::OpenText(Path(), protectedText, hash);
            return text ? ConfigMgr::Instance().WhyUnloadable(ConfigMgr::ParseDocument(*text)) : "it cannot be opened";
        } catch (const std::exception& error) {
            return error.what();
        }
    }

    // Opens and parses the whole file instead of testing that it exists, so each call costs a full
    // read.
    bool IsReadable() const {
        const auto text = HasSafeName() ? Files::Read(Path()) : std::nullopt;
        return text && WhyUnusable(*text).empty();
    }

    // Has the table loader read this one.
    void Select() const {
        AppConst::ConfigHash = hash;
        AppConst::ConfigServerVersion = name;
        if (settingKey == kWssHashKey) PathConst::WssGameConfigPath = Path();
    }

    bool SelectIfReadable() const {
        if (!IsReadable()) return false;
        Select();
        return true;
    }

    // Makes it the folder's only file, if every table loads from it. The old one goes last, so that a crash at any
    // point leaves a usable one. Throws std::runtime_error when it keeps the old one.
    void Store(const std::string& protectedText) const {
        if (!HasSafeName()) throw std::runtime_error("its name cannot be a file name");
        if (const std::string why = WhyUnusable(protectedText); !why.empty()) throw std::runtime_error(why);
        std::error_code error;
        // A directory that happens to have this name would keep the file from taking its place.
        if (fs::is_directory(Path(), error)) fs::remove_all(Path(), error);
        if (!Files::Replace(Path(), protectedText)) throw std::runtime_error("it cannot be written");
        PrefsUtil::WriteString(settingKey, settingValue);
        // Has to happen before the clean-up. If the new setting were not yet on disk, a crash
        // after the deletions would leave the old setting naming a file that is gone.
        SettingsStore::Instance().Flush();
        Select();

        // If the folder cannot be opened, the iterator equals the end and the loop is skipped. The
        // new document is already in use by then, so leftovers do no more than take up space.
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
            if (entry.path() != Path()) fs::remove_all(entry.path(), error);
        }
    }
};

Document StoredInline() {
    return Document::Inline(PrefsUtil::ReadString(kWssHashKey));
}

Document StoredDownload() {
    return Document::Downloaded(PrefsUtil::ReadString(kConfigUrlKey));
}

bool SaveLocalWssGameConfig(const GameSettingsInfo& info) {
    const Document document = Document::Inline(info.hash);
    try {
        // Store makes the same test, but the path is already used for the encryption before Store
        // runs.
        if (!document.HasSafeName()) throw std::runtime_error("its hash cannot be a file name");
        const std::string text = ZlibHelper::DecompressString(info.zip, ConfigMgr::kMaxDocumentBytes);
        document.Store(Channel::Current().encryptedString(document.Path(), text, document.hash));
    } catch (const std::exception& error) {
        LogUtil::LogErrorFormat("[LoginWssConfig]Update WssGameConfig Fail: {0}", error.what());
        return false;
    }
    LogUtil::Log("[LoginWssConfig]Update WssGameConfig Succeed: " + document.name);
    return true;
}

// The body goes to Store as it came, so it must arrive already protected, unlike the text in a
// reply, which is encrypted on the device.
bool SaveObsoleteConfig(const std::string& url, const std::string& serverConfig) {
    try {
        Document::Downloaded(url).Store(serverConfig);
        return true;
    } catch (const std::exception& error) {
        LogUtil::LogErrorFormat("[LoginObsoleteConfig]The download from {0} is not kept: {1}", url, error.what());
        return false;
    }
}

// The last tables that loaded, or else none, so that the table loader takes the shipped ones.
bool UseStoredOrShipped(const Document& stored) {
    if (stored.SelectIfReadable()) return true;
    AppConst::ConfigHash = AppConst::ConfigServerVersion = "";
    LogUtil::Log("[LoginConfig]No stored tables can be used; the shipped ones are");
    // The shipped tables also count as a document to go on with, so the result is true either way.
    return true;
}

// One more try in the background, for the next run's sake.
void DownloadLater(const std::string& url) {
    const auto onDownSaveConfig = [url](bool isError, const HttpResponse& response) {
        // An error or an unusable body ends the matter. There is no further try and no callback,
        // because the login has already gone on without this document.
        if (isError || !SaveObsoleteConfig(url, response.body)) return;
        LogUtil::Log("[LoginObsoleteConfig]Save Update Config Succeed");
    };
    TimerUtil::GlobalSimpleTimer().AddTimer(
        kLateDownloadDelay, [=] { HttpMgr::Instance().Send(url, onDownSaveConfig, kLateDownloadTimeout); });
}

// Repeats itself through its own callback. With kMaxDownloadTries at 2, a failed try 1 sends try
// 2, and a failed try 2 goes on to the stored or shipped tables.
void SendDownConfig(const std::string& url, int tryNumber, const GameConfigCallback& completeFunc) {
    const auto onDownUpdateConfig = [=](bool isError, const HttpResponse& response) {
        // A body that arrives but cannot be kept counts as a failure just like a network error, so
        // it is also tried again.
        const bool isSaved = !isError && SaveObsoleteConfig(url, response.body);
        // The outcome is unknown when a request goes out, so both timings are started. One is
        // ended here and the other is deleted, so that it does not run on into the next try.
        ChannelMgr::Instance().EndStatisticTimeEvent(isSaved ? kSuccessStatistic : kFailStatistic, UINT32_MAX);
        ChannelMgr::Instance().DeleteStatisticTimeEvent(isSaved ? kFailStatistic : kSuccessStatistic);
        if (isSaved) {
            LogUtil::Log("[LoginObsoleteConfig]Update Config Succeed");
            return completeFunc(true);
        }
        if (tryNumber < kMaxDownloadTries) return SendDownConfig(url, tryNumber + 1, completeFunc);
        if (!NetConst::IsNetAvailable()) return;  // The loading window's watch opens the reconnect window.

        completeFunc(UseStoredOrShipped(StoredDownload()));
        DownloadLater(url);
        LogUtil::Log("[LoginObsoleteConfig]Update Config Failed");
    };

    Send(AppMsg::Http_RequestConfiging);
    HttpMgr::Instance().Send(url, onDownUpdateConfig, kDownloadTimeout);
    ChannelMgr& statistics = ChannelMgr::Instance();
    statistics.SendStatisticEventWithParam("game_settings_url_request", ToText(tryNumber));
    statistics.StartStatisticTimeEvent(kSuccessStatistic);
    statistics.StartStatisticTimeEvent(kFailStatistic);
    LogUtil::Log("[LoginObsoleteConfig]SendDownConfig: " + url);
}

}  // namespace

void LoginWssConfig::ReadLocalWssGameConfig(C2S_reg_login_data& reqData) {
    const Document stored = StoredInline();
    // Selecting outlasts the request: an offline start takes its tables from what is chosen here.
    if (stored.SelectIfReadable()) reqData.game_settings_info.Ensure().hash = stored.hash;
}

void LoginWssConfig::UpdateWssGameConfig(const S2C_reg_login_data& data, const GameConfigCallback& completeFunc) {
    if (const auto& info = data.game_settings_info) {
        LogUtil::LogFormat("[LoginWssConfig]WssGameConfig Cur_Ver:{0} | Latest_Ver:{1}", info->cur_ver,
                           info->latest_ver);
        if (!info->zip.empty() && SaveLocalWssGameConfig(*info)) return completeFunc(true);
    } else {
        LogUtil::Log("[LoginWssConfig]Login to the server and cancel the offline login");
    }
    // Reached when the reply has no game settings, when its zip is empty, and when the new
    // document could not be saved.
    completeFunc(UseStoredOrShipped(StoredInline()));
}

void LoginObsoleteConfig::UpdateGameConfig(const S2C_reg_login_data& data, const GameConfigCallback& completeFunc) {
    if (!data.game_settings_url) {
        LogUtil::Log("[LoginObsoleteConfig]Login to the server and cancel the offline login");
        return completeFunc(UseStoredOrShipped(StoredDownload()));
    }
    const std::string& url = *data.game_settings_url;
    const Document document = Document::Downloaded(url);
    // Tested before any request is sent, since Store would refuse a document with such a name
    // anyway.
    if (!document.HasSafeName()) {
        LogUtil::LogError("[LoginObsoleteConfig]The address does not end in a usable file name: " + url);
        return completeFunc(UseStoredOrShipped(StoredDownload()));
    }

    const bool isBuiltIn = document.name == AppConst::ConfigInternalVersion;
    // The built-in version needs neither a stored file nor a download. For others the whole
    // address has to match, not just the version: /a/v3.json and /b/v3.json both give v3, but only
    // the one in the settings counts as already stored.
    if (isBuiltIn || (url == StoredDownload().settingValue && document.IsReadable())) {
        document.Select();
        return completeFunc(true);
    }
    SendDownConfig(url, 1, completeFunc);
}

bool LoginObsoleteConfig::UseStoredConfig() {
    // Unlike UseStoredOrShipped, this leaves the current selection alone when nothing stored can
    // be read.
    return StoredDownload().SelectIfReadable();
}

}  // namespace ProjectApp
