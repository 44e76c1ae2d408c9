/*
 * Tests the fixed-point Currency type, whose raw value counts ten-thousandths in a qint64, so
 * 166.386 is raw 1663860. Reading from double or text rounds halves to even and refuses anything
 * past the qint64 range. Sums are exact, and products and quotients round to four decimals. An
 * overflow gives an invalid amount that later operations keep and that sorts after every valid
 * one.
 */
#include "platform/runtime/currency.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using runtime::Currency;

namespace {
// Shorthand for an amount written the Spanish way, with a comma before the decimals; the text
// given here is expected to be accepted.
Currency money(const char16_t* text) { return Currency::fromText(QStringView(text)).value(); }
} // namespace

// Each double goes to the nearest ten-thousandth, and an exact half goes to the even neighbour:
// 1.03125 is 10312.5 units and becomes 10312, while 0.00006 is 0.6 units and becomes 1.
TEST(Currency, FromDoubleRoundsHalvesToEven)
{
    const struct {
        double value;
        qint64 raw;
    } cases[] = {
        {166.386, 1663860},
        {0, 0},
        {1.03125, 10312}, // 10312.5 ten-thousandths: to even
        {0.09375, 938},   // 937.5: to even
        {0.03125, 312},
        {-0.09375, -938},
        {-0.03125, -312},
        {0.000025, 0},
        {0.00006, 1},
        {19.99, 199900},
        {1e14, 1000000000000000000},
        {-1e14, -1000000000000000000},
    };
    for (const auto& c : cases) {
        const auto m = Currency::fromDouble(c.value);
        ASSERT_TRUE(m) << c.value;
        EXPECT_EQ(m->raw(), c.raw) << c.value;
    }
    EXPECT_TRUE(Currency::fromDouble(922337203685477.0)); // near the top, still in range
    // 1e15 and 9.3e14 already exceed the largest raw value of about 9.22e18 units, and infinity
    // and NaN have no amount at all.
    for (double v : {1e15, -1e15, 9.3e14, std::numeric_limits<double>::infinity(), std::nan("")})
        EXPECT_FALSE(Currency::fromDouble(v)) << v;
}

// Rounding works on the decimal digits as written, so 0,00015 and 0,00025 both give 2 units, while
// 0,000251 is just past the half and gives 3. Points group thousands, exponents and &H hex are
// accepted, and rounding may land exactly on either qint64 limit.
TEST(Currency, FromTextIsExact)
{
    const struct {
        const char16_t* text;
        qint64 raw;
    } cases[] = {
        {u"166,386", 1663860},
        {u"1.234,5", 12345000},
        {u"-12", -120000},
        {u"0,00015", 2}, // 1.5: to even
        {u"0,00025", 2}, // 2.5: to even
        {u"0,000251", 3},
        {u"-0,00005", 0},
        {u"1,23456", 12346},
        {u"922337203685477,5807", std::numeric_limits<qint64>::max()},
        {u"-922337203685477,5808", std::numeric_limits<qint64>::min()},
        {u"922337203685477,58069", std::numeric_limits<qint64>::max()},
        {u"1E3", 10000000},
        {u"12,5e-1", 12500},
        {u"1e-30", 0},
        {u"&HFF", 2550000},
        {u"0000000000000000000000001", 10000},
    };
    for (const auto& c : cases) {
        const auto m = Currency::fromText(QStringView(c.text));
        ASSERT_TRUE(m) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(m->raw(), c.raw) << QString::fromUtf16(c.text).toStdString();
    }
    // Refused: empty or non-numeric text, trailing letters, one unit past either end of the range,
    // and values far above it such as 1e20.
    for (const char16_t* t : {u"", u"abc", u"12abc", u"922337203685477,5808", u"-922337203685477,5809", u"1e20",
                              u"99999999999999999999999"})
        EXPECT_FALSE(Currency::fromText(QStringView(t))) << QString::fromUtf16(t).toStdString();
}

// toText uses the regional comma and toInvariantText a point; neither groups thousands and both
// drop trailing decimal zeros, so 5000 units print as 0,5 and 0.5.
TEST(Currency, TextRoundTrips)
{
    const struct {
        qint64 raw;
        const char16_t* text;
        const char16_t* invariant;
    } cases[] = {
        {12345000, u"1234,5", u"1234.5"},
        {-1, u"-0,0001", u"-0.0001"},
        {0, u"0", u"0"},
        {10000, u"1", u"1"},
        {5000, u"0,5", u"0.5"},
        {std::numeric_limits<qint64>::max(), u"922337203685477,5807", u"922337203685477.5807"},
        {std::numeric_limits<qint64>::min(), u"-922337203685477,5808", u"-922337203685477.5808"},
    };
    for (const auto& c : cases) {
        const auto m = Currency::fromRaw(c.raw);
        EXPECT_EQ(m.toText(), QString::fromUtf16(c.text));
        EXPECT_EQ(m.toInvariantText(), QString::fromUtf16(c.invariant));
        EXPECT_EQ(Currency::fromText(m.toText()), m);
        EXPECT_EQ(Currency::fromInvariantText(m.toInvariantText()), m);
    }
    // The invariant reader refuses a comma even in the thousands position, yet reads the point as
    // decimals.
    EXPECT_FALSE(Currency::fromInvariantText(u"1,234.5"));
    EXPECT_EQ(Currency::fromInvariantText(u"166.386")->raw(), 1663860);
}

