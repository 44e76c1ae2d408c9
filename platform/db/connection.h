#pragma once
// Internal: one SQLite connection with its prepared statements, schema cache and the
// mapping of SQLite failures to the layer's errors.
#include "platform/db/table_def.h"
#include "platform/db/value.h"

#include <QHash>
#include <QStringList>
#include <QString>
#include <memory>
#include <vector>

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

    // The number of a row the layer adds (its AutoNumber, or the row id of a table without
    // one), from the table's counter in the file (sqlite_sequence): above every row the table
    // holds, every number given before, by any connection in this process or another, and
    // every row the connection has seen deleted. A number freed by a delete never comes back,
    // so a set that held the deleted row never takes a new row for it. Outside a transaction
    // the counter is raised at once. Inside a Transaction the numbers after the first are
    // counted here and raised with flushRowNumbers(); a row inserted otherwise on the
    // connection meanwhile (SQL), or one deleted above the next number, sends the next number
    // to the file again.
    qint64 takeRowNumber(const TableDef& table);
    // An AutoNumber of a table SQLite numbers by AUTOINCREMENT, reserved in the file at once:
    // SQLite's own numbering of the next row reads the counter.
    qint64 reserveAutoNumber(const TableDef& table) { return raiseCounter(table.name, 0, 1); }
    // After the layer stored a row under a number takeRowNumber gave.
    void rowStored();
    // Before the layer deletes a row: the counter holds its number, so that a row stored
    // before the counter was made is not given its number either.
    void keepNumberOf(const TableDef& table, qint64 key);
    // The counters of the numbers given in the transaction, raised in the file: before the
    // outermost Transaction commits.
    void flushRowNumbers();

    // Rows deleted on the connection, whatever deleted them: SQLite tells each one (the update
    // hook), and each table's highest is kept until the file's counter holds it.
    // Whether the statement deletes rows in the file, by itself or by its triggers, as SQLite
    // told when it was prepared (a trigger made since shows when it is run).
    bool deletesRows(const QString& sql, Context context);
    // Before a statement that deletes runs, in its write: SQLite empties a table a DELETE
    // without WHERE names without telling its rows, so the highest row of each table the
    // statement deletes from itself counts as deleted. A trigger's deletes are told row by
    // row (the authorizer asks so).
    void countWholeTableDeletes(const QString& sql);
    // Rows deleted that the file's counters do not hold yet.
    bool deletesPending() const;
    // Raises the counters in the file past the rows deleted, making a table's counter when it
    // has none, in the write that is about to commit (a table's first counter changes the
    // connection's last inserted row id).
    void flushDeleted();
    // After a write outside a transaction that changed rows: rows its triggers deleted that no
    // write of it counted (a statement prepared before the trigger was made, a set's edit)
    // are counted in the file in a write of their own.
    void settleDeleted();
    // After a write of the layer committed: what it raised and made in the file stays.
    void committed();

    // Whether the statement vacuums the main file, as SQLite told when it was prepared.
    bool vacuums(const QString& sql);
    // Runs a VACUUM of the main file, which keeps the counters (sqlite_sequence) as they are:
    // a seed table numbered by AUTOINCREMENT stands by while it runs, under a name no table of
    // the file has. The VACUUM's own end, done or refused, is told, whether the seed's drop
    // after it lands or not.
    void vacuum(const QString& sql, const ValueList& params);
    // Drops the seed tables VACUUMs of the file left there (a VACUUM killed, a drop refused),
    // unless a VACUUM of the file runs, here or elsewhere; a table of the caller's (another
    // definition, or rows) stays. Outside a transaction, as the file is opened for writing.
    void dropSeedsLeft();
    // Before a write: dropSeedsLeft again when a drop here failed.
    void retryDropSeeds()
    {
        if (seedLeft_)
            dropSeedsLeft();
    }

    int savepointDepth = 0;

private:
    friend class ReadScope;
    friend class WriteScope;
    // Opens path_ on db_ under the key, checks the first read, and registers the collations
    // and functions (registerFunctions). Throws Error, closed.
    void openHandle(const QByteArray& key);
    void registerFunctions();
    // SQLite's busy handler: whether to look at the file again, after a millisecond.
    int waitForFile(int looks);
    // The commit, rollback and update hooks: the ends of transactions and the rows deleted.
    void registerHooks();
    void rowDeleted(const char* database, const char* table, qint64 row);
    int authorize(int action, const char* table, const char* database, const char* trigger);
    void rolledBack();
    qint64 highestDeleted(const QString& table) const;
    bool sequenceExists();
    void ensureSequence();
    // The first of the seed table's names that no table, index or view of the file has.
    QString freeSeedName();
    void dropSeed(const QString& name);
    // The seed tables in the file: a seed's name and definition, and no row.
    QStringList seedsLeft();
    // Raises the table's counter to at least atLeast and its highest row, plus past; the new value.
    qint64 raiseCounter(const QString& table, qint64 atLeast, int past);
    void checkSchemaVersion();
    std::shared_ptr<TableDef> loadTable(const QString& name);

    sqlite3* db_ = nullptr;
    QString path_;
    bool exclusive_ = false;
    bool readOnly_ = false;
    bool encrypted_ = false;
    std::unique_ptr<FileLock> lock_;
    QHash<QString, sqlite3_stmt*> statements_;
    // Statements that delete rows (deletesRows), with the tables they delete from themselves.
    QHash<sqlite3_stmt*, QStringList> deleting_;
    // Statements that vacuum the main file (vacuums).
    std::vector<sqlite3_stmt*> vacuuming_;
    bool preparedDelete_ = false; // the statement being prepared deletes rows
    QStringList preparedTables_;  // and from these tables itself
    int lastAction_ = 0;          // what the authorizer was last told
    QHash<QString, std::shared_ptr<TableDef>> tables_;
    int hasSequence_ = -1;      // whether sqlite_sequence exists; -1 unknown
    bool seedLeft_ = false;     // a seed table of a VACUUM may be left in the file
    bool sequenceMade_ = false; // made in the transaction open: gone if it rolls back
    qint64 taken_ = 0;          // the value the counter statement wrote last
    // Numbers given inside a transaction (takeRowNumber): the next and the one the file holds.
    struct RowCounter {
        quint64 transaction = 0;
        qint64 next = 0;
        qint64 stored = 0;
    };
    QHash<QString, RowCounter> rowCounters_;
    quint64 transactions_ = 0; // transactions ended, committed or rolled back
    // The highest row deleted of each table since the file's counter was raised past it
    // (inFile: raised in the write open, not committed yet).
    struct Deleted {
        QByteArray table;
        qint64 highest = 0;
        bool inFile = false;
    };
    std::vector<Deleted> deleted_;
    size_t lastDeleted_ = 0; // the entry of the last row deleted
    qint64 lastStored_ = 0;  // the connection's last row id after rowStored()
    int schemaVersion_ = -1;
    qint64 busySince_ = 0; // the first look of the wait for the file, in steady nanoseconds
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

// One write of the layer in several statements (a row and its number), when no transaction
// is open: it lands whole, with one sync of the file, at commit(), or not at all.
class WriteScope {
public:
    WriteScope(Connection& conn, bool when);
    ~WriteScope();
    WriteScope(const WriteScope&) = delete;
    WriteScope& operator=(const WriteScope&) = delete;
    void commit();

private:
    Connection& conn_;
    bool began_ = false;
};

// The statement that begins a transaction of the layer that is going to write.
QString beginWriting(const Connection& conn);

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
