// Speed of the record-set layer against raw SQLite doing the same work in the same run,
// on tables of 100,000 and 1,000,000 rows with text, number and date fields.
//
// Each pair runs the layer's operation ("Layer_...") and the raw statement that gives the
// same rows ("Raw_..."): prepared once, stepped as far as the layer reads, every column of
// every row read materialised on both sides. The summary at the end
// prints each ratio of CPU times (of the medians when run with --benchmark_repetitions=N). On a busy
// machine run with --benchmark_repetitions=7 --benchmark_enable_random_interleaving=true
// --benchmark_report_aggregates_only=true, so both sides of a pair meet the same load.
// Seek and FindFirst run on the file opened shared (/0) and exclusive (/1).
#include "platform/db/collation.h"
#include "platform/db/database.h"
#include "platform/db/error.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <limits>
#include <map>
#include <sqlite3.h>

namespace {

// Argument /0: a table of 100,000 rows; /1: 1,000,000 rows.
constexpr int kSizes[] = {100000, 1000000};
QTemporaryDir* g_dir = nullptr;
QString g_paths[2];
QString g_path; // the 100,000-row table, for the pairs that run on one size

const char* const kTowns[] = {"Ávila",  "Madrid",  "Málaga", "León",    "Cádiz",  "Logroño", "Zaragoza", "Albacete",
                              "Oviedo", "Ourense", "Jaén",   "Cáceres", "Bilbao", "Murcia",  "Segovia",  "Soria"};

QString clientName(int i)
{
    // Scattered names, so that name order is not the stored order.
    const int k = int((quint64(i) * 2654435761u) % 1000003u);
    return QStringLiteral("Cliente %1 Núñez").arg(k, 7, 10, QLatin1Char('0'));
}

// What our connections register: the comparison under the name the schema declares, and
// the key the text indexes are built on.
void registerOurs(sqlite3* h)
{
    for (const char* name : {db::kTextCollation, db::kIndexCollation})
        sqlite3_create_collation_v2(
            h, name, SQLITE_UTF8, nullptr,
            [](void*, int na, const void* a, int nb, const void* b) {
                return db::detail::compareUtf8(static_cast<const char*>(a), na, static_cast<const char*>(b), nb);
            },
            nullptr);
    sqlite3_create_function_v2(
        h, db::kSortKeyFunction, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
        [](sqlite3_context* ctx, int, sqlite3_value** argv) {
            if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
                sqlite3_result_null(ctx);
                return;
            }
            const QByteArray key = db::detail::sortKeyUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])),
                                                           sqlite3_value_bytes(argv[0]));
            sqlite3_result_blob(ctx, key.constData(), int(key.size()), SQLITE_TRANSIENT);
        },
        nullptr, nullptr, nullptr);
}

void buildDatabase(const QString& path, int rows)
{
    {
        db::Database d = db::Database::create(path);
        db::TableDef t;
        t.name = QStringLiteral("ENTRADAS");
        t.fields = {db::FieldDef::autoNumber(QStringLiteral("NUMEROREAL")),
                    db::FieldDef(QStringLiteral("CLIENTE"), db::FieldType::Text, 50),
                    db::FieldDef(QStringLiteral("POBLACION"), db::FieldType::Text, 50),
                    db::FieldDef(QStringLiteral("NUMERO"), db::FieldType::Long),
                    db::FieldDef(QStringLiteral("TOTAL"), db::FieldType::Currency),
                    db::FieldDef(QStringLiteral("FECHA"), db::FieldType::Date)};
        t.indexes = {db::IndexDef{QStringLiteral("ICLIENTE"), {QStringLiteral("CLIENTE")}, false}};
        d.createTable(t);
    }
    // The rows go in through SQLite directly: a million appends through the layer would
    // take longer than the runs they serve. The index is built afterwards by the same table.
    sqlite3* h = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    registerOurs(h);
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO ENTRADAS (CLIENTE, POBLACION, NUMERO, TOTAL, FECHA) VALUES (?, ?, ?, ?, ?)", -1,
                       &ins, nullptr);
    const QDate start(2000, 1, 1);
    for (int i = 0; i < rows; ++i) {
        const QByteArray name = clientName(i).toUtf8();
        const QByteArray day = start.addDays(i % 9000).toString(Qt::ISODate).toUtf8();
        sqlite3_bind_text(ins, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 2, kTowns[i % 16], -1, SQLITE_STATIC);
        sqlite3_bind_int64(ins, 3, (qint64(i) * 7919) % rows);
        sqlite3_bind_int64(ins, 4, qint64(i) * 12345);
        sqlite3_bind_text(ins, 5, day.constData(), int(day.size()), SQLITE_TRANSIENT);
        sqlite3_step(ins);
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close_v2(h);
}

