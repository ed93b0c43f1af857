// The start-up asset updater: unpacks the packaged bundles, then fetches those that have changed on the asset server.
#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/managers/Managers.h"
#include "framework/core/ui/TopPanel.h"
#include "framework/utils/PathUtil.h"
#include "runtime/io/Http.h"
#include "runtime/scene/Routine.h"

namespace Corvel {

enum class ThreadPriority { BelowNormal = -1, Normal, AboveNormal };

// Runs one action on a thread of its own. What it wrote may be read once KeepWaiting is false.
class WaitForThreadedTask {
public:
    WaitForThreadedTask(Action taskFunc, ThreadPriority priority);

    bool KeepWaiting() const { return isRunning; }

private:
    void AbortThread() { isRunning = false; }

    std::atomic<bool> isRunning = true;
    std::jthread thread;
};

class VersionUpdateMgr final : public BaseComponentMgr<VersionUpdateMgr> {
public:
    struct FileUpdateData {
        std::string abName;
        std::string md5;
        int length = 0;
        std::string downServUrl;
        std::string saveLoaclPath;
    };

    // Where "www.zip" and its "version.txt" lie.
    std::string streamingPath = PathUtil::StreamingAssetsPath();

    // Never calls back after a failed unpacking, version check or download. Without a usable bundle list it does, and
    // the game starts with the assets it has.
    void StartUpProcess(Action onComplete);
    void OnDestroy() override { dialog_.Close(); }

    // Of "name=1.2.3"; empty without an "=".
    static std::vector<std::string> GetVersionData(std::string_view versionText);
    // The server's files that the local list lacks or has another digest for. Throws for a server line that is
    // malformed, or names a file that is not a bundle's to replace.
    static std::vector<FileUpdateData> GetUpdateFileDatas(const std::string& servUrl, const std::string& localPath,
                                                          const std::vector<std::string>& servFiles,
                                                          const std::vector<std::string>& localFiles);
    static std::string GetFileSizeInfo(std::int64_t size);

private:
    void HandleInstallApkProcess();
    void ClearEnviroment();
    Routine HandleAssetProcess();
    void CopyAssetPackage();
    Routine ExtractAll();
    void HotUpdateAsset();
    Routine CheckAssetVersionUpdate();
    Routine GetUpdateFile();
    void OpenHotUpdateView();
    void ShowDialog(const Payload& request);
    Routine OnHotUpdateDown();
    void OnHotUpdateComplete();
    // Leaves the answer in `response_`.
    Routine Download(std::string url);
    // Of the last download.
    void OnHotUpdateFailed(const std::string& error);

    std::string dataPath, platformDataPath, webPlatformAssetsUrl;
    std::string outVersionFileUrl, localABFilesTxtUrl;
    std::optional<std::vector<FileUpdateData>> updateDatas;  // Nothing without a usable list.
    Action onCompleteFunc;
    std::string servVerData, servCompleteABFilesTxtBytes;
    std::string url_;
    std::optional<HttpResponse> response_;
    TopPanel dialog_;
};

}  // namespace Corvel
