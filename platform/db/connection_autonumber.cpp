#include "platform/db/connection.h"
#include "platform/db/condition_sql.h"
#include "platform/db/error.h"

#include <sqlite3.h>

namespace db::detail {

void Connection::ensureSequence()
{
    if (hasSequence_ < 0) {
        Query exists(*this, QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'sqlite_sequence'"));
        hasSequence_ = exists.step() ? 1 : 0;
    }
    if (hasSequence_ == 1)
        return;
    // A file whose row numbers were never counted by AUTOINCREMENT: SQLite makes the
    // counter table with the first such table, and keeps it when that one goes.
    const QString seed = quoteIdentifier(QStringLiteral("autonumber$seed"));
    const bool ownTransaction = sqlite3_get_autocommit(db_) != 0;
    try {
        if (ownTransaction)
            execute(QStringLiteral("BEGIN IMMEDIATE"));
        execute(QStringLiteral("CREATE TABLE %1 (n INTEGER PRIMARY KEY AUTOINCREMENT)").arg(seed), {}, Context::Schema);
        execute(QStringLiteral("DROP TABLE %1").arg(seed), {}, Context::Schema);
        if (ownTransaction)
            execute(QStringLiteral("COMMIT"));
    } catch (...) {
        if (ownTransaction && !sqlite3_get_autocommit(db_))
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    // Inside a transaction the new table goes if it rolls back; schemaChanged() forgets then.
    hasSequence_ = 1;
}

qint64 Connection::reserveAutoNumber(const TableDef& table)
{
    // The counter lives in the file (sqlite_sequence) and is raised by one statement, which
    // holds the write lock while it runs: every connection, in this process or another, gets
    // a number of its own. Rows stored with a number of their own count too: the next is
    // above the highest row. The statement hands the number it wrote to takeNumber().
    ensureSequence();
    const QString highest = QStringLiteral("(SELECT ifnull(max(rowid), 0) FROM %1)").arg(quoteIdentifier(table.name));
    const QString counter
        = QStringLiteral("UPDATE sqlite_sequence SET seq = autonumber_taken(max(seq, %1) + 1) WHERE name = ?")
              .arg(highest);
    for (int attempt = 0; attempt < 2; ++attempt) {
        taken_ = 0;
        {
            Query q(*this, counter, Context::Insert);
            q.bind(1, Value(table.name));
            q.step();
        }
        if (sqlite3_changes(db_) > 0)
            return taken_;
        // The table's first number: its counter row is made once, by whoever comes first.
        Query q(*this,
                QStringLiteral("INSERT INTO sqlite_sequence (name, seq) SELECT ?1, 0 "
                               "WHERE NOT EXISTS (SELECT 1 FROM sqlite_sequence WHERE name = ?1)"),
                Context::Insert);
        q.bind(1, Value(table.name));
        q.step();
    }
    raise(EngineError, QStringLiteral("sqlite_sequence"));
}

} // namespace db::detail