// A thousand additions of 0,01 give exactly 10 because sums work on whole units.
TEST(Currency, SumsAreExact)
{
    EXPECT_EQ(money(u"0,1") + money(u"0,2"), money(u"0,3"));
    Currency total;
    for (int i = 0; i < 1000; ++i)
        total += money(u"0,01");
    EXPECT_EQ(total, money(u"10"));
    EXPECT_EQ(money(u"5") - money(u"7,25"), money(u"-2,25"));
    EXPECT_EQ(-money(u"3"), money(u"-3"));
    EXPECT_EQ(money(u"166,386").toDouble(), 166.386);
}

// Products and quotients keep four decimals and round halves to even: 0,0003 times 0,5 is 0,00015,
// or 1.5 units, which becomes 2; 200 / 3 is 66,66666… and becomes 66,6667.
TEST(Currency, ProductsRoundToFourDecimalsHalvesToEven)
{
    EXPECT_EQ(money(u"1,5") * money(u"2,5"), money(u"3,75"));
    EXPECT_EQ(money(u"0,0001") * money(u"0,5"), Currency());           // 0.00005
    EXPECT_EQ(money(u"0,0003") * money(u"0,5"), Currency::fromRaw(2)); // 0.00015
    EXPECT_EQ(money(u"-0,0003") * money(u"0,5"), Currency::fromRaw(-2));
    EXPECT_EQ(money(u"19,99") * 3, money(u"59,97"));
    EXPECT_EQ(money(u"10") * 166.386, money(u"1663,86"));
    EXPECT_EQ(2.0 * money(u"0,25"), money(u"0,5"));
    EXPECT_EQ(money(u"100") / 3, money(u"33,3333"));
    EXPECT_EQ(money(u"200") / 3, money(u"66,6667"));
}

// product multiplies an amount by a rate and divides by an integer, rounding the final result:
// 19,99 × 7,5 / 100 is 1,49925, which goes to the even 1,4992. A result past the range, a divisor
// of 0 or an invalid amount gives none().
TEST(Currency, AProductOverADivisorRoundsOnce)
{
    const struct {
        const char16_t* amount;
        const char16_t* rate;
        qint64 divisor;
        const char16_t* expected; // nullptr: no amount
    } cases[] = {
        {u"100", u"21", 100, u"21"},         {u"0,0050", u"1", 100, u"0,0000"},  // 0,00005: the half goes to the even 0
        {u"0,0150", u"1", 100, u"0,0002"},                                       // 0,00015: to the even 2
        {u"-0,0150", u"1", 100, u"-0,0002"}, {u"19,99", u"7,5", 100, u"1,4992"}, // 1,49925: to the even 2
        {u"3", u"0,3333", 1, u"0,9999"},     {u"922337203685477", u"200", 100, nullptr}, {u"1", u"1", 0, nullptr},
    };
    for (const auto& c : cases) {
        const Currency got = Currency::product(money(c.amount), money(c.rate), c.divisor);
        if (c.expected)
            EXPECT_EQ(got, money(c.expected)) << QString::fromUtf16(c.amount).toStdString();
        else
            EXPECT_EQ(got, Currency::none()) << QString::fromUtf16(c.amount).toStdString();
    }
    EXPECT_EQ(Currency::product(Currency::none(), money(u"1"), 100), Currency::none());
}

// Overflow and division by zero give none(), and an invalid amount stays invalid through
// subtraction and even multiplication by zero, converting to NaN and to empty text. Negating min()
// overflows because its positive counterpart is one unit past max().
TEST(Currency, OverflowGivesAnInvalidAmountThatStaysInvalid)
{
    EXPECT_FALSE(Currency::none().isValid());
    EXPECT_EQ(Currency::max() + Currency::fromRaw(1), Currency::none());
    const Currency one = Currency::fromRaw(1);
    EXPECT_FALSE((Currency::max() + one).isValid());
    EXPECT_FALSE((Currency::min() - one).isValid());
    EXPECT_FALSE((-Currency::min()).isValid());
    EXPECT_FALSE((Currency::max() * money(u"2")).isValid());
    EXPECT_FALSE((Currency::max() * 2.0).isValid());
    EXPECT_FALSE((money(u"1") / 0.0).isValid());
    EXPECT_FALSE((money(u"0") / 0.0).isValid());

    Currency broken = Currency::max() + one;
    broken -= Currency::max();
    EXPECT_FALSE(broken.isValid());
    EXPECT_FALSE((broken * 0.0).isValid());
    EXPECT_TRUE(std::isnan(broken.toDouble()));
    EXPECT_EQ(broken.toText(), QString());
    EXPECT_TRUE(Currency::max().isValid());
    EXPECT_TRUE((Currency::max() - one + one).isValid());
}

TEST(Currency, Ordering)
{
    EXPECT_LT(money(u"-1"), money(u"0"));
    EXPECT_LT(money(u"0,0001"), money(u"0,0002"));
    EXPECT_GT(money(u"1000"), money(u"999,9999"));
    EXPECT_LT(Currency::max(), Currency::max() + Currency::fromRaw(1)); // invalid sorts last
}