// DB_BENCH_SMALL=1 builds the 100,000-row table alone (for profiling under valgrind, where
// building the large one takes long): the /1 runs then measure it too.
void buildDatabases()
{
    g_dir = new QTemporaryDir();
    const bool small = qEnvironmentVariableIntValue("DB_BENCH_SMALL") != 0;
    for (int i = 0; i < (small ? 1 : 2); ++i) {
        g_paths[i] = g_dir->filePath(QStringLiteral("DATOS%1.MDB").arg(i));
        buildDatabase(g_paths[i], kSizes[i]);
    }
    if (small)
        g_paths[1] = g_paths[0];
    g_path = g_paths[0];
}

// A raw connection with the same collation and key function, so that it computes the same
// result through the same indexes.
struct Raw {
    sqlite3* db = nullptr;
    explicit Raw(bool exclusive = false, const QString& path = g_path)
    {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (exclusive)
            sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
        registerOurs(db);
        sqlite3_exec(db, "PRAGMA cache_size = -8192", nullptr, nullptr, nullptr); // as the layer sets it
    }
    ~Raw() { sqlite3_close_v2(db); }
    sqlite3_stmt* prepare(const char* sql)
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "prepare failed: %s\n", sqlite3_errmsg(db));
        return s;
    }
};

// Both sides of every pair materialise the same rows and columns: text as QString,
// numbers as integers, the raw side through sqlite3_column_*, the layer through its values.
void readRow(sqlite3_stmt* s, int first)
{
    for (int i = first; i < sqlite3_column_count(s); ++i) {
        if (sqlite3_column_type(s, i) == SQLITE_TEXT)
            benchmark::DoNotOptimize(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                                                       sqlite3_column_bytes(s, i)));
        else
            benchmark::DoNotOptimize(sqlite3_column_int64(s, i));
    }
}

// Steps a prepared statement to its end, materialising every row; returns the last row id.
qint64 drain(sqlite3_stmt* s)
{
    qint64 last = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        last = sqlite3_column_int64(s, 0);
        readRow(s, 1);
    }
    sqlite3_reset(s);
    return last;
}

// An indexed lookup of one name with a prepared statement: binds it, reads the row found.
void lookUp(sqlite3_stmt* s, const QString& name)
{
    const QByteArray utf8 = name.toUtf8();
    sqlite3_bind_text(s, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(s) == SQLITE_ROW)
        readRow(s, 1);
    sqlite3_reset(s);
}

void readCurrent(db::Recordset& rs)
{
    for (int i = 0; i < rs.fieldCount(); ++i)
        benchmark::DoNotOptimize(rs.value(i));
}

// Reads up to n rows from the current one on, every field, as a form or a report walks them.
void walk(db::Recordset& rs, int n)
{
    for (int i = 0; i < n && !rs.eof(); ++i) {
        readCurrent(rs);
        rs.moveNext();
    }
}

constexpr int kScreen = 20; // rows of a grid's first screen

void Layer_ReadWholeSet(benchmark::State& state)
{
    db::Database d = db::Database::open(g_path);
    for (auto _ : state) {
        db::Recordset rs = d.openRecordset(QStringLiteral("ENTRADAS"));
        walk(rs, std::numeric_limits<int>::max());
    }
}
void Raw_ReadWholeSet(benchmark::State& state)
{
    Raw raw;
    sqlite3_stmt* s = raw.prepare("SELECT rowid, * FROM ENTRADAS ORDER BY rowid");
    for (auto _ : state)
        benchmark::DoNotOptimize(drain(s));
    sqlite3_finalize(s);
}

void Layer_OpenFirstScreen(benchmark::State& state)
{
    db::Database d = db::Database::open(g_paths[state.range(0)]);
    for (auto _ : state) {
        db::Recordset rs = d.openRecordset(QStringLiteral("ENTRADAS"));
        walk(rs, kScreen);
    }
}
void Raw_OpenFirstScreen(benchmark::State& state)
{
    Raw raw(false, g_paths[state.range(0)]);
    sqlite3_stmt* s = raw.prepare("SELECT rowid, * FROM ENTRADAS ORDER BY rowid LIMIT 20");
    for (auto _ : state)
        benchmark::DoNotOptimize(drain(s));
    sqlite3_finalize(s);
}

// A tenth of the table, by the indexed name; the first screen of it, in the stored order.
const QString kNarrowFrom = QStringLiteral("Cliente 0900000");

void Layer_OpenNarrowed(benchmark::State& state)
{
    db::Database d = db::Database::open(g_paths[state.range(0)]);
    for (auto _ : state) {
        db::Recordset rs = d.openRecordset(QStringLiteral("ENTRADAS"), db::ge(QStringLiteral("CLIENTE"), kNarrowFrom));
        walk(rs, kScreen);
    }
}
void Raw_OpenNarrowed(benchmark::State& state)
{
    Raw raw(false, g_paths[state.range(0)]);
    // The same rows as the set: a narrowed set keeps the stored order.
    sqlite3_stmt* s
        = raw.prepare("SELECT rowid, * FROM ENTRADAS WHERE CLIENTE COLLATE SPANISH >= ? ORDER BY rowid LIMIT 20");
    const QByteArray from = kNarrowFrom.toUtf8();
    sqlite3_bind_text(s, 1, from.constData(), int(from.size()), SQLITE_TRANSIENT);
    for (auto _ : state)
        benchmark::DoNotOptimize(drain(s));
    sqlite3_finalize(s);
}

