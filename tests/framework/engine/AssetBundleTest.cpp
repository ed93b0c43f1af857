/*
 * Packs small real bundles and checks how they are opened, counted and closed. The fixture writes
 * four bundles into the platform folder and then initialises the manager on them. Tests load
 * through the loader, release through the manager, and compare the text from Loaded, which shows
 * both the counts and the order of opening. Later tests cover damaged or hostile input, bundles
 * that start behind a header, and the mapping from asset paths to bundle names.
 */
#include "framework/core/app/AppConst.h"
#include "framework/engine/ABPakUtil.h"
#include "framework/engine/AssetBundleMgr.h"
#include "framework/engine/Bundles.h"
#include "framework/utils/PathUtil.h"
#include "runtime/render/Font.h"
#include "support/Testing.h"

using namespace Corvel;
using namespace Testing;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

class Bundles : public testing::Test {
protected:
    void SetUp() override {
        AppConst::IsDevelopMode = false;
        // module/a.bytes needs b.bytes, which needs c.bytes, and d.bytes needs c.bytes too. The
        // shared c.bytes shows whether counts from several users add up. The files must exist
        // before InitAssetBundle runs.
        MakeBundles(R"({"module/a.bytes": {"files": ["Sample/Tree.glb", "Audio/up.wav"], "needs": ["b.bytes"]},
                        "b.bytes": {"files": ["DynamicFont/GADUGIB.ttf"], "needs": ["c.bytes"]},
                        "c.bytes": {"files": ["Audio/money.wav"]},
                        "d.bytes": {"files": ["Audio/buff.wav"], "needs": ["c.bytes"]}})",
                    PathUtil::PlatformDataPath());
        mgr.InitAssetBundle(nullptr);
    }
    void TearDown() override { AppConst::IsDevelopMode = true; }

    // The loaded bundles with their counts, in the order they were opened.
    std::string Loaded() const {
        std::string text;
        for (const auto& item : mgr.GetLoadedABsInfo()) text += Format("{0}={1} ", item->abName, item->Referenced());
        return text;
    }

    const std::string kA = "module/a.bytes";
    AssetBundleMgr& mgr = AssetBundleMgr::Instance();
    AssetBundleLoader& loader = AssetBundleLoader::Instance();
    LogCapture log;
};

