#include "zentrafix/ledger/income_book.h"

#include "zentrafix/ledger/ledger_values.h"

#include "platform/db/database.h"

namespace zentrafix {

const std::array<const char*, IncomeBookRow::kAmounts>& incomeBookAmountFields()
{
    static const std::array<const char*, IncomeBookRow::kAmounts> fields = {"NETO",  "NETO2", "NETO3", "IRE",
                                                                            "IIVA", "IIVA2", "IIVA3", "TOTAL"};
    return fields;
}

std::vector<IncomeBookRow> incomeBookRows(db::Database& database, const QDate& first, const QDate& last)
{
    const QString fechaReal = QStringLiteral("FECHAREAL");
    db::Recordset rs = database.openRecordset(
        QStringLiteral("CABECERA"), db::ge(fechaReal, dayNumber(first)) && db::le(fechaReal, dayNumber(last)));
    rs = rs.sorted(QStringLiteral("NUMERO"));
    std::vector<IncomeBookRow> rows;
    for (; !rs.eof(); rs.moveNext()) {
        IncomeBookRow row;
        row.NUMERO = ledger::whole(rs.value(QStringLiteral("NUMERO")));
        row.FECHA = ledger::text(rs.value(QStringLiteral("FECHA")));
        row.CLIENTE = ledger::text(rs.value(QStringLiteral("CLIENTE")));
        row.CIF = ledger::text(rs.value(QStringLiteral("CIF")));
        for (int i = 0; i < IncomeBookRow::kAmounts; ++i)
            row.amounts[std::size_t(i)] = ledger::money(rs.value(QString::fromLatin1(incomeBookAmountFields()[std::size_t(i)])));
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace zentrafix
