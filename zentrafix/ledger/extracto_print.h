#pragma once
#include <QDate>
#include <QString>
#include <vector>

namespace print {
class Surface;
}
namespace runtime {
class Currency;
}

namespace zentrafix {

struct ListingLayout;
struct ListingPrintSettings;
struct OutstandingInvoice;

// The printed account extract "EXTRACTO DE IMPAGADOS" (settings prefix EXTRACTO,
// portrait): a page header of its own, one line per row with the amounts left-aligned in
// their columns, then the totals line.
QString extractLine(const OutstandingInvoice& row);
QString extractTotalsLine(const runtime::Currency& total);
ListingLayout extractLayout(const QDate& first, const QDate& last);

// Prints the rows, in their order, for the range first..last. Answers the error to show
// (empty when it printed).
QString printExtract(print::Surface& printer, const ListingPrintSettings& settings, const QString& businessName,
                     const QDate& first, const QDate& last, const std::vector<OutstandingInvoice>& rows,
                     const QDate& today = QDate::currentDate());

} // namespace zentrafix
