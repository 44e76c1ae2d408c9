#pragma once
#include "platform/runtime/currency.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace db {
class Condition;
class Database;
class Recordset;
} // namespace db

namespace zentrafix {

// One row of CABECERA as the income and expense book lists it. The amounts are, in order:
// NETO, NETO2, NETO3, IRE, IIVA, IIVA2, IIVA3, TOTAL.
struct IncomeBookRow {
    static constexpr int kAmounts = 8;
    std::optional<qint64> NUMERO;
    std::optional<QString> FECHA;
    std::optional<QString> CLIENTE;
    std::optional<QString> CIF;
    std::array<std::optional<runtime::Currency>, kAmounts> amounts;
};

// The field names of IncomeBookRow::amounts, in order.
const std::array<const char*, IncomeBookRow::kAmounts>& incomeBookAmountFields();

// Every row of a record set of CABECERA, first to last, without moving it.
std::vector<IncomeBookRow> incomeBookRows(const db::Recordset& rs);

// The rows of CABECERA (documents and cash entries alike) whose FECHAREAL lies from the
// first day to the last, both included.
db::Condition incomeBookPeriod(const QDate& first, const QDate& last);

// Those rows, sorted by NUMERO (in stored order within a number), read in one statement.
std::vector<IncomeBookRow> incomeBookRows(db::Database& database, const QDate& first, const QDate& last);

} // namespace zentrafix