// A grid scrolling on: each iteration reads the next screen of an open set.
void Layer_ScrollPage(benchmark::State& state)
{
    db::Database d = db::Database::open(g_paths[state.range(0)]);
    db::Recordset rs = d.openRecordset(QStringLiteral("ENTRADAS"));
    int first = 0;
    for (auto _ : state) {
        if (first + kScreen > std::min(200000, kSizes[state.range(0)])) { // again on a fresh set, as a new window
            state.PauseTiming();
            rs = d.openRecordset(QStringLiteral("ENTRADAS"));
            first = 0;
            state.ResumeTiming();
        }
        for (int i = first; i < first + kScreen; ++i)
            benchmark::DoNotOptimize(rs.rowAt(i));
        first += kScreen;
    }
}
void Raw_ScrollPage(benchmark::State& state)
{
    Raw raw(false, g_paths[state.range(0)]);
    sqlite3_stmt* s = raw.prepare("SELECT rowid, * FROM ENTRADAS WHERE rowid > ? ORDER BY rowid LIMIT 20");
    qint64 last = 0;
    for (auto _ : state) {
        if (last + kScreen > std::min(200000, kSizes[state.range(0)]))
            last = 0;
        sqlite3_bind_int64(s, 1, last);
        last = drain(s);
    }
    sqlite3_finalize(s);
}

// The single value of a prepared count, stepped again.
qint64 countWith(sqlite3_stmt* count)
{
    sqlite3_step(count);
    const qint64 n = sqlite3_column_int64(count, 0);
    sqlite3_reset(count);
    return n;
}

// The end of a fresh set: its last row and the screen before it. The raw side reads the same
// rows backwards and counts the table, as the last row's position needs.
void Layer_MoveLast(benchmark::State& state)
{
    db::Database d = db::Database::open(g_paths[state.range(0)]);
    for (auto _ : state) {
        db::Recordset rs = d.openRecordset(QStringLiteral("ENTRADAS"));
        rs.moveLast();
        for (int i = 0; i < kScreen; ++i) {
            readCurrent(rs);
            rs.movePrevious();
        }
        benchmark::DoNotOptimize(rs.absolutePosition());
    }
}
void Raw_MoveLast(benchmark::State& state)
{
    Raw raw(false, g_paths[state.range(0)]);
    sqlite3_stmt* count = raw.prepare("SELECT count(*) FROM ENTRADAS");
    sqlite3_stmt* s = raw.prepare("SELECT rowid, * FROM ENTRADAS ORDER BY rowid DESC LIMIT 21");
    for (auto _ : state) {
        benchmark::DoNotOptimize(countWith(count));
        benchmark::DoNotOptimize(drain(s));
    }
    sqlite3_finalize(s);
    sqlite3_finalize(count);
}

// A fresh set's search by the indexed name for a row near its end (a tenth of the table
// from it at most), with its fields. The raw side looks it up and counts the table.
int farRow(int rows, int i) { return rows - 1 - (i * 7919) % (rows / 10); }

void Layer_FindFar(benchmark::State& state)
{
    const int rows = kSizes[state.range(0)];
    db::Database d = db::Database::open(g_paths[state.range(0)]);
    int i = 0;
    for (auto _ : state) {
        db::Recordset rs = d.openRecordset(QStringLiteral("ENTRADAS"));
        benchmark::DoNotOptimize(rs.findFirst(db::eq(QStringLiteral("CLIENTE"), clientName(farRow(rows, i++)))));
        readCurrent(rs);
        benchmark::DoNotOptimize(rs.absolutePosition());
    }
}
void Raw_FindFar(benchmark::State& state)
{
    const int rows = kSizes[state.range(0)];
    Raw raw(false, g_paths[state.range(0)]);
    sqlite3_stmt* count = raw.prepare("SELECT count(*) FROM ENTRADAS");
    sqlite3_stmt* s
        = raw.prepare("SELECT rowid, * FROM ENTRADAS WHERE CLIENTE COLLATE SPANISH = ? ORDER BY rowid LIMIT 1");
    int i = 0;
    for (auto _ : state) {
        lookUp(s, clientName(farRow(rows, i++)));
        benchmark::DoNotOptimize(countWith(count));
    }
    sqlite3_finalize(s);
    sqlite3_finalize(count);
}

