#include "differential_table.h"

#include "platform/db/connection.h"

#include <QDate>
#include <algorithm>
#include <chrono>
#include <numeric>
#include <random>
#include <sqlite3.h>
#include <stdexcept>
#include <thread>

namespace difftest {

// Built once, on first call. ID is column 0, so a column number doubles as the place of its value
// in a row from row() or a walk. Q and U are the two columns that no index covers.
const std::vector<Column>& columns()
{
    static const std::vector<Column> c = {
        {"ID", Kind::Long, true},  {"N", Kind::Long, true}, {"P", Kind::Long, true}, {"Q", Kind::Long, false},
        {"R", Kind::Double, true}, {"F", Kind::Date, true}, {"S", Kind::Text, true}, {"U", Kind::Text, false},
    };
    return c;
}

QString columnName(int col) { return QString::fromLatin1(columns()[size_t(col)].name); }

const std::vector<Index>& indexes()
{
    // Field numbers point into columns(): IN covers N, IP covers P, IR covers R, IF covers F, IS
    // covers S, and IFN covers F with N breaking ties.
    static const std::vector<Index> i = {
        {"IN", {1}}, {"IP", {2}}, {"IR", {4}}, {"IF", {5}}, {"IS", {6}}, {"IFN", {5, 1}},
    };
    return i;
}

const QStringList& words()
{
    static const QStringList w = {
        "García", "garcia", "GARCÍA", "Garcés",   "Álvarez", "alvarez", "Ávila", "avila", "Núñez", "nunez",
        "Muñoz",  "MUNOZ",  "Peña",   "pena",     "Pérez",   "Ñandú",   "ñu",    "Nube",  "Óscar", "oscar",
        "Zúñiga", "Ibáñez", "Chávez", "Llorente", "llama",   "Ángel",   "angel", "Éxito", "exito", "Caja 7",
    };
    return w;
}

// Owns one prepared statement and finalizes it on destruction. A failed prepare throws with the
// SQL text appended, so a malformed condition from a case shows up in the error message.
struct Table::Stmt {
    Stmt(sqlite3* h, const QString& sql) : h(h)
    {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(h, text.constData(), -1, &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(h) + " in " + text.toStdString());
    }
    ~Stmt() { sqlite3_finalize(s); }
    void bind(const db::ValueList& params)
    {
        // Resetting first lets one statement be bound and stepped again for each row, as fill()
        // does for its inserts and restore() does for each row it puts back. SQLite parameters
        // count from 1.
        sqlite3_reset(s);
        for (size_t i = 0; i < params.size(); ++i) {
            const db::Value& v = params[i];
            const int at = int(i) + 1;
            switch (v.kind()) {
            case db::Value::Null: sqlite3_bind_null(s, at); break;
            case db::Value::Int: sqlite3_bind_int64(s, at, v.toInt64()); break;
            case db::Value::Double: sqlite3_bind_double(s, at, v.toDouble()); break;
            // Any value that is not Null, an integer or a double is bound as UTF-8 text, dates
            // included. SQLITE_TRANSIENT makes SQLite copy the bytes, because t is destroyed at
            // the end of this block.
            default: {
                const QByteArray t = v.toString().toUtf8();
                sqlite3_bind_text(s, at, t.constData(), t.size(), SQLITE_TRANSIENT);
            }
            }
        }
    }
    // Returns true while rows come and false once the statement is done. Any other result code
    // throws, so a constraint failure or a busy database ends the case.
    bool step()
    {
        const int rc = sqlite3_step(s);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(h));
        return false;
    }
    db::Value value(int col) const
    {
        switch (sqlite3_column_type(s, col)) {
        case SQLITE_NULL: return db::Value();
        case SQLITE_INTEGER: return db::Value(qint64(sqlite3_column_int64(s, col)));
        case SQLITE_FLOAT: return db::Value(sqlite3_column_double(s, col));
        // Text, and anything else SQLite does not report as Null, integer or float, is read back
        // as UTF-8 text using its byte length.
        default:
            return db::Value(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, col)),
                                               sqlite3_column_bytes(s, col)));
        }
    }
    sqlite3* h;
    sqlite3_stmt* s = nullptr;
};

// Turns a value into the form row() returns for a column of that kind, so the two can be compared.
// A date becomes ISO text, for example 3 January 2000 becomes "2000-01-03". Null passes through
// unchanged.
db::Value Table::stored(const db::Value& v, Kind kind)
{
    if (v.isNull())
        return v;
    switch (kind) {
    case Kind::Long: return db::Value(v.toInt64());
    case Kind::Double: return db::Value(v.toDouble());
    case Kind::Date: return db::Value(v.toDate().toString(Qt::ISODate));
    case Kind::Text: return db::Value(v.toString());
    }
    return v;
}

