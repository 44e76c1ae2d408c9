/*
 * Works out stock movements as quantities per article code, taken from editor lines, and applies
 * them to ARTICULOS. stockTaken sums the lines, stockDifference nets the new lines against the old
 * ones, reversed turns the signs for a deletion, and applyStockMove subtracts each quantity from
 * EXISTENCIAS.
 */
#include "zentrafix/billing/stock_moves.h"

#include "zentrafix/billing/document_store.h"

#include "platform/db/condition.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

namespace zentrafix {

StockMove stockTaken(const std::vector<EditedLine>& lines)
{
    StockMove taken;
    for (const EditedLine& line : lines) {
        // Lines without a code or without a quantity move no stock. Repeated codes add up.
        if (line.CODIGO.isEmpty() || !line.CANTIDAD)
            continue;
        taken[line.CODIGO] += *line.CANTIDAD;
    }
    return taken;
}

StockMove stockDifference(const std::vector<EditedLine>& before, const std::vector<EditedLine>& after)
{
    StockMove move = stockTaken(after);
    // For example, before {MOT-1 2} and after {MOT-1 3, MO 1} give {MOT-1 1, MO 1}. A code found
    // only in `before` goes in with a negative quantity.
    for (auto [code, quantity] : stockTaken(before).asKeyValueRange())
        move[code] -= quantity;
    for (auto it = move.begin(); it != move.end();)
        it = it.value() == 0 ? move.erase(it) : std::next(it);
    return move;
}

StockMove reversed(const StockMove& move)
{
    StockMove back;
    for (auto [code, quantity] : move.asKeyValueRange())
        back.insert(code, -quantity);
    return back;
}

void applyStockMove(db::Database& datos, const StockMove& move)
{
    for (auto [code, quantity] : move.asKeyValueRange()) {
        if (quantity == 0)
            continue;
        db::Recordset articles
            = datos.openRecordset(QStringLiteral("ARTICULOS"), db::eq(QStringLiteral("CODIGO"), code));
        if (articles.recordCount() == 0)
            continue; // a line typed by hand, with no article behind it
        articles.moveFirst();
        articles.edit();
        const double stock = articles.value(QStringLiteral("EXISTENCIAS")).toDouble();
        // A positive quantity lowers stock and a negative one raises it. When several articles
        // share the code, only the first one is changed.
        articles.setValue(QStringLiteral("EXISTENCIAS"), stock - quantity);
        articles.update();
    }
}

} // namespace zentrafix
