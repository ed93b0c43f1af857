/*
 * Checks how assets are loaded, cached and preloaded. ResMgr loads single assets and holds two
 * caches, a lasting one and a dynamic one; the loaders fill these and remember the paths they
 * loaded; LoadPipelineMgr works through a list of assets over several frames and reports progress
 * and completion. Loads that are not immediate finish only while RunFrames runs, so a check before
 * it and one after it tell the two kinds apart. The managers are singletons whose caches outlast a
 * single call.
 */
#include "framework/core/messages/AppMsg.h"
#include "framework/core/messages/Dispatchers.h"
#include "framework/engine/LoadPipelineMgr.h"
#include "framework/engine/ResMgr.h"
#include "runtime/render/Renderers.h"
#include "support/Testing.h"

using namespace Corvel;
using namespace Testing;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

const std::string kModel = "Sample/Tree", kPicture = "UI/icons/coin", kSound = "Audio/up";
const std::string kMissingLine = "[ResourcesLoader]Load Asset Is Null:nothing";

AssetList Sounds(int count) {
    AssetList list;
    for (int i = 1; i <= count; ++i) list["Audio/merge" + std::to_string(i)] = UAssetType::AudioClip;
    return list;
}

// Init runs on each call, also while a preload is under way and from inside a completion, so it
// has to leave running work alone.
LoadPipelineMgr& Pipeline() {
    LoadPipelineMgr::Instance().Init();
    return LoadPipelineMgr::Instance();
}

TEST(ResMgr, LoadsEachKindAsItselfAndCachesNothing) {
    auto& res = ResMgr::Instance();
    EXPECT_TRUE(res.SyncLoadTemplate(kModel)->Root().IsTemplate());
    EXPECT_EQ(res.SyncLoadSceneObject(kModel)->Name(), "Tree(Clone)");
    EXPECT_EQ(res.SyncLoadSprite(kPicture)->PixelSize(), res.SyncLoadTexture(kPicture)->Size());
    EXPECT_TRUE(res.SyncLoadFont("DynamicFont/GADUGIB"));
    EXPECT_EQ(res.SyncLoadObject(kSound), res.SyncLoad<AudioClip>(kSound));
    // An asset of another kind gives null and not a wrongly typed object.
    EXPECT_FALSE(res.SyncLoadTexture(kSound));
    EXPECT_THAT(res.GetCacheAssetsInfo(), IsEmpty());
    EXPECT_THAT(res.GetDynamicAssetsCacheInfo(), IsEmpty());
}

TEST(ResMgr, WhatIsMissingIsReportedAndStillCallsBack) {
    LogCapture log;
    auto& res = ResMgr::Instance();
    int nulls = 0;
    // The last argument picks the moment: true loads at once, false in a later frame. That is why
    // nulls is 1 straight after the calls and 2 after a frame, and why the errors come in this
    // order.
    res.LoadSceneObject(
        "nothing", [&](SceneObject* object) { nulls += !object; }, true);
    res.LoadSprite(
        kModel, [&](std::shared_ptr<Sprite> sprite) { nulls += !sprite; }, false);
    // Generic, and the value 14 below, are dropped without a callback and without an error, so a
    // caller must not wait for an answer to them.
    res.LoadTypeAsset(
        kSound, UAssetType::Generic, [] { FAIL(); }, true);
    res.LoadTypeAsset(
        kSound, static_cast<UAssetType>(14), [] { FAIL(); }, true);
    EXPECT_EQ(nulls, 1);
    RunFrames();
    EXPECT_EQ(nulls, 2);
    EXPECT_THAT(log.errors, ElementsAre(kMissingLine, "[ResourcesLoader]Load Asset Is Null:" + kModel));
}

TEST(ResMgr, MakesNoInstanceForAnOwnerThatHasGone) {
    auto owner = std::make_unique<Tracked>();
    // The callback is bound to owner, which is gone before the load finishes. Not calling back is
    // not enough: an instance made anyway would stay in the scene with nobody to remove it.
    ResMgr::Instance().LoadSceneObject(kModel, {owner.get(), [] { FAIL(); }});
    owner.reset();
    RunFrames();
    EXPECT_FALSE(SceneObject::FindInScene("Tree(Clone)"));
}