// A grid dragged far down a fresh set: it counts the set for its scroll bar and shows the
// screen at nine tenths of it. The raw side counts and, as the layer does, walks from the end
// to the position (a tenth of the table); RawFromStart reaches it with OFFSET from the start.
void Layer_ScrollFar(benchmark::State& state)
{
    db::Database d = db::Database::open(g_paths[state.range(0)]);
    for (auto _ : state) {
        db::Recordset rs = d.openRecordset(QStringLiteral("ENTRADAS"));
        const int first = rs.recordCount() / 10 * 9;
        for (int i = first; i < first + kScreen; ++i)
            benchmark::DoNotOptimize(rs.rowAt(i));
    }
}
void Raw_ScrollFar(benchmark::State& state)
{
    Raw raw(false, g_paths[state.range(0)]);
    sqlite3_stmt* count = raw.prepare("SELECT count(*) FROM ENTRADAS");
    sqlite3_stmt* s = raw.prepare("SELECT rowid, * FROM ENTRADAS ORDER BY rowid DESC LIMIT 20 OFFSET ?");
    for (auto _ : state) {
        const qint64 n = countWith(count);
        sqlite3_bind_int64(s, 1, n - n / 10 * 9 - kScreen);
        benchmark::DoNotOptimize(drain(s));
    }
    sqlite3_finalize(s);
    sqlite3_finalize(count);
}
void RawFromStart_ScrollFar(benchmark::State& state)
{
    Raw raw(false, g_paths[state.range(0)]);
    sqlite3_stmt* count = raw.prepare("SELECT count(*) FROM ENTRADAS");
    sqlite3_stmt* s = raw.prepare("SELECT rowid, * FROM ENTRADAS ORDER BY rowid LIMIT 20 OFFSET ?");
    for (auto _ : state) {
        sqlite3_bind_int64(s, 1, countWith(count) / 10 * 9);
        benchmark::DoNotOptimize(drain(s));
    }
    sqlite3_finalize(s);
    sqlite3_finalize(count);
}

void Layer_FilterText(benchmark::State& state)
{
    db::Database d = db::Database::open(g_path);
    db::Recordset all = d.openRecordset(QStringLiteral("ENTRADAS"));
    for (auto _ : state) {
        db::Recordset rs = all.filtered(db::ge(QStringLiteral("POBLACION"), QStringLiteral("m")));
        walk(rs, std::numeric_limits<int>::max());
    }
}
// Every row whose town is "m" or after, as the raw statement `sql` selects them.
void rawFilter(benchmark::State& state, const char* sql)
{
    Raw raw;
    sqlite3_stmt* s = raw.prepare(sql);
    sqlite3_bind_text(s, 1, "m", -1, SQLITE_STATIC);
    for (auto _ : state)
        benchmark::DoNotOptimize(drain(s));
    sqlite3_finalize(s);
}
void Raw_FilterText(benchmark::State& state)
{
    rawFilter(state, "SELECT rowid, * FROM ENTRADAS WHERE POBLACION COLLATE SPANISH >= ? ORDER BY rowid");
}
// The same filter written without a collation: the column compared under the one it declares.
void RawCollation_FilterText(benchmark::State& state)
{
    rawFilter(state, "SELECT rowid, * FROM ENTRADAS WHERE POBLACION >= ? ORDER BY rowid");
}

void Layer_SortFirstScreen(benchmark::State& state)
{
    db::Database d = db::Database::open(g_path);
    db::Recordset all = d.openRecordset(QStringLiteral("ENTRADAS"));
    for (auto _ : state) {
        db::Recordset rs = all.sorted(QStringLiteral("POBLACION"));
        walk(rs, kScreen);
    }
}
void Raw_SortFirstScreen(benchmark::State& state)
{
    Raw raw;
    sqlite3_stmt* s = raw.prepare("SELECT rowid, * FROM ENTRADAS ORDER BY POBLACION COLLATE SPANISH, rowid LIMIT 20");
    for (auto _ : state)
        benchmark::DoNotOptimize(drain(s));
    sqlite3_finalize(s);
}

// A set sorted by the scattered names as a grid binds it: its first screen, then its count.
void Layer_SortedByNameCounted(benchmark::State& state)
{
    db::Database d = db::Database::open(g_paths[state.range(0)]);
    db::Recordset all = d.openRecordset(QStringLiteral("ENTRADAS"));
    for (auto _ : state) {
        db::Recordset rs = all.sorted(QStringLiteral("CLIENTE"));
        walk(rs, kScreen);
        benchmark::DoNotOptimize(rs.recordCount());
    }
}
void Raw_SortedByNameCounted(benchmark::State& state)
{
    Raw raw(false, g_paths[state.range(0)]);
    sqlite3_stmt* s = raw.prepare("SELECT rowid, * FROM ENTRADAS ORDER BY CLIENTE COLLATE SPANISH, rowid LIMIT 20");
    sqlite3_stmt* count = raw.prepare("SELECT count(*) FROM ENTRADAS");
    for (auto _ : state) {
        benchmark::DoNotOptimize(drain(s));
        sqlite3_step(count);
        benchmark::DoNotOptimize(sqlite3_column_int64(count, 0));
        sqlite3_reset(count);
    }
    sqlite3_finalize(count);
    sqlite3_finalize(s);
}

// A set sorted by the scattered names, counted, with the first rows of its order read (the
// second argument); each iteration another connection changes a row and the set is asked its
// count again: it counts the rows not read yet again and walks the order's index among the rows
// read, for rows that left them or came in. The difference between many and few rows read,
// divided by the rows, is what the walk costs a row read. The raw side counts the rows after
// the last one read, once the same connection wrote.
void writeElsewhere(benchmark::State& state, sqlite3_stmt* write)
{
    state.PauseTiming();
    if (sqlite3_step(write) != SQLITE_DONE)
        state.SkipWithError("the other connection could not write");
    sqlite3_reset(write);
    state.ResumeTiming();
}
constexpr const char* kWriteElsewhere = "UPDATE ENTRADAS SET TOTAL = TOTAL + 1 WHERE rowid = 1";

