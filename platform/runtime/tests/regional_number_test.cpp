/*
 * Tests CDbl, which reads a whole text as a number under the locale's separators or refuses it,
 * IsNumeric, which agrees with it, and CStr, which writes the regional default text that CDbl
 * reads back.
 */
#include "platform/runtime/regional_number.h"

#include <gtest/gtest.h>

using runtime::CDbl;
using runtime::CStr;
using runtime::IsNumeric;
using runtime::Precision;

namespace {
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
}

// Spanish groups with points and puts a comma before decimals. Surrounding blanks, a sign, a
// leading or trailing comma, E or D exponents and &H or &O integers are accepted, and four hex
// digits read as a signed 16-bit value, so &HFFFF is -1.
TEST(CDbl, SpanishSeparatorsTable)
{
    const struct {
        const char16_t* text;
        double value;
    } cases[] = {
        {u"0", 0},       {u"15,5", 15.5},   {u"20", 20},   {u"1.234,5", 1234.5}, {u"1.234.567", 1234567},
        {u"1.2.3", 123}, // group separators are not checked for position, as before
        {u" 7 ", 7},     {u"-0,5", -0.5},   {u"+3", 3},    {u",5", 0.5},         {u"5,", 5},
        {u"1E3", 1000},  {u"1,5e-1", 0.15}, {u"2d2", 200}, {u"&HFF", 255},       {u"&HFFFF", -1},
        {u"&O10", 8},
    };
    for (const auto& c : cases) {
        const auto v = CDbl(QStringView(c.text));
        ASSERT_TRUE(v.has_value()) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(*v, c.value) << QString::fromUtf16(c.text).toStdString();
        EXPECT_TRUE(IsNumeric(QStringView(c.text)));
    }
}

// Refused: any leftover text, inner blanks, a lone sign or separator, a point at either end, more
// than one comma, an unfinished exponent or hex literal, a value past the range of double, and hex
// past 32 bits.
TEST(CDbl, NotNumbersTable)
{
    const char16_t* texts[] = {
        u"",   u"   ", u"85%",   u"Abs.",  u"NEW",  u"A-",    u"12abc", u"1 5",         u"1..5",
        u".5", u"5.",  u"1,2,3", u"15.5.", u",",    u"-",     u"+",     u"1e",          u"1e+",
        u"5-", u"--5", u"&H",    u"&HG",   u"&H1G", u"1e999", u"- 5",   u"&H100000000",
    };
    for (const char16_t* t : texts) {
        EXPECT_FALSE(CDbl(QStringView(t)).has_value()) << QString::fromUtf16(t).toStdString();
        EXPECT_FALSE(IsNumeric(QStringView(t))) << QString::fromUtf16(t).toStdString();
    }
}

TEST(CDbl, FollowsTheGivenLocale)
{
    EXPECT_EQ(CDbl(u"15.5", kEnglish), 15.5);
    EXPECT_EQ(CDbl(u"1,234.5", kEnglish), 1234.5);
    EXPECT_EQ(CDbl(u"15.5"), 155); // Spanish: the point groups thousands
    EXPECT_FALSE(CDbl(u"1.234,5", kEnglish));
    // A no-break space groups in French; an ordinary blank is accepted for it.
    const QLocale french(QLocale::French, QLocale::France);
    EXPECT_EQ(CDbl(u"1 234,5", french), 1234.5);
    EXPECT_EQ(CDbl(french.toString(1234.5), french), 1234.5);
}

// Double prints up to 15 significant digits and Single up to 7, switching to exponent form with a
// signed two-digit exponent, as 1E+15, 1E-05 and 1,234568E+07 show.
TEST(CStr, RegionalDefaultTextTable)
{
    const struct {
        double value;
        Precision precision;
        const char16_t* text;
    } cases[] = {
        {0, Precision::Double, u"0"},
        {0.5, Precision::Double, u"0,5"},
        {-0.5, Precision::Double, u"-0,5"},
        {15.5, Precision::Double, u"15,5"},
        {1234.5, Precision::Double, u"1234,5"},
        {0.1 + 0.2, Precision::Double, u"0,3"},
        {1.0 / 3, Precision::Double, u"0,333333333333333"},
        {1e15, Precision::Double, u"1E+15"},
        {1e-5, Precision::Double, u"1E-05"},
        {31.0f / 3.0f, Precision::Single, u"10,33333"},
        {1.0 / 3, Precision::Single, u"0,3333333"},
        {15.5, Precision::Single, u"15,5"},
        {1234567, Precision::Single, u"1234567"},
        {12345678, Precision::Single, u"1,234568E+07"},
        {0.1, Precision::Single, u"0,1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CStr(c.value, c.precision), QString::fromUtf16(c.text)) << c.value;
    EXPECT_EQ(CStr(0.5, Precision::Double, kEnglish), u"0.5");
}

// For these values CStr writes enough digits for CDbl to return the same double.
TEST(CStr, ReadsBackWithCDbl)
{
    for (double v : {15.5, -0.25, 1234567.125, 1e-7, 3e20})
        EXPECT_EQ(CDbl(CStr(v)), v) << CStr(v).toStdString();
}
