#pragma once
#include "zentrafix/billing/document_store.h"

#include <optional>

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

// PU = NETO - NETO x DESCEUNTO / 100, then PT = PU x CANTIDAD. An empty discount counts
// as 0; without NETO nothing changes, without CANTIDAD only PU does.
void recomputeLine(EditedLine& line);

} // namespace zentrafix