void Layer_CountAfterWriteElsewhere(benchmark::State& state)
{
    const QString& path = g_paths[state.range(0)];
    db::Database d = db::Database::open(path);
    db::Recordset rs = d.openRecordset(QStringLiteral("ENTRADAS")).sorted(QStringLiteral("CLIENTE"));
    walk(rs, int(state.range(1)));
    benchmark::DoNotOptimize(rs.recordCount());
    Raw other(false, path);
    sqlite3_stmt* write = other.prepare(kWriteElsewhere);
    for (auto _ : state) {
        writeElsewhere(state, write);
        benchmark::DoNotOptimize(rs.recordCount());
    }
    sqlite3_finalize(write);
}
void Raw_CountAfterWriteElsewhere(benchmark::State& state)
{
    const QString& path = g_paths[state.range(0)];
    Raw raw(false, path);
    // The last row read (with DB_BENCH_SMALL, the table may hold fewer than the rows read).
    sqlite3_stmt* rows = raw.prepare("SELECT count(*) FROM ENTRADAS");
    const qint64 read = std::min<qint64>(state.range(1), countWith(rows));
    sqlite3_finalize(rows);
    sqlite3_stmt* last
        = raw.prepare("SELECT CLIENTE FROM ENTRADAS ORDER BY CLIENTE COLLATE SPANISH, rowid LIMIT 1 OFFSET ?");
    sqlite3_bind_int64(last, 1, read - 1);
    sqlite3_step(last);
    const QByteArray name(reinterpret_cast<const char*>(sqlite3_column_text(last, 0)), sqlite3_column_bytes(last, 0));
    sqlite3_finalize(last);
    sqlite3_stmt* count = raw.prepare("SELECT count(*) FROM ENTRADAS WHERE CLIENTE COLLATE SPANISH > ?");
    sqlite3_bind_text(count, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    Raw other(false, path);
    sqlite3_stmt* write = other.prepare(kWriteElsewhere);
    for (auto _ : state) {
        writeElsewhere(state, write);
        benchmark::DoNotOptimize(countWith(count));
    }
    sqlite3_finalize(write);
    sqlite3_finalize(count);
}

db::OpenMode modeOf(const benchmark::State& state)
{
    return state.range(0) ? db::OpenMode::Exclusive : db::OpenMode::Shared;
}

void Layer_Seek(benchmark::State& state)
{
    db::Database d = db::Database::open(g_path, modeOf(state));
    db::Recordset rs = d.openRecordset(QStringLiteral("ENTRADAS"), db::RecordsetType::Table);
    rs.setIndex(QStringLiteral("ICLIENTE"));
    int i = 0;
    for (auto _ : state) {
        const bool found = rs.seek(db::Op::Equal, {db::Value(clientName((i++ * 37) % kSizes[0]))});
        benchmark::DoNotOptimize(found);
        readCurrent(rs);
    }
}
void Raw_Seek(benchmark::State& state)
{
    Raw raw(state.range(0) != 0);
    sqlite3_stmt* s
        = raw.prepare("SELECT rowid, * FROM ENTRADAS WHERE CLIENTE COLLATE SPANISH = ? ORDER BY rowid LIMIT 1");
    int i = 0;
    for (auto _ : state) {
        lookUp(s, clientName((i++ * 37) % kSizes[0]));
    }
    sqlite3_finalize(s);
}

// The first Seek of a Table set just opened, as a window that opens on a row does: a name
// anywhere in the table, with its fields. The raw side is the indexed lookup alone.
int anyRow(int rows, int i) { return int((qint64(i) * 104729) % rows); }

void Layer_FirstSeek(benchmark::State& state)
{
    const int rows = kSizes[state.range(0)];
    db::Database d = db::Database::open(g_paths[state.range(0)]);
    int i = 0;
    for (auto _ : state) {
        db::Recordset rs = d.openRecordset(QStringLiteral("ENTRADAS"), db::RecordsetType::Table);
        rs.setIndex(QStringLiteral("ICLIENTE"));
        benchmark::DoNotOptimize(rs.seek(db::Op::Equal, {db::Value(clientName(anyRow(rows, i++)))}));
        readCurrent(rs);
    }
}
void Raw_FirstSeek(benchmark::State& state)
{
    const int rows = kSizes[state.range(0)];
    Raw raw(false, g_paths[state.range(0)]);
    sqlite3_stmt* s
        = raw.prepare("SELECT rowid, * FROM ENTRADAS WHERE CLIENTE COLLATE SPANISH = ? ORDER BY rowid LIMIT 1");
    int i = 0;
    for (auto _ : state) {
        lookUp(s, clientName(anyRow(rows, i++)));
    }
    sqlite3_finalize(s);
}

void Layer_FindFirst(benchmark::State& state)
{
    db::Database d = db::Database::open(g_path, modeOf(state));
    db::Recordset rs = d.openRecordset(QStringLiteral("ENTRADAS"));
    int i = 0;
    for (auto _ : state) {
        const bool found = rs.findFirst(db::eq(QStringLiteral("CLIENTE"), clientName((i++ * 37) % kSizes[0])));
        benchmark::DoNotOptimize(found);
        readCurrent(rs);
    }
}
void Raw_FindFirst(benchmark::State& state)
{
    Raw raw(state.range(0) != 0);
    sqlite3_stmt* s
        = raw.prepare("SELECT rowid, * FROM ENTRADAS WHERE CLIENTE COLLATE SPANISH = ? ORDER BY rowid LIMIT 1");
    int i = 0;
    for (auto _ : state) {
        lookUp(s, clientName((i++ * 37) % kSizes[0]));
    }
    sqlite3_finalize(s);
}

void Layer_FindFirstUnindexed(benchmark::State& state)
{
    db::Database d = db::Database::open(g_path);
    db::Recordset rs = d.openRecordset(QStringLiteral("ENTRADAS"));
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rs.findFirst(db::eq(QStringLiteral("NUMERO"), (i++ * 7919) % kSizes[0])));
        readCurrent(rs);
    }
}
void Raw_FindFirstUnindexed(benchmark::State& state)
{
    Raw raw;
    sqlite3_stmt* s = raw.prepare("SELECT rowid, * FROM ENTRADAS WHERE NUMERO = ? ORDER BY rowid LIMIT 1");
    int i = 0;
    for (auto _ : state) {
        sqlite3_bind_int64(s, 1, (i++ * 7919) % kSizes[0]);
        if (sqlite3_step(s) == SQLITE_ROW)
            readRow(s, 1);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
}

void Layer_Append10000InOneTransaction(benchmark::State& state)
{
    const int rows = kSizes[state.range(0)];
    db::Database d = db::Database::open(g_paths[state.range(0)]);
    const QDate day(2024, 5, 1);
    for (auto _ : state) {
        state.PauseTiming();
        d.execute(QStringLiteral("DELETE FROM ENTRADAS WHERE NUMEROREAL > ?"), {db::Value(rows)});
        db::Recordset rs = d.openRecordset(QStringLiteral("ENTRADAS"));
        state.ResumeTiming();
        db::Transaction tx(d);
        for (int i = 0; i < 10000; ++i) {
            rs.addNew();
            rs.setValue(1, QStringLiteral("Nuevo %1").arg(i));
            rs.setValue(2, QStringLiteral("Cuenca"));
            rs.setValue(3, i);
            rs.setValue(4, db::Value::fromCurrencyScaled(i * 100));
            rs.setValue(5, day);
            rs.update();
        }
        tx.commit();
    }
    d.execute(QStringLiteral("DELETE FROM ENTRADAS WHERE NUMEROREAL > ?"), {db::Value(rows)});
}
void Raw_Append10000InOneTransaction(benchmark::State& state)
{
    const int rows = kSizes[state.range(0)];
    Raw raw(false, g_paths[state.range(0)]);
    sqlite3_stmt* ins
        = raw.prepare("INSERT INTO ENTRADAS (CLIENTE, POBLACION, NUMERO, TOTAL, FECHA) VALUES (?, ?, ?, ?, ?)");
    sqlite3_stmt* del = raw.prepare("DELETE FROM ENTRADAS WHERE NUMEROREAL > ?");
    sqlite3_bind_int64(del, 1, rows);
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3_step(del);
        sqlite3_reset(del);
        state.ResumeTiming();
        sqlite3_exec(raw.db, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 0; i < 10000; ++i) {
            const QByteArray name = QStringLiteral("Nuevo %1").arg(i).toUtf8();
            sqlite3_bind_text(ins, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 2, "Cuenca", -1, SQLITE_STATIC);
            sqlite3_bind_int64(ins, 3, i);
            sqlite3_bind_int64(ins, 4, i * 100);
            sqlite3_bind_text(ins, 5, "2024-05-01", -1, SQLITE_STATIC);
            sqlite3_step(ins);
            sqlite3_reset(ins);
        }
        sqlite3_exec(raw.db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_step(del);
    sqlite3_finalize(del);
    sqlite3_finalize(ins);
}

// A table SQLite numbers itself (no AutoNumber), as document lines are, of 100,000 rows: the
// layer gives a new row its number from the table's counter in the file.
QString linesFile()
{
    static const QString path = [] {
        const QString p = g_dir->filePath(QStringLiteral("LINEAS.MDB"));
        db::Database d = db::Database::create(p);
        db::TableDef t;
        t.name = QStringLiteral("LINEAS");
        t.fields = {db::FieldDef(QStringLiteral("NUMERO"), db::FieldType::Long),
                    db::FieldDef(QStringLiteral("CODIGO"), db::FieldType::Text, 18),
                    db::FieldDef(QStringLiteral("DESCRIPCION"), db::FieldType::Text, 50),
                    db::FieldDef(QStringLiteral("CANTIDAD"), db::FieldType::Double),
                    db::FieldDef(QStringLiteral("PU"), db::FieldType::Currency)};
        t.indexes = {db::IndexDef{QStringLiteral("INUMERO"), {QStringLiteral("NUMERO")}, false}};
        d.createTable(t);
        d.execute(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 100000) "
                                 "INSERT INTO LINEAS (NUMERO, CODIGO, DESCRIPCION, CANTIDAD, PU) "
                                 "SELECT x / 5, 'C' || x, 'Artículo ' || x, 1.5, x * 100 FROM n"));
        return p;
    }();
    return path;
}

