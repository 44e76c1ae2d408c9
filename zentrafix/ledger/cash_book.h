#pragma once
#include "platform/runtime/currency.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace db {
class Database;
class Recordset;
} // namespace db

namespace zentrafix {

// One row of CABECERA as the cash book shows it.
struct CashRow {
    std::optional<qint64> NUMERO;
    std::optional<QString> FECHA;   // as stored: dd/mm/yyyy for documents, dd/mm/yy for cash entries
    std::optional<QString> CLIENTE; // the concept
    std::optional<runtime::Currency> TOTAL;
};

// The day's sums: income is the positive totals, expenses the negative ones (a negative
// amount), the balance all of them. A row without a total counts as nothing.
struct CashTotals {
    runtime::Currency income;
    runtime::Currency expenses;
    runtime::Currency balance;
};

CashTotals cashTotals(const std::vector<CashRow>& rows);

// Every row of a record set of CABECERA, first to last, without moving it.
std::vector<CashRow> cashRows(const db::Recordset& rs);

// A cash entry as the entry panel holds it: the amounts are the boxes' texts.
struct CashEntry {
    qint64 number = 0; // "Número de tique"
    QDate date;        // "Fecha Apunte"
    QString concepto;  // "Concepto", at most 40 characters
    QString payment;   // "Pago"
    QString income;    // "Ingreso"
};

// The cash book of DATOS.MDB: the rows of CABECERA dated one day, and the cash entries
// typed into it, stored as CABECERA rows that carry only NUMERO, FECHA, FECHAREAL, CLIENTE
// and TOTAL (every other field keeps the table's default, so no invoice conversion picks
// them up).
class CashBook {
public:
    static constexpr int kConceptLength = 40;
    static QString openingBalanceConcept(); // "SALDO INICIAL"
    static QString bothAmountsMessage();

    explicit CashBook(db::Database& database);

    // The rows whose FECHAREAL is the day, in the table's order.
    std::vector<CashRow> day(const QDate& date) const;

    // The number a new entry shows: CONFIGURACION.N_FRA + 1 (the counter is only read).
    qint64 nextEntryNumber() const;

    // Stores the entry: TOTAL is minus the payment or the income, whichever is above 0
    // (amounts are read in the regional settings; an empty box is 0); with neither it stays
    // unset. An entry with both a payment and an income, an amount that cannot be read or is
    // negative, or a date that does not exist is refused: the answer is the message to
    // show, and nothing is stored. Empty when stored. Database failures throw db::Error.
    QString store(const CashEntry& entry) const;

private:
    db::Database& db_;
};

} // namespace zentrafix
