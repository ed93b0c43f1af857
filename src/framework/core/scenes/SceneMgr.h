// Logical scenes: the phases of the game, of which one is current, and the managers that enter and switch them.
#pragma once

#include <memory>

#include "framework/core/managers/Managers.h"
#include "runtime/base/OrderedMap.h"
#include "runtime/scene/Routine.h"

namespace Corvel {

class AssetLoader;

class BaseScene : public Tracked {
public:
    virtual int SceneIdx() const = 0;
    // Its set in the load pipeline.
    virtual int PreLoadId() const = 0;
    virtual AssetLoader& GetLoader() = 0;
    virtual void Dispose() = 0;

    // Entering shows the loading window; the scene hides it once it has what it needs.
    void Enter();
    void Leave() { OnLeave(); }
    void SwitchSceneComplete(const Payload& param);
    void HideLoadingUI(bool isDelay = false);

protected:
    virtual void OnEnter() = 0;
    virtual void OnLeave() = 0;
    virtual void OnSwitchSceneComplete(const Payload& param) = 0;
};

class SceneMgr : public BaseMgr<SceneMgr> {
public:
    static constexpr int DefaultMainSceneIdx = 0;

    // The first scene of an index stays.
    void AddScene(std::shared_ptr<BaseScene> scene);
    // Null, with an error line, for an unknown index.
    BaseScene* GetScene(int sceneIdx) const;

    void InitialMain(const Payload& param = {});
    // An unknown index, or the current one, is logged and changes nothing.
    void SwitchScene(int sceneIdx, const Payload& param = {});

    BaseScene* GetCurrScene() const { return currScene_.Get(); }
    // These three throw before the first scene has been entered.
    int GetCurrSceneIdx() const { return currScene_->SceneIdx(); }
    bool IsInThisScene(int sceneIdx) const { return sceneIdx == GetCurrSceneIdx(); }
    AssetLoader& GetCurrLoader() const { return currScene_->GetLoader(); }

    void Dispose() override;

private:
    bool SetScene(BaseScene* scene);

    OrderedMap<int, std::shared_ptr<BaseScene>> sceneDict_;
    Handle<BaseScene> currScene_;
};

// Runs the part of a switch that takes time.
class SceneSwitchMgr : public BaseComponentMgr<SceneSwitchMgr> {
public:
    using LoadCallBack = Delegate<void(const Payload&)>;

    // Calls back in the next frame.
    void SwitchInitialScene(LoadCallBack loadHandler, Payload param);
    // Calls back once the assets that the earlier scenes cached have been freed.
    void SwitchScene(LoadCallBack loadHandler, Payload param);
};

class GameMgr : public BaseMgr<GameMgr> {
public:
    // Into the main scene: at launch, and after a restart.
    void InitialMain();
    void EnterMain();
    void RestartGame();
    void QuitGame();
};

}  // namespace Corvel