TEST(ResMgr, CachesKeepTheirFirstEntryAndTheAssetsInThem) {
    LogCapture log;
    auto& res = ResMgr::Instance();
    // A null counts as an entry, so the second AddCache changes nothing and the lookup gives null.
    // Once the entry is deleted, the same lookup throws and a second delete logs an error.
    res.AddCache("a", nullptr);
    res.AddCache("a", res.SyncLoadAudioClip(kSound));
    EXPECT_FALSE(res.GetInCache("a"));
    res.DelCache("a");
    res.DelCache("a");
    EXPECT_THAT(log.errors, ElementsAre("[ResMgr]Del Cache Asset Is Null:a"));
    EXPECT_THROW(res.GetInCache("a"), std::out_of_range);

    // Weak pointers, so that the test itself keeps nothing alive. Both loaders are temporaries
    // that end with their statement, which leaves the caches as the holders.
    const std::weak_ptr kept = AssetLoader().GetCache<AudioClip>(kSound, UAssetType::AudioClip);
    const std::weak_ptr passing = DynamicAssetLoader().SyncLoadTemplate(kModel);
    EXPECT_FALSE(res.GetInCache<Texture>(kSound));
    // This collection spares the model because the dynamic cache still holds it. Only after that
    // cache is cleared may the next one drop it, and the sound in the other cache survives both.
    res.GCAssets(true);
    EXPECT_FALSE(passing.expired());
    res.ClearDynamicCache();
    res.GCAssets(true);
    EXPECT_TRUE(passing.expired());
    EXPECT_FALSE(kept.expired());
}

TEST(AssetLoader, RemembersOnlyWhatItHadToLoad) {
    LogCapture log;
    AssetLoader plain;
    plain.SyncLoadTemplate(kModel);
    plain.SyncLoadTemplate(kModel);
    // The plain loader notes a path for each load, even a repeated one, whereas the dynamic loader
    // below notes a path once and then answers from its cache.
    EXPECT_THAT(plain.LoadedPaths(), ElementsAre(kModel, kModel));

    DynamicAssetLoader dynamic;
    EXPECT_NE(dynamic.SyncLoadSceneObject(kModel), dynamic.SyncLoadSceneObject(kModel));
    // A failed load is cached as well: the second try finds the null and logs no second error.
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(dynamic.SyncLoadSprite("nothing"));
    dynamic.LoadAudioClip(kSound, nullptr, true);
    EXPECT_THAT(dynamic.LoadedPaths(), ElementsAre(kModel, "nothing", kSound));
    EXPECT_THAT(log.errors, ElementsAre(kMissingLine));

    dynamic.Release();
    // Release leaves the model in the dynamic cache, so the request below can be answered without
    // a frame passing although it does not ask for an immediate load.
    EXPECT_THAT(ResMgr::Instance().GetDynamicAssetsCacheInfo(), ElementsAre(kModel, "nothing"));
    SceneObject* made = nullptr;
    dynamic.LoadSceneObject(
        kModel, [&](SceneObject* object) { made = object; }, false);
    EXPECT_TRUE(made && !made->IsTemplate()) << "a cached asset comes at once";
}

