#pragma once
#include "platform/db/condition.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace db {
class Database;
class Recordset;
} // namespace db

namespace zentrafix {

// The account extract: the unpaid invoices of one client, or of every client, dated from
// the first day to the last, both included.
struct ExtractSelection {
    static QString allClients();   // "-TODOS-", what the client panel shows for every client
    std::optional<QString> client; // nullopt: every client
    QDate first;
    QDate last;
};

// The filters that narrow PAGADAS to the selection, applied in turn: the client (bound as a
// value), then FECHAREAL from the first day, then up to the last.
std::vector<db::Condition> extractFilters(const ExtractSelection& selection);

// The field the extract is sorted by: FECHAREAL.
QString extractOrder();

// The rows of PAGADAS in the selection, sorted by FECHAREAL. Throws db::Error.
db::Recordset extractRecordset(db::Database& database, const ExtractSelection& selection);

// A date box of the extract ("dd/mm/yyyy", or any date the regional settings read);
// nullopt when it holds no date.
std::optional<QDate> extractDate(const QString& box);

} // namespace zentrafix
