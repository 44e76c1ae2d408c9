/*
 * Filters, reads and deletes the PAGADAS rows of one client. payOutstanding reopens only that
 * client's rows and removes the row the bookmark points to.
 */
#include "zentrafix/ledger/pagos.h"

#include "platform/db/database.h"
#include "platform/db/error.h"

namespace zentrafix {

namespace {

const QString kTable = QStringLiteral("PAGADAS");

} // namespace

db::Condition clientRows(const QString& client) { return db::eq(QStringLiteral("CLIENTE"), client); }

db::Recordset clientOutstanding(db::Database& database, const QString& client)
{
    return database.openRecordset(kTable, clientRows(client), {db::Sort{QStringLiteral("NUMERO")}});
}

bool payOutstanding(db::Database& database, const QString& client, const db::Bookmark& row)
{
    if (!row)
        return false;
    // Only the client's rows are opened, so a bookmark to another client's row fails as
    // InvalidBookmark and is refused.
    db::Recordset rs = database.openRecordset(kTable, clientRows(client));
    // With no rows for the client, the bookmark is never tried.
    if (rs.recordCount() == 0)
        return false;
    try {
        rs.setBookmark(row);
    } catch (const db::Error& e) {
        // Errors other than an invalid bookmark propagate to the caller.
        if (e.number() != db::InvalidBookmark)
            throw;
        return false; // not one of the client's rows (or gone already)
    }
    rs.remove();
    return true;
}

} // namespace zentrafix
