// Speed of the record-set layer against raw SQLite doing the same work in the same run,
// on a table of 100,000 rows with text, number and date fields.
//
// Each pair runs the layer's operation ("Layer_...") and the raw statement that gives the
// same rows ("Raw_..."): prepared once, stepped to its last row. The summary at the end
// prints each ratio (of the medians when run with --benchmark_repetitions=N). On a busy
// machine run with --benchmark_repetitions=7 --benchmark_enable_random_interleaving=true
// --benchmark_report_aggregates_only=true, so both sides of a pair meet the same load.
// Seek and FindFirst run on the file opened shared (/0) and exclusive (/1).
#include "platform/db/collation.h"
#include "platform/db/database.h"
#include "platform/db/error.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <sqlite3.h>

namespace {

constexpr int kRows = 100000;
QTemporaryDir* g_dir = nullptr;
QString g_path;

const char* const kTowns[] = {"Ávila", "Madrid", "Málaga", "León", "Cádiz", "Logroño", "Zaragoza", "Albacete",
                              "Oviedo", "Ourense", "Jaén", "Cáceres", "Bilbao", "Murcia", "Segovia", "Soria"};

QString clientName(int i)
{
    // Scattered names, so that name order is not the stored order.
    const int k = int((quint64(i) * 2654435761u) % 1000003u);
    return QStringLiteral("Cliente %1 Núñez").arg(k, 7, 10, QLatin1Char('0'));
}

void buildDatabase()
{
    g_dir = new QTemporaryDir();
    g_path = g_dir->filePath(QStringLiteral("DATOS.MDB"));
    db::Database d = db::Database::create(g_path);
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
    db::Transaction tx(d);
    db::Recordset rs = d.openRecordset(QStringLiteral("ENTRADAS"));
    const QDate start(2000, 1, 1);
    for (int i = 0; i < kRows; ++i) {
        rs.addNew();
        rs.setValue(1, clientName(i));
        rs.setValue(2, QString::fromUtf8(kTowns[i % 16]));
        rs.setValue(3, (i * 7919) % kRows);
        rs.setValue(4, db::Value::fromCurrencyScaled(qint64(i) * 12345));
        rs.setValue(5, start.addDays(i % 9000));
        rs.update();
    }
    tx.commit();
}

// A raw connection with the same collation and key function, so that it computes the same
// result through the same indexes.
struct Raw {
    sqlite3* db = nullptr;
    explicit Raw(bool exclusive = false)
    {
        sqlite3_open_v2(QFile::encodeName(g_path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (exclusive)
            sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
        sqlite3_create_collation_v2(db, db::kTextCollation, SQLITE_UTF8, nullptr, &Raw::collate, nullptr);
        sqlite3_create_function_v2(db, db::kSortKeyFunction, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &Raw::sortKey,
                                   nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA cache_size = -8192", nullptr, nullptr, nullptr); // as the layer sets it
    }
    ~Raw() { sqlite3_close_v2(db); }
    static int collate(void*, int na, const void* a, int nb, const void* b);
    static void sortKey(sqlite3_context* ctx, int, sqlite3_value** argv);
    sqlite3_stmt* prepare(const char* sql)
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "prepare failed: %s\n", sqlite3_errmsg(db));
        return s;
    }
};

} // namespace

int Raw::collate(void*, int na, const void* a, int nb, const void* b)
{
    return db::detail::compareUtf8(static_cast<const char*>(a), na, static_cast<const char*>(b), nb);
}

void Raw::sortKey(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray key =
        db::detail::sortKeyUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])), sqlite3_value_bytes(argv[0]));
    sqlite3_result_blob(ctx, key.constData(), int(key.size()), SQLITE_TRANSIENT);
}

