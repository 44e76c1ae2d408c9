#pragma once
// Internal: one SQLite connection with its prepared statements, schema cache and the
// mapping of SQLite failures to the layer's errors.
#include "platform/db/table_def.h"
#include "platform/db/value.h"

#include <QHash>
#include <QString>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace db::detail {

class FileLock;

enum class Context { Open, Query, Insert, Update, Delete, Schema };

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens an existing file; throws Error. key may be empty. A file opened for reading (asked,
    // or a file that cannot be written, opened shared) refuses writes with ReadOnly.
    void open(const QString& path, bool exclusive, const QByteArray& key, bool readOnly = false);
    void close();
    // Closes the connection but keeps the claim on the file, for replacing it.
    std::unique_ptr<FileLock> closeKeepingLock();
    bool isOpen() const { return db_ != nullptr; }
    void ensureOpen() const;
    sqlite3* handle() const { return db_; }
    const QString& path() const { return path_; }
    bool exclusive() const { return exclusive_; }
    bool readOnly() const { return readOnly_; }
    bool encrypted() const { return encrypted_; }

    // A prepared statement kept for the life of the connection. Throws Error.
    sqlite3_stmt* statement(const QString& sql, Context context = Context::Query);
    // Prepares, runs to completion and returns the number of rows changed.
    int execute(const QString& sql, const ValueList& params = {}, Context context = Context::Query);
    [[noreturn]] void fail(int rc, Context context, const QString& what = {}) const;

    // Table definitions, cached until the schema changes.
    std::shared_ptr<const TableDef> table(const QString& name);
    std::shared_ptr<const TableDef> findTable(const QString& name); // nullptr when absent
    // The definition as last read, without checking the schema: nullptr when it is not held.
    // Whoever takes it checks the schema (table()) in the transaction of its first statement.
    std::shared_ptr<const TableDef> cachedTable(const QString& name) const;
    QStringList tableNames();
    void schemaChanged();

    // The AutoNumber a new row of the table gets, reserved in the file: no connection, in
    // this process or another, is given it again.
    qint64 reserveAutoNumber(const TableDef& table);

    int savepointDepth = 0;

private:
    friend class ReadScope;
    // Opens path_ on db_ under the key, checks the first read, and registers the collations
    // and functions (registerFunctions). Throws Error, closed.
    void openHandle(const QByteArray& key);
    void registerFunctions();
    void ensureSequence();
    void checkSchemaVersion();
    std::shared_ptr<TableDef> loadTable(const QString& name);

    sqlite3* db_ = nullptr;
    QString path_;
    bool exclusive_ = false;
    bool readOnly_ = false;
    bool encrypted_ = false;
    std::unique_ptr<FileLock> lock_;
    QHash<QString, sqlite3_stmt*> statements_;
    QHash<QString, std::shared_ptr<TableDef>> tables_;
    int hasSequence_ = -1; // whether sqlite_sequence exists; -1 unknown
    qint64 taken_ = 0;     // the AutoNumber the counter statement wrote last
    int schemaVersion_ = -1;
    int readScopes_ = 0;
    bool schemaChecked_ = false; // the version was read within the open read scopes
};

// One read transaction over the statements of one operation, when no transaction is open:
// they see one state of the file and pay its locking once, and the schema is checked once.
// Only for reads: it ends by committing, or rolling back when that fails.
class ReadScope {
public:
    explicit ReadScope(Connection& conn);
    ~ReadScope();
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;

private:
    Connection& conn_;
    bool began_ = false;
};

// Runs a cached statement once: binds, steps, and resets it when it goes out of scope.
class Query {
public:
    Query(Connection& conn, const QString& sql, Context context = Context::Query);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    void bind(int index, const Value& storageValue); // 1-based; value already in storage form
    void bindAll(const ValueList& storageValues, int first = 1);
    bool step(); // true while a row is there
    int columnCount() const;
    bool isNull(int col) const;
    qint64 int64(int col) const;
    // A column read as a field of the type holds it; untyped columns by their storage class.
    Value value(int col, FieldType type, bool typed = true) const;
    sqlite3_stmt* stmt() const { return stmt_; }

private:
    Connection& conn_;
    sqlite3_stmt* stmt_;
    Context context_;
};

// Maps a declared SQL type to a field type and size.
void typeFromDeclared(const QString& declared, FieldType* type, int* size, bool* typed);
QString declaredType(const FieldDef& field);

} // namespace db::detail
