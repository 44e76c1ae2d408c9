#pragma once
#include "platform/runtime/currency.h"

#include <QString>
#include <optional>
#include <vector>

namespace db {
class Recordset;
}

namespace zentrafix {

// One row of PAGADAS (an invoice still unpaid) as the account extract and the collections
// window show and print it.
struct OutstandingInvoice {
    std::optional<qint64> NUMERO;
    std::optional<QString> FECHA; // as stored: dd/mm/yyyy
    std::optional<QString> CUENTA;
    std::optional<QString> CLIENTE;
    std::optional<QString> POBLACION;
    std::optional<QString> CIF;
    std::optional<runtime::Currency> NETO;
    std::optional<runtime::Currency> TOTAL;
};

// Every row of a record set over PAGADAS, first to last, without moving the set.
std::vector<OutstandingInvoice> outstandingRows(const db::Recordset& rs);

// The debt: the sum of TOTAL over the rows (a row without a total counts as nothing).
runtime::Currency outstandingDebt(const std::vector<OutstandingInvoice>& rows);

// The debt as both windows show it: "##,###,###.##", with its two decimals.
QString debtText(const runtime::Currency& debt);

} // namespace zentrafix
