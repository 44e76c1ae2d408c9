#include "platform/db/connection.h"
#include "platform/db/condition_sql.h"
#include "platform/db/error.h"
#include "platform/db/file_lock.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>

namespace db::detail {

namespace {

// SQLite's own tables (the counters, the schema): no row number of the layer's.
bool engineTable(const char* table) { return std::strncmp(table, "sqlite_", 7) == 0; }

// A table numbered by AUTOINCREMENT, made for a moment: SQLite makes the counter table with
// the first such table and keeps it while one exists. Its name is this one, with a number
// after it when a table of the file has it (freeSeedName).
const QString kSeedName = QStringLiteral("autonumber$seed");

QString seedDefinition(const QString& name)
{
    return QStringLiteral("CREATE TABLE %1 (n INTEGER PRIMARY KEY AUTOINCREMENT)").arg(quoteIdentifier(name));
}

QString seedDrop(const QString& name) { return QStringLiteral("DROP TABLE %1").arg(quoteIdentifier(name)); }

// Takes the byte of the file that a VACUUM of the main file holds shared from before its seed
// table is made until it is dropped, and that whoever drops seed tables left behind holds
// alone: none is dropped while its VACUUM runs, in this process or another. A VACUUM waits
// for such a drop (one write); taken alone, null when a VACUUM holds the byte.
std::unique_ptr<FileDescription> lockVacuums(const QString& path, bool alone)
{
    std::unique_ptr<FileDescription> file = FileDescription::open(path);
    struct flock fl {};
    fl.l_type = alone ? F_WRLCK : F_RDLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = kVacuumLockOffset;
    fl.l_len = 1;
    int rc = 0;
    while ((rc = ::fcntl(file->fd(), alone ? F_OFD_SETLK : F_OFD_SETLKW, &fl)) != 0 && errno == EINTR) {
    }
    if (rc == 0)
        return file;
    if (alone && (errno == EAGAIN || errno == EACCES))
        return nullptr;
    raiseNotMade(errno, path);
}

} // namespace

void Connection::registerHooks()
{
    // The row numbers counted in a transaction (takeRowNumber) last until it ends, however.
    sqlite3_commit_hook(
        db_,
        [](void* self) {
            ++static_cast<Connection*>(self)->transactions_;
            return 0;
        },
        this);
    sqlite3_rollback_hook(
        db_, [](void* self) { static_cast<Connection*>(self)->rolledBack(); }, this);
    sqlite3_update_hook(
        db_,
        [](void* self, int op, const char* database, const char* table, sqlite3_int64 row) {
            if (op == SQLITE_DELETE)
                static_cast<Connection*>(self)->rowDeleted(database, table, row);
        },
        this);
    sqlite3_set_authorizer(
        db_,
        [](void* self, int action, const char* table, const char*, const char* database, const char* trigger) {
            return static_cast<Connection*>(self)->authorize(action, table, database, trigger);
        },
        this);
}

int Connection::authorize(int action, const char* table, const char* database, const char* trigger)
{
    // Called as a statement is prepared, for everything it does, its triggers' bodies too.
    const int previous = std::exchange(lastAction_, action);
    if (action != SQLITE_DELETE || !table || !database || std::strcmp(database, "main") != 0 || engineTable(table))
        return SQLITE_OK;
    // DROP TABLE and DROP VIEW ask for a delete of what they drop: anything but OK keeps it.
    if (previous == SQLITE_DROP_TABLE || previous == SQLITE_DROP_VIEW)
        return SQLITE_OK;
    preparedDelete_ = true;
    // Without WHERE, SQLite empties a table at once and tells the update hook no row. The
    // statement's own table has its highest row counted before it runs
    // (countWholeTableDeletes); a trigger's goes on row by row.
    if (trigger)
        return SQLITE_IGNORE;
    preparedTables_.append(QString::fromUtf8(table));
    return SQLITE_OK;
}

void Connection::rowDeleted(const char* database, const char* table, qint64 row)
{
    // Called for every row deleted: mostly of the table of the row before.
    if (std::strcmp(database, "main") != 0 || engineTable(table))
        return;
    if (lastDeleted_ >= deleted_.size() || deleted_[lastDeleted_].table != table) {
        lastDeleted_ = 0;
        while (lastDeleted_ < deleted_.size() && deleted_[lastDeleted_].table != table)
            ++lastDeleted_;
        if (lastDeleted_ == deleted_.size())
            deleted_.push_back({QByteArray(table), 0, false});
    }
    Deleted& d = deleted_[lastDeleted_];
    if (row > d.highest) {
        d.highest = row;
        d.inFile = false;
    }
}

void Connection::rolledBack()
{
    ++transactions_;
    // What the write raised in the file is undone; what it deleted counts still, as the
    // counters may be raised past rows that stay.
    for (Deleted& d : deleted_)
        d.inFile = false;
    if (sequenceMade_)
        hasSequence_ = -1;
    sequenceMade_ = false;
}

void Connection::committed()
{
    std::erase_if(deleted_, [](const Deleted& d) { return d.inFile; });
    sequenceMade_ = false;
}

qint64 Connection::highestDeleted(const QString& table) const
{
    if (deleted_.empty())
        return 0;
    const QByteArray name = table.toUtf8();
    for (const Deleted& d : deleted_)
        if (d.table == name)
            return d.highest;
    return 0;
}

void Connection::countWholeTableDeletes(const QString& sql)
{
    const auto it = deleting_.constFind(statement(sql));
    if (it == deleting_.constEnd())
        return;
    for (const QString& name : it.value()) {
        const std::shared_ptr<const TableDef> table = findTable(name);
        if (!table)
            continue; // a view: its triggers delete, row by row
        Query highest(*this, QStringLiteral("SELECT max(rowid) FROM main.%1").arg(quoteIdentifier(table->name)));
        if (highest.step() && !highest.isNull(0)) {
            const QByteArray utf8 = table->name.toUtf8();
            rowDeleted("main", utf8.constData(), highest.int64(0));
        }
    }
}

void Connection::settleDeleted()
{
    if (savepointDepth > 0 || !deletesPending())
        return;
    WriteScope scope(*this, true);
    flushDeleted();
    scope.commit();
}

bool Connection::deletesPending() const
{
    return std::any_of(deleted_.begin(), deleted_.end(), [](const Deleted& d) { return !d.inFile; });
}

void Connection::flushDeleted()
{
    for (Deleted& d : deleted_) {
        if (d.inFile || d.highest <= 0) {
            d.inFile = true;
            continue;
        }
        ensureSequence();
        const Value name(QString::fromUtf8(d.table));
        {
            Query raised(*this, QStringLiteral("UPDATE sqlite_sequence SET seq = ?2 WHERE name = ?1 AND seq < ?2"),
                         Context::Insert);
            raised.bind(1, name);
            raised.bind(2, Value(d.highest));
            raised.step();
        }
        if (sqlite3_changes(db_) == 0) {
            // Past it already (a table SQLite numbers by AUTOINCREMENT is), or no counter yet.
            Query counter(*this, QStringLiteral("SELECT 1 FROM sqlite_sequence WHERE name = ?1"));
            counter.bind(1, name);
            if (!counter.step()) {
                Query made(*this, QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?1, ?2)"),
                           Context::Insert);
                made.bind(1, name);
                made.bind(2, Value(d.highest));
                made.step();
            }
        }
        d.inFile = true;
    }
}

