// Time for a data-bound grid to show the first screen of a 100,000-row record set:
// opening the set, attaching the model and painting the view. Run with
// QT_QPA_PLATFORM=offscreen when there is no display.
#include "platform/db/database.h"
#include "platform/forms/recordset_model.h"

#include <QApplication>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir* g_dir = nullptr;
QString g_path;

void buildDatabase()
{
    g_dir = new QTemporaryDir();
    g_path = g_dir->filePath(QStringLiteral("DATOS.MDB"));
    db::Database d = db::Database::create(g_path);
    db::TableDef t;
    t.name = QStringLiteral("ARTICULOS");
    t.fields = {db::FieldDef(QStringLiteral("CODIGO"), db::FieldType::Text, 18),
                db::FieldDef(QStringLiteral("DESCRIPCION"), db::FieldType::Text, 50),
                db::FieldDef(QStringLiteral("PVP1"), db::FieldType::Currency),
                db::FieldDef(QStringLiteral("ALTA"), db::FieldType::Date)};
    d.createTable(t);
    d.execute(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 100000) "
                             "INSERT INTO ARTICULOS SELECT printf('A%06d', x), 'Artículo ' || x, x * 1234, "
                             "date('2000-01-01', '+' || (x % 9000) || ' days') FROM n"));
}

void Grid_FirstScreenOf100000Rows(benchmark::State& state)
{
    db::Database d = db::Database::open(g_path);
    int rowsRead = 0;
    for (auto _ : state) {
        forms::RecordsetModel model;
        model.setRecordset(d.openRecordset(QStringLiteral("ARTICULOS")));
        QTableView view;
        view.resize(800, 600);
        view.setModel(&model);
        benchmark::DoNotOptimize(view.grab());
        rowsRead = model.rowsRead();
    }
    state.counters["rows_read"] = rowsRead;
}
BENCHMARK(Grid_FirstScreenOf100000Rows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    buildDatabase();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete g_dir;
    return 0;
}
