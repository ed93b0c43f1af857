// The logical scenes. The game only ever enters MainScene, its start-up pipeline.
#pragma once

#include "framework/core/app/App.h"
#include "framework/core/messages/Subscriber.h"
#include "framework/core/scenes/SceneMgr.h"
#include "framework/engine/AssetLoader.h"

namespace ProjectApp {

// A scene that pre-loads under its own index, with a loader of its own.
class PreLoadingScene : public BaseScene, protected Subscriber {
public:
    explicit PreLoadingScene(int index) : index_(index) {}

    int SceneIdx() const override { return index_; }
    int PreLoadId() const override { return index_; }
    AssetLoader& GetLoader() override;
    void OnLeave() override;
    void Dispose() override;

protected:
    AssetList preLoadAssetDict;

private:
    int index_;
    std::shared_ptr<AssetLoader> loader_;
};

// Each step shows its stage, starts one piece of work, and waits for the message that says it is done.
class MainScene final : public PreLoadingScene {
public:
    MainScene() : PreLoadingScene(0) {}

    void OnEnter() override;
    void OnSwitchSceneComplete(const Payload& param) override;

private:
    void StartUpAppProcess();
    void InitAssets();
    void OnAssetsInitComplete();
    void OnPermanentAssetsInitComplete();
    void AttemptWeakNetworkMode();
    void OnLoginSucceed();
    void OnPreferencesInited();
    void OnConfigInitComplete();
    void OnLoadingComplete();
    void ShowScene();

    // Call it before starting the work, which may finish inside the call that starts it.
    template <class Msg>
    void BeginStage(ProgressState stage, Msg done, void (MainScene::*next)());
};

// Shows its name on the loading window until its pre-load is complete.
class NamedScene : public PreLoadingScene {
public:
    NamedScene(int index, std::string name, std::string loadingText)
        : PreLoadingScene(index), name_(std::move(name)), loadingText_(std::move(loadingText)) {}

    void OnEnter() override;
    void OnSwitchSceneComplete(const Payload& param) override;

private:
    std::string name_, loadingText_;
};

class LobbyScene final : public NamedScene {
public:
    LobbyScene() : NamedScene(1, "LobbyScene", "加载大厅") {}
};

class GamePlayScene final : public NamedScene {
public:
    GamePlayScene() : NamedScene(2, "GamePlayScene", "加载玩法") {}
};

}  // namespace ProjectApp
