/*
 * Checks a tree of red dots, in which a dot's change climbs to its parents, and the record of red
 * dots in the preferences. Listeners write + or - and the dot's id, which shows how far each
 * change travels.
 */
#include "framework/core/RedDot.h"

#include "framework/core/messages/Dispatchers.h"
#include "framework/utils/PrefsUtil.h"
#include "support/Testing.h"

namespace Corvel {
namespace {

constexpr const char* kKey = PrefsKeyConst::RedDotDispatcher_beforeRedDotRecords;

RedDotData& Dot(std::uint32_t id) {
    return RedDotDispatcher::Instance().GetRedDot(id);
}

TEST(RedDot, ChangesTravelUpAsFarAsTheyMatter) {
    std::string heard;
    for (const std::uint32_t id : {1, 2, 3, 4}) {
        Dot(id);
        RedDotDispatcher::Instance().AddListener(
            id, [&](const RedDotData& dot) { heard += (dot.isRed ? "+" : "-") + std::to_string(dot.msgId); });
    }
    Dot(2).SetParentRoot(Dot(1));
    Dot(3).SetParentRoot(Dot(2));
    Dot(4).SetParentRoot(Dot(1));
    // 1 is already the root above 3, so this link would close a cycle.
    EXPECT_THROW(Dot(1).SetParentRoot(Dot(3)), std::invalid_argument);

    Dot(3).Update(true);
    EXPECT_EQ(PrefsUtil::ReadString(kKey), "[1,2,3]");
    // The climb ends at 4, because 1 is already red; the record is therefore not written and lacks
    // 4.
    Dot(4).Update(true);
    Dot(2).Update(false);  // Refused: 3 is still red.
    // 2 turns off with its only child, but 1 stays red for the sake of 4.
    Dot(3).Update(false);
    EXPECT_EQ(heard, "+3+2+1+4-3-2");
    EXPECT_EQ(PrefsUtil::ReadString(kKey), "[1,2,3]");  // Only a change that reaches the root is written.

    // This removes the listeners but keeps the states and the links: the change of 4 still reaches
    // 1 and empties the record.
    DispatcherMgr::Instance().ClearAllDispatcher();
    EXPECT_TRUE(Dot(1).isRed);
    Dot(4).Update(false);
    EXPECT_EQ(heard, "+3+2+1+4-3-2");
    EXPECT_EQ(PrefsUtil::ReadString(kKey), "[]");
}

TEST(RedDot, StartsFromTheStoredRecordIfItIsReadable) {
    PrefsUtil::WriteString(kKey, "[50001]");
    EXPECT_TRUE(Dot(50001).isRed);
    EXPECT_FALSE(Dot(50002).isRed);

    // The record is read when the dispatcher is created, so a fresh one is needed to see the new
    // text.
    RedDotDispatcher::Instance().Dispose();
    PrefsUtil::WriteString(kKey, "[50001,");
    EXPECT_FALSE(Dot(50001).isRed);
}

}  // namespace
}  // namespace Corvel
