/*
 * Checks settings, files and assets against a real disk, writing under the data folder and reading
 * back. The settings tests change the shared store, then open a second one on the same file to see
 * what was really saved. The asset test gives its store a loader over that folder and runs frames
 * until the deferred result arrives.
 */
#include "runtime/io/Files.h"
#include "runtime/io/Resources.h"
#include "runtime/io/SettingsStore.h"
#include "support/Testing.h"

namespace Runtime {
namespace {

TEST(SettingsStore, IsOnDiskWithinASecond) {
    SettingsStore::Instance().SetInt("level", 4);
    SettingsStore::Instance().SetString("name", "Pia");
    Testing::RunSeconds(1);

    const SettingsStore reread(Paths::Data() / "settings.json");
    EXPECT_EQ(reread.GetInt("level"), 4);
    EXPECT_EQ(reread.GetString("name"), "Pia");
    // The stored value is a string, so asking for an integer gives the caller's fallback.
    EXPECT_EQ(reread.GetInt("name", -1), -1);
}

TEST(SettingsStore, ReportsADamagedFileOnceAndKeepsItAside) {
    Files::Replace(Paths::Data() / "settings.json", R"({"level": 4, "na)");
    Testing::LogCapture log;
    SettingsStore::Instance().SetInt("level", 1);
    SettingsStore::Instance().Flush();

    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(Files::Read(Paths::Data() / "settings.json.damaged"), R"({"level": 4, "na)");
    EXPECT_EQ(SettingsStore(Paths::Data() / "settings.json").GetInt("level"), 1);
}

TEST(Files, AFailedReplaceSaysSoAndLeavesTheOldContent) {
    const auto file = Paths::Data() / "save";
    Files::Replace(file, "old");
    // A folder that already holds the temporary name makes the replace fail while the old file is
    // still whole.
    std::filesystem::create_directory(Paths::Data() / "save.tmp");
    Testing::LogCapture log;
    EXPECT_FALSE(Files::Replace(file, "new"));
    EXPECT_EQ(Files::Read(file), "old");
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST(AssetStore, LoadsByPathAndNeverLeavesItsFolder) {
    Files::Replace(Paths::Data() / "assets/Text/hello.txt", "hi");
    Files::Replace(Paths::Data() / "assets/Text/picture.png", "not text");
    Files::Replace(Paths::Data() / "secret.txt", "no");
    AssetStore store([](const std::string& name) { return Files::Read(Paths::Data() / "assets" / name); });

    EXPECT_FALSE(store.Load<TextAsset>("Text/missing"));
    EXPECT_FALSE(store.Load<TextAsset>("Text/picture"));
    // The loader itself would find this file, so the refusal has to come from the store.
    EXPECT_FALSE(store.Load<TextAsset>("../secret"));

    std::shared_ptr<TextAsset> loaded;
    store.LoadAsync<TextAsset>("Text/hello", [&](std::shared_ptr<TextAsset> asset) { loaded = asset; });
    EXPECT_FALSE(loaded);
    Testing::RunFrames();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->text, "hi");
    // Compares pointers: both ways of loading must share one asset.
    EXPECT_EQ(loaded, store.Load<TextAsset>("Text/hello"));
}

}  // namespace
}  // namespace Runtime
