// What the text indexes cost and serve: the first Seek on a fresh set against an indexed
// lookup, a text range with another condition, and a mass UPDATE of one number on a table
// with many text indexes (SQLite writes again each index the statement may change).
//
// The first Seek is timed alone, the set opened and its index set outside the timing. Seek
// and the lookup run on tables of 100,000 (/0) and 1,000,000 (/1) rows with scattered
// names; the UPDATE on 70,000 rows with fourteen indexed text fields.
#include "platform/db/database.h"
#include "platform/db/connection.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <optional>
#include <sqlite3.h>

namespace {

constexpr int kSizes[] = {100000, 1000000};
constexpr int kCoins = 70000;
constexpr int kTextFields = 14;
QTemporaryDir* g_dir = nullptr;
// g_paths[i] holds the file built with kSizes[i] rows. main fills it before any benchmark runs,
// and the benchmark argument picks the entry.
QString g_paths[2];
QString g_coins;

QString clientName(int i)
{
    // Reducing modulo 1000003 keeps k between 0 and 1000002, so it always fits the seven-digit
    // zero padding; i = 0 gives "Cliente 0000000 Núñez".
    const int k = int((quint64(i) * 2654435761u) % 1000003u);
    return QStringLiteral("Cliente %1 Núñez").arg(k, 7, 10, QLatin1Char('0'));
}

sqlite3_stmt* prepare(sqlite3* h, const QString& sql)
{
    sqlite3_stmt* s = nullptr;
    // qFatal ends the process on any prepare failure, so callers never get a null statement to
    // check.
    if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK)
        qFatal("%s: %s", qPrintable(sql), sqlite3_errmsg(h));
    return s;
}

