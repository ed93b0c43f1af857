/*
 * Plays a whole update against a local web server: each test starts from a package and a newer set
 * of server files, both built by SetUp. Start runs the updater until it completes or logs that
 * unpacking is over, Answer serves the one request that must come next, and Confirm taps the
 * dialog that lets the download go on. The tests then compare the writable folder with the package
 * or the server. The settings in AppConst are static, so TearDown puts them back for the tests
 * that follow.
 */
#include "framework/core/LogUtil.h"
#include "framework/core/NetConst.h"
#include "framework/core/app/AppConst.h"
#include "framework/core/messages/Dispatchers.h"
#include "framework/engine/AssetBundleMgr.h"
#include "framework/engine/Bundles.h"
#include "framework/engine/VersionUpdateMgr.h"
#include "framework/utils/CompressUtil.h"
#include "framework/utils/PrefsUtil.h"
#include "runtime/widgets/WidgetTesting.h"
#include "support/WebServer.h"

using namespace Corvel;
using namespace Testing;
using namespace testing;

namespace {

// The package holds version 9. The server's version 10 changes one bundle, adds one that it needs, and so the manifest.
class HotUpdate : public Test {
protected:
    void SetUp() override {
        LogUtil::EnableLog(true);
        AppConst::IsDevelopMode = false;
        AppConst::IsHotUpdateMode = true;
        NetConst::AssetsWebUrl = web.Url("/");
        MakeBundles(R"({"module/shop.bytes": {"files": ["Audio/up.wav"]}, "same.bytes": {"files": []}})",
                    package / "www/android");
        MakeBundles(R"({"module/shop.bytes": {"files": ["Audio/money.wav"], "needs": ["shared.bytes"]},
                        "same.bytes": {"files": []}, "shared.bytes": {"files": ["Audio/buff.wav"]}})",
                    served);
        // The archive holds what the folder contains at this moment, so it has to be made after
        // the package's bundles. Its entries begin with www/, which is why the unpacked files turn
        // up under local.
        GZipHelper::ZipAll(package / "www", package / "www.zip");
        Files::Replace(package / "version.txt", "v=1.0.9");
        updater.streamingPath = package / "";
    }
    void TearDown() override {
        AppConst::IsDevelopMode = AppConst::HasAssetPackage = true;
        AppConst::IsHotUpdateMode = AppConst::IsReleaseApp = false;
        AppConst::LocalAssetVersions = AppConst::ServerAssetVersions = AppConst::DefaultAssetVersions;
    }

    // Returns once the unpacking is over.
    void Start() {
        // Only lines is cleared. Logged therefore speaks for the latest start, while errors
        // gathers over the whole test.
        log.lines.clear();
        // The unpacking thread logs too, so the captured lines cannot be read until it is done.
        bool isOver = false;
        // Owns the handler below. It is declared after isOver and so destroyed before it, which
        // ends the handler while the flag it writes to still exists.
        const Tracked watcher;
        Log::AddHandler({&watcher, [&](LogLevel, const std::string& line) {
                             // A start that goes on to ask the server and one whose archive is
                             // refused both leave completions at 0, so these log lines have to end
                             // the loop.
                             if (Value(line, AnyOf(HasSubstr("Downing"), HasSubstr("Result : False")))) isOver = true;
                         }});
        updater.StartUpProcess([this] { ++completions; });
        while (completions == 0 && !isOver) RunFrames();
    }
    void Answer(const std::string& path, const std::string& body, int code = 200, const std::string& headers = "") {
        // Serve returns the request it answered. The space after the path makes the match exact:
        // /version.txt followed by a query would fail. The frames afterwards let the updater take
        // the answer in and move on to its next request.
        EXPECT_THAT(web.Serve(code, body, headers), StartsWith("GET " + path + " "));
        RunFrames(3);
    }
    void OfferUpdate(const std::string& list, int code = 200) {
        Start();
        // The answer ends in a newline, yet the version adopted after an update must be exactly 1,
        // 0, 10.
        Answer("/version.txt", "v=1.0.10\n");
        Answer("/www/android/abfiles.txt", list, code);
    }
    void Confirm() { Tap(At(Stage::Instance().Root(), "affirm/btn_affirm")); }
    std::string Served(const std::string& name) const { return Files::Read(served / name).value(); }
    bool Logged(const std::string& text) const { return Value(log.lines, Contains(HasSubstr(text))); }

    // Holds when the writable folder still has the files unpacked from the package and the last
    // start logged a failed request but no finished update. The contents are compared inside
    // EXPECT_TRUE so that a failure prints the file's name and not its bytes.
    void ExpectNothingChanged() {
        EXPECT_EQ(Files::Read(Paths::Data() / "version.txt"), "v=1.0.9");
        for (const char* name : {"abfiles.txt", "module/shop.bytes"}) {
            EXPECT_TRUE(Files::Read(local / name) == Files::Read(package / "www/android" / name)) << name;
        }
        EXPECT_THAT(AppConst::LocalAssetVersions, ElementsAre("1", "0", "9"));
        EXPECT_TRUE(Logged("WebRequest Failed"));
        EXPECT_FALSE(Logged("Hot Update Complete"));
    }

    const std::filesystem::path package = Paths::Data() / "package", served = Paths::Data() / "server/android",
                                local = Paths::Data() / "www/android";
    VersionUpdateMgr& updater = VersionUpdateMgr::Instance();
    WebServer web;
    LogCapture log;
    int completions = 0;
};