namespace {

// Steps a prepared statement to its end, reading each row's first column.
qint64 drain(sqlite3_stmt* s)
{
    qint64 sum = 0;
    while (sqlite3_step(s) == SQLITE_ROW)
        sum += sqlite3_column_int64(s, 0);
    sqlite3_reset(s);
    return sum;
}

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

void Layer_OpenDynaset(benchmark::State& state)
{
    db::Database d = db::Database::open(g_path);
    for (auto _ : state) {
        db::Recordset rs = d.openRecordset(QStringLiteral("ENTRADAS"));
        benchmark::DoNotOptimize(rs.value(1));
    }
}
void Raw_OpenDynaset(benchmark::State& state)
{
    Raw raw;
    sqlite3_stmt* s = raw.prepare("SELECT rowid, * FROM ENTRADAS");
    for (auto _ : state)
        benchmark::DoNotOptimize(drain(s));
    sqlite3_finalize(s);
}

void Layer_FilterText(benchmark::State& state)
{
    db::Database d = db::Database::open(g_path);
    db::Recordset all = d.openRecordset(QStringLiteral("ENTRADAS"));
    for (auto _ : state) {
        db::Recordset rs = all.filtered(db::ge(QStringLiteral("POBLACION"), QStringLiteral("m")));
        benchmark::DoNotOptimize(rs.value(1));
    }
}
void Raw_FilterText(benchmark::State& state)
{
    Raw raw;
    sqlite3_stmt* s = raw.prepare("SELECT rowid, * FROM ENTRADAS WHERE es_key(POBLACION) >= es_key(?)");
    sqlite3_bind_text(s, 1, "m", -1, SQLITE_STATIC);
    for (auto _ : state)
        benchmark::DoNotOptimize(drain(s));
    sqlite3_finalize(s);
}

void Layer_FilterDate(benchmark::State& state)
{
    db::Database d = db::Database::open(g_path);
    db::Recordset all = d.openRecordset(QStringLiteral("ENTRADAS"));
    for (auto _ : state) {
        db::Recordset rs = all.filtered(db::ge(QStringLiteral("FECHA"), QDate(2015, 1, 1)));
        benchmark::DoNotOptimize(rs.value(1));
    }
}
void Raw_FilterDate(benchmark::State& state)
{
    Raw raw;
    sqlite3_stmt* s = raw.prepare("SELECT rowid, * FROM ENTRADAS WHERE FECHA >= ?");
    sqlite3_bind_text(s, 1, "2015-01-01", -1, SQLITE_STATIC);
    for (auto _ : state)
        benchmark::DoNotOptimize(drain(s));
    sqlite3_finalize(s);
}

void Layer_Sort(benchmark::State& state)
{
    db::Database d = db::Database::open(g_path);
    db::Recordset all = d.openRecordset(QStringLiteral("ENTRADAS"));
    for (auto _ : state) {
        db::Recordset rs = all.sorted(QStringLiteral("POBLACION"));
        benchmark::DoNotOptimize(rs.value(1));
    }
}
void Raw_Sort(benchmark::State& state)
{
    Raw raw;
    sqlite3_stmt* s = raw.prepare("SELECT rowid, * FROM ENTRADAS ORDER BY es_key(POBLACION)");
    for (auto _ : state)
        benchmark::DoNotOptimize(drain(s));
    sqlite3_finalize(s);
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
        const bool found = rs.seek(db::Op::Equal, {db::Value(clientName((i++ * 37) % kRows))});
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(rs.value(2));
    }
}
void Raw_Seek(benchmark::State& state)
{
    Raw raw(state.range(0) != 0);
    sqlite3_stmt* s = raw.prepare("SELECT rowid, * FROM ENTRADAS WHERE es_key(CLIENTE) = es_key(?) ORDER BY es_key(CLIENTE), rowid LIMIT 1");
    int i = 0;
    for (auto _ : state) {
        const QByteArray name = clientName((i++ * 37) % kRows).toUtf8();
        sqlite3_bind_text(s, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(s) == SQLITE_ROW)
            readRow(s, 1);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
}

void Layer_FindFirst(benchmark::State& state)
{
    db::Database d = db::Database::open(g_path, modeOf(state));
    db::Recordset rs = d.openRecordset(QStringLiteral("ENTRADAS"));
    int i = 0;
    for (auto _ : state) {
        const bool found = rs.findFirst(db::eq(QStringLiteral("CLIENTE"), clientName((i++ * 37) % kRows)));
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(rs.value(2));
    }
}
void Raw_FindFirst(benchmark::State& state)
{
    Raw raw(state.range(0) != 0);
    sqlite3_stmt* s = raw.prepare("SELECT rowid, * FROM ENTRADAS WHERE es_key(CLIENTE) = es_key(?) ORDER BY rowid LIMIT 1");
    int i = 0;
    for (auto _ : state) {
        const QByteArray name = clientName((i++ * 37) % kRows).toUtf8();
        sqlite3_bind_text(s, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(s) == SQLITE_ROW)
            readRow(s, 1);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
}

void Layer_FindFirstUnindexed(benchmark::State& state)
{
    db::Database d = db::Database::open(g_path);
    db::Recordset rs = d.openRecordset(QStringLiteral("ENTRADAS"));
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rs.findFirst(db::eq(QStringLiteral("NUMERO"), (i++ * 7919) % kRows)));
        benchmark::DoNotOptimize(rs.value(2));
    }
}
void Raw_FindFirstUnindexed(benchmark::State& state)
{
    Raw raw;
    sqlite3_stmt* s = raw.prepare("SELECT rowid, * FROM ENTRADAS WHERE NUMERO = ? ORDER BY rowid LIMIT 1");
    int i = 0;
    for (auto _ : state) {
        sqlite3_bind_int64(s, 1, (i++ * 7919) % kRows);
        if (sqlite3_step(s) == SQLITE_ROW)
            readRow(s, 1);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
}

void Layer_Append10000InOneTransaction(benchmark::State& state)
{
    db::Database d = db::Database::open(g_path);
    const QDate day(2024, 5, 1);
    for (auto _ : state) {
        state.PauseTiming();
        d.execute(QStringLiteral("DELETE FROM ENTRADAS WHERE NUMEROREAL > ?"), {db::Value(kRows)});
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
    d.execute(QStringLiteral("DELETE FROM ENTRADAS WHERE NUMEROREAL > ?"), {db::Value(kRows)});
}
void Raw_Append10000InOneTransaction(benchmark::State& state)
{
    Raw raw;
    sqlite3_stmt* ins = raw.prepare("INSERT INTO ENTRADAS (CLIENTE, POBLACION, NUMERO, TOTAL, FECHA) VALUES (?, ?, ?, ?, ?)");
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3_exec(raw.db, "DELETE FROM ENTRADAS WHERE NUMEROREAL > 100000", nullptr, nullptr, nullptr);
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
    sqlite3_exec(raw.db, "DELETE FROM ENTRADAS WHERE NUMEROREAL > 100000", nullptr, nullptr, nullptr);
    sqlite3_finalize(ins);
}

BENCHMARK(Layer_OpenDynaset)->Unit(benchmark::kMillisecond);
BENCHMARK(Raw_OpenDynaset)->Unit(benchmark::kMillisecond);
BENCHMARK(Layer_FilterText)->Unit(benchmark::kMillisecond);
BENCHMARK(Raw_FilterText)->Unit(benchmark::kMillisecond);
BENCHMARK(Layer_FilterDate)->Unit(benchmark::kMillisecond);
BENCHMARK(Raw_FilterDate)->Unit(benchmark::kMillisecond);
BENCHMARK(Layer_Sort)->Unit(benchmark::kMillisecond);
BENCHMARK(Raw_Sort)->Unit(benchmark::kMillisecond);
// Argument 0: the file opened shared; 1: opened exclusive.
BENCHMARK(Layer_Seek)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);
BENCHMARK(Raw_Seek)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);
BENCHMARK(Layer_FindFirst)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);
BENCHMARK(Raw_FindFirst)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);
BENCHMARK(Layer_FindFirstUnindexed)->Unit(benchmark::kMillisecond);
BENCHMARK(Raw_FindFirstUnindexed)->Unit(benchmark::kMillisecond);
BENCHMARK(Layer_Append10000InOneTransaction)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Raw_Append10000InOneTransaction)->Unit(benchmark::kMillisecond)->Iterations(5);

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
            if (r.iterations > 0)
                times_[r.run_name.str()] = r.GetAdjustedRealTime() * unitSeconds(r.time_unit);
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-34s %14s %14s %8s\n", "operation", "layer", "raw SQLite", "ratio");
        for (const auto& [name, seconds] : times_) {
            if (name.rfind("Layer_", 0) != 0)
                continue;
            const std::string op = name.substr(6);
            auto raw = times_.find("Raw_" + op);
            if (raw == times_.end())
                continue;
            std::printf("%-34s %12.1f µs %12.1f µs %8.2f\n", op.c_str(), seconds * 1e6, raw->second * 1e6,
                        seconds / raw->second);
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
    buildDatabase();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    delete g_dir;
    return 0;
}
