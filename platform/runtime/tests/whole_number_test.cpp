/*
 * Tests the runtime's whole-number conversions. CLng and CInt from a double round to the nearest
 * whole number, send an exact half to the even neighbour, and give nullopt when the result leaves
 * 32 or 16 bits. The Currency overloads round the raw amount exactly; the expected values read it
 * in ten-thousandths, so 25000 is 2.5. roundHalfEven leaves NaN and infinities unchanged.
 */
#include "platform/runtime/whole_number.h"

#include "platform/runtime/currency.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using runtime::CInt;
using runtime::CLng;
using runtime::Currency;

TEST(CLng, HalvesGoToTheEvenNeighbour)
{
    // 2147483646.5 is exact in a double, so it is a true half and goes to the even 2147483646.
    // -2147483648.5 goes to the even -2147483648, the lowest value that still fits.
    const struct {
        double value;
        qint32 result;
    } cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {3.5, 4},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {-3.5, -4},
        {2.4999, 2},
        {2.5000001, 3},
        {-2.5000001, -3},
        {-0.4, 0},
        {12.5, 12},
        {13.5, 14},
        {2147483647.0, 2147483647},
        {2147483647.4, 2147483647},
        {2147483646.5, 2147483646},
        {-2147483648.0, -2147483647 - 1},
        {-2147483648.5, -2147483647 - 1},
    };
    for (const auto& c : cases) {
        const auto r = CLng(c.value);
        // ASSERT_TRUE ends the test before *r is read when a case gives nullopt.
        ASSERT_TRUE(r) << c.value;
        EXPECT_EQ(*r, c.result) << c.value;
    }
}

TEST(CLng, OverflowIsReported)
{
    // 2147483647.5 rounds to the even 2147483648, one past the maximum. NaN fails every range
    // comparison.
    for (double v : {2147483647.5, 2147483648.0, -2147483648.6, -2147483649.0, 1e10, -1e10,
                     std::numeric_limits<double>::infinity(), std::nan("")})
        EXPECT_FALSE(CLng(v).has_value()) << v;
}

TEST(CInt, SixteenBitRange)
{
    EXPECT_EQ(CInt(32767.0), 32767);
    EXPECT_EQ(CInt(32766.5), 32766);
    EXPECT_EQ(CInt(-32768.5), -32768);
    EXPECT_EQ(CInt(12.5), 12);
    // -7.5 lies between -8 and -7, and -8 is the even one.
    EXPECT_EQ(CInt(-7.5), -8);
    EXPECT_FALSE(CInt(32767.5)); // rounds to 32768
    EXPECT_FALSE(CInt(-32769.0));
    EXPECT_FALSE(CInt(1e6));
}

TEST(CLng, FromCurrencyExactly)
{
    const struct {
        qint64 raw;
        qint32 result;
    } cases[] = {
        {25000, 2},
        {35000, 4},
        {-25000, -2},
        {-35000, -4},
        {25001, 3},
        {-25001, -3},
        {4999, 0},
        {5000, 0},
        {15000, 2},
        {0, 0},
        {21474836470000, 2147483647},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CLng(Currency::fromRaw(c.raw)), c.result) << c.raw;
    // 21474836475000 is 2147483647.5, whose even neighbour 2147483648 does not fit.
    EXPECT_FALSE(CLng(Currency::fromRaw(21474836475000)));
    EXPECT_FALSE(CLng(Currency::max()));
    // 400000000 raw is 40000, beyond 16 bits.
    EXPECT_FALSE(CInt(Currency::fromRaw(400000000)));
    EXPECT_EQ(CInt(Currency::fromRaw(-327685000)), -32768);
    EXPECT_FALSE(CLng(Currency::max() + Currency::fromRaw(1))); // invalid amount
}

TEST(RoundHalfEven, KeepsNonFiniteValues)
{
    EXPECT_EQ(runtime::roundHalfEven(2.5), 2);
    EXPECT_EQ(runtime::roundHalfEven(-0.5), 0);
    // 1e300 is already whole, so floor returns it unchanged and the difference is 0.
    EXPECT_EQ(runtime::roundHalfEven(1e300), 1e300);
    EXPECT_TRUE(std::isinf(runtime::roundHalfEven(std::numeric_limits<double>::infinity())));
    EXPECT_TRUE(std::isnan(runtime::roundHalfEven(std::nan(""))));
}