TEST(LoadPipeline, IssuesFiveRequestsAFrameAndUnloadsWhatItLoaded) {
    AssetLoader loader;
    std::vector<int> progress;
    const auto onProgress = [&](int done, int total) { progress.push_back(total == 12 ? done : -1); };
    Pipeline().PreLoad(3, loader, Sounds(12), onProgress, [&] { progress.push_back(100); });
    // Nothing is issued in the first frame, then at most five items in each: 5, 10 and finally 12.
    // The extra frame lets the last requests finish, so that progress ends with 12 and the
    // completion's 100.
    for (const size_t issued : {0, 5, 10, 12, 12}) {
        RunFrames();
        EXPECT_EQ(loader.LoadedPaths().size(), issued);
    }
    EXPECT_THAT(progress, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 100));
    EXPECT_EQ(ResMgr::Instance().GetCacheAssetsInfo().size(), 12u);

    // An id that was not preloaded is accepted. Unloading id 3 then takes out all twelve sounds.
    Pipeline().UnloadPreLoad(99);
    Pipeline().UnloadPreLoad(3);
    EXPECT_THAT(ResMgr::Instance().GetCacheAssetsInfo(), IsEmpty());
}

TEST(LoadPipeline, RefusesOverlapsAndRepeatsButLetsACompletionStartTheNext) {
    LogCapture log;
    AssetLoader loader;
    int completions = 0;
    const Action count = [&] { ++completions; };
    // An empty list completes at once and does not use up its id, so the same id works twice here
    // and again below.
    for (int i = 0; i < 2; ++i) Pipeline().PreLoad(1, loader, {}, nullptr, count);
    EXPECT_EQ(completions, 2);

    // By the time the completion runs, id 1 must no longer count as loading, or the nested call
    // would be refused like the one for id 5. Only the nested call adds to the count, which makes
    // 2 + 1 = 3.
    Pipeline().PreLoad(1, loader, Sounds(1), nullptr,
                       [&] { Pipeline().PreLoad(2, loader, Sounds(2), nullptr, count); });
    Pipeline().PreLoad(5, loader, Sounds(1), nullptr, count);
    RunFrames(10);
    Pipeline().PreLoad(1, loader, Sounds(1), nullptr, count);
    EXPECT_EQ(completions, 3);
    EXPECT_THAT(log.errors,
                ElementsAre("[LoadPipelineMgr]Error:PreLoading Now", "[LoadPipelineMgr]Error:Repeat PreLoad 1"));
}

TEST(LoadPipeline, BadItemsDoNotHoldAListUp) {
    AssetLoader loader;
    bool isDone = false;
    // One item cannot be found and the other is of a kind for which ResMgr does not call back.
    // Both have to count as done, or the list would never complete.
    const AssetList list{{"nothing", UAssetType::SceneObject}, {kSound, UAssetType::Generic}};
    Pipeline().PreLoad(1, loader, list, nullptr, [&] { isDone = true; });
    RunFrames(4);
    EXPECT_TRUE(isDone);
}

TEST(LoadPipeline, StartUpLoadsThePermanentShadersAndThenSaysSo) {
    LogCapture log;
    AssetList shaders;
    for (const std::string name : {"BitmapFont", "Image", "Text", "BlurFilter", "ArmatureGrab", "ArmatureGrabUI"}) {
        shaders["Shader/" + name] = UAssetType::Shader;
    }
    // Called for its Init alone, before the start-up that loads the permanent shaders.
    Pipeline();
    ResMgr::Instance().SetPermanentAssets(shaders);
    bool isReady = false;
    // The start-up is a chain: InitAssets leads to this message, its listener starts the permanent
    // assets, and the second message comes when their shaders can be looked up. The list must be
    // set before the chain begins.
    AppDispatcher::Instance().AddListener(AppMsg::System_AssetsInitComplete,
                                          [] { ResMgr::Instance().InitPermanentAssets(); });
    AppDispatcher::Instance().AddListener(AppMsg::System_PermanentAssetsInitComplete, [&] {
        isReady = GraphicsMgr::Instance().GetShader("Shader/ArmatureGrabUI") != nullptr;
    });
    ResMgr::Instance().InitAssets();
    RunFrames(4);
    EXPECT_TRUE(isReady);
    // Shaders and fonts are looked up separately, so a shader's path is unknown as a font.
    EXPECT_THROW(GraphicsMgr::Instance().GetFont("Shader/Text"), std::out_of_range);
    EXPECT_THAT(log.errors, IsEmpty());
}

}  // namespace