Table::Table(const QString& path, int rows, quint64 seed) : path_(path), rows_(rows)
{
    db_ = db::Database::create(path);
    db::TableDef t;
    t.name = "T";
    // ID is defined as an AutoNumber, while fill() still writes the IDs 1 to rows itself. Text
    // fields get a size of 40 and the others 0.
    t.fields.push_back(db::FieldDef::autoNumber("ID"));
    for (size_t i = 1; i < columns().size(); ++i) {
        const Column& c = columns()[i];
        const db::FieldType type = c.kind == Kind::Long ? db::FieldType::Long
            : c.kind == Kind::Double                    ? db::FieldType::Double
            : c.kind == Kind::Date                      ? db::FieldType::Date
                                                        : db::FieldType::Text;
        t.fields.push_back(db::FieldDef(c.name, type, c.kind == Kind::Text ? 40 : 0));
    }
    for (const Index& i : indexes()) {
        db::IndexDef def{i.name, {}, false};
        for (int f : i.fields)
            def.fields << columns()[size_t(f)].name;
        t.indexes.push_back(def);
    }
    db_.createTable(t);
    // Every step writes and reads much of the table: kept off the disk, the cases run in a
    // fraction of the time.
    Stmt(db_.connection()->handle(), "PRAGMA synchronous = OFF").step();
    Stmt(db_.connection()->handle(), "PRAGMA journal_mode = MEMORY").step();
    // A negative cache size is read by SQLite as KiB, so this allows 256 MiB of page cache.
    Stmt(db_.connection()->handle(), "PRAGMA cache_size = -262144").step(); // the whole table, in long runs too
    fill(seed);
    second_ = db::Database::open(path);
    Stmt(second_.connection()->handle(), "PRAGMA synchronous = OFF").step();
    Stmt(second_.connection()->handle(), "PRAGMA journal_mode = MEMORY").step();
}