TEST_F(HotUpdate, FetchesWhatChangedAndTheNewBundleLoads) {
    std::vector<int> progress;
    AppDispatcher::Instance().AddListener(AppMsg::UI_SetLoadingUIProgress,
                                          [&](const Payload& percent) { progress.push_back(percent.Get<int>()); });
    std::string list = Served("abfiles.txt");
    // List entries read name=digest=size, so the 32 characters after the first equals sign are an
    // MD5 digest. Writing them in upper case shows that digests are compared without regard to
    // case; line for line, the list is still stored as it was sent.
    const auto digest = list.begin() + list.find('=') + 1;
    std::transform(digest, digest + 32, digest, toupper);
    OfferUpdate(list);
    Confirm();
    // Answer checks the path of each request, so this is also the order of the downloads, with the
    // manifest last. A request for same.bytes, whose content did not change, would fail here.
    for (const std::string name : {"module/shop.bytes", "shared.bytes", "android"}) {
        Answer("/www/android/" + name, Served(name));
    }
    EXPECT_EQ(completions, 1);
    // The last three values fit 79 points shared by three files and cut to whole numbers: 10 + 26
    // = 36, 10 + 52 = 62 and 10 + 79 = 89.
    EXPECT_THAT(progress, ElementsAre(5, 10, 36, 62, 89));
    EXPECT_THAT(AppConst::LocalAssetVersions, ElementsAre("1", "0", "10"));
    EXPECT_EQ(Files::Read(local / "abfiles.txt"), list);

    AssetBundleMgr& bundles = AssetBundleMgr::Instance();
    bundles.InitAssetBundle(nullptr);
    ASSERT_TRUE(AssetBundleLoader::Instance().SyncLoadAudioClip("module/shop.bytes", "money"));
    // Loading from the shop bundle also takes a reference on shared.bytes, which the new manifest
    // says it needs. Unloading the shop bundle has to give back both, or the list of loaded
    // bundles would not be empty.
    EXPECT_EQ(bundles.GetLoadedAssetBundle("module/shop.bytes")->Referenced(), 1);
    EXPECT_EQ(bundles.GetLoadedAssetBundle("shared.bytes")->Referenced(), 1);
    bundles.UnloadAsset("module/shop.bytes", true);
    EXPECT_THAT(bundles.GetLoadedABsInfo(), IsEmpty());

    completions = 0;
    Start();
    Answer("/version.txt", "v=1.0.10");
    EXPECT_EQ(completions, 1) << "the next start has nothing to unpack or fetch";
    EXPECT_FALSE(Logged("Extract"));
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(HotUpdate, AHostileOrMissingListStartsTheGameAsItIs) {
    // Two steps up from www/android is the data folder, so ../../escape in the list names the same
    // file as this absolute path.
    const std::string outside = Paths::Data() / "escape";
    // The first three names are added to an otherwise good list, and one bad entry must void the
    // whole update: the game starts without a Confirm. The empty name marks the round in which the
    // list itself is answered with 404.
    for (const std::string& name :
         {std::string("../../escape"), outside, std::string("./abfiles.txt"), std::string()}) {
        completions = 0;
        OfferUpdate(Served("abfiles.txt") + name + "=00=2", name.empty() ? 404 : 200);
        EXPECT_EQ(completions, 1) << name;
        ExpectNothingChanged();
    }
    EXPECT_FALSE(std::filesystem::exists(outside));
}

TEST_F(HotUpdate, ACorruptOrBrokenOffDownloadKeepsTheOldFile) {
    const std::string good = Served("module/shop.bytes"), half = good.substr(0, good.size() / 2);
    // Each answer fails a different check. The first has the right length but a changed byte, so
    // only the digest tells; the second is too short; the third announces a chunk of 0xffff =
    // 65535 bytes and delivers 100.
    const std::pair<std::string, std::string> answers[] = {
        {"?" + good.substr(1), ""},
        {half, ""},
        {"ffff\r\n" + half.substr(0, 100), "Transfer-Encoding: chunked\r\n"},  // Hangs up inside a chunk.
    };
    for (const auto& [body, headers] : answers) {
        OfferUpdate(Served("abfiles.txt"));
        Confirm();
        Answer("/www/android/module/shop.bytes", body, 200, headers);
        ExpectNothingChanged();
    }
    // A bundle that fails does not complete the start, unlike a refused list. The counter is not
    // reset between the rounds, so this covers all three.
    EXPECT_EQ(completions, 0);
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("MD5"), HasSubstr("length"), HasSubstr("partial file")));
}

