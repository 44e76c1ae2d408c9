/*
 * Opens, creates and queries SQLite files through a detail::Connection that a Database shares with
 * the record sets and transactions made from it, so closing the Database closes the connection
 * under all of them. Each entry point first passes the connection through live(), which throws
 * ObjectClosed once it is gone or closed. execute sorts a statement by its first keyword and
 * settles deleted rows after the write. openRecordset turns a table name, a view or a SELECT into
 * a Definition that RecordsetImpl opens. Transactions nest on the connection's savepointDepth: the
 * outermost begins the write, and inner ones are named savepoints.
 */
#include "platform/db/database.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/recordset_impl.h"
#include "platform/db/sql_shape.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace db {

using detail::Connection;
using detail::Definition;
using detail::RecordsetImpl;
using detail::SourceKind;

namespace {

// Writes the first page of an empty file, so that it is a database from now on.
void writeFirstPage(const QString& path, const QString& key)
{
    // The file must already exist, because without SQLITE_OPEN_CREATE the open fails rather than
    // make it; the key is set before any other statement so the first page is written under it.
    sqlite3* handle = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc == SQLITE_OK && !key.isEmpty()) {
        const QByteArray k = key.toUtf8();
        rc = sqlite3_key(handle, k.constData(), int(k.size()));
    }
    // Setting user_version to 1 and back to 0 forces the header page to be written while leaving
    // the stored value at 0.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(handle, "PRAGMA user_version = 1; PRAGMA user_version = 0;", nullptr, nullptr, nullptr);
    // The code is read before the handle is closed, because a closed handle can no longer report
    // it.
    const int code = rc == SQLITE_OK ? SQLITE_OK : sqlite3_extended_errcode(handle);
    sqlite3_close_v2(handle);
    if (rc != SQLITE_OK) {
        // The low byte of an extended code is its primary code, so every variant of SQLITE_FULL,
        // SQLITE_CANTOPEN or SQLITE_READONLY is matched here.
        if ((code & 0xFF) == SQLITE_FULL)
            raise(DiskFull);
        if ((code & 0xFF) == SQLITE_CANTOPEN || (code & 0xFF) == SQLITE_READONLY)
            raise(ReadOnly, path);
        raise(EngineError, QString::fromUtf8(sqlite3_errstr(code)));
    }
}

} // namespace

Database::Database() = default;
Database::~Database() { close(); }
// A moved-from shared_ptr is empty, so the moved-from Database's destructor closes nothing.
Database::Database(Database&&) noexcept = default;
// Self-move is skipped; otherwise the connection held so far is closed, not just dropped, before
// the other's is taken, so sets still sharing it see it closed.
Database& Database::operator=(Database&& other) noexcept
{
    if (this != &other) {
        close();
        conn_ = std::move(other.conn_);
    }
    return *this;
}

Database Database::open(const QString& path, OpenMode mode, const QString& key)
{
    auto conn = std::make_shared<Connection>();
    // The mode becomes the exclusive and read-only flags. A failure in Connection::open propagates
    // before any Database is built.
    conn->open(path, mode == OpenMode::Exclusive, key.toUtf8(), mode == OpenMode::ReadOnly);
    Database db;
    db.conn_ = std::move(conn);
    return db;
}

Database Database::create(const QString& path, const QString& key)
{
    const QFileInfo info(path);
    // Checks run in order: an empty path or a directory gives InvalidPath, an existing entry gives
    // DatabaseExists, and a missing parent folder gives InvalidPath.
    if (path.isEmpty() || info.isDir())
        raise(InvalidPath, path);
    if (info.exists())
        raise(DatabaseExists, path);
    if (!info.absoluteDir().exists())
        raise(InvalidPath, path);
    // The file is made before the engine opens it, for its owner only: the engine gives
    // its journals the same bits.
    const int made = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // O_EXCL makes the create fail with EEXIST if the file appeared after the checks above, which
    // is reported as DatabaseExists; any other errno goes to raiseNotMade.
    if (made < 0) {
        if (errno == EEXIST)
            raise(DatabaseExists, path);
        raiseNotMade(errno, path);
    }
    ::close(made);
    // A failed first page removes the file made here, so a failed create leaves nothing behind;
    // the error is rethrown unchanged.
    try {
        writeFirstPage(path, key);
    } catch (...) {
        QFile::remove(path);
        throw;
    }
    return open(path, OpenMode::Shared, key);
}

Database Database::createInEmptyFile(const QString& path, const QString& key)
{
    const QFileInfo info(path);
    // isFile follows links, so the separate isSymLink test refuses a link to an empty file. Any
    // file with bytes counts as an existing database. On failure the file is not removed, since it
    // was not made here.
    if (!info.isFile() || info.isSymLink() || info.size() != 0)
        raise(DatabaseExists, path);
    writeFirstPage(path, key);
    return open(path, OpenMode::Shared, key);
}

