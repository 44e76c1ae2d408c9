#pragma once
#include <QDate>
#include <QString>
#include <vector>

namespace print {
class Surface;
}

namespace zentrafix {

struct IncomeBookRow;
struct ListingLayout;
struct ListingPrintSettings;

// The printed income and expense book (settings prefix LIBRO, landscape): a page header of
// its own with the period, one line per row, no totals.
QString incomeBookLine(const IncomeBookRow& row);
ListingLayout incomeBookLayout(const QDate& first, const QDate& last);

// Prints the rows listed; answers the error to show (empty when it printed).
QString printIncomeBook(print::Surface& printer, const ListingPrintSettings& settings, const QString& businessName,
                        const QDate& first, const QDate& last, const std::vector<IncomeBookRow>& rows,
                        const QDate& today = QDate::currentDate());

} // namespace zentrafix
