#pragma once
#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringView>
#include <optional>

// Dates as the user types and reads them in the regional settings (QLocale(), Spanish by
// default: day, month, year).
//
//   runtime::CDate(u"05-mar-2000")   == QDate(2000, 3, 5)
//   runtime::CDate(u"5/3/00")        == QDate(2000, 3, 5)
//   runtime::CDate(u"02/2000")       == QDate(2000, 2, 1)     (a month box: day 1)
//   runtime::CStr(QDate(2000, 3, 5)) == "05/03/2000"
namespace runtime {

// The text read as a calendar date. Accepted: day, month and year in the order of the
// regional short date, separated by "/", "-", ".", blanks or commas; the month as a number
// or by name (see spanish_names.h); a year of one or two digits is 1930-2029 (00-29 are
// 2000-2029); a first number of three or more digits or above 31 is the year
// (yyyy-mm-dd). Two numbers are month and year (day 1) when one is such a year, else day
// and month of today's year. A leading weekday name and the Spanish words "de" and "del"
// are passed over ("lunes, 5 de marzo de 2000"). nullopt for anything else, a time of day
// included, and for a day that does not exist (31/02/2000).
std::optional<QDate> CDate(QStringView text, const QLocale& locale = QLocale(),
                           const QDate& today = QDate::currentDate());
bool IsDate(QStringView text, const QLocale& locale = QLocale());

// The regional short date: dd/mm/yyyy for Spanish. Empty for an invalid date.
QString CStr(const QDate& date, const QLocale& locale = QLocale());

} // namespace runtime
