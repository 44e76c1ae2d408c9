#pragma once
#include "platform/db/condition.h"
#include "platform/db/recordset.h"
#include "platform/db/table_def.h"
#include "platform/db/value.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace db {

namespace detail {
class Connection;
}

enum class OpenMode {
    Shared,    // others may open the file shared at the same time
    Exclusive, // nobody else may open the file while it is open
    ReadOnly,  // shared, for reading: every write is refused with ReadOnly
};

// A database file: SQLite, encrypted with SQLCipher when it has a key. Every connection has
// foreign keys on (cascading deletes work) and the Spanish text collation. Every failure
// throws db::Error with a number and a description in the program's language (see
// runtime::setProgramLanguage); the file stays as it was.
//
// LIKE is the old engine's wherever it is written: in SQL text given to execute, scalar and
// openRecordset, with the pattern in the text or in a bound parameter, and in structured
// conditions. Each connection registers its own like() in place of SQLite's: * any run of
// characters, ? one character, # one digit, [a-z] [!a-z] one character of (or not of) a
// list; % and _ are plain characters; letters compare as the Spanish collation compares
// them (case never counts, ñ is its own letter). A wildcard stands for itself in brackets
// ([*]); LIKE ... ESCAPE is refused with SyntaxError.
//
// AutoNumbers come from the counter kept in the file (sqlite_sequence), raised under the
// write lock: connections in this process or in others never get the same number, and a
// row stored with a number of its own moves the counter past it. A number read between
// AddNew and Update is reserved then; one nobody reads is given as the row is stored.
// A row added through a set to a table that SQLite numbers itself (no AUTOINCREMENT) takes
// its row number from the same counter, past the highest row and past every row of the file's
// own tables the connection has seen deleted by a set, by a DELETE given to execute however
// it is written (with or without WHERE, after a comment or a WITH), by a cascade, or by a
// trigger of any of them, one emptying a table too. The counter in the file, made when the
// table has none, is raised past a deleted row in the write that deletes it, when a set's
// delete or add or a statement given to execute deletes it; right after, in a write of its
// own, when a set's edit (or an add to a table numbered by AUTOINCREMENT) fires a trigger that
// deletes it, or a trigger made since the statement was first run; and as a Transaction
// commits for every row deleted in it. So a number freed by such a delete never comes back to
// a row added through a set by any connection, in this process or another, and a set that
// held the deleted row never takes the new one for it. Not counted, so their numbers can come
// back: a row an INSERT OR REPLACE or an UPDATE OR REPLACE puts another in place of; rows
// deleted in an attached file (its own sets give their numbers again); the rows of a table
// dropped (DROP TABLE or dropTable) or renamed, for a table made again under its name (it
// counts on from the counter left under the name, or from its highest row); rows deleted by SQL
// given to scalar; and rows deleted by other tools (a row added through a set goes after the
// highest and the counter). A VACUUM given to scalar or run by another tool drops the counters
// of a file with no table numbered by AUTOINCREMENT: each table counts on from its highest row.
// SQL INSERTs, here or in other tools, number rows as SQLite does (after the highest). Inside a
// Transaction the counter is raised by a table's first number and written again as the
// transaction commits.
//
// A VACUUM of the main file given to execute keeps the counters: SQLite copies them only into
// a file with a table numbered by AUTOINCREMENT, so one of the layer's, empty, stands by in
// the file while it runs, under a name no table of the file has, and is dropped as it ends.
// The VACUUM is told done or refused as it was, whether that drop lands or not. A table so
// left (a reader held the file, the process was killed) goes with the connection's next write
// (a statement given to execute, a Transaction, a set's add or delete) or the file's next
// opening for writing, here or in another process, never while a VACUUM of the file runs; a
// table of the caller's is never taken for one. A VACUUM of an attached file is not guarded:
// it drops that file's counters when it has no table numbered by AUTOINCREMENT. A VACUUM may
// renumber the rows of a table without an INTEGER PRIMARY KEY, so a set open over such a
// table must be opened again after one (its rows and bookmarks would name other rows).
class Database {
public:
    Database();
    ~Database(); // closes
    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens an existing file. A missing file, a file that is not a database, a wrong key,
    // or a file another opener holds in a conflicting mode each throw a clear Error.
    // A key given for a file that has none is not needed and is ignored. A file that cannot
    // be written opens shared for reading (as ReadOnly); exclusive, it is refused with ReadOnly.
    static Database open(const QString& path, OpenMode mode = OpenMode::Shared, const QString& key = {});
    // Creates a new empty database file (an error when the file exists) and opens it shared.
    static Database create(const QString& path, const QString& key = {});
    // Makes a new empty database of an empty file that exists (a work file its maker holds,
    // settings/work_files.h) and opens it shared; any other file is refused as existing.
    static Database createInEmptyFile(const QString& path, const QString& key = {});

