/*
 * Tests CDate, which reads a date from free text under a locale and returns nullopt for anything
 * that is no real date; a reference day supplies a missing year, and Format and CStr supply the
 * text for round trips.
 */
#include "platform/runtime/date_text.h"

#include "platform/runtime/format_date.h"

#include <gtest/gtest.h>

using runtime::CDate;

namespace {
// Texts without a year take 2024 from this reference day.
const QDate kToday(2024, 6, 15);
}

// Separators may be slashes, dashes, points or blanks, and months numbers or Spanish names.
// Two-digit years up to 29 fall in the 2000s and from 30 in the 1900s, as 1/1/29 and 1/1/30 show.
TEST(CDate, SpanishFormsTable)
{
    const struct {
        const char16_t* text;
        QDate date;
    } cases[] = {
        {u"05/03/2000", {2000, 3, 5}},
        {u"5/3/00", {2000, 3, 5}},
        {u"5-3-2000", {2000, 3, 5}},
        {u"5.3.2000", {2000, 3, 5}},
        {u" 05 03 2000 ", {2000, 3, 5}},
        {u"05-mar-2000", {2000, 3, 5}},
        {u"05-MAR-2000", {2000, 3, 5}},
        {u"5-sept.-2000", {2000, 9, 5}},
        {u"5 de marzo de 2000", {2000, 3, 5}},
        {u"domingo, 5 de marzo de 2000", {2000, 3, 5}},
        {u"5-mar-00", {2000, 3, 5}},
        {u"2000-03-05", {2000, 3, 5}},
        {u"02/2000", {2000, 2, 1}}, // a month box reads as its first day
        {u"marzo 2000", {2000, 3, 1}},
        {u"5/3", {2024, 3, 5}},
        {u"5 marzo", {2024, 3, 5}},
        {u"1/1/29", {2029, 1, 1}},
        {u"1/1/30", {1930, 1, 1}},
        {u"29/02/2000", {2000, 2, 29}},
        {u"17/11/1972", {1972, 11, 17}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CDate(QStringView(c.text), QLocale(), kToday), c.date) << QString::fromUtf16(c.text).toStdString();
}

// Refused: impossible days such as 31 February or 29 February 1900, fields out of range, a
// trailing time, too many parts, a five-digit year, and a lone number or month name.
TEST(CDate, RefusesWhatIsNoDate)
{
    const char16_t* texts[] = {
        u"",        u"abc",         u"31/02/2000", u"29/02/1900", u"13/13/2000", u"00/01/2000", u"5/3/2000 10:30",
        u"1/2/3/4", u"05-xyz-2000", u"5/3/12345",  u"1990-2000",  u"12",         u"marzo",      u"5 marzo abril 2000",
    };
    for (const char16_t* t : texts)
        EXPECT_EQ(CDate(QStringView(t), QLocale(), kToday), std::nullopt) << QString::fromUtf16(t).toStdString();
    EXPECT_FALSE(runtime::IsDate(u"31/04/2001"));
    EXPECT_TRUE(runtime::IsDate(u"30/04/2001"));
}

TEST(CDate, TheCardFormReadsBackForEveryDay)
{
    // Two whole years, one of them a leap year, are written in the card pattern, in the long
    // pattern with the weekday and by CStr, and each text must read back.
    for (QDate d(1999, 1, 1); d <= QDate(2000, 12, 31); d = d.addDays(1)) {
        EXPECT_EQ(CDate(runtime::Format(d, u"dd-mmm-yyyy")), d);
        EXPECT_EQ(CDate(runtime::Format(d, u"dddd, dd-mmmm-yyyy")), d);
        EXPECT_EQ(CDate(runtime::CStr(d)), d);
    }
}

TEST(CDate, OrderFollowsTheLocale)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(CDate(u"3/5/2000", english, kToday), QDate(2000, 3, 5));
    EXPECT_EQ(CDate(u"March 5, 2000", english, kToday), QDate(2000, 3, 5));
    EXPECT_EQ(runtime::CStr(QDate(2000, 3, 5)), u"05/03/2000");
    EXPECT_EQ(runtime::CStr(QDate()), QString());
}
