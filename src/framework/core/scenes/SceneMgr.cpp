/*
 * Changes scene in two stages. At once, the old scene leaves and the new one becomes current and
 * is entered; later, a routine on SceneSwitchMgr calls SwitchSceneComplete on the new scene. The
 * first scene waits one frame, while later switches also clear the dynamic cache and collect
 * assets before that call. The scene table owns the scenes, and the current one is only a handle,
 * so scenes must be added before they can be entered.
 */
#include "framework/core/scenes/SceneMgr.h"

#include "framework/core/LogUtil.h"
#include "framework/core/app/App.h"
#include "framework/core/ui/UIMgr.h"
#include "framework/engine/ResMgr.h"

namespace Corvel {
namespace {

constexpr double kSwitchDelay = 0.1;

// Both parameters are taken by value, so the coroutine frame owns them across the wait; references
// could outlive what they point to.
Routine CompleteNextFrame(SceneSwitchMgr::LoadCallBack loadHandler, Payload param) {
    co_await Wait::NextFrame();
    loadHandler(param);
}

Routine CompleteAfterUnloading(SceneSwitchMgr::LoadCallBack loadHandler, Payload param) {
    co_await Wait::Seconds(kSwitchDelay);
    // The cache is emptied before the collection, so that what it held can be freed in the same
    // switch.
    ResMgr::Instance().ClearDynamicCache();
    co_await ResMgr::Instance().GCAssets(true);
    loadHandler(param);
}

}  // namespace

void BaseScene::Enter() {
    App::DisplayLoadingUI();
    OnEnter();
}

void BaseScene::SwitchSceneComplete(const Payload& param) {
    // Listeners hear of the new scene before its own completion hook runs.
    Send(AppMsg::Scene_Switch, SceneIdx());
    OnSwitchSceneComplete(param);
}

void BaseScene::HideLoadingUI(bool isDelay) {
    App::HideLoadingUI(isDelay);
}

void SceneMgr::AddScene(std::shared_ptr<BaseScene> scene) {
    const int index = scene->SceneIdx();
    if (!sceneDict_.Contains(index)) sceneDict_[index] = std::move(scene);
}

BaseScene* SceneMgr::GetScene(int sceneIdx) const {
    BaseScene* scene = sceneDict_.GetOr(sceneIdx).get();
    if (!scene) LogUtil::LogErrorFormat("[SceneMgr]No Have This Scene: {0}", sceneIdx);
    return scene;
}

bool SceneMgr::SetScene(BaseScene* scene) {
    if (!scene || scene == GetCurrScene()) {
        LogUtil::LogErrorFormat("[SceneMgr]Set Scene Failed: {0}", scene ? "Switch Repetitive Scene" : "Scene Is Null");
        return false;
    }
    if (currScene_) currScene_->Leave();
    // Set before Enter, so that code called from OnEnter already sees the new scene as the current
    // one.
    currScene_ = scene;
    scene->Enter();
    return true;
}

void SceneMgr::InitialMain(const Payload& param) {
    if (sceneDict_.empty()) return;
    LogUtil::LogFormat("[SceneMgr]Start To Init Main Scene {0} Idx", DefaultMainSceneIdx);
    BaseScene* scene = GetScene(DefaultMainSceneIdx);
    if (SetScene(scene)) SceneSwitchMgr::Instance().SwitchInitialScene({scene, &BaseScene::SwitchSceneComplete}, param);
}

void SceneMgr::SwitchScene(int sceneIdx, const Payload& param) {
    LogUtil::LogFormat("[SceneMgr]Switch Scene To {0} Idx", sceneIdx);
    BaseScene* scene = GetScene(sceneIdx);
    if (!SetScene(scene)) return;
    // Reached only when the switch was accepted; a refused one leaves the open UI alone.
    UIMgr::Instance().SwitchSceneCloseAllUI();
    SceneSwitchMgr::Instance().SwitchScene({scene, &BaseScene::SwitchSceneComplete}, param);
}

void SceneMgr::Dispose() {
    BaseMgr::Dispose();
    // The table is emptied before the first Dispose, so a scene looked up from inside one is
    // reported as unknown.
    for (auto& [index, scene] : std::exchange(sceneDict_, {})) {
        scene->Dispose();
        FreeAtEndOfFrame(std::move(scene));
    }
}

void SceneSwitchMgr::SwitchInitialScene(LoadCallBack loadHandler, Payload param) {
    StartRoutine(*this, CompleteNextFrame(std::move(loadHandler), std::move(param)));
}

void SceneSwitchMgr::SwitchScene(LoadCallBack loadHandler, Payload param) {
    StartRoutine(*this, CompleteAfterUnloading(std::move(loadHandler), std::move(param)));
}

void GameMgr::InitialMain() {
    LogUtil::Log("[GameMgr]InitialMain");
    SceneMgr::Instance().InitialMain();
}

void GameMgr::EnterMain() {
    LogUtil::Log("[GameMgr]EnterMain");
    // If the main scene is already current, this logs an error and does not enter it again.
    SceneMgr::Instance().SwitchScene(SceneMgr::DefaultMainSceneIdx);
}

void GameMgr::RestartGame() {
    LogUtil::Log("[GameMgr]RestartGame");
    App::Restart();
}

void GameMgr::QuitGame() {
    LogUtil::Log("[GameMgr]QuitGame");
    App::Quit();
}

}  // namespace Corvel