    void close();
    bool isOpen() const;
    QString path() const;
    OpenMode mode() const;

    // SQL written in the program's code, with bound parameters (?); returns rows changed.
    int execute(const QString& sql, const ValueList& params = {});
    // The first column of the first row (Null when there is none).
    Value scalar(const QString& sql, const ValueList& params = {});

    // A record set on a table name or on a SELECT text written in the program's code.
    // A SELECT whose columns all come from one table gives an updatable dynaset; any other
    // gives a read-only snapshot. Table sets are opened by table name only.
    Recordset openRecordset(const QString& tableOrSql, RecordsetType type = RecordsetType::Dynaset,
                            const ValueList& params = {});
    // A dynaset on a table's rows that meet a condition, in an order.
    Recordset openRecordset(const QString& table, const Condition& where, const SortList& order = {});
    // A record set on a SELECT text of the program's code narrowed by a condition and sorted:
    // a collection's filter applied to the program's query.
    Recordset openRecordset(const QString& sql, const ValueList& params, const Condition& where,
                            const SortList& order = {});

    // Table definitions, in creation order.
    QStringList tableNames() const;
    bool hasTable(const QString& name) const;
    TableDef tableDef(const QString& name) const;
    void createTable(const TableDef& table);
    void addField(const QString& table, const FieldDef& field);
    void createIndex(const QString& table, const IndexDef& index);
    void dropTable(const QString& table);

    // Compaction: writes the data into a temporary file beside the original, checks it,
    // and puts it in the original's place in one step, keeping its key. The file must not
    // be open anywhere. On failure the original is untouched and the temporary file gone.
    static void compact(const QString& path, const QString& key = {});
    // Writes the database again under a new key (empty: no encryption), as compaction does.
    static void changeKey(const QString& path, const QString& oldKey, const QString& newKey);
    // Removes what compactions of the file stopped midway left beside it (a copy and its
    // journal); a compaction still running, here or in another process, keeps its own.
    // How many copies it removed.
    static int removeStoppedCompactions(const QString& path);

    std::shared_ptr<detail::Connection> connection() const { return conn_; }

private:
    std::shared_ptr<detail::Connection> conn_;
};

// A transaction as a scope: everything written through the database while it is active
// lands together at commit(), or not at all when it goes out of scope uncommitted.
// Transactions nest. The outermost takes the file's write lock as it begins, as every write
// of the layer does: what it reads stays as read until it commits, and a connection that
// meets another's write waits for it, looking again every millisecond, up to the busy timeout
// (3 s), past which it is refused with RecordLocked. Other connections read meanwhile; their
// writes wait for its end. A scope that only reads needs none (each operation reads one state
// of the file).
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    bool isActive() const { return active_; }

private:
    std::shared_ptr<detail::Connection> conn_;
    QString name_;
    bool active_ = false;
    bool outermost_ = false; // began the transaction: commits or rolls it back whole
};

} // namespace db
