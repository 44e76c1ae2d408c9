#pragma once
#include "zentrafix/billing/document_store.h"

#include <optional>
#include <vector>

namespace db {
class Database;
}

// Line entry in the document editors: a code typed in the first column brings the
// article's description, VAT and price; a discount, quantity or price typed gives the
// line's price after discount (PU) and its total (PT).
namespace zentrafix {

// The article of a code, as a line takes it.
struct LineArticle {
    QString CODIGO;
    QString DESCRIPCION;
    std::optional<double> IVA;
    std::optional<runtime::Currency> price; // nullopt: no tariff chosen, or no price stored
};

// The article whose CODIGO is `code` (compared as the index compares it). The price is
// PVP1, PVP2 or PVP3 by `tariff` (1 to 3; any other: none), or COSTO1 for supplier orders.
std::optional<LineArticle> findLineArticle(db::Database& datos, const QString& code, EditorKind editor, int tariff);

// Fills a line from its article: description, VAT (not in budgets, which have no VAT
// column), discount 0, quantity 1, and the price into NETO, PU and PT when there is one.
void fillFromArticle(EditedLine& line, const LineArticle& article, EditorKind editor);

// What the user is told when the article has no price for the line (at `tariff`, or at
// cost in supplier orders): which article and which price is missing. Empty when it has one.
QString missingPriceMessage(const LineArticle& article, EditorKind editor, int tariff);

// The columns in which Enter recomputes the line: discount, quantity, price and price
// after discount.
bool recomputesLine(const QString& field);

// PU = NETO - NETO x DESCEUNTO / 100, then PT = PU x CANTIDAD. An empty discount counts
// as 0; without NETO nothing changes, without CANTIDAD only PU does. False, the line left
// as it was, when the discount, PU or PT is more than an amount holds.
bool recomputeLine(EditedLine& line);

// What an amount could not hold were a line taken as edited.
enum class LineOverflow { None, LineTotal, DocumentTotal };

// Row `row` of `lines` (lines.size(): a new line) edited into `line`, recomputed first
// when `recompute`: whether its total, or the document's total with `terms` (to the cent,
// as it is stored), would be more than an amount holds. A document whose total was out of
// range already is not held against the edit.
LineOverflow lineOverflow(const std::vector<EditedLine>& lines, size_t row, EditedLine line, bool recompute,
                          const TotalsInput& terms);

// What the user is told of it: "el total de la línea no cabe en un importe (...)". Empty for
// LineOverflow::None.
QString lineOverflowReason(LineOverflow overflow);

// What the user is told of a text typed that is no amount: "«typed» no es un importe válido
// `where`" ("en NETO", "para los portes"); for a number too large to be one, followed by the
// limit.
QString unreadableAmountMessage(const QString& typed, const QString& where);

} // namespace zentrafix
