/*
 * Covers small helpers that don't depend on each other: word masks, two text parsers, bit sets,
 * texture joining, and the copy and log helpers. Similar classes get the same input where their
 * answers differ on purpose, and the parsers get broken text to show what remains after an error.
 * The file cases write below the data folder.
 */
#include "framework/utils/Bits.h"
#include "framework/utils/DataParsers.h"
#include "framework/utils/MaskWorder.h"
#include "framework/utils/ObjectUtil.h"
#include "framework/utils/TextureCombineUtil.h"
#include "runtime/io/Files.h"
#include "support/Testing.h"

using namespace Corvel;
using namespace Testing;
using namespace testing;

namespace {

TEST(WordFilters, MaskByCharacterAndAnswerOppositeQuestions) {
    // The rows set the two filters apart. The list trims its words and masks the longer of two
    // that start alike, while the tree keeps the spaces and stops at the shorter word. Both skip
    // an empty word, and both put one star for each character, not for each byte.
    const struct {
        std::vector<std::string> words;
        std::string text, byList, byTree;
    } cases[] = {
        {{}, "ab", "ab", "ab"},
        {{"ab", ""}, "ax ab", "ax **", "ax **"},
        {{"bc"}, "abbc", "ab**", "ab**"},
        {{"abc", "ab"}, "abc", "***", "**c"},
        {{" ab "}, "xabx", "x**x", "xabx"},
        {{"abcd", "bc"}, "abc", "a**", "a**"},  // Inside a partial match that the end cuts off.
        {{"坏人"}, "é坏人好", "é**好", "é**好"},
    };
    for (const auto& [words, text, byList, byTree] : cases) {
        EXPECT_EQ(MaskWorder(words).Replace(text), byList);
        // The list's Search is true when the text has no listed word, the tree's when it has one.
        // Swapping the classes therefore means turning the condition round.
        EXPECT_EQ(MaskWorder(words).Search(text), text == byList) << text;
        EXPECT_EQ(DFAMaskWorder(words).Replace(text), byTree);
        EXPECT_EQ(DFAMaskWorder(words).Search(text), text != byTree) << text;
    }
}

TEST(IniDataParser, ReadsChangesAndWritesBack) {
    // The input mixes line ends, outer spaces, comments and a key before the first section. The
    // value a=b shows that only the first equals sign splits a line.
    IniDataParser ini("; lost\n# speed\r\na=1\n// early\n[Zoo]\n key = a=b \n[apple]\nx=1\ny=2");
    EXPECT_EQ(ini.Get("Zoo", "key"), "a=b");
    EXPECT_FALSE(ini.Has("zoo", "key"));
    // Without a section name the key is one of those that stand before the first section.
    ini.Set("a", "2");
    ini.Remove("apple", "x");
    // Keys without a section come first, then the sections by name with case ignored, so apple
    // precedes Zoo. A comment belongs to the line after it, and the one above a section header
    // moves below that header.
    EXPECT_EQ(ini.GetString(), "# speed\na=2\n[apple]\ny=2\n[Zoo]\n// early\nkey=a=b\n");

    EXPECT_THAT([&] { ini.InitFormString("b=1\n\nhello"); },
                ThrowsMessage<std::runtime_error>(StartsWith("initialize is error : 3 行填写错误")));
    EXPECT_EQ(ini.GetString(), "b=1\n");

    const std::string file = Paths::Data() / "new.ini";
    // Opening a missing file creates it empty and doesn't fail.
    EXPECT_THAT(IniDataParser(file, EncodeConst::UTF8).GetData(), IsEmpty());
    EXPECT_EQ(Files::Read(file), "");
}

TEST(TxtDataParser, SplitsLinesAndRefusesARepeatedKey) {
    const std::string file = Paths::Data() / "list.txt";
    LogCapture log;
    EXPECT_THROW(TxtDataParser{file}, std::runtime_error);

    Files::Replace(file, "\xEF\xBB\xBFname=md5=123\r\n\n bare \n");
    const TxtDataParser list(file);
    // The byte order mark, carriage returns and outer spaces are removed. A blank line in the
    // middle stays an entry, but the final line break doesn't add one.
    EXPECT_THAT(std::vector(list.begin(), list.end()), ElementsAre("name=md5=123", "", "bare"));
    // Each equals sign splits here: the first piece is the key and the others are its values. A
    // key without values gives an empty list, while an unknown key gives null.
    EXPECT_THAT(list.GetValue("name"), Pointee(ElementsAre("md5", "123")));
    EXPECT_THAT(list.GetValue("bare"), Pointee(IsEmpty()));
    EXPECT_FALSE(list.GetValue("other"));

    // Two blank lines share the empty key, and a repeated key is refused.
    Files::Replace(file, "\n\n");
    EXPECT_THROW(TxtDataParser{file}, std::runtime_error);
    EXPECT_THAT(log.errors, SizeIs(2));
}

TEST(Bits, FlagsAndMasks) {
    BitFieldFlags flags{5};
    // One shared bit is enough: 5 is 101 and 6 is 110 in binary, so bit 4 matches, while 10 is
    // 1010 and shares none.
    EXPECT_TRUE(flags.HasFlag(6));
    EXPECT_FALSE(flags.HasFlag(10));
    // Passing true takes the flag out: 5 without 1 is 4.
    EXPECT_EQ(flags.ModifyFlag(true, 1), 4);

    BitMask mask(3, false);
    // SetLast counts from the end, so bits 1 and 2 are set and only bit 0 is left for the next
    // Set. A count above the size throws.
    mask.SetLast(2, true);
    EXPECT_TRUE(mask.HasTrue() && !mask.IsAllTrue());
    mask.Set(0, true);
    EXPECT_TRUE(mask.IsAllTrue());
    EXPECT_THROW(mask.SetLast(4, false), std::out_of_range);
}

TEST(TextureCombine, FillsThreeQuadrantsWithTheFirstAndOneWithTheSecond) {
    using enum TextureFormat;
    // DXT1 stores a block of 4 by 4 pixels in 8 bytes, so 256 pixels a side make 64 * 64 blocks
    // and 128 pixels make 32 * 32.
    const std::string large(64 * 64 * 8, 'a'), small(32 * 32 * 8, 'b');
    std::string byRows(large + large);
    // A row of the joined texture has 128 blocks, or 1024 bytes. The lower half changes from the
    // first texture to the second after 512 of them, and the second is repeated four times to fill
    // its quadrant.
    for (int row = 0; row < 64; ++row) byRows += std::string(512, 'a') + std::string(512, 'b');
    // Comparing inside EXPECT_TRUE keeps 128 KB of blocks out of the failure message.
    EXPECT_TRUE(TextureCombineUtil::Combine({DXT1, 256, large}, {DXT1, 128, small})->blocks == byRows);
    // This layout stores one quadrant after the other, so whole textures follow each other with no
    // mixing of rows.
    EXPECT_TRUE(TextureCombineiOSUtil::Combine({PVRTC_RGB4, 256, large}, {PVRTC_RGB4, 128, small})->blocks ==
                large + large + large + small + small + small + small);

    EXPECT_THROW(TextureCombineUtil::Combine({DXT5, 256, large}, {DXT5, 128, small}), std::out_of_range);
    EXPECT_THROW(TextureCombineUtil::Combine({DXT1, 256, large}, {DXT1, 256, large}), std::out_of_range);
    // The iOS version answers a format it doesn't take with an empty result, where the other one
    // throws.
    EXPECT_FALSE(TextureCombineiOSUtil::Combine({DXT1, 256, large}, {DXT1, 128, small}));
}

TEST(ObjectHelpers, ReuseCopyAndLog) {
    const std::any& held = BoxingGCUtil::GetFloat(1.5f);
    BoxingGCUtil::GetFloat(2.5f);
    // The box is shared, so the next call changes what an earlier reference shows. Copy the value
    // out before asking again.
    EXPECT_EQ(std::any_cast<float>(held), 2.5f);

    const std::vector original{std::make_shared<int>(7)};
    const auto copy = ObjectUtil::DeepCopy(original);
    *original[0] = 8;
    // The copy owns a new integer and doesn't follow a change made through the original pointer.
    EXPECT_EQ(*copy[0], 7);

    LogUtil::EnableLog(true);
    LogCapture log;
    GCUtil::DisableGC();
    GCUtil::DisableGC();
    GCUtil::EnableGC();
    AnalyzeUtil::PrintCurrStackTrace();
    // Two calls to disable leave one line, because only a change of mode is logged.
    EXPECT_THAT(log.lines, ElementsAre("[GCUtil]GCModeChanged: Disabled", "[GCUtil]GCModeChanged: Enabled",
                                       HasSubstr("SmallToolsTest.cpp\n方法:")));
}

}  // namespace