void Database::close()
{
    // The connection is closed before the pointer is released, so record sets and transactions
    // holding the same pointer are refused by live() from then on.
    if (conn_)
        conn_->close();
    conn_.reset();
}

bool Database::isOpen() const { return conn_ && conn_->isOpen(); }
QString Database::path() const { return conn_ ? conn_->path() : QString(); }
// A closed Database reports Shared.
OpenMode Database::mode() const
{
    if (conn_ && conn_->exclusive())
        return OpenMode::Exclusive;
    return conn_ && conn_->readOnly() ? OpenMode::ReadOnly : OpenMode::Shared;
}

static Connection& live(const std::shared_ptr<Connection>& conn)
{
    if (!conn || !conn->isOpen())
        raise(ObjectClosed);
    return *conn;
}

int Database::execute(const QString& sql, const ValueList& params)
{
    Connection& c = live(conn_);
    ValueList storage;
    storage.reserve(params.size());
    for (const Value& v : params)
        storage.push_back(detail::storageForm(v));
    const QString t = sql.trimmed();
    detail::Context ctx = detail::Context::Query;
    if (t.startsWith(QLatin1String("INSERT"), Qt::CaseInsensitive))
        ctx = detail::Context::Insert;
    else if (t.startsWith(QLatin1String("UPDATE"), Qt::CaseInsensitive))
        ctx = detail::Context::Update;
    else if (t.startsWith(QLatin1String("DELETE"), Qt::CaseInsensitive))
        ctx = detail::Context::Delete;
    else if (t.startsWith(QLatin1String("CREATE"), Qt::CaseInsensitive)
             || t.startsWith(QLatin1String("DROP"), Qt::CaseInsensitive)
             || t.startsWith(QLatin1String("ALTER"), Qt::CaseInsensitive))
        ctx = detail::Context::Schema;
    // VACUUM is looked for only among Query statements. It runs through the connection's own path
    // instead of the guarded write below.
    if (ctx == detail::Context::Query && c.vacuums(sql)) {
        c.vacuum(sql, storage);
        return 0; // it changes no rows
    }
    // The rows a statement deletes and the counters of the numbers they free land together.
    detail::WriteScope scope(c, c.deletesRows(sql, ctx));
    c.countWholeTableDeletes(sql);
    // sqlite3_total_changes also counts rows changed by triggers and cascades, so any row the
    // statement touches, directly or not, leads to settleDeleted.
    const qint64 before = sqlite3_total_changes(c.handle());
    const int changed = c.execute(sql, storage, ctx);
    // settleDeleted and schemaChanged run only after the scope commits; a throw from execute skips
    // both.
    scope.commit();
    if (sqlite3_total_changes(c.handle()) != before)
        c.settleDeleted();
    if (ctx == detail::Context::Schema)
        c.schemaChanged();
    return changed;
}

Value Database::scalar(const QString& sql, const ValueList& params)
{
    Connection& c = live(conn_);
    ValueList storage;
    for (const Value& v : params)
        storage.push_back(detail::storageForm(v));
    detail::Query q(c, sql);
    q.bindAll(storage);
    // No row gives a Null Value. No write scope or deletion counting wraps this statement.
    if (!q.step())
        return Value();
    return q.value(0, FieldType::Text, false);
}

