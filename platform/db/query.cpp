/*
 * Runs SQL on a Connection. ReadScope and WriteScope open a transaction only when none is open,
 * and each ends only a transaction it began. Query binds Values to a prepared statement from the
 * connection, steps it, and turns each column back into a Value shaped by the field's type. A
 * WriteScope that is not committed rolls back when destroyed. SQLite failures go to the
 * connection's fail together with the query's context.
 */
#include "platform/db/connection.h"
#include "platform/db/error.h"

#include <cmath>
#include <sqlite3.h>

namespace db::detail {

namespace {

QString parameterCountText()
{
    return inProgramLanguage("el número de parámetros no coincide con la consulta",
                             "the number of parameters does not match the query");
}

} // namespace

ReadScope::ReadScope(Connection& conn) : conn_(conn)
{
    conn.ensureOpen();
    // In autocommit mode no transaction is open. A scope nested in an open transaction only counts
    // itself and leaves the outer transaction alone.
    if (sqlite3_get_autocommit(conn.handle())) {
        conn.execute(QStringLiteral("BEGIN"));
        began_ = true;
    }
    ++conn.readScopes_;
}

ReadScope::~ReadScope()
{
    // The count of live read scopes goes down even when this scope began nothing. Clearing
    // schemaChecked_ happens only when the outermost scope ends.
    if (--conn_.readScopes_ == 0)
        conn_.schemaChecked_ = false;
    sqlite3* h = conn_.handle();
    // The handle may be gone once the connection is closed, and SQLite may already have ended the
    // transaction. In either case there is nothing left to commit.
    if (!began_ || !h || sqlite3_get_autocommit(h))
        return;
    try {
        conn_.execute(QStringLiteral("COMMIT"));
    } catch (const Error&) {
        // Nothing was written: a commit that fails (the file gone) still has to end the transaction.
        sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

WriteScope::WriteScope(Connection& conn, bool when) : conn_(conn)
{
    conn.retryDropSeeds();
    // With when false, or with a transaction already open, the scope begins nothing, so its commit
    // and destructor do nothing either.
    if (when && sqlite3_get_autocommit(conn.handle())) {
        conn.execute(beginWriting(conn));
        began_ = true;
    }
}

WriteScope::~WriteScope()
{
    sqlite3* h = conn_.handle();
    if (!began_ || !h || sqlite3_get_autocommit(h))
        return;
    // The rollback hook forgets what the rollback undid (rolledBack()).
    sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
}

void WriteScope::commit()
{
    if (!began_)
        return;
    // flushDeleted runs inside the transaction, before COMMIT, so its work is part of the same
    // commit.
    conn_.flushDeleted();
    conn_.execute(QStringLiteral("COMMIT"));
    // Clearing began_ before committed() keeps the destructor from rolling back a transaction that
    // has already been committed.
    began_ = false;
    conn_.committed();
}

QString beginWriting(const Connection& conn)
{
    // The write lock from the start: a seat that meets another's write waits for it within
    // the busy timeout. A transaction that read first and then asked for the lock would be
    // refused at once (SQLite waits for no lock a reader asks more of, to avoid a deadlock).
    // A file opened for reading takes none: its writes are refused as such.
    return conn.readOnly() ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE");
}

Query::Query(Connection& conn, const QString& sql, Context context)
    : conn_(conn), stmt_(conn.statement(sql, context)), context_(context)
{}

Query::~Query()
{
    // The statement belongs to the connection, so it is reset and its bindings are cleared only
    // while the connection is open. The next Query on the same SQL then starts fresh.
    if (conn_.isOpen()) {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
}

void Query::bind(int index, const Value& v)
{
    int rc = SQLITE_OK;
    switch (v.kind()) {
    case Value::Null: rc = sqlite3_bind_null(stmt_, index); break;
    // True is stored as -1. When read back as Boolean, any nonzero number is true.
    case Value::Bool: rc = sqlite3_bind_int64(stmt_, index, v.toBool() ? -1 : 0); break;
    case Value::Int: rc = sqlite3_bind_int64(stmt_, index, v.toInt64()); break;
    // Currency is bound as its scaled integer, and fromCurrencyScaled reverses this when the field
    // is read.
    case Value::Currency: rc = sqlite3_bind_int64(stmt_, index, v.toCurrencyScaled()); break;
    case Value::Double: rc = sqlite3_bind_double(stmt_, index, v.toDouble()); break;
    case Value::Date: {
        const QByteArray t = dateToStorage(v.toDate(), v.toTime()).toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, because t is destroyed at the end of this
        // block.
        rc = sqlite3_bind_text(stmt_, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        break;
    }
    case Value::Text: {
        const QByteArray t = v.toString().toUtf8();
        rc = sqlite3_bind_text(stmt_, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        break;
    }
    case Value::Binary: {
        const QByteArray b = v.toBytes();
        rc = sqlite3_bind_blob(stmt_, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
    }
    }
    // SQLITE_RANGE means the index lies past the statement's parameters, which is reported as a
    // SyntaxError.
    if (rc == SQLITE_RANGE)
        raise(SyntaxError, parameterCountText());
    if (rc != SQLITE_OK)
        conn_.fail(rc, context_);
}

void Query::bindAll(const ValueList& values, int first)
{
    const int expected = sqlite3_bind_parameter_count(stmt_);
    // The values fill parameters first to first+size-1. For example, three values from index 2
    // need exactly four parameters.
    if (int(values.size()) + first - 1 != expected)
        raise(SyntaxError, parameterCountText());
    for (size_t i = 0; i < values.size(); ++i)
        bind(first + int(i), values[i]);
}

bool Query::step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The extended code is read before the reset, so the statement can be used again.
    const int code = sqlite3_extended_errcode(conn_.handle());
    sqlite3_reset(stmt_);
    conn_.fail(code != SQLITE_OK ? code : rc, context_);
}

int Query::columnCount() const { return sqlite3_column_count(stmt_); }
bool Query::isNull(int col) const { return sqlite3_column_type(stmt_, col) == SQLITE_NULL; }
qint64 Query::int64(int col) const { return sqlite3_column_int64(stmt_, col); }

Value Query::value(int col, FieldType type, bool typed) const
{
    const int storage = sqlite3_column_type(stmt_, col);
    if (storage == SQLITE_NULL)
        return Value();
    auto text = [&] {
        const char* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
        return QString::fromUtf8(p, sqlite3_column_bytes(stmt_, col));
    };
    // Untyped reads follow SQLite's storage class alone, and text is the default.
    if (!typed) {
        switch (storage) {
        case SQLITE_INTEGER: return Value(qint64(sqlite3_column_int64(stmt_, col)));
        case SQLITE_FLOAT: return Value(sqlite3_column_double(stmt_, col));
        case SQLITE_BLOB: {
            const char* p = static_cast<const char*>(sqlite3_column_blob(stmt_, col));
            return Value(QByteArray(p, sqlite3_column_bytes(stmt_, col)));
        }
        default: return Value(text());
        }
    }
    switch (type) {
    case FieldType::Boolean:
        if (storage == SQLITE_INTEGER)
            return Value(sqlite3_column_int64(stmt_, col) != 0);
        if (storage == SQLITE_FLOAT)
            return Value(sqlite3_column_double(stmt_, col) != 0);
        return Value(Value(text()).toBool());
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long:
        if (storage == SQLITE_INTEGER)
            return Value(qint64(sqlite3_column_int64(stmt_, col)));
        if (storage == SQLITE_FLOAT)
            return Value(sqlite3_column_double(stmt_, col));
        return Value(text());
    case FieldType::Currency:
        if (storage == SQLITE_INTEGER)
            return Value::fromCurrencyScaled(sqlite3_column_int64(stmt_, col));
        // A currency stored as a float is rounded to the nearest scaled integer.
        if (storage == SQLITE_FLOAT)
            return Value::fromCurrencyScaled(qint64(std::llround(sqlite3_column_double(stmt_, col))));
        return Value(text());
    case FieldType::Single:
    case FieldType::Double:
        if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT)
            return Value(sqlite3_column_double(stmt_, col));
        return Value(text());
    case FieldType::Date: {
        if (storage == SQLITE_TEXT) {
            // Stored dates are ASCII of a fixed length: read without making a string first.
            const auto* p = reinterpret_cast<const unsigned char*>(sqlite3_column_text(stmt_, col));
            const int n = sqlite3_column_bytes(stmt_, col);
            // Only 10 or 19 bytes are given to dateFromStorage. Text of other lengths, or text it
            // refuses, comes back as text.
            if (n == 10 || n == 19) {
                QDate d;
                QTime tm;
                if (dateFromStorage(QLatin1StringView(reinterpret_cast<const char*>(p), n), &d, &tm))
                    return Value::fromDateTime(d, tm);
            }
            return Value(text());
        }
        // Any other storage is read as a number and split into date and time by Value.
        const Value n(sqlite3_column_double(stmt_, col));
        return Value::fromDateTime(n.toDate(), n.toTime());
    }
    case FieldType::Text:
    case FieldType::Memo: return Value(text());
    case FieldType::Binary:
    case FieldType::LongBinary: {
        const char* p = static_cast<const char*>(sqlite3_column_blob(stmt_, col));
        return Value(QByteArray(p, sqlite3_column_bytes(stmt_, col)));
    }
    }
    // Reached only for a field type that none of the cases above handles.
    return Value(text());
}

} // namespace db::detail