TEST_F(HotUpdate, ADamagedPackageStopsAndAMissingOneDoesNot) {
    AppConst::IsHotUpdateMode = false;
    Files::Replace(package / "www.zip", "not an archive");
    Start();
    // Start has already returned on the failure line, so a few more frames give a late completion
    // the chance to show itself.
    RunFrames(5);
    EXPECT_EQ(completions, 0);

    std::filesystem::remove(package / "www.zip");
    Start();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(AppConst::HasAssetPackage);
}

TEST_F(HotUpdate, AnotherPackageClearsOnlyTheWritableFolder) {
    AppConst::IsHotUpdateMode = false;
    AppConst::IsDevelopMode = AppConst::IsReleaseApp = true;
    Start();
    // The stored build code decides: 0 and 1 keep the folder, 7 empties it. The marker file is not
    // in the package, so unpacking cannot bring it back after a wipe, whereas abfiles.txt is there
    // in either case.
    for (const auto& [storedBuild, isKept] : {std::pair{"0", true}, {"1", true}, {"7", false}}) {
        completions = 0;
        Files::Replace(local / "downloaded.bytes", "");
        PrefsUtil::WriteString(PrefsKeyConst::VersionUpdateMgr_beforeInstallCode, storedBuild);
        Start();
        EXPECT_EQ(std::filesystem::exists(local / "downloaded.bytes"), isKept) << storedBuild;
        EXPECT_TRUE(std::filesystem::exists(local / "abfiles.txt"));
    }
    EXPECT_FALSE(std::filesystem::exists(Paths::Assets() / "www"));
}

TEST(VersionUpdateMgr, WritesSizes) {
    // The unit is chosen before rounding, and kilobytes round up while megabytes round down: 1500
    // / 1024 = 1.46 gives 2K, 1048575 is still below a megabyte and gives 1024K, and one byte less
    // than 3 megabytes gives 2M.
    for (const auto& [size, text] :
         {std::pair{1023, "1023B"}, {1024, "1K"}, {1500, "2K"}, {1048575, "1024K"}, {3 * 1048576 - 1, "2M"}}) {
        EXPECT_EQ(VersionUpdateMgr::GetFileSizeInfo(size), text);
    }
}

}  // namespace
