/*
 * Tests Format for numbers against picture patterns: # and 0 digit places, a comma for grouping, a
 * point for the decimal separator, percent, quoted and backslashed literals and semicolon
 * sections, with separators from the locale. Doubles round half away from zero, while Currency
 * amounts are formatted from their exact digits.
 */
#include "platform/runtime/format_number.h"

#include "platform/runtime/currency.h"
#include "platform/runtime/val.h"

#include <gtest/gtest.h>

using runtime::Currency;
using runtime::Format;

namespace {

struct Case {
    double value;
    const char16_t* pattern;
    const char16_t* text;
};

// Checks each row under one locale, Spanish by default, so a picture's point prints as a comma.
void expectAll(std::initializer_list<Case> cases, const QLocale& locale = QLocale())
{
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.value, QStringView(c.pattern), locale), QString::fromUtf16(c.text))
            << c.value << " under " << QString::fromUtf16(c.pattern).toStdString();
}

} // namespace

// With only # places the decimal separator is printed even with no digits around it: 0 prints ","
// and 100 prints "100,". Halves round away from zero as the decimal text reads, so 1.005 gives
// 1,01 though its double lies just below. A value that rounds to zero loses its minus.
TEST(FormatNumber, AmountPatternAlwaysPrintsTheDecimalSeparator)
{
    expectAll({
        {1234.5, u"###,###.##", u"1.234,5"},
        {0, u"###,###.##", u","},
        {100, u"###,###.##", u"100,"},
        {16638.60 / 166.386, u"###,###.##", u"100,"},
        {10000000, u"###,###.##", u"10.000.000,"},
        {123456789, u"###,###.##", u"123.456.789,"},
        {1234567.891, u"###,###.##", u"1.234.567,89"},
        {0.5, u"###,###.##", u",5"},
        {0.005, u"###,###.##", u",01"},
        {0.004, u"###,###.##", u","},
        {2.345, u"###,###.##", u"2,35"},
        {1.005, u"###,###.##", u"1,01"},
        {999.999, u"###,###.##", u"1.000,"},
        {-1234.567, u"###,###.##", u"-1.234,57"},
        {-0.001, u"###,###.##", u","}, // rounds to zero: no minus
        {1234.5, u"#,###,###.##", u"1.234,5"},
        {0.75, u"#,###,###.##", u",75"},
        {1000000, u"#,###,###.##", u"1.000.000,"},
        {1234.56, u"##,###,###.##", u"1.234,56"},
        {-0.5, u"###,###,###.##", u"-,5"},
        {1234567.8, u"###,###,###.##", u"1.234.567,8"},
        {2, u"###.##", u"2,"},
        {2.5, u"###.##", u"2,5"},
        {1234.5, u"###.##", u"1234,5"},
        {0, u"##,###,##0.##", u"0,"},
        {12.3, u"##,###,##0.##", u"12,3"},
        {1234.5, u"#,###.##", u"1.234,5"},
    });
    // The quantity column is six wide: four blanks, the digit and the comma.
    EXPECT_EQ(Format(2.0, u"###.##").rightJustified(6), u"    2,");
    // "10.000.000," is eight digits, two group points and the comma.
    EXPECT_EQ(Format(10000000.0, u"###,###.##").size(), 11);
}

// Zero places pad with leading zeros but never cut digits, while # places print nothing for a zero
// integer part, as 0 under "#,#" shows.
TEST(FormatNumber, WholeNumberPatterns)
{
    expectAll({
        {1, u"000", u"001"},
        {12, u"000", u"012"},
        {1234, u"000", u"1234"},
        {0, u"000", u"000"},
        {2.5, u"000", u"003"}, // half away from zero
        {3.5, u"000", u"004"},
        {-2.5, u"000", u"-003"},
        {7, u"00", u"07"},
        {0, u"00", u"00"},
        {1, u"0000", u"0001"},
        {10000, u"0000", u"10000"},
        {12, u"0000000000", u"0000000012"},
        {12, u"####,###,###", u"12"},
        {1234, u"####,###,###", u"1.234"},
        {1234567, u"###,###,###", u"1.234.567"},
        {1234, u"#,#", u"1.234"},
        {10, u"#,#", u"10"},
        {0, u"#,#", u""},
        {0.5, u"#,#", u"1"},
        {1234567, u"#,#", u"1.234.567"},
    });
}

