#pragma once
#include <QMap>
#include <QString>
#include <vector>

namespace db {
class Database;
}

// What the documents of the invoice editor (invoices and delivery notes) take out of the
// articles' stock, and what storing one again or deleting it moves back.
namespace zentrafix {

struct EditedLine;

// Quantities by article code; a negative quantity goes back into stock.
using StockMove = QMap<QString, double>;

// What the lines take out of stock: each line with a code and a quantity.
StockMove stockTaken(const std::vector<EditedLine>& lines);

// What storing `after` in place of `before` takes out further, per article (only the
// articles whose quantity changed).
StockMove stockDifference(const std::vector<EditedLine>& before, const std::vector<EditedLine>& after);

// The move with its sign turned: what deleting gives back.
StockMove reversed(const StockMove& move);

// Takes each quantity out of its article's EXISTENCIAS; codes no article has (lines typed
// by hand) are passed over.
void applyStockMove(db::Database& datos, const StockMove& move);

} // namespace zentrafix
