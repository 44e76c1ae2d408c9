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
    const auto version = [this] {
        Query q(*this, QStringLiteral("PRAGMA schema_version"));
        return q.step() ? int(q.int64(0)) : -1;
    };
    try {
        if (ownTransaction)
            execute(QStringLiteral("BEGIN IMMEDIATE"));
        // The tables' definitions held stay good: only the counter table comes.
        const bool current = schemaVersion_ >= 0 && version() == schemaVersion_;
        execute(QStringLiteral("CREATE TABLE %1 (n INTEGER PRIMARY KEY AUTOINCREMENT)").arg(seed), {}, Context::Schema);
        execute(QStringLiteral("DROP TABLE %1").arg(seed), {}, Context::Schema);
        if (current)
            schemaVersion_ = version();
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

qint64 Connection::raiseCounter(const QString& table, qint64 atLeast, int past)
{
    // The counter lives in the file (sqlite_sequence) and is raised by one statement, which
    // holds the write lock while it runs: every connection, in this process or another, gets
    // a number of its own. Rows stored with a number of their own count too: the next is
    // above the highest row. The statement hands the value it wrote to taken_.
    ensureSequence();
    const QString highest = QStringLiteral("(SELECT ifnull(max(rowid), 0) FROM %1)").arg(quoteIdentifier(table));
    const QString counter
        = QStringLiteral("UPDATE sqlite_sequence SET seq = autonumber_taken(max(seq, %1, ?2) + ?3) WHERE name = ?1")
              .arg(highest);
    for (int attempt = 0; attempt < 2; ++attempt) {
        taken_ = 0;
        {
            Query q(*this, counter, Context::Insert);
            q.bind(1, Value(table));
            q.bind(2, Value(atLeast));
            q.bind(3, Value(past));
            q.step();
        }
        if (sqlite3_changes(db_) > 0)
            return taken_;
        // The table's first number: its counter row is made once, by whoever comes first. A
        // file stored before counts on from its highest row.
        Query q(*this,
                QStringLiteral("INSERT INTO sqlite_sequence (name, seq) SELECT ?1, 0 "
                               "WHERE NOT EXISTS (SELECT 1 FROM sqlite_sequence WHERE name = ?1)"),
                Context::Insert);
        q.bind(1, Value(table));
        q.step();
    }
    raise(EngineError, QStringLiteral("sqlite_sequence"));
}

qint64 Connection::takeRowNumber(const TableDef& table)
{
    ensureOpen();
    // Inside a Transaction, from the first number on, nobody else writes the file until it
    // ends (the commit and rollback hooks count the ends).
    const bool held = savepointDepth > 0 && !sqlite3_get_autocommit(db_);
    const auto it = held ? rowCounters_.find(table.name) : rowCounters_.end();
    const bool counting = it != rowCounters_.end() && it->transaction == transactions_;
    // A row inserted otherwise since the last may have taken the next number.
    if (counting && sqlite3_last_insert_rowid(db_) == lastStored_)
        return it->next++;
    const qint64 n = raiseCounter(table.name, counting ? it->next - 1 : 0, 1);
    if (held)
        rowCounters_.insert(table.name, RowCounter{transactions_, n + 1, n});
    return n;
}

void Connection::rowStored() { lastStored_ = sqlite3_last_insert_rowid(db_); }

void Connection::keepNumberOf(const TableDef& table, qint64 key)
{
    ensureOpen();
    const bool held = savepointDepth > 0 && !sqlite3_get_autocommit(db_);
    const auto it = held ? rowCounters_.find(table.name) : rowCounters_.end();
    if (it != rowCounters_.end() && it->transaction == transactions_ && key < it->next)
        return; // counted already, or as the transaction commits
    // Raised past the highest row too: the transaction's next deletes cost nothing.
    const qint64 n = raiseCounter(table.name, key, 0);
    if (held)
        rowCounters_.insert(table.name, RowCounter{transactions_, n + 1, n});
}

void Connection::flushRowNumbers()
{
    for (auto it = rowCounters_.begin(); it != rowCounters_.end(); ++it) {
        if (it->transaction != transactions_ || it->next - 1 <= it->stored)
            continue;
        it->stored = raiseCounter(it.key(), it->next - 1, 0);
    }
}

} // namespace db::detail
