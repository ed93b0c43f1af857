// The application's version facts, copied from its information resource at start-up.
#pragma once

#include <string>
#include <vector>

#include "framework/core/app/AppConst.h"
#include "framework/core/managers/Managers.h"

namespace Corvel {

// Holds its own copies, which InitVersion overwrites together. The static helpers use none of them
// and work on any split version, such as a server's.
class VersionMgr : public BaseMgr<VersionMgr> {
public:
    using Version = std::vector<std::string>;

    void Init() override { InitVersion(); }
    void InitVersion();

    Corvel::ChannelType ChannelType() const { return channelType_; }
    const std::string& AppName() const { return appName_; }
    const std::string& ChannelName() const { return channelName_; }
    bool IsRelease() const { return isRelease_; }
    const std::string& AppVersion() const { return appVersion_; }
    std::int64_t BundleVersionCode() const { return bundleVersionCode_; }
    // Refers to the member itself, so a later InitVersion changes what the holder of the reference
    // sees.
    const Version& AppVersions() const { return appVersions_; }

    // A part that is missing, or is no number, reads as 0.
    static int GetMainVersion(const Version& version) { return PartOf(version, 0); }
    // For "1.4.2" the main version is 1, this is 4 and the small version is 2.
    static int GetSubVersion(const Version& version) { return PartOf(version, 1); }
    static int GetSmallVersion(const Version& version) { return PartOf(version, 2); }
    static std::string GetVersionJoinText(const Version& version);

private:
    // Checks the index against the size, so a version with too few parts can be passed.
    static int PartOf(const Version& version, size_t index);

    // Until Init has run, the getters return these defaults: empty texts, 0 and false.
    Corvel::ChannelType channelType_{};
    std::string appName_;
    std::string channelName_;
    bool isRelease_ = false;
    std::string appVersion_;
    std::int64_t bundleVersionCode_ = 0;
    Version appVersions_;
};

}  // namespace Corvel
