// The master files and the client history over a large DATOS.MDB: 10,000 clients, 5,000
// articles and 100,000 workshop tickets. Offscreen; run by hand: build/bin/zentrafix_office_benchmark
#include "zentrafix/core/program.h"
#include "zentrafix/listings/historicoclientes.h"
#include "zentrafix/masters/farticulos.h"
#include "zentrafix/masters/fclientes.h"

#include "platform/db/database.h"
#include "platform/forms/data_control.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using zentrafix::Program;

// Builds the shared DATOS.MDB once, before any benchmark runs. All 115,000 rows go in under one
// transaction, and tx.commit() at the end commits them together. The data stays open in Program
// for the benchmarks, and main resets Program at the end.
void fill()
{
    // Static, so the folder outlives fill and stays on disk while the benchmarks read from it.
    // QTemporaryDir removes it when the process ends.
    static QTemporaryDir dir;
    Program& program = Program::instance();
    program.openData(dir.path());
    db::Database& datos = program.datos();
    db::Transaction tx(datos);
    db::Recordset clientes = datos.openRecordset(QStringLiteral("CLIENTES"));
    for (int i = 0; i < 10000; ++i) {
        clientes.addNew();
        // Client numbers are (i * 7919) % 10000, padded to five digits. 7919 is odd and not a
        // multiple of 5, so the 10,000 values of i give every number from 00000 to 09999 once, but
        // out of order. For example, i = 2 gives 15838 % 10000 = 5838, which is "CLIENTE 05838".
        clientes.setValue(QStringLiteral("CLIENTE"),
                          QStringLiteral("CLIENTE %1").arg((i * 7919) % 10000, 5, 10, QLatin1Char('0')));
        // The phone is "9" followed by i * 37, padded to eight digits. For example, i = 3 gives
        // "900000111".
        clientes.setValue(QStringLiteral("TELEFONOS"),
                          QStringLiteral("9%1").arg(i * 37 % 100000000, 8, 10, QLatin1Char('0')));
        clientes.update();
    }
    db::Recordset articulos = datos.openRecordset(QStringLiteral("ARTICULOS"));
    for (int i = 0; i < 5000; ++i) {
        articulos.addNew();
        // Codes are (i * 31) % 5000, padded to five digits. 31 shares no factor with 5000, so each
        // of A00000 to A04999 occurs once. For example, i = 2 gives "A00062".
        articulos.setValue(QStringLiteral("CODIGO"),
                           QStringLiteral("A%1").arg((i * 31) % 5000, 5, 10, QLatin1Char('0')));
        articulos.setValue(QStringLiteral("DESCRIPCION"), QStringLiteral("PIEZA %1").arg(i, 5, 10, QLatin1Char('0')));
        articulos.setValue(QStringLiteral("PVP1"), 10.0 + i);
        articulos.update();
    }
    db::Recordset entradas = datos.openRecordset(QStringLiteral("ENTRADAS"));
    for (int i = 0; i < 100000; ++i) {
        entradas.addNew();
        // NUMERO and NUMEROREAL both run from 1 to 100,000 in insertion order.
        entradas.setValue(QStringLiteral("NUMERO"), i + 1);
        entradas.setValue(QStringLiteral("NUMEROREAL"), i + 1);
        // Dates cycle through 997 days starting at the first day of 1999, and i = 997 wraps back
        // to that first day. FECHAREAL holds the same day as a yyyymmdd integer.
        const QDate day = QDate(1999, 1, 1).addDays(i % 997);
        entradas.setValue(QStringLiteral("FECHA"), day);
        entradas.setValue(QStringLiteral("FECHAREAL"), day.year() * 10000 + day.month() * 100 + day.day());
        // Tickets cycle through the clients by i % 10000, so each client has exactly ten tickets.
        // CLIENTE 00042 gets i = 42, 10042, …, 90042.
        entradas.setValue(QStringLiteral("CLIENTE"),
                          QStringLiteral("CLIENTE %1").arg(i % 10000, 5, 10, QLatin1Char('0')));
        entradas.setValue(QStringLiteral("APARATO"), QStringLiteral("APARATO %1").arg(i % 977));
        entradas.update();
    }
    tx.commit();
}

// One keystroke in the search box of the master file: the grid narrows to the prefix.
template <class W>
void keystrokes(benchmark::State& state, const QStringList& prefixes)
{
    // The window is shown and activated once, outside the timed loop. Each iteration then only
    // changes the search text, and the prefixes are taken in turn by i % size.
    W window;
    window.show();
    window.Form_Activate();
    int i = 0;
    for (auto _ : state) {
        window.Text8->setText(prefixes.at(i++ % prefixes.size()));
        benchmark::DoNotOptimize(window.data()->recordset().absolutePosition());
    }
}

void BM_ClientSearchKeystroke(benchmark::State& state)
{
    keystrokes<zentrafix::FCLIENTES>(state,
                                     {QStringLiteral("C"), QStringLiteral("CLIENTE 0"), QStringLiteral("CLIENTE 05"),
                                      QStringLiteral("CLIENTE 052"), QStringLiteral("CLIENTE 0527")});
}
BENCHMARK(BM_ClientSearchKeystroke)->Unit(benchmark::kMillisecond);

void BM_ArticleSearchKeystroke(benchmark::State& state)
{
    keystrokes<zentrafix::FARTICULOS>(state,
                                      {QStringLiteral("P"), QStringLiteral("PIEZA 0"), QStringLiteral("PIEZA 04"),
                                       QStringLiteral("PIEZA 041"), QStringLiteral("PIEZA 0412")});
}
BENCHMARK(BM_ArticleSearchKeystroke)->Unit(benchmark::kMillisecond);

// The history of one client over a year.
void BM_HistoryOneClientOneYear(benchmark::State& state)
{
    // CLIENTE 00042's tickets have day offsets (42 + 10000k) % 997 = 42 + 30k for k = 0..9. That
    // is 42 to 312, so all ten fall inside the year the two month fields name.
    zentrafix::HISTORICOCLIENTES window;
    window.show();
    window.Form_Activate();
    window.Text1->setText(QStringLiteral("CLIENTE 00042"));
    window.NUMERO[0]->setText(QStringLiteral("01/1999"));
    window.NUMERO[1]->setText(QStringLiteral("12/1999"));
    int rows = 0;
    for (auto _ : state) {
        window.genera_historial_video();
        rows = window.HISTORIAL->recordset().recordCount();
    }
    // The counter shows the row count from the last iteration.
    state.counters["rows"] = rows;
}
BENCHMARK(BM_HistoryOneClientOneYear)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Unless the caller chose a platform, windows are drawn offscreen so the benchmark runs
    // without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The data is filled before benchmark::Initialize, so no benchmark's timing includes building
    // the file.
    fill();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Program::instance().reset();
    return 0;
}
