/*
 * Prepares the game's assets at start-up: unpacks the packaged archive if that has not been done,
 * then fetches what the server has changed. StartUpProcess sets the paths and starts a chain of
 * routines that runs from extraction through the version check and the comparison of file lists to
 * the player's consent and the downloads. The steps share one reply, one URL and one list of
 * changed files, so downloads must run one after another. The list and the version file are
 * written after the last download, so an update that was cut short is found again at the next
 * start.
 */
#include "framework/engine/VersionUpdateMgr.h"

#include <strings.h>
#include <sys/resource.h>
#include <unistd.h>

#include <map>

#include "framework/core/LogUtil.h"
#include "framework/core/NetConst.h"
#include "framework/core/app/App.h"
#include "framework/core/messages/Dispatchers.h"
#include "framework/core/scenes/SceneMgr.h"
#include "framework/engine/EngineConst.h"
#include "framework/engine/VersionMgr.h"
#include "framework/utils/CompressUtil.h"
#include "framework/utils/PrefsUtil.h"
#include "framework/utils/StringExtend.h"
#include "runtime/base/Log.h"
#include "runtime/io/Files.h"
#include "runtime/widgets/Controls.h"
#include "runtime/widgets/Text.h"

namespace Corvel {
namespace {

namespace fs = std::filesystem;
using SplitUtil::Split;
using StringExtend::Trim;

constexpr const char* wwwZipName = "www.zip";
constexpr const char* abFilesTxtName = "abfiles.txt";
constexpr const char* versionTxtName = "version.txt";
constexpr int firstBundleVersionCode = 1;
constexpr int kCopyProgress = 5;
constexpr int kExtractProgress = 10;
// Downloads move the bar on from kExtractProgress, so it ends at 10 + 79 = 89.
constexpr int kDownloadProgressSpan = 79;

template <class... Args>
void Note(std::string_view format, const Args&... args) {
    LogUtil::Log("[VersionUpdateMgr]" + Format(format, args...));
}

// The player sees one fixed message about the network, whatever went wrong; the details go to the
// log only.
template <class... Args>
void ShowFailure(std::string_view format, const Args&... args) {
    App::SetLoadingUIInfo("下载失败，请检查网络状态。");
    LogUtil::LogError("[VersionUpdateMgr]" + Format(format, args...));
}

// The reason it failed; empty when it did not.
std::string CopyPackagedFile(const std::string& from, const std::string& to) {
    const std::optional<std::string> bytes = Files::Read(from);
    if (!bytes) return "Cannot read " + from;
    return Files::Replace(to, *bytes) ? "" : "Cannot write " + to;
}

// The reason the download did not replace its file; empty when it did.
std::string SaveDownload(const VersionUpdateMgr::FileUpdateData& file, const std::string& body) {
    if (std::ssize(body) != file.length) return "The length is not the listed one";
    // Hex digits may come in either case, so the comparison ignores it. The old file is replaced
    // only after both checks have passed.
    if (strcasecmp(Digest::Md5Hex(body).c_str(), file.md5.c_str()) != 0) return "The MD5 is not the listed one";
    return Files::Replace(file.saveLoaclPath + file.abName, body) ? "" : "Cannot write the file";
}

}  // namespace

// The thread starts in the constructor and keeps `this`, so the object must stay in place for as
// long as the thread runs.
WaitForThreadedTask::WaitForThreadedTask(Action taskFunc, ThreadPriority priority)
    : thread([this, taskFunc, priority] {
          // A lower nice value means a higher priority, hence the minus. gettid() is called inside
          // the new thread so that the setting applies to that thread.
          setpriority(PRIO_PROCESS, gettid(), -static_cast<int>(priority));  // A wish, which the system may refuse.
          // An exception must not leave the thread's function, as that would end the program.
          CatchAndLog(taskFunc);
          AbortThread();
      }) {}

void VersionUpdateMgr::StartUpProcess(Action onComplete) {
    // Not DataPath: in develop mode that is the packaged folder, which must never be cleared or written.
    dataPath = PathUtil::RawDataPath();
    platformDataPath = dataPath + PathUtil::PlatformSubDataPath();
    webPlatformAssetsUrl = NetConst::AssetsWebUrl + PathUtil::PlatformSubDataPath();
    outVersionFileUrl = dataPath + versionTxtName;
    localABFilesTxtUrl = platformDataPath + abFilesTxtName;
    onCompleteFunc = std::move(onComplete);

    // Has to come first: it may clear the folder, and HandleAssetProcess then finds the files
    // missing and extracts them again.
    HandleInstallApkProcess();
    StartRoutine(*this, HandleAssetProcess());
}

// Compares the bundle code stored by the last start with the running one. With 7 stored and 9
// running, the assets are cleared and 9 is stored; the next start finds 9 twice and leaves them
// alone.
void VersionUpdateMgr::HandleInstallApkProcess() {
    if (!AppConst::IsReleaseApp) return;
    const char* key = PrefsKeyConst::VersionUpdateMgr_beforeInstallCode;
    const std::int64_t before = StringExtend::ToLong(PrefsUtil::ReadString(key));
    const std::int64_t current = VersionMgr::Instance().BundleVersionCode();
    if (before == firstBundleVersionCode) {
        PrefsUtil::WriteString(key, ToText(current));
        Note("首次安装包");
    } else if (before != current) {
        // Cleared before the new code is stored, so that a start which stops in between clears
        // again the next time.
        ClearEnviroment();
        PrefsUtil::WriteString(key, ToText(current));
        Note("覆盖安装不同包");
    }
    Note("InstallApkInfo:BeforeCode:{0} CurrCode:{1}", before, current);
}

// Removes the platform's assets and the version file. Anything else in the data folder stays.
void VersionUpdateMgr::ClearEnviroment() {
    PathUtil::NoExistsCreateDir(dataPath);
    if (fs::exists(platformDataPath)) IOUtil::DeleteTargetFolderTheAllFileAndFolder(platformDataPath);
    // Needs no check for existence, because fs::remove merely returns false when there is no such
    // file.
    fs::remove(outVersionFileUrl);
}

Routine VersionUpdateMgr::HandleAssetProcess() {
    // Both files must be there for the extraction to count as done; if either is missing,
    // everything is cleared and started afresh.
    const bool isExtracted = fs::exists(outVersionFileUrl) && fs::exists(localABFilesTxtUrl);
    if (!isExtracted) {
        ClearEnviroment();
        CopyAssetPackage();
        co_await Wait::EndOfFrame();
    }
    // CopyAssetPackage may have just set HasAssetPackage to false, so the flag is read only now.
    // Without a package the assets can come only from the hot update.
    if (isExtracted || !AppConst::HasAssetPackage) co_return HotUpdateAsset();
    co_await ExtractAll();
}

// Returning early means that there is an archive to extract; reaching the end means there is none.
// On Android the archive is first copied to the data folder, and a copy that fails counts as no
// package. Elsewhere it is only looked for and stays where it is.
void VersionUpdateMgr::CopyAssetPackage() {
    Note("Start Copy Asset Package");
    App::SetLoadingUI("载入资源包...", kCopyProgress);
    if (PlatformUtil::IsAndroid) {
        const std::string error = CopyPackagedFile(streamingPath + wwwZipName, dataPath + wwwZipName);
        if (error.empty()) return;
        Note("Android Check Asset Package Error: {0}", error);
    } else if (fs::exists(streamingPath + wwwZipName)) {
        return;
    }
    AppConst::HasAssetPackage = false;
    Note("App Has Asset Package : {0}", AppConst::HasAssetPackage);
}

Routine VersionUpdateMgr::ExtractAll() {
    Note("Start Extract Asset");
    App::SetLoadingUI("解压资源包...", kExtractProgress);
    co_await Wait::EndOfFrame();

    // Must be the place where CopyAssetPackage left or found the archive.
    const std::string archive = (PlatformUtil::IsAndroid ? dataPath : streamingPath) + wwwZipName;
    // The worker writes to this through a reference, so it is declared before `unpacking` and
    // destroyed after it. It stays false if the task throws, and it is read only once the wait is
    // over.
    bool isUnpacked = false;
    const WaitForThreadedTask unpacking(
        [&isUnpacked, archive, folder = dataPath] { isUnpacked = GZipHelper::UnZip(archive, folder); },
        ThreadPriority::AboveNormal);
    while (unpacking.KeepWaiting()) co_await Wait::NextFrame();
    Note("Extract {0} Inside Asset Complete Result : {1}", wwwZipName, isUnpacked);
    co_await Wait::EndOfFrame();
    if (!isUnpacked) co_return;

    if (PlatformUtil::IsAndroid) {
        // Only the copy may be deleted; on other platforms `archive` is the packaged file itself.
        fs::remove(archive);
        Note("Clear Android External AssetZip");
        co_await Wait::EndOfFrame();
    }

    // Removed first, so that a failed copy cannot leave an earlier version file behind that would
    // make the next start take the extraction for finished.
    fs::remove(outVersionFileUrl);
    const std::string inVersionFileUrl = streamingPath + versionTxtName;
    const std::string error = CopyPackagedFile(inVersionFileUrl, outVersionFileUrl);
    if (!error.empty()) co_return ShowFailure("WWW Failed: {0} Error: {1} Text: ", inVersionFileUrl, error);
    Note("Extract Local {0} Complete", versionTxtName);
    co_await Wait::EndOfFrame();

    Note("All Extract Complete");
    HotUpdateAsset();
}

void VersionUpdateMgr::HotUpdateAsset() {
    // With hot updates off, whatever is on the disk is used and the server is not asked.
    if (!AppConst::IsHotUpdateMode) return OnHotUpdateComplete();
    App::SetLoadingUIInfo("检测资源...");
    Note("HotUpdateAsset");
    PathUtil::NoExistsCreateDir(platformDataPath);
    StartRoutine(*this, CheckAssetVersionUpdate());
}

Routine VersionUpdateMgr::CheckAssetVersionUpdate() {
    const std::string servVersionFileUrl = NetConst::AssetsWebUrl + versionTxtName;
    Note("Check AssetVersion");
    Note("Downing {0}", servVersionFileUrl);
    co_await Download(servVersionFileUrl);
    if (!response_->IsOk()) co_return OnHotUpdateFailed(response_->error);
    // A reply can arrive without error and still be something else, such as an error page, so it
    // must split into at least three parts before it is used.
    if (GetVersionData(response_->body).size() < 3) co_return OnHotUpdateFailed("Not a version record");

    servVerData = response_->body;
    AppConst::ServerAssetVersions = GetVersionData(servVerData);
    // Stays true when there is no local version file, so that the file lists are compared in that
    // case.
    bool isNeedAssetUpdate = true;
    if (const std::optional<std::string> local = Files::Read(outVersionFileUrl)) {
        AppConst::LocalAssetVersions = GetVersionData(*local);
        // Only the third part is compared: local 1.0.5 against server 1.0.7 gives 5 < 7, and so an
        // update.
        isNeedAssetUpdate = VersionMgr::GetSmallVersion(AppConst::LocalAssetVersions) <
                            VersionMgr::GetSmallVersion(AppConst::ServerAssetVersions);
        Note("AssetVersion Info:LocalVersion: {0} | ServerVersion: {1}", *local, servVerData);
    } else {
        Note("Curr AssetVersion:No Have LocalVersion File");
    }
    co_await Wait::EndOfFrame();
    if (!isNeedAssetUpdate) co_return OnHotUpdateComplete();

    co_await GetUpdateFile();
    // Null means that GetUpdateFile failed and has logged it; an empty list would mean that
    // nothing changed. Start-up then goes on with the assets at hand, and LocalAssetVersions keeps
    // its value.
    if (!updateDatas) co_return onCompleteFunc();
    OpenHotUpdateView();
}

// Takes what follows the first '=' and splits it at the dots, so "x=1.0.7" gives {"1", "0", "7"}.
// A text without '=' gives an empty list.
std::vector<std::string> VersionUpdateMgr::GetVersionData(std::string_view versionText) {
    const std::vector<std::string> parts = Split(Trim(versionText), '=');
    return parts.size() < 2 ? std::vector<std::string>() : Split(parts[1], '.');
}

Routine VersionUpdateMgr::GetUpdateFile() {
    // Emptied first, so that each way of failing below leaves it null for the caller to see.
    updateDatas.reset();
    const std::string servABFilesTxtUrl = webPlatformAssetsUrl + abFilesTxtName;
    Note("Downing:{0}", servABFilesTxtUrl);
    co_await Download(servABFilesTxtUrl);
    if (!response_->IsOk()) co_return OnHotUpdateFailed(response_->error);

    // Kept untouched, since OnHotUpdateDown writes these very bytes as the local list once all
    // files are in place.
    servCompleteABFilesTxtBytes = response_->body;
    try {
        // The server's text is trimmed because an empty last line would be refused as a bad one;
        // short local lines are just skipped. A missing local list reads as empty, so every listed
        // file counts as changed.
        updateDatas = GetUpdateFileDatas(webPlatformAssetsUrl, platformDataPath, Split(Trim(response_->body), '\n'),
                                         Split(Files::Read(localABFilesTxtUrl).value_or(""), '\n'));
    } catch (const std::runtime_error& error) {
        OnHotUpdateFailed(error.what());
    }
    co_await Wait::EndOfFrame();
}

// A line reads name=digest=length. Only the two lists are compared, not the files on the disk, and
// files that the server no longer lists are left where they are.
std::vector<VersionUpdateMgr::FileUpdateData> VersionUpdateMgr::GetUpdateFileDatas(
    const std::string& servUrl, const std::string& localPath, const std::vector<std::string>& servFiles,
    const std::vector<std::string>& localFiles) {
    std::map<std::string, std::string> localDigests;
    for (const std::string& line : localFiles) {
        const std::vector<std::string> fields = Split(line, '=');
        if (fields.size() >= 2) localDigests[fields[0]] = fields[1];
    }

    std::vector<FileUpdateData> changed;
    for (const std::string& line : servFiles) {
        const std::vector<std::string> fields = Split(line, '=');
        // One bad line rejects the whole list, so that no update starts from a damaged one.
        if (fields.size() < 3 || StringExtend::ToInt(fields[2]) < 0) throw std::runtime_error("Bad line: " + line);
        const std::string& name = fields[0];
        // The name becomes part of a path to write to, so it must stay inside the folder. The
        // list's own name is refused, also when written as "./abfiles.txt", because a download
        // under it would replace the local list before the other files are in place.
        if (!Files::IsSafeRelativePath(name) || fs::path(name).lexically_normal() == abFilesTxtName) {
            throw std::runtime_error("Refused name: " + name);
        }
        const auto known = localDigests.find(name);
        if (known != localDigests.end() && known->second == fields[1]) continue;
        changed.push_back({name, fields[1], StringExtend::ToInt(fields[2]), servUrl, localPath});
    }
    return changed;
}

void VersionUpdateMgr::OpenHotUpdateView() {
    // In 64 bits, as the sum of many int lengths may not fit an int.
    std::int64_t size = 0;
    for (const FileUpdateData& file : *updateDatas) size += file.length;
    if (size <= 0) return OnHotUpdateComplete();

    // None of the game's windows answers this request, so the updater does.
    AppDispatcher::Instance().AddListener(AppMsg::UI_ShowAffirmUI, {this, &VersionUpdateMgr::ShowDialog});
    App::ShowAffirmUI(Format("检测到有{0}资源更新，是否更新？", GetFileSizeInfo(size)), "更新", "退出",
                      {this, [this] { StartRoutine(*this, OnHotUpdateDown()); }},
                      [] { GameMgr::Instance().QuitGame(); });
    // The listener is there for this one call only, so the request has to be delivered before
    // ShowAffirmUI returns.
    AppDispatcher::Instance().RemoveListener(AppMsg::UI_ShowAffirmUI, {this, &VersionUpdateMgr::ShowDialog});
}

void VersionUpdateMgr::ShowDialog(const Payload& request) {
    const auto& question = request.Get<AffirmRequest>();
    dialog_.Open("affirm");
    dialog_.At<TextField>("text_content").SetText(question.contentInfo);
    const auto offer = [this](Button& button, const std::string& title, const Action& action) {
        button.SetTitle(title);
        // `action` is captured by value, because `question` refers into the request, which may be
        // gone by the time of the tap.
        button.onTap.Add({this, [this, action] {
                              dialog_.Close();
                              action();
                          }});
    };
    offer(dialog_.At<Button>("btn_affirm"), question.affirmInfo, question.affirmFunc);
    offer(dialog_.At<Button>("btn_cancel"), question.cancelInfo, question.cancelFunc);
}

std::string VersionUpdateMgr::GetFileSizeInfo(std::int64_t size) {
    constexpr int kKilo = 1024, kMega = kKilo * kKilo;
    if (size < kKilo) return Format("{0}B", size);
    if (size < kMega) return Format("{0}K", (size + kKilo - 1) / kKilo);
    return Format("{0}M", size / kMega);
}

Routine VersionUpdateMgr::OnHotUpdateDown() {
    Note("Start Hot Update Down");
    App::SetLoadingUIInfo("资源更新中...");
    // A copy of its own, so that a change to updateDatas during the waits cannot disturb the loop.
    const std::vector<FileUpdateData> files = *updateDatas;
    float doneCount = 0;
    for (const FileUpdateData& file : files) {
        App::SetLoadingUIInfo(Format("更新资源{0} {1}", file.abName, GetFileSizeInfo(file.length)));
        const std::string url = file.downServUrl + file.abName;
        Note("Hot Downing {0}", url);
        co_await Download(url);
        // The first failure ends the update. Files already saved stay, but the local list is still
        // the old one, so the next attempt fetches them again.
        if (!response_->IsOk()) co_return OnHotUpdateFailed(response_->error);
        // Moves the body out of the reply, so that its memory is freed after this statement and
        // not held into the next download.
        const std::string error = SaveDownload(file, std::exchange(response_->body, {}));
        if (!error.empty()) co_return OnHotUpdateFailed(error);

        // With four files the first gives 0.25 * 79 = 19.75, cut to 19, and so 29 on the bar; the
        // last gives 89.
        const float fraction = ++doneCount / static_cast<float>(files.size());
        App::SetLoadingUIProgress(static_cast<int>(fraction * kDownloadProgressSpan) + kExtractProgress);
    }

    // The version goes last: it is what tells the next start that there is nothing to fetch.
    if (!Files::Replace(localABFilesTxtUrl, std::exchange(servCompleteABFilesTxtBytes, {})) ||
        !Files::Replace(outVersionFileUrl, std::exchange(servVerData, {}))) {
        co_return OnHotUpdateFailed("Cannot write the lists");
    }
    co_await Wait::EndOfFrame();
    OnHotUpdateComplete();
}

void VersionUpdateMgr::OnHotUpdateComplete() {
    Note("Hot Update Complete");
    AppConst::LocalAssetVersions = AppConst::ServerAssetVersions;
    onCompleteFunc();
}

// Takes the URL by value, since a routine goes on after its caller's temporary may be gone. It
// ends on success and failure alike, so callers must check IsOk().
Routine VersionUpdateMgr::Download(std::string url) {
    url_ = url;
    // Must come before Send: the loop below waits for a reply to appear, and an old one would end
    // it at once.
    response_.reset();
    Http::Send({.url = url}, {this, [this](const HttpResponse& response) { response_ = response; }});
    while (!response_) co_await Wait::NextFrame();
}

void VersionUpdateMgr::OnHotUpdateFailed(const std::string& error) {
    constexpr size_t kMaxLoggedBytes = 1000;  // The body may be most of a bundle.
    // Reads the stored reply, so a Download must have finished before this is called. Cutting at a
    // byte count can split a character, which is why the text is repaired.
    ShowFailure("WebRequest Failed: {0} Error: {1} Code: {2} Text: {3}", url_, error, response_->code,
                Utf8::Repair(response_->body.substr(0, kMaxLoggedBytes)));
}

}  // namespace Corvel