void Layer_AppendUnnumbered10000InOneTransaction(benchmark::State& state)
{
    db::Database d = db::Database::open(linesFile());
    for (auto _ : state) {
        state.PauseTiming();
        d.execute(QStringLiteral("DELETE FROM LINEAS WHERE rowid > 100000"));
        db::Recordset rs = d.openRecordset(QStringLiteral("LINEAS"));
        state.ResumeTiming();
        db::Transaction tx(d);
        for (int i = 0; i < 10000; ++i) {
            rs.addNew();
            rs.setValue(0, i / 5);
            rs.setValue(1, QStringLiteral("N%1").arg(i));
            rs.setValue(2, QStringLiteral("Nuevo %1").arg(i));
            rs.setValue(3, 2.5);
            rs.setValue(4, db::Value::fromCurrencyScaled(i * 100));
            rs.update();
        }
        tx.commit();
    }
    d.execute(QStringLiteral("DELETE FROM LINEAS WHERE rowid > 100000"));
}
void Raw_AppendUnnumbered10000InOneTransaction(benchmark::State& state)
{
    Raw raw(false, linesFile());
    sqlite3_stmt* ins
        = raw.prepare("INSERT INTO LINEAS (NUMERO, CODIGO, DESCRIPCION, CANTIDAD, PU) VALUES (?, ?, ?, ?, ?)");
    sqlite3_stmt* del = raw.prepare("DELETE FROM LINEAS WHERE rowid > 100000");
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3_step(del);
        sqlite3_reset(del);
        state.ResumeTiming();
        sqlite3_exec(raw.db, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 0; i < 10000; ++i) {
            const QByteArray code = QStringLiteral("N%1").arg(i).toUtf8();
            const QByteArray name = QStringLiteral("Nuevo %1").arg(i).toUtf8();
            sqlite3_bind_int64(ins, 1, i / 5);
            sqlite3_bind_text(ins, 2, code.constData(), int(code.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(ins, 3, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(ins, 4, 2.5);
            sqlite3_bind_int64(ins, 5, i * 100);
            sqlite3_step(ins);
            sqlite3_reset(ins);
        }
        sqlite3_exec(raw.db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_step(del);
    sqlite3_finalize(del);
    sqlite3_finalize(ins);
}

// Argument of the sized pairs: 0 for 100,000 rows, 1 for 1,000,000.
// A whole table emptied by one DELETE without WHERE, as a program empties a work table: 70,000
// rows with a name in random order, indexed, and a memo of a paragraph. Filled again, untimed,
// before each run.
QString emptiedFile()
{
    static const QString path = [] {
        const QString p = g_dir->filePath(QStringLiteral("VACIAR.MDB"));
        db::Database d = db::Database::create(p);
        db::TableDef t;
        t.name = QStringLiteral("TRABAJO");
        t.fields = {db::FieldDef(QStringLiteral("NOMBRE"), db::FieldType::Text, 50),
                    db::FieldDef(QStringLiteral("NOTAS"), db::FieldType::Memo)};
        t.indexes = {db::IndexDef{QStringLiteral("INOMBRE"), {QStringLiteral("NOMBRE")}, false}};
        d.createTable(t);
        return p;
    }();
    return path;
}

void fillWorkTable(sqlite3* h)
{
    sqlite3_exec(h,
                 "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 70000) "
                 "INSERT INTO TRABAJO (NOMBRE, NOTAS) SELECT 'Nombre ' || ((x * 7919) % 70000), "
                 "printf('%.300c', 'x') FROM n",
                 nullptr, nullptr, nullptr);
}

void Layer_EmptyTable70000(benchmark::State& state)
{
    db::Database d = db::Database::open(emptiedFile());
    Raw filler(false, emptiedFile());
    for (auto _ : state) {
        state.PauseTiming();
        fillWorkTable(filler.db);
        state.ResumeTiming();
        d.execute(QStringLiteral("DELETE FROM TRABAJO"));
    }
}
void Raw_EmptyTable70000(benchmark::State& state)
{
    Raw raw(false, emptiedFile());
    for (auto _ : state) {
        state.PauseTiming();
        fillWorkTable(raw.db);
        state.ResumeTiming();
        sqlite3_exec(raw.db, "DELETE FROM TRABAJO", nullptr, nullptr, nullptr);
    }
}

BENCHMARK(Layer_ReadWholeSet)->Unit(benchmark::kMillisecond);
BENCHMARK(Raw_ReadWholeSet)->Unit(benchmark::kMillisecond);
BENCHMARK(Layer_OpenFirstScreen)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);
BENCHMARK(Raw_OpenFirstScreen)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);
BENCHMARK(Layer_OpenNarrowed)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);
BENCHMARK(Raw_OpenNarrowed)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);
BENCHMARK(Layer_ScrollPage)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);
BENCHMARK(Raw_ScrollPage)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);
BENCHMARK(Layer_MoveLast)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);
BENCHMARK(Raw_MoveLast)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);
BENCHMARK(Layer_FindFar)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);
BENCHMARK(Raw_FindFar)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);
BENCHMARK(Layer_ScrollFar)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);
BENCHMARK(Raw_ScrollFar)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);
BENCHMARK(RawFromStart_ScrollFar)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);
BENCHMARK(Layer_FilterText)->Unit(benchmark::kMillisecond);
BENCHMARK(Raw_FilterText)->Unit(benchmark::kMillisecond);
BENCHMARK(RawCollation_FilterText)->Unit(benchmark::kMillisecond);
BENCHMARK(Layer_SortFirstScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(Raw_SortFirstScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(Layer_SortedByNameCounted)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1);
BENCHMARK(Raw_SortedByNameCounted)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1);
// Arguments: 100,000 rows (0) or 1,000,000 (1); the rows read, few and many.
BENCHMARK(Layer_CountAfterWriteElsewhere)
    ->Unit(benchmark::kMillisecond)
    ->Args({0, 20})
    ->Args({0, 10000})
    ->Args({0, 90000})
    ->Args({1, 20})
    ->Args({1, 100000})
    ->Args({1, 900000});
