#pragma once
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringView>

// Format for dates and times: the old runtime's date patterns, with the names of the
// regional settings (QLocale(), Spanish by default; see spanish_names.h).
//
//   runtime::Format(QDate(2000, 3, 5), u"dd/mm/yyyy")          == "05/03/2000"
//   runtime::Format(QDate(2000, 3, 5), u"yyyymmdd").toLongLong() == 20000305
//   runtime::Format(QDate(2000, 3, 5), u"dd-mmm-yyyy")         == "05-mar-2000"
//   runtime::Format(QDate(2024, 12, 13), u"dddd, dd-mmmm-yyyy") == "viernes, 13-diciembre-2024"
//   runtime::Format(moment, u"hh:mm")                          == "09:05"
//
// Pattern letters, in either case:
//   d dd          day, without / with a leading zero
//   ddd dddd      weekday name, abbreviated / full
//   ddddd         the regional short date (Spanish: dd/mm/yyyy)
//   m mm          month, without / with a leading zero; minutes instead right after an
//                 hour (h, hh) or right before seconds (s, ss)
//   mmm mmmm      month name, abbreviated / full
//   yy yyyy       year in two / four digits (y alone: day of the year)
//   h hh, n nn, s ss   hour (0-23), minutes, seconds, without / with a leading zero
//   \c and "text"      printed as they stand; any other character is printed as it stands
// An invalid date gives an empty text.
namespace runtime {

QString Format(const QDate& date, QStringView pattern, const QLocale& locale = QLocale());
QString Format(const QDateTime& moment, QStringView pattern, const QLocale& locale = QLocale());

} // namespace runtime
