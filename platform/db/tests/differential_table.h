#pragma once
// The table the differential test of record sets works on, and plain SQLite's answers about
// it: seeded rows of indexed and unindexed numbers, dates and Spanish text, queried through
// the database's own connection (so with the same collation and LIKE) but not through the
// record-set layer. A second connection to the same file writes as another copy of a
// program would.
#include "platform/db/database.h"

#include <QString>
#include <optional>
#include <unordered_set>
#include <vector>

struct sqlite3;

namespace difftest {

enum class Kind { Long, Double, Date, Text };

struct Column {
    const char* name;
    Kind kind;
    bool indexed;
};

// ID (the AutoNumber), then N (10, 20, ... in row order), P (the same values scattered),
// Q (few values, Nulls), R (doubles, Nulls), F (dates, Nulls), S and U (names).
const std::vector<Column>& columns();
QString columnName(int col); // as the layer and SQL know it

struct Index {
    const char* name;
    std::vector<int> fields; // into columns()
};
const std::vector<Index>& indexes();

// The names the text fields hold: equal but for case or accents, ñ, words that share a start.
const QStringList& words();

// A statement's WHERE part with its values, as plain SQLite takes them.
struct SqlPart {
    QString sql;
    db::ValueList params;
};

class Table {
public:
    Table(const QString& path, int rows, quint64 seed);

    db::Database& db() { return db_; }
    int rows() const { return rows_; }

    // Marks a row as changed by the case running; restore() brings the table back.
    void touch(qint64 id) { touched_.insert(id); }
    void restore();

    // The row ids of the statement, ties by row id. order: an ORDER BY list or empty.
    std::vector<qint64> ids(const SqlPart& where, const QString& order);
    std::unordered_set<qint64> matching(const SqlPart& where);
    std::optional<qint64> first(const SqlPart& where, const QString& order);
    bool meets(const SqlPart& where, qint64 id); // the row exists and meets the condition (none: any)
    qint64 lastId();                             // the largest ID
    // The row's values, ID first, in columns() order; nothing when it is gone.
    std::optional<db::ValueList> row(qint64 id);
    int execute(const SqlPart& statement);
    int executeOnSecond(const SqlPart& statement); // through the second connection

    // A value as SQLite stores it (dates as ISO text).
    static db::Value stored(const db::Value& v, Kind kind);

private:
    void fill(quint64 seed);
    int executeOn(db::Database& db, const SqlPart& statement);
    struct Stmt;

    QString path_;
    db::Database db_;
    db::Database second_; // the same file, opened again
    int rows_ = 0;
    qint64 lastId_ = 0;
    std::unordered_set<qint64> touched_;
};

} // namespace difftest