namespace {

// The SELECT a view of the database stands for, when it is one over its own SELECT text
// without renamed columns; empty otherwise.
QString viewSelect(Connection& c, const QString& name)
{
    // The view is looked up by name regardless of case; a name that is not a view yields no row
    // and an empty result.
    detail::Query q(c, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'view' AND name = ? COLLATE NOCASE"));
    q.bind(1, Value(name));
    if (!q.step())
        return {};
    const QString create = q.value(0, FieldType::Text, false).toString();
    // Capture 2 runs from SELECT to the end. For example, "CREATE VIEW v AS SELECT a FROM t" gives
    // "SELECT a FROM t". "CREATE VIEW v(x) AS SELECT a FROM t" does not match, because the name
    // part may hold no '(', so views with renamed columns stay views.
    static const QRegularExpression head(
        QStringLiteral("^\\s*CREATE\\s+(?:TEMP\\w*\\s+)?VIEW\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?"
                       "([^(]*?)\\s+AS\\s+(SELECT\\b.*)$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = head.match(create);
    return m.hasMatch() ? m.captured(2).trimmed() : QString();
}

// A view named alone, or read whole ("SELECT * FROM view"), is opened as the SELECT it
// stands for, so that a view over one table gives a set over that table's rows.
QString expandView(Connection& c, const QString& text, const detail::SqlShape& shape)
{
    QString name;
    // A bare name is a candidate as it stands. A SELECT is a candidate only when its text after
    // SELECT is exactly "* FROM name", with an optional semicolon.
    if (!shape.isSelect && detail::looksLikeName(text)) {
        name = text;
    } else if (shape.isSelect) {
        static const QRegularExpression whole(
            QStringLiteral("^\\s*\\*\\s+FROM\\s+(\\[[^\\]]+\\]|\"[^\"]+\"|[\\w$]+)\\s*;?\\s*$"),
            QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = whole.match(shape.afterSelect);
        if (!m.hasMatch())
            return {};
        name = m.captured(1);
        // Surrounding brackets or double quotes are stripped, so "SELECT * FROM [My View]" gives
        // My View.
        if (name.size() > 2 && (name.startsWith(QLatin1Char('[')) || name.startsWith(QLatin1Char('"'))))
            name = name.mid(1, name.size() - 2);
    }
    // A name that findTable knows as a table is left alone, so a table is never read as a view.
    if (name.isEmpty() || c.findTable(name))
        return {};
    return viewSelect(c, name);
}

Definition defineSource(Connection& c, const QString& tableOrSql, RecordsetType type, const ValueList& params)
{
    Definition def;
    def.type = type;
    QString text = tableOrSql.trimmed();
    for (const Value& v : params)
        def.params.push_back(detail::storageForm(v));
    detail::SqlShape shape = detail::analyseSql(text);
    // Table-type sets never expand views.
    if (type != RecordsetType::Table) {
        const QString view = expandView(c, text, shape);
        if (!view.isEmpty()) {
            text = view;
            shape = detail::analyseSql(text);
        }
    }
    // A bare name is opened under the table's stored name. A Snapshot request gives
    // SourceKind::Snapshot; every other type reads the table directly.
    if (!shape.isSelect && detail::looksLikeName(text)) {
        const auto table = c.table(text);
        def.table = table->name;
        def.kind = type == RecordsetType::Snapshot ? SourceKind::Snapshot : SourceKind::Table;
        return def;
    }
    if (!shape.isSelect) {
        // Empty text, or text without a space, is taken as a table name that was not found; longer
        // text is a syntax error.
        if (text.isEmpty() || !text.contains(QLatin1Char(' ')))
            raise(TableNotFound, text);
        raise(SyntaxError,
              inProgramLanguage("se esperaba un nombre de tabla o una consulta SELECT",
                                "a table name or a SELECT query was expected"));
    }
    // A SELECT cannot back a Table-type set.
    if (type == RecordsetType::Table)
        raise(InvalidOperation, QStringLiteral("Table"));
    def.sql = text;
    def.kind = SourceKind::Snapshot;
    if (type == RecordsetType::Dynaset && shape.plainRows) {
        // Updatable when every column comes straight from one table.
        sqlite3_stmt* probe = c.statement(QStringLiteral("SELECT * FROM (%1)").arg(text));
        const int n = sqlite3_column_count(probe);
        QString table;
        bool single = n > 0;
        for (int i = 0; i < n && single; ++i) {
            const char* t = sqlite3_column_table_name(probe, i);
            const char* o = sqlite3_column_origin_name(probe, i);
            const char* d = sqlite3_column_database_name(probe, i);
            if (!t || !o || !d || qstrcmp(d, "main") != 0) {
                single = false;
                break;
            }
            const QString name = QString::fromUtf8(t);
            if (table.isEmpty())
                table = name;
            else if (table.compare(name, Qt::CaseInsensitive) != 0)
                single = false;
        }
        if (single) {
            // For example, "SELECT a, b FROM t WHERE a > 1" becomes t's rowid as __rowid__
            // followed by "a, b FROM t WHERE a > 1". If that fails to prepare, as when t is
            // reachable only under an alias, the set stays a snapshot; the test statement is only
            // prepared and finalized.
            const QString rewritten = QStringLiteral("SELECT %1.rowid AS \"__rowid__\", %2")
                                          .arg(detail::quoteIdentifier(table), shape.afterSelect);
            sqlite3_stmt* test = nullptr;
            const QByteArray utf8 = rewritten.toUtf8();
            const int rc = sqlite3_prepare_v2(c.handle(), utf8.constData(), int(utf8.size()), &test, nullptr);
            sqlite3_finalize(test);
            if (rc == SQLITE_OK) {
                def.kind = SourceKind::SqlKeyed;
                def.table = c.table(table)->name;
            }
        }
    }
    // A result that is not updatable reports Snapshot even when Dynaset was asked for.
    if (def.kind == SourceKind::Snapshot)
        def.type = RecordsetType::Snapshot;
    return def;
}

} // namespace

Recordset Database::openRecordset(const QString& tableOrSql, RecordsetType type, const ValueList& params)
{
    Connection& c = live(conn_);
    // A table-type set on a table whose definition is held opens without a statement: a
    // window that opens one to Seek pays for its Seek alone.
    if (type == RecordsetType::Table && params.empty())
        if (auto rs = RecordsetImpl::openOnCachedTable(conn_, tableOrSql))
            return Recordset(std::move(rs));
    // The read scope covers both defineSource's lookups and the open.
    const detail::ReadScope scope(c);
    return Recordset(RecordsetImpl::open(conn_, defineSource(c, tableOrSql, type, params)));
}

Recordset Database::openRecordset(const QString& table, const Condition& where, const SortList& order)
{
    // Only the connection is checked; the trimmed table name is not looked up here.
    live(conn_);
    Definition def;
    def.kind = SourceKind::Table;
    def.type = RecordsetType::Dynaset;
    def.table = table.trimmed();
    def.where = where;
    def.order = order;
    return Recordset(RecordsetImpl::open(conn_, def));
}

Recordset Database::openRecordset(const QString& sql, const ValueList& params, const Condition& where,
                                  const SortList& order)
{
    // One set, opened narrowed and in order: the program's query is not read whole first.
    Connection& c = live(conn_);
    const detail::ReadScope scope(c);
    Definition def = defineSource(c, sql, RecordsetType::Dynaset, params);
    // The caller's condition is joined to any condition the definition already has; an empty order
    // keeps the definition's own.
    def.where = def.where && where;
    if (!order.isEmpty())
        def.order = order;
    return Recordset(RecordsetImpl::open(conn_, def));
}

Transaction::Transaction(Database& db) : conn_(db.connection())
{
    Connection& c = live(conn_);
    c.retryDropSeeds();
    // This scope is outermost only when no savepoint of the layer is open and SQLite is in
    // autocommit. After a BEGIN run through execute, autocommit is off, so this scope becomes a
    // savepoint inside it.
    outermost_ = c.savepointDepth == 0 && sqlite3_get_autocommit(c.handle());
    // Each level is named by its depth, so the third nested scope gets tx3.
    name_ = QStringLiteral("tx%1").arg(++c.savepointDepth);
    try {
        c.execute(outermost_ ? detail::beginWriting(c) : QStringLiteral("SAVEPOINT ") + name_);
    } catch (...) {
        // Undoing the increment keeps savepointDepth equal to the savepoints that exist when the
        // BEGIN or SAVEPOINT fails.
        --c.savepointDepth;
        throw;
    }
    active_ = true;
}

Transaction::~Transaction()
{
    if (active_) {
        try {
            rollback();
        } catch (...) {
            // A destructor must not throw; a failed rollback leaves the connection to end
            // the transaction when it closes, and the caller already has the first error.
        }
    }
}

void Transaction::commit()
{
    if (!active_)
        raise(InvalidOperation, QStringLiteral("commit"));
    Connection& c = live(conn_);
    // Row numbers and deleted counters are flushed only by the last open level, before its COMMIT
    // or RELEASE, so they are written as part of it.
    if (c.savepointDepth == 1) {
        c.flushRowNumbers();
        c.flushDeleted();
    }
    c.execute(outermost_ ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + name_);
    // State changes only after the statement succeeds. A failed COMMIT leaves the scope active, so
    // its destructor rolls it back.
    active_ = false;
    --c.savepointDepth;
    if (outermost_)
        c.committed();
}

void Transaction::rollback()
{
    if (!active_)
        return;
    // The flag is cleared first, so a rollback that throws is not tried again by the destructor; a
    // closed connection has nothing left to undo.
    active_ = false;
    if (!conn_ || !conn_->isOpen())
        return;
    --conn_->savepointDepth;
    // SQLite may already have rolled the whole transaction back (a full disk does).
    if (!sqlite3_get_autocommit(conn_->handle())) {
        if (outermost_) {
            conn_->execute(QStringLiteral("ROLLBACK"));
        } else {
            // ROLLBACK TO leaves the savepoint open, so RELEASE is needed to take it off the
            // stack.
            conn_->execute(QStringLiteral("ROLLBACK TO ") + name_);
            conn_->execute(QStringLiteral("RELEASE ") + name_);
        }
    }
    // This runs after each rollback, because undone statements may have made or dropped tables.
    conn_->schemaChanged();
    // Record sets opened before show the rows as they are again.
    RecordsetImpl::rolledBack(conn_.get());
}

} // namespace db
