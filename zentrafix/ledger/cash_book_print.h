#pragma once
#include <QDate>
#include <QString>
#include <vector>

namespace print {
class Surface;
}

namespace zentrafix {

struct CashRow;
struct CashTotals;
struct ListingLayout;
struct ListingPrintSettings;

// The printed cash book (settings prefix DIARIO, portrait): a page header of its own, one
// line per row, then a rule and the totals line.
QString cashBookLine(const CashRow& row);
QString cashBookTotalsLine(const CashTotals& totals);
ListingLayout cashBookLayout(const QDate& day);

// Prints the day's book on the printer; the font name is DIARIO_LETRA trimmed and in upper
// case. Answers the error to show (empty when it printed).
QString printCashBook(print::Surface& printer, const ListingPrintSettings& settings, const QString& businessName,
                      const QDate& day, const std::vector<CashRow>& rows, const QDate& today = QDate::currentDate());

} // namespace zentrafix