BENCHMARK(Raw_CountAfterWriteElsewhere)
    ->Unit(benchmark::kMillisecond)
    ->Args({0, 20})
    ->Args({0, 10000})
    ->Args({0, 90000})
    ->Args({1, 20})
    ->Args({1, 100000})
    ->Args({1, 900000});
// Argument 0: the file opened shared; 1: opened exclusive.
BENCHMARK(Layer_Seek)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);
BENCHMARK(Raw_Seek)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);
// Argument 0: 100,000 rows; 1: 1,000,000.
BENCHMARK(Layer_FirstSeek)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);
BENCHMARK(Raw_FirstSeek)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);
BENCHMARK(Layer_FindFirst)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);
BENCHMARK(Raw_FindFirst)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);
BENCHMARK(Layer_FindFirstUnindexed)->Unit(benchmark::kMillisecond);
BENCHMARK(Raw_FindFirstUnindexed)->Unit(benchmark::kMillisecond);
BENCHMARK(Layer_Append10000InOneTransaction)->Unit(benchmark::kMillisecond)->Iterations(5)->Arg(0)->Arg(1);
BENCHMARK(Raw_Append10000InOneTransaction)->Unit(benchmark::kMillisecond)->Iterations(5)->Arg(0)->Arg(1);
BENCHMARK(Layer_AppendUnnumbered10000InOneTransaction)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Raw_AppendUnnumbered10000InOneTransaction)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Layer_EmptyTable70000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Raw_EmptyTable70000)->Unit(benchmark::kMillisecond)->Iterations(5);