void bindText(sqlite3_stmt* s, int i, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes. This is needed because utf8 is destroyed when
    // bindText returns.
    sqlite3_bind_text(s, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void buildClients(const QString& path, int rows)
{
    db::Database d = db::Database::create(path);
    db::TableDef t;
    t.name = QStringLiteral("CLIENTES");
    t.fields = {db::FieldDef::autoNumber(QStringLiteral("NUMERO")),
                db::FieldDef(QStringLiteral("CLIENTE"), db::FieldType::Text, 50),
                db::FieldDef(QStringLiteral("SALDO"), db::FieldType::Currency)};
    t.indexes = {db::IndexDef{QStringLiteral("ICLIENTE"), {QStringLiteral("CLIENTE")}, false}};
    d.createTable(t);
    sqlite3* h = d.connection()->handle();
    // One transaction around all inserts means a single commit instead of one per row.
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* ins = prepare(h, QStringLiteral("INSERT INTO CLIENTES (CLIENTE, SALDO) VALUES (?, ?)"));
    for (int i = 0; i < rows; ++i) {
        bindText(ins, 1, clientName(i));
        // SALDO cycles through 0..999 times 10000; row 1234 gets 234 * 10000 = 2340000.
        sqlite3_bind_int64(ins, 2, qint64(i % 1000) * 10000);
        sqlite3_step(ins);
        // Resetting lets the same prepared statement run again with the next row's bindings.
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
}

void buildCoins(const QString& path)
{
    db::Database d = db::Database::create(path);
    db::TableDef t;
    t.name = QStringLiteral("Monedas");
    t.fields = {db::FieldDef::autoNumber(QStringLiteral("Id")),
                db::FieldDef(QStringLiteral("ValorMercado"), db::FieldType::Currency)};
    for (int f = 0; f < kTextFields; ++f) {
        const QString name = QStringLiteral("Texto%1").arg(f);
        t.fields.push_back(db::FieldDef(name, db::FieldType::Text, 40));
        // Each text field gets its own single-column index, named "I" plus the field name, so the
        // table ends up with kTextFields indexes.
        t.indexes.push_back(db::IndexDef{QStringLiteral("I") + name, {name}, false});
    }
    d.createTable(t);
    sqlite3* h = d.connection()->handle();
    QStringList columns, marks;
    for (int f = 0; f < kTextFields; ++f) {
        columns << QStringLiteral("Texto%1").arg(f);
        marks << QStringLiteral("?");
    }
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    // ValorMercado takes the first "?" and the joined marks add one per text field. With
    // kTextFields = 14 the statement has 15 parameters, bound as 1 and 2..15 below.
    sqlite3_stmt* ins = prepare(h,
                                QStringLiteral("INSERT INTO Monedas (ValorMercado, %1) VALUES (?, %2)")
                                    .arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
    for (int i = 0; i < kCoins; ++i) {
        sqlite3_bind_int64(ins, 1, qint64(i % 5000) * 10000);
        for (int f = 0; f < kTextFields; ++f)
            bindText(ins, 2 + f, clientName(i * (f + 3)));
        sqlite3_step(ins);
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
}

// A name stored in the middle of the name order.
QString middleName(db::Database& d)
{
    // OFFSET is half the row count, so with 100000 rows it skips 50000 names in CLIENTE order and
    // returns the next one.
    return d
        .scalar(QStringLiteral(
            "SELECT CLIENTE FROM CLIENTES ORDER BY CLIENTE LIMIT 1 OFFSET (SELECT count(*) / 2 FROM CLIENTES)"))
        .toString();
}

void Layer_FirstSeek(benchmark::State& state)
{
    // state.range(0) is the Arg value, 0 or 1, selecting the 100,000- or 1,000,000-row file.
    db::Database d = db::Database::open(g_paths[state.range(0)]);
    const QString name = middleName(d);
    for (auto _ : state) {
        state.PauseTiming();
        // Holding the recordset in an optional lets reset() destroy it inside a paused section, so
        // its teardown stays out of the measured time, as its opening does.
        std::optional<db::Recordset> rs(d.openRecordset(QStringLiteral("CLIENTES"), db::RecordsetType::Table));
        rs->setIndex(QStringLiteral("ICLIENTE"));
        state.ResumeTiming();
        if (!rs->seek(QStringLiteral("="), {db::Value(name)}))
            state.SkipWithError("not found");
        benchmark::DoNotOptimize(rs->value(QStringLiteral("SALDO")));
        state.PauseTiming();
        rs.reset();
        state.ResumeTiming();
    }
}

// The lookup through the index as the file's own form writes it.
void Raw_IndexedLookup(benchmark::State& state)
{
    db::Database d = db::Database::open(g_paths[state.range(0)]);
    const QString name = middleName(d);
    sqlite3* h = d.connection()->handle();
    // The query checks whether any schema SQL mentions es_key(. This decides between the
    // expression form and the SPANISH collation form, so the lookup uses whichever the stored
    // index was built with.
    const bool keyed
        = d.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE instr(sql, 'es_key(') > 0")).toInt() > 0;
    sqlite3_stmt* s = prepare(h,
                              keyed ? QStringLiteral("SELECT rowid, * FROM CLIENTES WHERE es_key(CLIENTE) = es_key(?) "
                                                     "ORDER BY es_key(CLIENTE), rowid LIMIT 1")
                                    : QStringLiteral("SELECT rowid, * FROM CLIENTES WHERE CLIENTE COLLATE SPANISH = ? "
                                                     "ORDER BY CLIENTE COLLATE SPANISH, rowid LIMIT 1"));
    for (auto _ : state) {
        bindText(s, 1, name);
        if (sqlite3_step(s) != SQLITE_ROW)
            state.SkipWithError("not found");
        // Column 3 is SALDO, because rowid comes first, followed by NUMERO, CLIENTE and SALDO from
        // the star.
        benchmark::DoNotOptimize(sqlite3_column_int64(s, 3));
        // Resetting after each step lets the next iteration rebind and rerun the statement without
        // preparing it again.
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
}

// A range of names and an amount, the first screen and the count.
void Layer_TextRangeAndAmount(benchmark::State& state)
{
    // Only the 100,000-row file is used here, since the benchmark is registered without arguments.
    db::Database d = db::Database::open(g_paths[0]);
    for (auto _ : state) {
        db::Recordset rs = d.openRecordset(QStringLiteral("CLIENTES"),
                                           db::ge(QStringLiteral("CLIENTE"), QStringLiteral("cliente 0500000"))
                                               && db::lt(QStringLiteral("CLIENTE"), QStringLiteral("cliente 0510000"))
                                               && db::gt(QStringLiteral("SALDO"), db::Value(500)));
        // At most 20 rows are read, stopping early at eof. recordCount is then taken on the same
        // set.
        for (int i = 0; i < 20 && !rs.eof(); ++i, rs.moveNext())
            benchmark::DoNotOptimize(rs.value(QStringLiteral("CLIENTE")));
        benchmark::DoNotOptimize(rs.recordCount());
    }
}

void Raw_UpdateOneNumber(benchmark::State& state)
{
    db::Database d = db::Database::open(g_coins);
    sqlite3* h = d.connection()->handle();
    for (auto _ : state) {
        // Every iteration multiplies all 70,000 values again and writes them to the file, so
        // values keep growing across the three iterations.
        if (sqlite3_exec(h, "UPDATE Monedas SET ValorMercado = ValorMercado * 1.01", nullptr, nullptr, nullptr)
            != SQLITE_OK)
            state.SkipWithError(sqlite3_errmsg(h));
    }
}

} // namespace

// Iterations(20) fixes the count, so each size runs exactly 20 first seeks on fresh recordsets.
BENCHMARK(Layer_FirstSeek)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1)->Iterations(20);
BENCHMARK(Raw_IndexedLookup)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1);
BENCHMARK(Layer_TextRangeAndAmount)->Unit(benchmark::kMillisecond);
BENCHMARK(Raw_UpdateOneNumber)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    g_dir = &dir;
    // All databases are built before benchmark::Initialize, so building them is never timed. They
    // live in dir, which is removed when main returns.
    for (int i = 0; i < 2; ++i) {
        g_paths[i] = dir.filePath(QStringLiteral("clientes%1.mdb").arg(i));
        buildClients(g_paths[i], kSizes[i]);
    }
    g_coins = dir.filePath(QStringLiteral("colektra.dat"));
    buildCoins(g_coins);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
