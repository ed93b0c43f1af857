/*
 * Places scene singletons under their parent roots and runs the managers' life cycle in passes
 * over one ordered list. Each entry carries a life token, so a manager that has already gone is
 * skipped.
 */
#include "framework/core/managers/Managers.h"

#include "framework/core/LogUtil.h"
#include "runtime/scene/FrameLoop.h"

namespace Corvel {
namespace {

// Listeners of the loop's quit event run after every component's OnQuit, so the application has closed by then and
// its last save could still reach every singleton.
struct QuitWatch : Tracked {
    bool hasQuit = false;

    QuitWatch() {
        FrameLoop::OnQuit().Add({this, [this] { hasQuit = true; }});
    }
};

// Finds or creates the child, so the first manager creates "[Manager]" and later ones share it.
SceneObject& RootOfKind(SceneObject& singletons, std::string_view name) {
    if (name.empty()) return singletons;
    if (SceneObject* existing = singletons.Find(name)) return *existing;

    SceneObject& root = SceneObject::Create(std::string(name), &singletons);
    if (name == AppObjConst::ManagerGoName) AppObjConst::ManagerGo = root;
    if (name == AppObjConst::DispatcherGoName) AppObjConst::DispatcherGo = root;
    if (name == AppObjConst::LoaderGoName) AppObjConst::LoaderGo = root;
    return root;
}

}  // namespace

// The first call also registers the watch. TryInstance() asks before it creates an object, so the
// watch exists before any scene singleton made that way.
bool SceneSingletonBase::HasAppQuit() {
    return Static<QuitWatch>().hasQuit;
}

void SceneSingletonBase::TakePlace() {
    if (AppObjConst::EngineSingletonGo) {
        Object().SetParent(&RootOfKind(*AppObjConst::EngineSingletonGo, ParentRootName()), false);
    }
    FrameLoop::OnQuit().Add({&Object(), &SceneObject::Destroy});
    New();
}

void GlobalMgr::Add(Entry entry) {
    if (std::ranges::find(allMgr_, entry) == allMgr_.end()) allMgr_.push_back(std::move(entry));
}

// Walks a copy, because a hook may add managers. One added during the Init pass misses Init but
// still gets StartUp.
void GlobalMgr::RunPass(void (IMgr::*hook)()) {
    for (const Entry& entry : std::vector(allMgr_)) {
        if (*entry.life) (entry.mgr->*hook)();
    }
}

void GlobalMgr::StartUp() {
    LogUtil::Log("[GlobalMgr]StartUp Start");
    RunPass(&IMgr::Init);
    RunPass(&IMgr::StartUp);
    LogUtil::Log("[GlobalMgr]StartUp End");
}

void GlobalMgr::DisposeAllMgr() {
    RunPass(&IMgr::DisposeBefore);
    RunPass(&IMgr::Dispose);
    // Component managers end here, after every Dispose hook has run.
    if (AppObjConst::ManagerGo) AppObjConst::ManagerGo->Destroy();
    allMgr_.clear();
}

void GlobalMgr::Dispose() {
    Singleton::Dispose();
    allMgr_.clear();
}

}  // namespace Corvel
