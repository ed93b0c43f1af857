/*
 * Fixes the exact results of number formatting, big-number arithmetic, rounding and random draws.
 * Tables of inputs go through related functions side by side, so that their differences in
 * truncation, rounding and unit limits show in one row. Big integers are compared with 64-bit
 * machine arithmetic where that can hold the result, and with written-out digits beyond it. Random
 * functions are judged by the set of results, or the share of one result, over many draws.
 */
#include "framework/utils/BigDecimal.h"
#include "framework/utils/MathUtil.h"
#include "framework/utils/UnitConvertUtil.h"
#include "support/Testing.h"

namespace Corvel {
namespace {

using testing::ElementsAre;
using testing::StrEq;
using testing::ThrowsMessage;

TEST(UnitConvertUtil, ShowsAmountsWithTheirUnit) {
    // A unit takes over above its power of 1000, not at it: 1000 and 1e6 read 1000 and 1000K,
    // while 1000.4 and 1000001 move on to K and M.
    const struct {
        double value;
        const char *whole, *twoDecimals;
    } cases[] = {
        {0, "0", "0"},
        {500.75, "500", "501"},
        {1000, "1000", "1000"},
        {1000.4, "1K", "1.00K"},
        {1005, "1K", "1.01K"},
        {12345.678, "12K", "12.35K"},
        {999999, "999K", "1000.00K"},
        {1e6, "1000K", "1000.00K"},
        {1000001, "1M", "1.00M"},
        {2.5e9, "2B", "2.50B"},
        {1.2e16, "12aa", "12.00aa"},
        {3e43, "30aj ", "30.00aj "},
        {2.5e246, "2da", "2.50da"},
        {1.755e308, "175du", "175.50du"},
        {-5e9, "-2147483648", "-5000000000"},
        {INFINITY, "Infinity", "Infinity"},
        {NAN, "NaN", "NaN"},
    };
    for (const auto& [value, whole, twoDecimals] : cases) {
        // The whole form cuts the scaled value off, so 999999 is 999K. Negative amounts get no
        // unit, and -5e9 stops at the smallest int.
        EXPECT_EQ(UnitConvertUtil::ConvertIntUnitStr(value), whole);
        // The decimal form rounds after the unit is chosen: 999999 / 1000 = 999.999 becomes
        // 1000.00K and does not carry into M. Amounts without a unit show no decimals, so 500.75
        // reads 501.
        EXPECT_EQ(UnitConvertUtil::ConvertFloatUnitStr(value, 2), twoDecimals);
    }
    EXPECT_EQ(UnitConvertUtil::ConvertFloatUnitStr(12345.678, 1), "12.3K");
}

TEST(UnitConvertUtil, GroupedFormsKeepMoreDigits) {
    // The shortened amounts are rounded up, not to the nearest: 1000001 is 1,000.001 thousands and
    // reads 1,001K. The first pair names the type that the braced rows after it take.
    for (const auto& [value, text] : {std::pair{999999, "999,999"},
                                      {1000000, "1,000,000"},
                                      {1000001, "1,001K"},
                                      {12345678, "12,346K"},
                                      {1234567890, "1,235M"},
                                      {-123456, "-123,456"}}) {
        EXPECT_EQ(UnitConvertUtil::ConvertUnit(value), text);
    }
    EXPECT_EQ(UnitConvertUtil::ConvertFloatUnit(12.5), "12.50");
    // The amount is held to the largest int first: 2,147,483,647 is 2,147.48 millions, rounded up
    // to 2,148M.
    EXPECT_EQ(UnitConvertUtil::ConvertFloatUnit(1e12), "2,148M");
    // This form writes out seven digits where ConvertUnit already shortens them, and begins to
    // shorten by eight.
    EXPECT_EQ(UnitConvertUtil::ConvertNoDecimalUnit(1234567, "'"), "1'234'567");
    EXPECT_EQ(UnitConvertUtil::ConvertNoDecimalUnit(12345678, ","), "12,346K");

    // The text version cuts off where the int version rounds up: 1,234.5679 thousands reads
    // 1,234K.
    EXPECT_EQ(UnitStringConvertUtil::ConvertUnit("1234567.9"), "1,234K");
    EXPECT_EQ(UnitStringConvertUtil::ConvertUnit("123456789012"), "123,456M");
    // Of the 325 ones, 318 go into the unit and seven stay in front of it. No larger unit takes
    // over, so the number before the last one grows.
    EXPECT_EQ(UnitStringConvertUtil::ConvertUnit(std::string(107 * 3 + 4, '1')), "1,111,111dy");
    EXPECT_EQ(UnitStringConvertUtil::ConvertIntUnit("123.45"), "123");
    EXPECT_EQ(UnitStringConvertUtil::ConvertFloatUnit("12.5"), "12.00");
}

TEST(BigInteger, ReadsAndWritesText) {
    EXPECT_EQ(BigInteger(" 123\n"), BigInteger(123));
    EXPECT_EQ(BigInteger("-0").ToString(), "0");
    // Other bases show a sign and a magnitude, not two's complement: -ff is -255, or minus eight
    // ones in binary.
    EXPECT_EQ(BigInteger("-ff", 16).ToString(2), "-11111111");
    // Bytes are read as two's complement with the highest first: 0xFF01 has its top bit set, so it
    // is 65281 - 65536 = -255.
    EXPECT_EQ(BigInteger::FromBytes("\xff\x01"), BigInteger(-255));
    // Whitespace is accepted around the number but not inside it, and a plus sign is refused here
    // although BigDecimal reads one.
    for (const char* bad : {"12a", "+1", "1 2", "--1"}) EXPECT_THROW(BigInteger{bad}, std::out_of_range) << bad;
    // The cast picks the constructor that takes a C string, which a bare nullptr might not do.
    EXPECT_THROW(BigInteger(static_cast<const char*>(nullptr)), std::invalid_argument);
}

TEST(BigInteger, AgreesWithMachineIntegersAroundDigitBoundaries) {
    // The values sit on both sides of 31, 32 and 60 bits, where carries and borrows between digits
    // happen. They stay small enough that the sum or difference of two of them fits in 64 bits, so
    // the machine result is a valid reference.
    const std::int64_t values[] = {
        0, 1, -1, 7, -7, INT32_MAX, INT32_MIN, 1LL << 31, (1LL << 32) - 1, 1LL << 32, -(1LL << 32), (1LL << 60) + 5};
    for (const std::int64_t a : values) {
        const BigInteger big(a);
        EXPECT_EQ(big.ToString(), std::to_string(a));
        for (const unsigned bits : {0u, 1u, 32u, 45u}) {
            // A right shift rounds towards minus infinity, so -7 >> 1 is -4, where division by 2
            // would give -3.
            EXPECT_EQ(big >> bits, BigInteger(a >> bits));
            // The left shift is checked against a big multiplication because 2^60 shifted by 45
            // bits would overflow the machine integer.
            EXPECT_EQ(big << bits, big * BigInteger(std::int64_t{1} << bits));
        }
        for (const std::int64_t b : values) {
            SCOPED_TRACE(testing::Message() << a << ", " << b);
            EXPECT_EQ(big + b, BigInteger(a + b));
            EXPECT_EQ(big - b, BigInteger(a - b));
            // Negative operands act as if their sign bit went on without end, as two's complement
            // does.
            EXPECT_EQ(big & b, BigInteger(a & b));
            EXPECT_EQ(big | b, BigInteger(a | b));
            EXPECT_EQ(big < BigInteger(b), a < b);
            // Division of a machine integer by zero is undefined, so the reference value could not
            // be computed.
            if (b == 0) continue;
            EXPECT_EQ(big / b, BigInteger(a / b));
            // The quotient is cut towards zero and the remainder takes the sign of the dividend:
            // -2147483648 by 7 gives -306783378, remainder -2.
            EXPECT_EQ(big % b, BigInteger(a % b));
        }
    }
}

TEST(BigInteger, CalculatesBeyondMachineIntegers) {
    // 2^100 takes 101 bits, so the multiplication and the division below can't fall back on a
    // machine integer.
    const BigInteger big = BigInteger(2).Pow(100);
    EXPECT_EQ(((big + 12345) * -BigInteger(3).Pow(50)).ToString(),
              "-910043815000214977332758536396707290548635468694382529");
    EXPECT_EQ((big / BigInteger(3).Pow(30)).ToString(), "6156897518274294");
    EXPECT_EQ((big % BigInteger(3).Pow(30)).ToString(), "130128751552570");
    EXPECT_THROW(big / 0, std::domain_error);
}

TEST(BigDecimal, CalculatesOnTexts) {
    using D = BigDecimal;
    const struct {
        // The operations share one signature, so a single pointer type can hold each of them.
        decltype(&D::Add) operation;
        const char *left, *right, *result;
    } cases[] = {
        {D::Add, "1.50", "+2.50", "4"},
        {D::Add, "", "-.5", "-0.5"},
        {D::Add, "1e3", "1", "0.00000"},
        {D::Subtract, "1", "3", "-2"},
        {D::Subtract, "-0.1", "-0.10", "0"},
        {D::Subtract, "-", "1", "0.00000"},
        {D::Multiply, "0.1", "0.2", "0.02"},
        {D::Multiply, "-25", "4.0", "-100"},
        {D::Divide, "2", "3", "0.66666"},
        {D::Divide, "-7.5", "0.25", "-30"},
        {D::Divide, "-1", "1000000", "0"},
        {D::Modulus, "-17", "5", "-2"},
        {D::Modulus, "17.9", "5.9", "2"},
        {D::Modulus, "-10", "5", "-0"},
        {D::Modulus, "7", "0.5", "0"},
        {D::Modulus, "7", "1000000000000000000", "0"},
        {D::Pow, "2", "10", "1024"},
        {D::Pow, "-0.5", "3.9", "-0.125"},
        {D::Pow, "2", "-1", "0"},
        {D::Pow, "2", "", "1"},
        {D::Pow, "", "2", "0"},
    };
    // The scale of 5 limits a quotient, which is cut and not rounded: 2 / 3 is 0.66666, and -1 /
    // 1000000 is 0 without a sign. Unreadable text such as 1e3 or a lone minus gives zero written
    // with five decimals, while empty text counts as 0. Modulus and the exponent of Pow drop
    // fractions first: 17.9 by 5.9 is 17 by 5, which leaves 2.
    for (const auto& [operation, left, right, result] : cases)
        EXPECT_EQ(operation(left, right, 5), result) << left << ", " << right;

    // The operator takes no scale and works out 100 decimals.
    EXPECT_EQ((D(1) / 3).value, "0." + std::string(100, '3'));
    // The operators throw on a zero divisor, with different messages for division and remainder.
    // An empty text is such a zero too.
    EXPECT_THAT([] { D(2) / "0.0"; }, ThrowsMessage<std::domain_error>(StrEq("Division By ZERO")));
    EXPECT_THAT([] { D(2) % ""; }, ThrowsMessage<std::domain_error>(StrEq("Divide By ZERO")));
}

TEST(BigDecimal, RoundsHalvesAwayFromZero) {
    // The half is a true one because the digits are read from text, while 1.235 has no exact
    // double. Rounding up drops zeros at the end, so 1.195 gives 1.2 and 9.99 gives 10. Without it
    // the decimals are kept or filled up, as in 1.0 and 1.500, and a result of zero loses its
    // minus.
    for (const auto& [text, scale, result] : {std::tuple{"1.235", 2, "1.24"},
                                              {"1.195", 2, "1.2"},
                                              {"9.99", 1, "10"},
                                              {"-1.25", 1, "-1.3"},
                                              {"1.5", 3, "1.500"},
                                              {"1.04", 1, "1.0"},
                                              {"-0.04", 1, "0.0"}}) {
        EXPECT_EQ(BigDecimal::round(text, scale), result);
    }
}

TEST(BigDecimal, ComparesNumbersButEqualsTexts) {
    EXPECT_TRUE(BigDecimal("1.0") == 1);
    EXPECT_FALSE(BigDecimal("1.0").Equals(1));
    EXPECT_TRUE(BigDecimal("-10") < "-9.99");
    // Both numbers are cut to two decimals, 1.23, before they are compared.
    EXPECT_EQ(BigDecimal::CompareTo("1.239", "1.231", 2), 0);
    // Signs decide before the cut, otherwise both sides would be zero and equal.
    EXPECT_EQ(BigDecimal::CompareTo("0.001", "-0.001", 2), 1);
    // Unreadable text also compares as 0, so this result alone does not prove that two texts are
    // equal numbers.
    EXPECT_EQ(BigDecimal::CompareTo("x", "1"), 0);

    const BigDecimal number("-.25");
    // The integer part gets its missing zero but keeps the minus, which a plain 0 would lose.
    EXPECT_EQ(number.getIntPart() + "|" + number.getDecPart(), "-0|25");
    // 0.25 is exact in binary, so the way through text must return the very same double.
    EXPECT_EQ(BigDecimal(0.25).toDouble(), 0.25);
    EXPECT_THROW(number.toInt(), std::invalid_argument);
}

// Gathers the distinct results of 1000 draws. With six equally likely results, the chance to miss
// one is far below anything a run will meet, so the set can be compared exactly.
template <class Draw>
auto Outcomes(Draw draw) {
    std::set<decltype(draw())> seen;
    for (int i = 0; i < 1000; ++i) seen.insert(draw());
    return seen;
}

TEST(MathUtil, DrawsCoverTheirRangeAndNoMore) {
    using namespace MathUtil;
    EXPECT_THAT(Outcomes([] { return RandomRange(std::vector{1, 3}); }), ElementsAre(1, 2));
    EXPECT_THAT(Outcomes([] { return RandomRangeIncludeEnd(std::vector{1, 3}); }), ElementsAre(1, 2, 3));
    // Three numbers are no range, so the first one comes back each time.
    EXPECT_THAT(Outcomes([] { return RandomRangeIncludeEnd(std::vector{7, 9, 11}); }), ElementsAre(7));
    // The last element of the set is the largest draw. It comes close to the upper bound but need
    // not reach it, hence the tolerance.
    EXPECT_NEAR(*Outcomes([] { return RandomRangeIncludeEnd(0.0f, 1.0f); }).rbegin(), 1.1, 0.02);
    EXPECT_THAT(Outcomes([] { return RandomPercent(0); }), ElementsAre(false, true));
    EXPECT_THAT(Outcomes([] { return RandomPercent(99); }), ElementsAre(true));
    EXPECT_EQ(RandomIndex(0), -1);
    EXPECT_THROW(RandomList(std::vector<int>()), std::out_of_range);

    std::vector numbers{1, 2, 3};
    // Three different numbers have 3! = 6 orders, and each has to turn up.
    EXPECT_EQ(Outcomes([&] { return RandomSortList(numbers); }).size(), 6u);
    EXPECT_EQ(Outcomes([&] { return RandomSortArray(numbers); }).size(), 6u);
}

TEST(MathUtil, WeightedPicksFollowTheWeights) {
    int heavy = 0;
    // The pick is an index, so adding it up counts the picks of the second weight. Its share is
    // 1.5 / 2, or 3000 of 4000, with a spread of about 27, which leaves the tolerance of 100 well
    // clear.
    for (int i = 0; i < 4000; ++i) heavy += MathUtil::RandomWeight(std::vector{0.5f, 1.5f});
    EXPECT_NEAR(heavy, 3000, 100);

    using Weighted = std::vector<std::pair<std::string, int>>;
    EXPECT_THAT(Outcomes([] {
                    // Entries of weight 0 are never picked, not even at the start of the list or
                    // between others.
                    return MathUtil::RandomWeight(Weighted{{"a", 0}, {"b", 1}, {"c", 0}, {"d", 1}});
                }),
                ElementsAre("b", "d"));
    // With nothing to pick, a list of names gives an empty name and a list of weights gives -1.
    EXPECT_EQ(MathUtil::RandomWeight(Weighted()), "");
    EXPECT_EQ(MathUtil::RandomWeight(std::vector{0, 0}), -1);
}

TEST(MathUtil, RoundsAndTurns) {
    using namespace MathUtil;
    EXPECT_EQ(RoundChinaToInt(2.5f), 3);
    // Halves go up and not away from zero, so -2.5 becomes -2. RoundToInt below takes halves to
    // the even number instead.
    EXPECT_EQ(RoundChinaToInt(-2.5f), -2);
    EXPECT_EQ(RoundChina(1.125f, 2), 1.13f);
    EXPECT_EQ(RoundToInt(2.5f), 2);

    // On a tie between X and Z, Z wins. In the next line the height of 9 is ignored and -2
    // outweighs 1.
    EXPECT_EQ(ApproximateDir({1, 0, 1}), AxisZ);
    EXPECT_EQ(ApproximateDir({-2, 9, 1}), -AxisX);
    // The second point turns about the first: the offset (1, 0) becomes (0, 1), which gives (1,
    // 2), and z is set to 0.
    EXPECT_LT(glm::distance(GetRotatePosition(Vec3(1, 1, 5), Vec3(2, 1, 5), 90), Vec3(1, 2, 0)), 1e-5);
    EXPECT_NEAR(GetAngle({0, 0, 0}, {-1, -1, 0}), 45, 1e-3);
    EXPECT_NEAR(GetAngleByDot(AxisY, AxisX), -90, 1e-3);
    // The target comes first and the current position second. They are about 0.22 apart, less than
    // the step of 1 * 1, so the move ends on the target and does not pass it.
    EXPECT_EQ(TryToMoveToPosWithSpeed({0.3f, 0, 0.1f}, {0.1f, 0, 0}, 1, 1), Vec3(0.3f, 0, 0.1f));
    // What comes back is the step of 2 * 2 = 4 towards the target, not the new position, which
    // would be 5.
    EXPECT_EQ(OffsetToMoveToPosWithSpeed({9, 0, 0}, {1, 0, 0}, 2, 2), Vec3(4, 0, 0));
}

TEST(ConstantLerper, StopsAtTheEndUnlessItMayOverflow) {
    // Frames have to pass first so that there is a frame time for the lerper to add.
    Testing::RunFrames(2);
    ConstantLerper lerper;
    const float time = 2 * Testing::kFrameSeconds;
    // The lerper keeps its progress between calls, and each call adds one frame over the given
    // time: 1/2 here, then a whole one makes 1.5 and x = 3. The last call would reach 2 but is
    // held at the end.
    EXPECT_NEAR(lerper.Lerp(Vec3(0), Vec3(2), time).x, 1, 1e-4);
    EXPECT_NEAR(lerper.LerpOverflow(Vec3(0), Vec3(2), time / 2).x, 3, 1e-4);
    EXPECT_EQ(lerper.Lerp(Vec3(0), Vec3(2), time), Vec3(2));
}

}  // namespace
}  // namespace Corvel