TEST_F(Bundles, DependenciesComeFirstAndGoWithTheLastCount) {
    // The name is given in mixed case and still finds module/a.bytes. c.bytes gets two counts from
    // this one load, one for b.bytes and one for module/a.bytes.
    const auto tree = loader.SyncLoadTemplate("Module/A.bytes", "Tree");
    EXPECT_EQ(Loaded(), "c.bytes=2 b.bytes=1 module/a.bytes=1 ");
    EXPECT_TRUE(loader.SyncLoadAudioClip(kA, "Audio/up"));
    EXPECT_TRUE(loader.SyncLoadAudioClip("d.bytes", "buff"));

    // module/a.bytes was loaded from twice, so the first release only brings it from 2 to 1 and
    // its dependencies keep their counts. The second closes it and b.bytes, and c.bytes drops from
    // 3 to 1, the count held by d.bytes.
    mgr.UnloadAsset(kA, true);
    EXPECT_EQ(Loaded(), "c.bytes=3 b.bytes=1 module/a.bytes=1 d.bytes=1 ");
    mgr.UnloadAsset(kA, true);
    EXPECT_EQ(Loaded(), "c.bytes=1 d.bytes=1 ");
    mgr.UnloadAsset("d.bytes", true);
    EXPECT_EQ(Loaded(), "");
    EXPECT_TRUE(tree->Instantiate().IsActiveInScene());
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(Bundles, LoadsAcrossFramesShareOneOpeningAndKeepTheirOrder) {
    std::vector<std::string> heard;
    const auto note = [&](const AssetPtr& asset) { heard.push_back(asset->Name()); };
    loader.LoadSceneObject(kA, "Tree", [&](SceneObject* tree) {
        heard.push_back(tree->Name());
        // A request made inside a callback joins the running loads and is answered last. It yields
        // the template "Tree", while LoadSceneObject hands over an instance, "Tree(Clone)".
        loader.LoadTemplate(kA, "Tree", note);
    });
    loader.LoadAudioClip(kA, "up", note);
    loader.LoadFont("b.bytes", "GADUGIB", note);
    EXPECT_EQ(Loaded(), "");
    RunFrames(10);
    // The font comes first although it was asked for last, because b.bytes has to be open before
    // module/a.bytes. The three loads from module/a.bytes give it a count of 3.
    EXPECT_THAT(heard, ElementsAre("GADUGIB", "Tree(Clone)", "up", "Tree"));
    EXPECT_EQ(Loaded(), "c.bytes=2 b.bytes=2 module/a.bytes=3 ");
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(Bundles, StaticAndAwaitedBundlesStay) {
    mgr.AddStaticAssetBundle("c.bytes");
    loader.SyncLoadAudioClip("d.bytes", "buff");
    loader.LoadAudioClip("d.bytes", "buff", nullptr);
    // The count of d.bytes falls to 0, but the load requested just before is still waiting for it,
    // so neither this call nor the sweep may close it.
    mgr.UnloadAsset("d.bytes", true);
    mgr.UnloadNullReferenceAB();
    EXPECT_EQ(Loaded(), "c.bytes=1 d.bytes=0 ");

    RunFrames(2);
    // The finished load has added its own count, which is taken away here. The sweep then closes
    // d.bytes, while c.bytes stays at 0 because it is static; only UnloadAllLoadedAB removes it.
    mgr.GetLoadedAssetBundle("d.bytes")->RemoveReferenced();
    mgr.UnloadNullReferenceAB();
    EXPECT_EQ(Loaded(), "c.bytes=0 ");
    mgr.UnloadAllLoadedAB();
    EXPECT_EQ(Loaded(), "");
}

TEST_F(Bundles, ADependencyThatWasUnloadedIsOpenedAgain) {
    loader.SyncLoadAudioClip("d.bytes", "buff");
    mgr.UnloadAsset("c.bytes", true);
    EXPECT_FALSE(mgr.GetLoadedAssetBundle("d.bytes"));
    EXPECT_TRUE(loader.SyncLoadAudioClip("d.bytes", "buff"));
    // d.bytes was never closed: it keeps its place and its earlier count, 1 + 1 = 2. c.bytes
    // follows it because it was opened anew.
    EXPECT_EQ(Loaded(), "d.bytes=2 c.bytes=1 ");
}

TEST_F(Bundles, UnknownNamesAndDamagedFilesAreReported) {
    bool gotNothing = false;
    loader.LoadSprite("Nope.bytes", "x", [&](const AssetPtr& sprite) { gotNothing = !sprite; });
    EXPECT_TRUE(gotNothing);
    EXPECT_FALSE(loader.SyncLoadTexture("c.bytes", "money"));
    // The clip is no texture, so the load fails, but the bundle was opened and keeps its count.
    EXPECT_EQ(Loaded(), "c.bytes=1 ");

    // b.bytes has not been opened yet, so the damage is met when module/a.bytes asks for it. The
    // load across frames then never calls back.
    Files::Replace(mgr.GetFullLoadPath("b.bytes"), "not an archive");
    EXPECT_FALSE(loader.SyncLoadTemplate(kA, "Tree"));
    loader.LoadTemplate(kA, "Tree", [] { FAIL(); });
    RunFrames(5);
    EXPECT_THAT(log.errors, ElementsAre("[AssetBundleMgr]GetCheckABPakName Error:nope.bytes",
                                        "[AssetBundleLoader]Loaded Asset Is Null:c.bytes->money", HasSubstr("b.bytes"),
                                        "[AssetBundleLoader]SyncGetAssetBundle Error: " + kA,
                                        "[AssetBundleLoader]OnGetAssetBundle Error: Dependency Incomplete " + kA));
}

TEST_F(Bundles, AManifestCannotNameFilesOutsideItsFolder) {
    const auto folder = Paths::Data() / "hostile";
    MakeBundles(R"({"../escape.bytes": {"files": []}})", folder);
    EXPECT_FALSE(BundleManifest::Read(folder / "hostile"));
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("leads out")));
}

TEST_F(Bundles, OneBehindAHeaderOpensAtTheLengthOfItsKey) {
    const std::string file = Paths::Data() / "hidden";
    // The filler is five bytes long, like the key in UTF-8: three letters of one byte and an
    // accented one of two. Counting characters would give 4 and miss the start.
    Files::Replace(file, "?????" + *Files::Read(mgr.GetFullLoadPath("c.bytes")));
    EXPECT_TRUE(ABDecryptUtil::LoadOffsetAssetBundleByPath(file, "caf\u00e9")->Load<AudioClip>("money"));
    EXPECT_FALSE(ABDecryptUtil::LoadOffsetAssetBundleByPath(file, std::uint64_t{1} << 40));
    EXPECT_FALSE(ABDecryptUtil::GetABDecryptMap()) << "the game ships none";
}

TEST(ABPakUtil, NamesTheBundleOfAPath) {
    ABPakConst::Init();
    // The first entry spells out std::pair so that the element type can be deduced; the braced
    // ones convert to it.
    for (const auto& [path, bundle] : {std::pair{"Material/Sky", "shared/staticshared.bytes"},
                                       {"EffectLib/Fire", "shared/effectlibshared.bytes"},
                                       {"DynamicFont/Main", "DynamicFont/DynamicFont.bytes"},
                                       {"Module/Shop/ShopItem", "Module/Shop.bytes"},
                                       {"Audio/Click", "Audio/Click.bytes"},
                                       {"Effect/Smoke/Puff", "Effect/Smoke/Puff.bytes"}}) {
        EXPECT_EQ(ABPakUtil::GetABPak(path), bundle);
    }
    // A path needs a known first folder, and under Module also an item below the module's own
    // folder.
    for (const char* path : {"", "Loose", "Unknown/Thing", "Module/Shop"}) {
        EXPECT_THROW(ABPakUtil::GetABPak(path), std::invalid_argument) << path;
    }
}

}  // namespace
