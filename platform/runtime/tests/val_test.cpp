/*
 * Tests Val, which reads the leading number of a text with a point for decimals and gives 0 when
 * there is none, and Str, which writes a double in a general form that Val reads back.
 */
#include "platform/runtime/val.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using runtime::Str;
using runtime::Val;

// Reading stops at the first character that cannot continue the number. Blanks, tabs and line
// feeds are skipped anywhere, a D works as E and an unfinished exponent is ignored, so "1e+" gives
// 1 and "1,5" gives 1.
TEST(Val, LeadingNumberTable)
{
    const struct {
        const char16_t* text;
        double value;
    } cases[] = {
        {u"", 0},         {u"abc", 0},         {u"A12", 0},           {u"12abc", 12},    {u"12A", 12},
        {u"15 días", 15}, {u"007", 7},         {u"166.386", 166.386}, {u".5", 0.5},      {u"1.5", 1.5},
        {u"1,5", 1},                                                                // a comma ends the number
        {u"3,5", 3},      {u"1.234,5", 1.234}, {u"1.2.3", 1.2},       {u"1 5", 15}, // blanks anywhere are skipped
        {u"1 000", 1000}, {u"  1 2 3  ", 123}, {u"\t4\n2", 42},       {u"\r5", 0},  // a carriage return is not a blank
        {u"-2", -2},      {u"+7", 7},          {u"- 3", -3},          {u"--5", 0},       {u"5-3", 5},
        {u"1e3", 1000},   {u"1E-2", 0.01},     {u"2D2", 200},         {u"12 e 2", 1200}, {u"1e", 1},
        {u"1e+", 1},      {u"1ex", 1},         {u".e5", 0},           {u"-.5e1", -5},    {u"1e-999", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Val(QStringView(c.text)), c.value) << QString::fromUtf16(c.text).toStdString();
}

// &H and &O read hex and octal up to the first invalid digit. Up to four hex digits give a signed
// 16-bit value, and more digits or a trailing & a signed 32-bit one, so &H8000 is -32768 but
// &H10000 is 65536.
TEST(Val, HexadecimalAndOctalWholeNumbers)
{
    const struct {
        const char16_t* text;
        double value;
    } cases[] = {
        {u"&H1", 1},         {u"&HFF", 255},      {u"&hff", 255},
        {u"&H7FFF", 32767},  {u"&H8000", -32768}, // four hex digits: a 16-bit integer
        {u"&HFFFF", -1},     {u"&HFFFF&", 65535}, // a trailing & makes it 32-bit
        {u"&H10000", 65536}, {u"&HFFFFFFFF", -1}, {u"&H7FFFFFFF", 2147483647},
        {u"&O17", 15},       {u"&o777", 511},     {u"&O8", 0},
        {u"&H", 0},          {u"&HG1", 0},        {u"&H1Z", 1},
        {u"& H10", 16}, // blanks skipped here too
        {u"&X1", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Val(QStringView(c.text)), c.value) << QString::fromUtf16(c.text).toStdString();
}

// Too large a value gives infinity rather than an error, too small a value gives 0, and hex past
// 32 bits also counts as too large.
TEST(Val, BeyondTheRangeOfDoubleIsInfinite)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(Val(u"1e999"), inf);
    EXPECT_EQ(Val(u"-1e999"), -inf);
    EXPECT_EQ(Val(u"1e99999999999999999999"), inf);
    EXPECT_EQ(Val(u"0.0000001e-99999999999"), 0);
    EXPECT_EQ(Val(u"&H100000000"), inf);
    EXPECT_EQ(Val(u"1e308"), 1e308);
}

// Non-negative values, -0 included, get a leading blank and no 0 before the point. Up to 15
// significant digits are written, with exponent form from 1E+15 up and below 0.0001, using at
// least two exponent digits.
TEST(Str, LeadingBlankAndGeneralForm)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {5, " 5"},
        {-5, "-5"},
        {0, " 0"},
        {-0.0, " 0"},
        {0.5, " .5"},
        {-0.5, "-.5"},
        {166.386, " 166.386"},
        {1234.5, " 1234.5"},
        {0.1 + 0.2, " .3"}, // 15 significant digits
        {1.0 / 3, " .333333333333333"},
        {999999999999999.0, " 999999999999999"},
        {1e15, " 1E+15"},
        {2.5e20, " 2.5E+20"},
        {-1e100, "-1E+100"},
        {0.0001, " .0001"},
        {0.00001, " 1E-05"},
        {1.5e-7, " 1.5E-07"},
        {123456789.123, " 123456789.123"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Str(c.value), QString::fromLatin1(c.text)) << c.text;
}

// Val skips the leading blank, so Str's text reads back to the same double.
TEST(Str, TrimmedTextReadsBackWithVal)
{
    for (double v : {166.386, -0.5, 1e-7, 123456.789, 1e20, 0.1})
        EXPECT_EQ(Val(Str(v)), v) << Str(v).toStdString();
}
