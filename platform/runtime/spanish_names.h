#pragma once
#include <QLocale>
#include <QString>
#include <QStringView>
#include <optional>

// Month and weekday names. The Spanish ones are our own table (as the old regional settings
// wrote them: lower case, three-letter abbreviations without a dot); other languages come
// from QLocale. Weekdays are numbered as QDate::dayOfWeek: 1 Monday ... 7 Sunday.
//
//   runtime::spanishMonthName(3)                                          == "marzo"
//   runtime::spanishMonthName(1, NameLength::Full, NameCase::Capitalized) == "Enero"
//   runtime::spanishMonthFromName(u"Sept.")                               == 9
//   runtime::monthName(3, NameLength::Short, QLocale())                   == "mar" (Spanish)
namespace runtime {

enum class NameLength { Full, Short };
enum class NameCase { Lower, Capitalized };

// Empty outside 1..12 and 1..7.
QString spanishMonthName(int month, NameLength length = NameLength::Full, NameCase letterCase = NameCase::Lower);
QString spanishWeekdayName(int dayOfWeek, NameLength length = NameLength::Full, NameCase letterCase = NameCase::Lower);

// Reading a name: any case, with or without accents, a trailing dot ignored; the full name,
// or the first three letters or more of it ("mar", "sept", "miérc"), or the variants
// "setiembre" and "set". nullopt for anything else.
std::optional<int> spanishMonthFromName(QStringView name);
std::optional<int> spanishWeekdayFromName(QStringView name);

// The names of the given regional settings: our Spanish table for Spanish, QLocale's
// otherwise.
QString monthName(int month, NameLength length, const QLocale& locale = QLocale());
QString weekdayName(int dayOfWeek, NameLength length, const QLocale& locale = QLocale());
std::optional<int> monthFromName(QStringView name, const QLocale& locale = QLocale());
std::optional<int> weekdayFromName(QStringView name, const QLocale& locale = QLocale());

} // namespace runtime
