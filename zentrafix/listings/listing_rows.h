#pragma once
#include <QString>
#include <utility>
#include <vector>

namespace zentrafix {

class RowView;
struct ListingLayout;

// The lines and page layouts of the office listings: stock, price list, articles by
// supplier, clients, tickets pending pick-up, repaired tickets and a client's history.

// A line of column titles: each title starts at its column (1 for the first character).
QString titleColumns(const std::vector<std::pair<int, QString>>& titles);

// Stock (EXISTENCIAS): CODIGO, DESCRIPCION, EXISTENCIAS.
QString existenciasLine(const RowView& row);
ListingLayout existenciasLayout();

// Price list (Tarifa): the list's two heading lines and one line per article with the
// amount of `priceField` (COSTO1, PVP1, PVP2 or PVP3). The print takes the lines after the
// headings, each after four blanks.
QString tarifaListHeading();
QString tarifaLine(const RowView& row, const QString& priceField);
ListingLayout tarifaLayout();

// Articles of a supplier (AP).
QString apLine(const RowView& row);
ListingLayout apLayout(const QString& supplier);

// Clients (LCLIENTE).
QString lclienteLine(const RowView& row);
ListingLayout lclienteLayout();

// Tickets (LPENDIENTE, Lreparado): `title` is the listing's title line.
QString ticketLine(const RowView& row);
ListingLayout ticketLayout(const QString& title);

// A client's history (HISTORICOCLIENTES), printed landscape; `from` and `to` are the
// month boxes' texts as shown.
QString historyLine(const RowView& row);
ListingLayout historyLayout(const QString& from, const QString& to);

} // namespace zentrafix
