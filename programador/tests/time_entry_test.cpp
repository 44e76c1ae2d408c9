/*
 * Checks the two readings of hour and minute text, plus the clock display. leadingNumber takes the
 * number at the start of a text, wholeEntry accepts only plain digits up to a maximum, and
 * clockText is tried in three locales.
 */
#include "programador/clock.h"
#include "programador/time_entry.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

using namespace programador;

TEST(TimeEntry, LeadingNumberReadsAsTheFocusChecksDo)
{
    // Blanks anywhere are dropped, so " 2 3 " reads 23. d works as an exponent letter, so "3d1" is
    // 30. An exponent without digits is ignored, so "2e" is 2, and a lone sign reads 0.
    const std::pair<const char*, double> cases[] = {
        {"", 0},       {"abc", 0}, {"7", 7},    {"07", 7},    {" 2 3 ", 23}, {"24", 24}, {"-1", -1}, {"1.5", 1.5},
        {"12abc", 12}, {"+5", 5},  {".5", 0.5}, {"1e2", 100}, {"3d1", 30},   {"2e", 2},  {"-", 0},   {"\t9\n", 9},
    };
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromUtf8(text)), value) << text;
}

TEST(TimeEntry, OnlyWholeNumbersInRangeCanBeArmed)
{
    // Signs, decimals, inner blanks and texts of more than nine digits are refused.
    const std::pair<const char*, std::optional<int>> hours[] = {
        {"7", 7},
        {"07", 7},
        {" 9 ", 9},
        {"0", 0},
        {"23", 23},
        {"24", std::nullopt},
        {"-1", std::nullopt},
        {"abc", std::nullopt},
        {"1.5", std::nullopt},
        {"  ", std::nullopt},
        {"", std::nullopt},
        {"1 2", std::nullopt},
        {"+3", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const auto& [text, value] : hours)
        EXPECT_EQ(wholeEntry(QString::fromUtf8(text), 23), value) << text;
    // The max argument is inclusive.
    EXPECT_EQ(wholeEntry("59", 59), 59);
    EXPECT_EQ(wholeEntry("60", 59), std::nullopt);
}

TEST(Clock, ShowsTheTimeInTheRegionalFormatWithSecondsAndNoZone)
{
    EXPECT_EQ(clockText(QTime(7, 5, 30), QLocale(QLocale::Spanish, QLocale::Spain)), "7:05:30");
    EXPECT_EQ(clockText(QTime(23, 0, 9), QLocale(QLocale::Spanish, QLocale::Spain)), "23:00:09");
    // The US locale gives a 12-hour clock with PM, while the C locale pads the hour to two digits.
    EXPECT_EQ(clockText(QTime(19, 5, 30), QLocale(QLocale::English, QLocale::UnitedStates)), "7:05:30 PM");
    EXPECT_EQ(clockText(QTime(7, 5, 30), QLocale::c()), "07:05:30");
}

} // namespace
