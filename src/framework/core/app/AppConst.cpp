/*
 * Fills the run-time fields of AppConst, with VersionMgr and the frame loop as sources for what is
 * not fixed here.
 */
#include "framework/core/app/AppConst.h"

#include "framework/engine/VersionMgr.h"
#include "runtime/scene/FrameLoop.h"

namespace Corvel {

void AppConst::Init() {
    IsDevelopMode = true;
    IsDebugMode = true;
    IsHotUpdateMode = false;
}

void AppConst::AfterInit() {
    const VersionMgr& version = VersionMgr::Instance();
    IsReleaseApp = version.IsRelease();
    ChannelType = version.ChannelType();
    AppVersions = version.AppVersions();
}

// At a target of 30 frames this gives about 0.033 seconds.
void AppConst::UpdateFrameRate() {
    FrameRateTimestep = 1.f / static_cast<float>(FrameLoop::TargetFrameRate());
}

}  // namespace Corvel
