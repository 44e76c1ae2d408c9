#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/file_lock.h"
#include "platform/db/schema_migration.h"

#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <sqlite3.h>

namespace db::detail {

namespace {

// Whether SQLite's program for the statement vacuums the main file.
bool vacuumsMain(sqlite3* db, sqlite3_stmt* stmt)
{
    const QByteArray explain = QByteArrayLiteral("EXPLAIN ") + sqlite3_sql(stmt);
    sqlite3_stmt* program = nullptr;
    bool found = false;
    if (sqlite3_prepare_v2(db, explain.constData(), int(explain.size()), &program, nullptr) == SQLITE_OK && program)
        while (!found && sqlite3_step(program) == SQLITE_ROW)
            found = qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(program, 1)), "Vacuum") == 0
                && sqlite3_column_int(program, 2) == 0;
    sqlite3_finalize(program);
    return found;
}

// How long a connection that finds the file held by another's write waits for it.
constexpr std::chrono::milliseconds kBusyTimeout(3000);

qint64 steadyNow() { return std::chrono::steady_clock::now().time_since_epoch() / std::chrono::nanoseconds(1); }

} // namespace

Connection::Connection() = default;

Connection::~Connection() { close(); }

void Connection::open(const QString& path, bool exclusive, const QByteArray& key, bool readOnly)
{
    const QFileInfo info(path);
    if (path.isEmpty())
        raise(InvalidPath, path);
    if (!info.exists())
        raise(FileNotFound, path);
    if (info.isDir())
        raise(InvalidPath, path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        raise(ReadOnly, path);
    const QByteArray header = file.read(16);
    file.close();
    if (header.isEmpty())
        raise(UnrecognizedFormat, info.fileName());
    const bool plain = header == QByteArray("SQLite format 3", 16);

    lock_ = FileLock::acquire(path, exclusive, readOnly);
    path_ = path;
    exclusive_ = exclusive;
    readOnly_ = lock_->readOnly();
    encrypted_ = !plain && !key.isEmpty();
    openHandle(key);
    try {
        // A file from before text fields were declared NOCASE and indexed in our collation
        // has its schema rewritten once; a fresh handle then reads the rewritten schema.
        if (migrateTextSchema(db_)) {
            sqlite3_close_v2(db_);
            db_ = nullptr;
            openHandle(key);
        }
        execute(QStringLiteral("PRAGMA foreign_keys = ON"));
        execute(QStringLiteral("PRAGMA cache_size = -8192"));
        // Nobody else may open the file: SQLite can keep its locks instead of taking
        // them again for every statement.
        if (exclusive)
            execute(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
        dropSeedsLeft();
    } catch (...) {
        close();
        throw;
    }
}

void Connection::openHandle(const QByteArray& key)
{
    const int rc
        = sqlite3_open_v2(QFile::encodeName(path_).constData(), &db_,
                          (readOnly_ ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const int code = rc;
        sqlite3_close_v2(db_);
        db_ = nullptr;
        lock_.reset();
        if (code == SQLITE_CANTOPEN)
            raise(FileNotFound, path_);
        raise(EngineError, QString::fromUtf8(sqlite3_errstr(code)));
    }
    sqlite3_extended_result_codes(db_, 1);
    // From the first read on, a copy that finds another writing waits for it.
    sqlite3_busy_handler(
        db_, [](void* self, int looks) { return static_cast<Connection*>(self)->waitForFile(looks); }, this);
    if (encrypted_)
        sqlite3_key(db_, key.constData(), int(key.size()));
    try {
        // The first read tells a wrong key or a foreign file.
        char* err = nullptr;
        const int check = sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &err);
        sqlite3_free(err);
        if (check != SQLITE_OK) {
            const int primary = check & 0xFF;
            const QString fileName = QFileInfo(path_).fileName();
            if (primary == SQLITE_NOTADB)
                raise(encrypted_ ? InvalidPassword : UnrecognizedFormat, encrypted_ ? QString() : fileName);
            if (primary == SQLITE_CORRUPT)
                raise(DatabaseDamaged, fileName);
            fail(check, Context::Open);
        }
        registerFunctions();
    } catch (...) {
        close();
        throw;
    }
}

int Connection::waitForFile(int looks)
{
    // SQLite's own wait looks again ever more seldom, up to 100 ms apart, so a write that met
    // another's landed up to 100 ms after the other's end. This one looks every millisecond,
    // up to the busy timeout from its first look (looks counts from 0 in each statement).
    const qint64 now = steadyNow();
    if (looks == 0)
        busySince_ = now;
    else if (now - busySince_ >= kBusyTimeout / std::chrono::nanoseconds(1))
        return 0;
    sqlite3_sleep(1);
    return 1;
}

void Connection::close()
{
    for (sqlite3_stmt* s : std::as_const(statements_))
        sqlite3_finalize(s);
    statements_.clear();
    deleting_.clear();
    vacuuming_.clear();
    tables_.clear();
    hasSequence_ = -1;
    sequenceMade_ = false;
    rowCounters_.clear();
    deleted_.clear();
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    lock_.reset();
    savepointDepth = 0;
}

std::unique_ptr<FileLock> Connection::closeKeepingLock()
{
    std::unique_ptr<FileLock> lock = std::move(lock_);
    close();
    return lock;
}

void Connection::ensureOpen() const
{
    if (!db_)
        raise(ObjectClosed);
}

sqlite3_stmt* Connection::statement(const QString& sql, Context context)
{
    ensureOpen();
    auto it = statements_.constFind(sql);
    if (it != statements_.constEnd())
        return it.value();
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    preparedDelete_ = false;
    preparedTables_.clear();
    lastAction_ = 0;
    const int rc = sqlite3_prepare_v2(db_, utf8.constData(), int(utf8.size()), &stmt, &tail);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        fail(rc, context);
    }
    if (!stmt)
        raise(SyntaxError, inProgramLanguage("sentencia vacía", "empty statement"));
    // One statement at a time: anything after it would silently not run.
    if (tail && !QByteArray(tail).trimmed().isEmpty() && QByteArray(tail).trimmed() != ";") {
        sqlite3_finalize(stmt);
        raise(SyntaxError, inProgramLanguage("solo se admite una sentencia", "only one statement is taken"));
    }
    statements_.insert(sql, stmt);
    if (preparedDelete_)
        deleting_.insert(stmt, preparedTables_);
    // A VACUUM writes, and SQLite asks the authorizer nothing as it prepares one.
    if (lastAction_ == 0 && !sqlite3_stmt_readonly(stmt) && vacuumsMain(db_, stmt))
        vacuuming_.push_back(stmt);
    return stmt;
}

bool Connection::deletesRows(const QString& sql, Context context)
{
    return deleting_.contains(statement(sql, context));
}

int Connection::execute(const QString& sql, const ValueList& params, Context context)
{
    Query q(*this, sql, context);
    q.bindAll(params);
    while (q.step()) {
    }
    return sqlite3_changes(db_);
}

} // namespace db::detail
