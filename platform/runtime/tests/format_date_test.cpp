/*
 * Tests Format for dates and times. A pattern of letter codes in either case is filled with day,
 * month, year, weekday and time, with names from the locale's table, Spanish by default here.
 * Backslashes and quotes give literal text, and an invalid date gives empty text.
 */
#include "platform/runtime/format_date.h"

#include <gtest/gtest.h>

using runtime::Format;

// "y" prints the day of the year (31 + 29 + 5 = 65 for 5 March 2000), and "ddddd" prints the short
// date.
TEST(FormatDate, PatternTable)
{
    // 5 March 2000 fell on a Sunday, which the weekday rows rely on.
    const QDate sunday(2000, 3, 5);
    const struct {
        QDate date;
        const char16_t* pattern;
        const char16_t* text;
    } cases[] = {
        {sunday, u"dd/mm/yyyy", u"05/03/2000"},
        {sunday, u"dd/mm/yy", u"05/03/00"},
        {sunday, u"yyyymmdd", u"20000305"},
        {sunday, u"mm/yyyy", u"03/2000"},
        {sunday, u"yyyymm", u"200003"},
        {sunday, u"dd-mm-yyyy", u"05-03-2000"},
        {sunday, u"mmddyyyy", u"03052000"},
        {sunday, u"d/m/yy", u"5/3/00"},
        {sunday, u"DD/MM/YYYY", u"05/03/2000"},
        {sunday, u"dd-mmm-yyyy", u"05-mar-2000"},
        {sunday, u"dddd, dd-mmmm-yyyy", u"domingo, 05-marzo-2000"},
        {QDate(2024, 12, 13), u"dddd, dd-mmmm-yyyy", u"viernes, 13-diciembre-2024"},
        {QDate(2024, 12, 11), u"dddd", u"miércoles"},
        {QDate(2024, 12, 14), u"ddd", u"sáb"},
        {sunday, u"dddd, mmmm dd, yyyy", u"domingo, marzo 05, 2000"},
        {sunday, u"mmmm dd, yyyy", u"marzo 05, 2000"},
        {QDate(2009, 9, 1), u"dd-mmm-yyyy", u"01-sep-2009"},
        {QDate(1999, 1, 31), u"dd/mm/yy", u"31/01/99"},
        {sunday, u"y", u"65"},
        {sunday, u"ddddd", u"05/03/2000"},
        {sunday, u"dd \\de mmmm", u"05 de marzo"},
        {sunday, u"\"Fecha:\" dd", u"Fecha: 05"},
        {QDate(), u"dd/mm/yyyy", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.date, QStringView(c.pattern)), QString::fromUtf16(c.text))
            << QString::fromUtf16(c.pattern).toStdString();
    // The yyyymmdd text reads back as a plain integer.
    EXPECT_EQ(Format(sunday, u"yyyymmdd").toLongLong(), 20000305);
}

// "mm" means minutes right after an hour code or right before seconds and the month otherwise, so
// "dd/mm hh:mm" uses it both ways; "nn" gives minutes too.
TEST(FormatDate, TimesAndTheMinuteRule)
{
    const QDateTime moment(QDate(2000, 3, 5), QTime(9, 5, 7));
    const struct {
        const char16_t* pattern;
        const char16_t* text;
    } cases[] = {
        {u"hh:mm", u"09:05"},
        {u"h:mm", u"9:05"},
        {u"hh:nn:ss", u"09:05:07"},
        {u"yyyy-mm-dd hh:nn:ss", u"2000-03-05 09:05:07"},
        {u"mm:ss", u"05:07"}, // before seconds: minutes
        {u"hh \\h mm", u"09 h 05"},
        {u"dd/mm hh:mm", u"05/03 09:05"},
        {u"mm", u"03"}, // alone: the month
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(moment, QStringView(c.pattern)), QString::fromUtf16(c.text))
            << QString::fromUtf16(c.pattern).toStdString();
    // Hours run to 23: this is no 12-hour clock.
    EXPECT_EQ(Format(QDateTime(QDate(2000, 3, 5), QTime(23, 59, 0)), u"hh:mm"), u"23:59");
}

TEST(FormatDate, NamesFollowTheLocale)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(Format(QDate(2000, 3, 5), u"dd-mmm-yyyy", english), u"05-Mar-2000");
    EXPECT_EQ(Format(QDate(2000, 3, 5), u"dddd, mmmm dd, yyyy", english), u"Sunday, March 05, 2000");
}