// The rows depend only on the seed: every value comes from one mt19937_64, drawn in a fixed order.
// Adding a draw or reordering draws here changes every row after that point for the same seed.
void Table::fill(quint64 seed)
{
    std::mt19937_64 rng(seed);
    // Gives a number from 0 to n-1. For example, below(10) == 0 is true about one time in ten.
    auto below = [&](int n) { return int(rng() % quint64(n)); };
    std::vector<int> scattered(static_cast<size_t>(rows_));
    std::iota(scattered.begin(), scattered.end(), 1);
    std::shuffle(scattered.begin(), scattered.end(), rng);
    // Null comes one time in nullIn. Otherwise an empty string comes one time in emptyIn.
    // Otherwise the value is a word, and when numbered is set it gets " 0" to " 99" appended, so
    // equal words followed by different numbers share a start.
    auto name = [&](int nullIn, int emptyIn, bool numbered) -> db::Value {
        if (below(nullIn) == 0)
            return db::Value();
        if (below(emptyIn) == 0)
            return db::Value(QString());
        QString w = words()[below(int(words().size()))];
        if (numbered)
            w += QLatin1Char(' ') + QString::number(below(100));
        return db::Value(w);
    };
    sqlite3* h = db_.connection()->handle();
    db::Transaction tx(db_);
    Stmt ins(h, "INSERT INTO T (ID, N, P, Q, R, F, S, U) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    const QDate day0(2000, 1, 1);
    for (int k = 1; k <= rows_; ++k) {
        // Q is Null one time in 10 and otherwise 0 to 20, so it has many ties. R is Null one time
        // in 20 and otherwise a multiple of 0.25 from 0 to 99.75. F is Null one time in 33 and
        // otherwise rises with k by about a day per four rows: for k = 9 it is 2000-01-03 plus 0
        // to 2 days.
        const db::Value q = below(10) == 0 ? db::Value() : db::Value(below(21));
        const db::Value r = below(20) == 0 ? db::Value() : db::Value(below(400) / 4.0);
        const db::Value f
            = below(33) == 0 ? db::Value() : db::Value(day0.addDays(k / 4 + below(3)).toString(Qt::ISODate));
        // P takes the N values, 10 times a shuffled 1 to rows, so P holds the same set of values
        // as N in a different order.
        ins.bind({db::Value(k), db::Value(10 * k), db::Value(10 * scattered[size_t(k - 1)]), q, r, f,
                  name(20, 20, below(2) == 0), name(12, 15, false)});
        ins.step();
    }
    // T0 is copied inside the same transaction, so it matches T exactly as filled. lastId_ then
    // records that every ID from 1 to rows_ is an original row.
    Stmt(h, "CREATE TABLE T0 AS SELECT * FROM T").step();
    tx.commit();
    lastId_ = rows_;
}

// For example, with 1000 rows and touched = {5, 1003}, row 1003 is removed by the DELETE and
// skipped in the loop, while row 5 is copied back from T0. That copy also brings row 5 back if a
// case deleted it. Rows that were never touched are not checked.
void Table::restore()
{
    sqlite3* h = db_.connection()->handle();
    db::Transaction tx(db_);
    Stmt(h, QStringLiteral("DELETE FROM T WHERE ID > %1").arg(lastId_)).step();
    Stmt put(h, "INSERT OR REPLACE INTO T SELECT * FROM T0 WHERE ID = ?");
    for (qint64 id : touched_) {
        if (id > lastId_)
            continue;
        put.bind({db::Value(id)});
        put.step();
    }
    tx.commit();
    touched_.clear();
}

// The query always ends with ID, so rows that tie on the order come out by ID and the result is
// fully determined. For example, order "Q" gives "ORDER BY Q, ID", and an empty order gives "ORDER
// BY ID".
std::vector<qint64> Table::ids(const SqlPart& where, const QString& order)
{
    QString sql = QStringLiteral("SELECT ID FROM T");
    if (!where.sql.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.sql;
    sql += QStringLiteral(" ORDER BY ") + (order.isEmpty() ? QString() : order + QStringLiteral(", "))
        + QStringLiteral("ID");
    Stmt q(db_.connection()->handle(), sql);
    q.bind(where.params);
    std::vector<qint64> out;
    while (q.step())
        out.push_back(sqlite3_column_int64(q.s, 0));
    return out;
}

std::unordered_set<qint64> Table::matching(const SqlPart& where)
{
    Stmt q(db_.connection()->handle(), QStringLiteral("SELECT ID FROM T WHERE ") + where.sql);
    q.bind(where.params);
    std::unordered_set<qint64> out;
    while (q.step())
        out.insert(sqlite3_column_int64(q.s, 0));
    return out;
}

std::optional<qint64> Table::first(const SqlPart& where, const QString& order)
{
    // Both the condition and the order are inserted as they are, so both must be non-empty. The
    // two-argument arg() fills both places in a single pass, so a "%1" inside the condition is not
    // replaced a second time.
    Stmt q(db_.connection()->handle(),
           QStringLiteral("SELECT ID FROM T WHERE %1 ORDER BY %2 LIMIT 1").arg(where.sql, order));
    q.bind(where.params);
    if (!q.step())
        return std::nullopt;
    return sqlite3_column_int64(q.s, 0);
}

bool Table::meets(const SqlPart& where, qint64 id)
{
    Stmt q(db_.connection()->handle(),
           QStringLiteral("SELECT 1 FROM T WHERE ID = ?%1")
               .arg(where.sql.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(where.sql)));
    // The ID takes the first ?, placed ahead of the condition's own parameters, which follow it in
    // the same order as in the SQL.
    db::ValueList params{db::Value(id)};
    params.insert(params.end(), where.params.begin(), where.params.end());
    q.bind(params);
    return q.step();
}

qint64 Table::lastId()
{
    Stmt q(db_.connection()->handle(), "SELECT max(ID) FROM T");
    q.step();
    // On an empty table max(ID) is Null, which sqlite3_column_int64 reads as 0.
    return sqlite3_column_int64(q.s, 0);
}

std::optional<db::ValueList> Table::row(qint64 id)
{
    Stmt q(db_.connection()->handle(), "SELECT ID, N, P, Q, R, F, S, U FROM T WHERE ID = ?");
    q.bind({db::Value(id)});
    if (!q.step())
        return std::nullopt;
    db::ValueList out;
    // The values keep SQLite's storage classes, so dates come back as ISO text. This is the form
    // that stored() produces and that the walk's comparisons expect.
    for (int i = 0; i < int(columns().size()); ++i)
        out.push_back(q.value(i));
    return out;
}

int Table::execute(const SqlPart& statement) { return executeOn(db_, statement); }

int Table::executeOnSecond(const SqlPart& statement)
{
    const int changed = executeOn(second_, statement);
    // A move shows another connection's writes once they are a millisecond old (recordset.h).
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return changed;
}

int Table::executeOn(db::Database& db, const SqlPart& statement)
{
    sqlite3* h = db.connection()->handle();
    Stmt q(h, statement.sql);
    q.bind(statement.params);
    q.step();
    // Takes a single step and returns SQLite's count of rows changed by the connection's most
    // recent INSERT, UPDATE or DELETE.
    return sqlite3_changes(h);
}

} // namespace difftest
