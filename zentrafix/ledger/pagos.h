#pragma once
#include "platform/db/recordset.h"

#include <QString>

namespace db {
class Database;
}

namespace zentrafix {

// Collections: the invoices one client still owes, and their payment.

// The rows of that client, the name matched as a value (never as text of the filter).
db::Condition clientRows(const QString& client);

// The client's rows of PAGADAS sorted by NUMERO. Throws db::Error.
db::Recordset clientOutstanding(db::Database& database, const QString& client);

// The payment of one invoice: removes from PAGADAS the row at `row` when it is one of the
// client's rows, and nothing else (no payment record, no cash entry). False, touching
// nothing, when no such row of the client is there (an invalid bookmark included).
// Throws db::Error when the row cannot be removed.
bool payOutstanding(db::Database& database, const QString& client, const db::Bookmark& row);

} // namespace zentrafix
