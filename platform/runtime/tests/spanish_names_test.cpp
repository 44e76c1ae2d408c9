/*
 * Tests the Spanish name table, its reader, which turns full names, abbreviations and common
 * variants back into numbers, and the locale-dependent wrappers that hand other languages to
 * QLocale.
 */
#include "platform/runtime/spanish_names.h"

#include <gtest/gtest.h>

using namespace runtime;

TEST(SpanishNames, TheTable)
{
    const char16_t* months[] = {u"enero", u"febrero", u"marzo",      u"abril",   u"mayo",      u"junio",
                                u"julio", u"agosto",  u"septiembre", u"octubre", u"noviembre", u"diciembre"};
    const char16_t* shortMonths[]
        = {u"ene", u"feb", u"mar", u"abr", u"may", u"jun", u"jul", u"ago", u"sep", u"oct", u"nov", u"dic"};
    // Each name, full and short, must read back to its own number.
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(spanishMonthName(m), QString::fromUtf16(months[m - 1]));
        EXPECT_EQ(spanishMonthName(m, NameLength::Short), QString::fromUtf16(shortMonths[m - 1]));
        EXPECT_EQ(spanishMonthFromName(spanishMonthName(m)), m);
        EXPECT_EQ(spanishMonthFromName(spanishMonthName(m, NameLength::Short)), m);
    }
    // The short forms "mié" and "sáb" keep their accents.
    const char16_t* days[] = {u"lunes", u"martes", u"miércoles", u"jueves", u"viernes", u"sábado", u"domingo"};
    const char16_t* shortDays[] = {u"lun", u"mar", u"mié", u"jue", u"vie", u"sáb", u"dom"};
    for (int d = 1; d <= 7; ++d) {
        EXPECT_EQ(spanishWeekdayName(d), QString::fromUtf16(days[d - 1]));
        EXPECT_EQ(spanishWeekdayName(d, NameLength::Short), QString::fromUtf16(shortDays[d - 1]));
        EXPECT_EQ(spanishWeekdayFromName(spanishWeekdayName(d)), d);
        EXPECT_EQ(spanishWeekdayFromName(spanishWeekdayName(d, NameLength::Short)), d);
    }
    EXPECT_EQ(spanishMonthName(1, NameLength::Full, NameCase::Capitalized), u"Enero");
    EXPECT_EQ(spanishWeekdayName(3, NameLength::Full, NameCase::Capitalized), u"Miércoles");
    // Month 0, month 13 and weekday 8 lie outside the table and give empty text.
    EXPECT_EQ(spanishMonthName(0), QString());
    EXPECT_EQ(spanishMonthName(13), QString());
    EXPECT_EQ(spanishWeekdayName(8), QString());
}

// "ma" is shorter than three letters and "eneros" runs past the full name, so both are refused, as
// is a weekday name read as a month.
TEST(SpanishNames, ReadingAcceptsTheUsualVariants)
{
    const struct {
        const char16_t* text;
        std::optional<int> month;
    } months[] = {
        {u"ENERO", 1},
        {u"Ene.", 1},
        {u" diciembre ", 12},
        {u"sept", 9},
        {u"Sept.", 9},
        {u"set", 9},
        {u"Setiembre", 9},
        {u"marz", 3},
        {u"AGO", 8},
        {u"ma", std::nullopt},
        {u"eneros", std::nullopt},
        {u"", std::nullopt},
        {u"xyz", std::nullopt},
        {u"lunes", std::nullopt},
    };
    for (const auto& c : months)
        EXPECT_EQ(spanishMonthFromName(QStringView(c.text)), c.month) << QString::fromUtf16(c.text).toStdString();

    // Accents are optional, so "miercoles" and "sabado" match; "mar" is Tuesday here, though the
    // month reader takes it for March.
    const struct {
        const char16_t* text;
        std::optional<int> day;
    } days[] = {
        {u"miercoles", 3},
        {u"MIÉRCOLES", 3},
        {u"Mié.", 3},
        {u"mie", 3},
        {u"sabado", 6},
        {u"Sáb", 6},
        {u"martes", 2},
        {u"mar", 2},
        {u"DOM", 7},
        {u"lu", std::nullopt},
        {u"enero", std::nullopt},
        {u"juevess", std::nullopt},
    };
    for (const auto& c : days)
        EXPECT_EQ(spanishWeekdayFromName(QStringView(c.text)), c.day) << QString::fromUtf16(c.text).toStdString();
}

TEST(SpanishNames, OtherLanguagesComeFromQLocale)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(monthName(3, NameLength::Short), u"mar"); // the default locale is Spanish
    EXPECT_EQ(monthName(3, NameLength::Full, english), u"March");
    EXPECT_EQ(weekdayName(7, NameLength::Full, english), u"Sunday");
    EXPECT_EQ(monthFromName(u"march", english), 3);
    EXPECT_EQ(monthFromName(u"Mar", english), 3);
    EXPECT_EQ(weekdayFromName(u"SUNDAY", english), 7);
    // A Spanish name is not read under an English locale, so QLocale's names are the only ones
    // matched.
    EXPECT_EQ(monthFromName(u"marzo", english), std::nullopt);
}
