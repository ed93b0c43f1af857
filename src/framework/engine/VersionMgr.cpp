/*
 * Fills the version facts from the application's constants, and joins or reads the parts of a
 * dotted version.
 */
#include "framework/engine/VersionMgr.h"

#include "framework/utils/StringExtend.h"

namespace Corvel {

void VersionMgr::InitVersion() {
    channelType_ = AppInfoConst::ChannelType;
    appName_ = AppInfoConst::AppName;
    channelName_ = AppInfoConst::ChannelName;
    isRelease_ = AppInfoConst::IsRelease;
    appVersion_ = AppInfoConst::AppVersion;
    bundleVersionCode_ = AppInfoConst::BundleVersionCode;
    // Splits the member set above, so it must come after that assignment.
    appVersions_ = SplitUtil::Split(appVersion_, '.');
}

std::string VersionMgr::GetVersionJoinText(const Version& version) {
    std::string text;
    // The dot goes before every part but the first: {"1", "4", "2"} gives "1.4.2", and no parts
    // give an empty text.
    for (size_t i = 0; i < version.size(); ++i) text += (i == 0 ? "" : ".") + version[i];
    return text;
}

int VersionMgr::PartOf(const Version& version, size_t index) {
    return index < version.size() ? StringExtend::ToInt(version[index]) : 0;
}

}  // namespace Corvel