// A 0 before the point keeps a leading zero digit and fixed places are always filled, whereas
// "#,##.00" leaves the integer part out for 0,17; under "0,0.00" the two zeros force two integer
// digits, so 5 prints 05,00.
TEST(FormatNumber, FixedDecimalPatterns)
{
    expectAll({
        {13, u"#0.00", u"13,00"},
        {2.345, u"#0.00", u"2,35"},
        {0.125, u"#0.00", u"0,13"}, // half away from zero, not to even
        {0, u"#0.00", u"0,00"},
        {-1.5, u"#0.00", u"-1,50"},
        {1234.5, u"#0.00", u"1234,50"},
        {-0.004, u"#0.00", u"0,00"},
        {5, u"0.00", u"5,00"},
        {1663.86, u"#,##.00", u"1.663,86"},
        {0.17, u"#,##.00", u",17"},
        {166386, u"#,##.00", u"166.386,00"},
        {0, u"#,##.00", u",00"},
        {10, u"0,0.00", u"10,00"},
        {5, u"0,0.00", u"05,00"},
        {0, u"0,0.00", u"00,00"},
        {1996.632, u"0,0.00", u"1.996,63"},
        {1234567.5, u"0,0.00", u"1.234.567,50"},
    });
}

TEST(FormatNumber, SecondCurrencyExamples)
{
    // Typed text read by the leading-number rule, times 166.386, shown as "#,##.00".
    const struct {
        const char16_t* typed;
        const char16_t* shown;
    } cases[] = {
        {u"10", u"1.663,86"}, {u"1000", u"166.386,00"}, {u"0.001", u",17"},
        {u"-5", u"-831,93"},  {u"1.234.5", u"205,32"},
    };
    // Val reads "1.234.5" only up to its second point, so 1.234 × 166.386 = 205.320324 shows as
    // 205,32, and "0.001" gives 0.166386, shown as ,17.
    for (const auto& c : cases)
        EXPECT_EQ(Format(runtime::Val(QStringView(c.typed)) * 166.386, u"#,##.00"), QString::fromUtf16(c.shown))
            << QString::fromUtf16(c.typed).toStdString();
}

// Each comma right before the point divides by 1000: 1234567 under "0,,.0" is 1.234567, shown 1,2.
// Percent multiplies by 100, semicolon sections serve positive, negative and zero values, and
// "000-00-0000" spreads the digits over literal dashes.
TEST(FormatNumber, OtherPictureRules)
{
    expectAll({
        {1234567, u"#,##0,", u"1.235"}, // a comma before the point divides by 1000
        {1234567, u"0,,.0", u"1,2"},
        {0.25, u"0%", u"25%"},
        {0.125, u"0.0%", u"12,5%"},
        {-5, u"0.00;(0.00)", u"(5,00)"},
        {5, u"0.00;(0.00)", u"5,00"},
        {0, u"0;-0;\"cero\"", u"cero"},
        {-3, u"0;;\"cero\"", u"-3"}, // an empty section uses the first
        {5, u"\"Total: \"0.00", u"Total: 5,00"},
        {5, u"0.00 \\P\\t\\s", u"5,00 Pts"},
        {123456789, u"000-00-0000", u"123-45-6789"},
        {12, u"000-00-0000", u"000-00-0012"},
        {5.5, u".00", u"5,50"},
        {0.5, u".00", u",50"},
        {1234.5, u"", u"1234,5"}, // no pattern: the regional default text
        {1e20, u"#,#", u"100.000.000.000.000.000.000"},
    });
}

// Under US English the same pictures group with commas and put a point before the decimals.
TEST(FormatNumber, SeparatorsComeFromTheLocale)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    expectAll(
        {
            {1234.5, u"#,###,###.##", u"1,234.5"},
            {0, u"###,###.##", u"."},
            {1663.86, u"#,##.00", u"1,663.86"},
        },
        english);
}

// Raw units are rounded as decimal digits: 1250 units is exactly 0,125 and rounds away from zero
// to 0,13, and both qint64 extremes print every digit.
TEST(FormatNumber, CurrencyIsFormattedFromItsExactDigits)
{
    const struct {
        qint64 raw;
        const char16_t* pattern;
        const char16_t* text;
    } cases[] = {
        {12345000, u"###,###.##", u"1.234,5"},
        {23450, u"#0.00", u"2,35"},
        {1250, u"#0.00", u"0,13"},
        {-5, u"0.00", u"0,00"},
        {0, u"###,###.##", u","},
        {std::numeric_limits<qint64>::max(), u"#,##0.0000", u"922.337.203.685.477,5807"},
        {std::numeric_limits<qint64>::min(), u"#,##0.0000", u"-922.337.203.685.477,5808"},
        {std::numeric_limits<qint64>::max(), u"0", u"922337203685478"},
        {12345000, u"", u"1234,5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(Currency::fromRaw(c.raw), QStringView(c.pattern)), QString::fromUtf16(c.text)) << c.raw;
    // An invalid amount formats as empty text.
    EXPECT_EQ(Format(Currency::max() + Currency::fromRaw(1), u"0.00"), QString());
}
