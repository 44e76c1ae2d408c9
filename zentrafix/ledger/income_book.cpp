/*
 * Reads the income and expense book from CABECERA. incomeBookRows(database, first, last) runs one
 * SELECT of the listed fields, bounded by the FECHAREAL day numbers of the period, and passes the
 * result to the record-set overload. That overload turns each record into an IncomeBookRow,
 * mapping Null fields to nullopt. incomeBookPeriod builds the same day range as a db::Condition
 * for a bound data control. incomeBookAmountFields holds the eight amount columns in the order
 * that both the reader and the printed line use.
 */
#include "zentrafix/ledger/income_book.h"

#include "zentrafix/ledger/ledger_values.h"

#include "platform/db/database.h"

namespace zentrafix {

const std::array<const char*, IncomeBookRow::kAmounts>& incomeBookAmountFields()
{
    // Built once on first call; this order is the order of IncomeBookRow::amounts and of the
    // printed amount columns.
    static const std::array<const char*, IncomeBookRow::kAmounts> fields
        = {"NETO", "NETO2", "NETO3", "IRE", "IIVA", "IIVA2", "IIVA3", "TOTAL"};
    return fields;
}

std::vector<IncomeBookRow> incomeBookRows(const db::Recordset& rs)
{
    std::vector<IncomeBookRow> rows;
    if (!rs.isOpen())
        return rows;
    // Field positions are looked up once per record set, not once per row; a negative index marks
    // a field the record set lacks.
    const auto index = [&rs](const char* field) { return rs.fieldIndex(QString::fromLatin1(field)); };
    const int numero = index("NUMERO"), fecha = index("FECHA"), cliente = index("CLIENTE"), cif = index("CIF");
    std::array<int, IncomeBookRow::kAmounts> amounts{};
    for (std::size_t i = 0; i < amounts.size(); ++i)
        amounts[i] = index(incomeBookAmountFields()[i]);
    const int n = rs.recordCount();
    rows.reserve(std::size_t(n));
    for (int r = 0; r < n; ++r) {
        const db::ValueList values = rs.rowAt(r);
        // A field the record set lacks reads as a default db::Value instead of indexing the row
        // with a negative position.
        const auto at = [&values](int i) { return i < 0 ? db::Value() : values.at(std::size_t(i)); };
        IncomeBookRow row;
        row.NUMERO = ledger::whole(at(numero));
        row.FECHA = ledger::text(at(fecha));
        row.CLIENTE = ledger::text(at(cliente));
        row.CIF = ledger::text(at(cif));
        for (std::size_t i = 0; i < amounts.size(); ++i)
            row.amounts[i] = ledger::money(at(amounts[i]));
        rows.push_back(std::move(row));
    }
    return rows;
}

db::Condition incomeBookPeriod(const QDate& first, const QDate& last)
{
    const QString fechaReal = QStringLiteral("FECHAREAL");
    // Both ends are included; since dayNumber yields yyyymmdd integers, comparing the numbers
    // orders days correctly.
    return db::ge(fechaReal, dayNumber(first)) && db::le(fechaReal, dayNumber(last));
}

std::vector<IncomeBookRow> incomeBookRows(db::Database& database, const QDate& first, const QDate& last)
{
    // One statement reads every row: a read-only copy of the fields the book lists.
    QStringList fields
        = {QStringLiteral("NUMERO"), QStringLiteral("FECHA"), QStringLiteral("CLIENTE"), QStringLiteral("CIF")};
    for (const char* amount : incomeBookAmountFields())
        fields << QString::fromLatin1(amount);
    // The day bounds are bound as parameters, not pasted into the text; rowid after NUMERO keeps
    // rows that share a number in stored order, so repeated prints list them alike.
    const db::Recordset rows = database.openRecordset(
        QStringLiteral("SELECT %1 FROM CABECERA WHERE FECHAREAL >= ? AND FECHAREAL <= ? ORDER BY NUMERO, rowid")
            .arg(fields.join(QStringLiteral(", "))),
        db::RecordsetType::Snapshot, {db::Value(dayNumber(first)), db::Value(dayNumber(last))});
    return incomeBookRows(rows);
}

} // namespace zentrafix