// Prints each Layer/Raw ratio after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // With --benchmark_repetitions the median stands for the operation.
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median")
                continue;
            // CPU time: on a loaded machine the wall clock measures the load as much as the work.
            // A fixed iteration count is not part of the operation's name.
            std::string name = r.run_name.str();
            if (const size_t at = name.find("/iterations:"); at != std::string::npos)
                name.erase(at);
            if (r.iterations > 0)
                times_[name] = r.GetAdjustedCPUTime() * unitSeconds(r.time_unit);
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-34s %14s %14s %8s\n", "operation", "layer", "raw SQLite", "ratio");
        // Raw_X is X's pair; RawWhat_X, another way raw SQLite does X, is shown as "X (What)".
        for (const auto& [name, seconds] : times_) {
            if (name.rfind("Raw", 0) != 0)
                continue;
            const size_t cut = name.find('_');
            const std::string op = name.substr(cut + 1);
            auto layer = times_.find("Layer_" + op);
            if (layer == times_.end())
                continue;
            const std::string what = name.substr(3, cut - 3);
            const std::string label = what.empty() ? op : op + " (" + what + ")";
            std::printf("%-34s %12.1f µs %12.1f µs %8.2f\n", label.c_str(), layer->second * 1e6, seconds * 1e6,
                        layer->second / seconds);
        }
    }

private:
    static double unitSeconds(benchmark::TimeUnit u)
    {
        switch (u) {
        case benchmark::kNanosecond: return 1e-9;
        case benchmark::kMicrosecond: return 1e-6;
        case benchmark::kMillisecond: return 1e-3;
        default: return 1.0;
        }
    }
    std::map<std::string, double> times_;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    buildDatabases();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    delete g_dir;
    return 0;
}
