/*
 * Turns a PAGADAS record set into OutstandingInvoice values, with Null fields as nullopt. It also
 * sums their TOTAL into the debt shown by PAGOCLIENTES, and debtText formats that sum.
 */
#include "zentrafix/ledger/pagos_rows.h"

#include "zentrafix/ledger/ledger_values.h"
#include "zentrafix/printing/text_columns.h"

#include "platform/db/recordset.h"

namespace zentrafix {

std::vector<OutstandingInvoice> outstandingRows(const db::Recordset& rs)
{
    std::vector<OutstandingInvoice> rows;
    if (!rs.isOpen())
        return rows;
    // Resolves the field on every call; a missing field or an index past the row's end yields a
    // default db::Value.
    auto at = [&rs](const db::ValueList& row, const char* field) {
        const int i = rs.fieldIndex(QString::fromLatin1(field));
        return i < 0 || std::size_t(i) >= row.size() ? db::Value() : row[std::size_t(i)];
    };
    const int n = rs.recordCount();
    rows.reserve(std::size_t(n));
    for (int r = 0; r < n; ++r) {
        const db::ValueList row = rs.rowAt(r);
        rows.push_back({ledger::whole(at(row, "NUMERO")), ledger::text(at(row, "FECHA")),
                        ledger::text(at(row, "CUENTA")), ledger::text(at(row, "CLIENTE")),
                        ledger::text(at(row, "POBLACION")), ledger::text(at(row, "CIF")),
                        ledger::money(at(row, "NETO")), ledger::money(at(row, "TOTAL"))});
    }
    return rows;
}

runtime::Currency outstandingDebt(const std::vector<OutstandingInvoice>& rows)
{
    // Starts from a default Currency, which an empty list returns unchanged; rows with a Null
    // TOTAL are skipped, so totals 100.00, Null and 25.50 sum to 125.50.
    runtime::Currency debt;
    for (const OutstandingInvoice& row : rows)
        if (row.TOTAL)
            debt += *row.TOTAL;
    return debt;
}

// Always gives text, since the debt is wrapped in an optional that is never empty.
QString debtText(const runtime::Currency& debt) { return formatAmount(std::optional(debt), u"##,###,###.##"); }

} // namespace zentrafix
