/*
 * Fixes how the text helpers read numbers and lists, fill templates and judge characters. Number
 * readers turn bad input into zero, while the dictionary splitter and the formatter throw, so
 * callers have to handle the two groups differently. Rows mostly sit right at a limit, such as the
 * ends of int or the character after z.
 */
#include "framework/utils/StringExtend.h"
#include "framework/utils/TextUtil.h"
#include "support/Testing.h"

namespace Corvel {
namespace {

using testing::ElementsAre;
using testing::Pair;

TEST(StringExtend, ReadsNumbersOrGivesZero) {
    // Outer whitespace and one sign are accepted. Fractions, hex, group commas, a second sign and
    // anything past the int range give 0, the same as a real zero.
    for (const auto& [text, number] : {std::pair{" 42\t", 42},
                                       {"+7", 7},
                                       {"-2147483648", INT_MIN},
                                       {"2147483648", 0},
                                       {"4.2", 0},
                                       {"0x10", 0},
                                       {"1,000", 0},
                                       {"+-1", 0},
                                       {"", 0}}) {
        EXPECT_EQ(StringExtend::ToInt(text), number) << text;
    }
    // Floats also take an exponent and commas, but only between digits before the point. 1e39 is
    // beyond the float range and gives 0, as do the words for infinity and not-a-number.
    for (const auto& [text, number] : {std::pair{" 1.5 ", 1.5f},
                                       {"-1,234.5", -1234.5f},
                                       {"+.5e1", 5},
                                       {"1.2,3", 0},
                                       {",1", 0},
                                       {"1e39", 0},
                                       {"inf", 0},
                                       {"nan", 0},
                                       {"1.5f", 0}}) {
        EXPECT_EQ(StringExtend::ToFloat(text), number) << text;
    }
    // A negative number gives 0 and doesn't wrap round to a huge one.
    EXPECT_EQ(StringExtend::ToUInt("-1"), 0u);
    EXPECT_FALSE(StringExtend::ToBool("True"));
    // Types go by their short keyword names, and an unknown name gives an empty value without
    // throwing.
    EXPECT_TRUE(StringExtend::ToValueByType("7", "ushort").Is<std::uint16_t>());
    EXPECT_TRUE(StringExtend::ToValueByType("7", "Int32").IsEmpty());
}

TEST(SplitUtil, SplitsListsAndPairs) {
    // Items are trimmed after the split, and the gap between two commas remains as an empty item.
    EXPECT_THAT(SplitUtil::SplitOneArray("[a, b ,,c]"), ElementsAre("a", "b", "", "c"));
    EXPECT_THAT(SplitUtil::SplitTwoArray("[a,b][c]"), ElementsAre(ElementsAre("a", "b"), ElementsAre("c")));
    EXPECT_THAT(SplitUtil::SplitTwoArray("[[a],[c]]"),
                ElementsAre(ElementsAre(""), ElementsAre("a", ""), ElementsAre("c")));

    // The first two items are key and value, and further ones are dropped.
    const auto pairs = SplitUtil::SplitDictionary("{hp,10}{atk,5,ignored}");
    EXPECT_THAT(std::vector(pairs.begin(), pairs.end()), ElementsAre(Pair("hp", "10"), Pair("atk", "5")));
    // An entry without a value, a repeated key and an empty text are each refused.
    for (const char* bad : {"{hp}{atk,5}", "{hp,1}{hp,2}", ""})
        EXPECT_THROW(SplitUtil::SplitDictionary(bad), std::invalid_argument) << bad;
}

TEST(StrExt, FormatsByTheKindOfEachArgument) {
    // The zeros set the least number of digits and the sign comes on top, so -7 takes four
    // characters.
    EXPECT_EQ(StrExt::Format("{0:000} {1:000} {2:X4} {3}", 7, -7, 255u, "text"), "007 -007 00FF text");
    // Decimals are rounded with halves away from zero: -2.5 without decimals is -3, and 1.999
    // carries over to 2.00.
    EXPECT_EQ(StrExt::Format("{0:.00} {1:.00} {2:.00} {3:.}", 1.05f, -0.25f, 1.999f, -2.5f), "1.05 -0.25 2.00 -3");
    EXPECT_EQ(StrExt::Format("{0} {1}", 0.5f, INT_MIN), "0.50000 -2147483648");
    // Doubled braces stand for one. Arguments of kinds the formatter doesn't know, here a 64-bit
    // integer, a double and a bool, print as nothing.
    EXPECT_EQ(StrExt::Format("a{{b}{0}{1}{2}{9}", std::int64_t{1}, 1.0, true), "a{b}");

    EXPECT_THROW(StrExt::Format("{0", 1), std::invalid_argument);
    EXPECT_THROW(StrExt::Format("{1}", 1), std::invalid_argument);
    // Text arguments have a length limit, and 51 characters are over it.
    EXPECT_THROW(StrExt::Format("{0}", std::string(51, 'x')), std::length_error);
}

TEST(StringGCUtil, HandsOutOneSharedText) {
    const std::string& first = StringGCUtil::Format("{0:00} apples", 3);
    // The argument is the shared text itself, so it has to be read before the result overwrites
    // it. Afterwards the earlier reference shows the new text.
    StringGCUtil::Format("[{0}]", first);
    EXPECT_EQ(first, "[03 apples]");
}

TEST(TextUtil, OnlyDigitsAndLatinLettersAreLegal) {
    for (const char* text : {"", "abc123", "AZ"}) EXPECT_FALSE(TextUtil::IsIllegalText(text)) << text;
    // The brace is the character right after z in ASCII, and é shows that letters beyond the basic
    // Latin ones don't count.
    for (const char* text : {"a b", "a_", "{", "é"}) EXPECT_TRUE(TextUtil::IsIllegalText(text)) << text;
}

}  // namespace
}  // namespace Corvel