bool Connection::sequenceExists()
{
    if (hasSequence_ < 0) {
        Query exists(*this, QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'sqlite_sequence'"));
        hasSequence_ = exists.step() ? 1 : 0;
    }
    return hasSequence_ == 1;
}

void Connection::ensureSequence()
{
    if (sequenceExists())
        return;
    // A file whose row numbers were never counted by AUTOINCREMENT: SQLite makes the
    // counter table with the first such table, and keeps it when that one goes.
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
        const QString seed = freeSeedName();
        execute(seedDefinition(seed), {}, Context::Schema);
        execute(seedDrop(seed), {}, Context::Schema);
        if (current)
            schemaVersion_ = version();
        if (ownTransaction)
            execute(QStringLiteral("COMMIT"));
    } catch (...) {
        if (ownTransaction && !sqlite3_get_autocommit(db_))
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    // Inside a transaction the new table goes if it rolls back: rolledBack() forgets it then.
    sequenceMade_ = !ownTransaction;
    hasSequence_ = 1;
}

bool Connection::vacuums(const QString& sql)
{
    sqlite3_stmt* stmt = statement(sql);
    return !vacuuming_.empty() && std::find(vacuuming_.begin(), vacuuming_.end(), stmt) != vacuuming_.end();
}

void Connection::vacuum(const QString& sql, const ValueList& params)
{
    // VACUUM copies the counters only into a file that has their table, which only a table
    // numbered by AUTOINCREMENT makes: one stands by while it runs, as in compaction. In a
    // transaction, or on a file opened for reading, SQLite refuses the VACUUM itself.
    std::unique_ptr<FileDescription> running;
    QString seed;
    if (!readOnly_ && sqlite3_get_autocommit(db_)) {
        running = lockVacuums(path_, false);
        WriteScope scope(*this, true);
        seed = freeSeedName();
        execute(seedDefinition(seed), {}, Context::Schema);
        scope.commit();
    }
    try {
        execute(sql, params);
    } catch (...) {
        dropSeed(seed);
        throw;
    }
    dropSeed(seed);
}

void Connection::dropSeed(const QString& name)
{
    try {
        if (!name.isEmpty())
            execute(seedDrop(name), {}, Context::Schema);
    } catch (const Error&) {
        // The VACUUM's own end is what the caller hears of; the table goes with the
        // connection's next write (retryDropSeeds).
        seedLeft_ = true;
    }
    schemaChanged();
}

QString Connection::freeSeedName()
{
    for (int n = 1;; ++n) {
        const QString name = n == 1 ? kSeedName : kSeedName + QString::number(n);
        Query taken(*this, QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = ?1 COLLATE NOCASE"));
        taken.bind(1, Value(name));
        if (!taken.step())
            return name;
    }
}

QStringList Connection::seedsLeft()
{
    QStringList names;
    {
        Query q(*this, QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name GLOB ?1"));
        q.bind(1, Value(kSeedName + QLatin1Char('*')));
        while (q.step()) {
            const QString name = q.value(0, FieldType::Text).toString();
            if (q.value(1, FieldType::Text).toString() == seedDefinition(name))
                names << name;
        }
    }
    // A caller's table made the same way but holding rows is the caller's.
    names.removeIf([this](const QString& name) {
        Query row(*this, QStringLiteral("SELECT 1 FROM %1").arg(quoteIdentifier(name)));
        return row.step();
    });
    return names;
}

void Connection::dropSeedsLeft()
{
    if (readOnly_ || !sqlite3_get_autocommit(db_))
        return;
    seedLeft_ = false;
    try {
        if (seedsLeft().isEmpty())
            return;
        const std::unique_ptr<FileDescription> alone = lockVacuums(path_, true);
        if (!alone) {
            seedLeft_ = true; // a VACUUM runs: its own goes with it, any other with a later write
            return;
        }
        WriteScope scope(*this, true);
        for (const QString& name : seedsLeft())
            execute(seedDrop(name), {}, Context::Schema);
        scope.commit();
    } catch (const Error&) {
        // Nothing of the caller's waits on it: the next write tries again.
        seedLeft_ = true;
    }
    schemaChanged();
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
    const qint64 freed = highestDeleted(table.name);
    // A row inserted otherwise since the last may have taken the next number.
    if (counting && sqlite3_last_insert_rowid(db_) == lastStored_ && freed < it->next)
        return it->next++;
    const qint64 n = raiseCounter(table.name, std::max(counting ? it->next - 1 : 0, freed), 1);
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
    const qint64 n = raiseCounter(table.name, std::max(key, highestDeleted(table.name)), 0);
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
