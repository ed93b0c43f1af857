/*
 * Checks what the helpers leave behind in the settings store, in folders and in log files, and the
 * texts they make for order ids and search links. The settings cases write, read back and compare
 * the captured log lines, since two failures with the same result differ only there. The log cases
 * move the test clock between runs so that the time in a line tells which run wrote it.
 */
#include <thread>

#include "framework/core/DateTime.h"
#include "framework/core/app/AppConst.h"
#include "framework/utils/LogMgr.h"
#include "framework/utils/OrderIdUtil.h"
#include "framework/utils/PathUtil.h"
#include "framework/utils/PrefsUtil.h"
#include "framework/utils/SearchUtil.h"
#include "runtime/io/Files.h"
#include "runtime/io/SettingsStore.h"
#include "support/Testing.h"

namespace Corvel {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::MatchesRegex;

struct Visit {
    int count = 0;
    DateTime when;
    // The order given here is the order of the members in the stored text, which is compared
    // character by character below.
    JSON_FIELDS(count, when)
};

TEST(PrefsUtil, AStoredFalseDiffersFromAMissingKey) {
    Testing::LogCapture log;
    EXPECT_TRUE(PrefsUtil::ReadBool("flag", true));
    PrefsUtil::WriteBool("flag", false);
    // False is stored as 2, so that it can't be mistaken for the 0 that a missing integer reads
    // as.
    EXPECT_EQ(SettingsStore::Instance().GetInt("flag"), 2);
    EXPECT_FALSE(PrefsUtil::ReadBool("flag", true));
    // The first read found no key and returned its default without a line, so two lines are left.
    EXPECT_THAT(log.lines,
                ElementsAre("[PrefsUtil WriteBool]Key: flag\nFalse", "[PrefsUtil ReadBool]Key: flag\nFalse"));
}

TEST(PrefsUtil, ObjectsAreStoredAsCompactJson) {
    const DateTime when(2024, 3, 5, 7, 8, 9);
    PrefsUtil::WriteObject("visit", Visit{2, when});
    EXPECT_EQ(PrefsUtil::ReadString("visit"), R"({"count":2,"when":"2024-03-05 07:08:09"})");
    EXPECT_EQ(PrefsUtil::ReadObject<Visit>("visit").value().when, when);

    // A text that is there but can't be read throws and gives no default: cut-off JSON, a day that
    // February lacks, and an empty date.
    for (const char* bad : {"{", R"({"when":"2024-02-30 07:08:09"})", R"({"when":""})"}) {
        PrefsUtil::WriteString("visit", bad);
        EXPECT_THROW(PrefsUtil::ReadObject<Visit>("visit"), JsonError) << bad;
    }
    // An array is valid JSON, but the caller asked for an object.
    EXPECT_THROW(SerializeUtil::GetJObjectByJson("[]"), JsonError);

    PrefsUtil::WriteString("visit", "");
    // The capture begins after the write, so it holds the lines of the two reads alone. Both give
    // no value, and only the log tells an empty text from a missing key.
    Testing::LogCapture log;
    EXPECT_FALSE(PrefsUtil::ReadObject<Visit>("visit"));
    PrefsUtil::DeleteKey("visit");
    EXPECT_FALSE(PrefsUtil::ReadObject<Visit>("visit"));
    EXPECT_THAT(log.lines, ElementsAre("[PrefsUtil ReadObject]Key: visit, Data Is Null",
                                       "[PrefsUtil ReadObject]Key: visit, Not Has Key"));
}

TEST(PrefsUtil, ThePlayersIdentifiersStayOutOfTheLog) {
    Testing::LogCapture log;
    for (const char* key : {"LoginCtrl_localUid", "Channel_newAidTest"}) {
        PrefsUtil::WriteString(key, "private");
        // The caller still gets the full value. Each key makes one line for the write and one for
        // the read, four in all, with stars in place of the value.
        EXPECT_EQ(PrefsUtil::ReadString(key), "private");
    }
    EXPECT_THAT(log.lines, testing::AllOf(testing::SizeIs(4), testing::Each(testing::EndsWith("\n***"))));
}

TEST(PathUtil, ClearingLeavesAnEmptyFolder) {
    const std::string folder = PathConst::WssConfigDir();
    EXPECT_EQ(folder, Paths::Data().string() + "/Data/Config/WssConfig/");
    // ClearPath is given a file and empties the folder that holds it, while the other two take the
    // folder itself.
    const std::function<void()> clears[] = {[&] { PathUtil::ClearDir(folder); },
                                            [&] { PathUtil::ClearPath(folder + "file"); },
                                            [&] { IOUtil::DeleteTargetFolderTheAllFileAndFolder(folder); }};
    for (const auto& clear : clears) {
        // Each round fills the folder again, with a nested file and with one beside the folder
        // that must survive.
        for (const char* name : {"file", "sub/file", "../neighbour"}) Files::Replace(folder + name, "x");
        clear();
        // is_empty throws for a path that doesn't exist, so this also shows that the folder itself
        // was kept.
        EXPECT_TRUE(fs::is_empty(folder));
        EXPECT_TRUE(fs::exists(folder + "../neighbour"));
    }
}

// The content of each log file whose name ends in `suffix`.
std::vector<std::string> LogFiles(std::string_view suffix) {
    std::vector<std::string> contents;
    for (const fs::path& file : fs::directory_iterator(PathConst::LogDir())) {
        if (file.string().ends_with(suffix)) contents.push_back(Files::Read(file).value());
    }
    return contents;
}

TEST(LogMgr, KeepsTheLinesOfTheLatestDebugRunOnly) {
    AppConst::IsDebugVersion = false;
    LogMgr::Instance().Init();
    // Outside a debug version Init doesn't even create the folder.
    EXPECT_FALSE(fs::exists(PathConst::LogDir()));

    AppConst::IsDebugVersion = true;
    for (int run = 0; run < 2; ++run) {
        // Five seconds pass before each run, so only lines of the second can carry second 10 of
        // the test clock.
        Testing::TestClock().Advance(5);
        LogMgr::Instance().Init();
        Log::Warning("low memory");
        LogMgr::Instance().OnLogMessageReceived("boom", "at main", LogKind::Exception);
        LogMgr::Instance().Dispose();
        // Dispose ends the recording, so this line must not show up in the file.
        Log::Info("too late");
    }
    // A single match also shows that the second Init removed the files of the first run.
    EXPECT_THAT(LogFiles("_Received.log"),
                ElementsAre(MatchesRegex("\\[..:..:10\\] \\[WARN\\] \\(Warning\\): low memory\n\\[..:..:10\\] "
                                         "\\[ERROR\\] \\(Exception\\): boom\nat main\n")));
    // The file for unhandled exceptions is created even if nothing goes into it.
    EXPECT_THAT(LogFiles("_Unhandled.log"), ElementsAre(""));
}

TEST(LogMgr, RecordsTheExceptionThatEndsTheProgram) {
    AppConst::IsDebugVersion = true;
    LogMgr::Instance().Init();
    // The statement runs in a child process, which dies from the exception before join returns.
    // The parent shares no memory with it and can see the record only through the file.
    EXPECT_DEATH(std::thread([] { throw std::runtime_error("fatal"); }).join(), "fatal");
    EXPECT_THAT(LogFiles("_Unhandled.log"), ElementsAre(testing::EndsWith("] [ERROR] (UnresolvedException): fatal\n")));
}

TEST(OrderIdUtil, TheCounterWrapsAfterAThousand) {
    // After the counter come year and month by the test clock, then eight digits for day, hour,
    // minute and second. The 1 requires that no id was made earlier in the same process.
    EXPECT_THAT(OrderIdUtil::GenerateTimeId("id"), MatchesRegex("id1_202603[0-9]{8}"));
    // These are calls 2 to 999, so the next is the thousandth and still shows 1000. The one after
    // it starts again at 0, not at 1.
    for (int call = 2; call < 1000; ++call) OrderIdUtil::GenerateTimeId();
    EXPECT_THAT(OrderIdUtil::GenerateTimeId(), testing::StartsWith("1000_"));
    EXPECT_THAT(OrderIdUtil::GenerateTimeId(), testing::StartsWith("0_"));
}

TEST(SearchUtil, TheMessageCannotChangeTheAddress) {
    // Unescaped, the & would begin another parameter and the # would cut off the rest of the
    // query.
    EXPECT_THAT(SearchUtil::SearchLinks(std::runtime_error("a b&c=$(d)#")),
                testing::AllOf(testing::SizeIs(4), testing::Each(testing::EndsWith("?q=a%20b%26c%3D%24%28d%29%23"))));
}

}  // namespace
}  // namespace Corvel
