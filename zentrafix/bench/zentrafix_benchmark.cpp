// Start-up of Zentrafix to its main window shown, a picker opening over many rows and
// finding a typed prefix, and the invoice window opening over many lines left behind.
// Offscreen; run by hand: build/bin/zentrafix_benchmark
#include "zentrafix/billing/billing_windows.h"
#include "zentrafix/billing/document_editor.h"
#include "zentrafix/core/program.h"
#include "zentrafix/frame/office_windows.h"
#include "zentrafix/frame/zentra.h"
#include "zentrafix/ledger/ledger_windows.h"
#include "zentrafix/masters/picker.h"

#include "platform/db/database.h"
#include "platform/forms/window_registry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

using zentrafix::Program;

// A data folder whose DATOS.MDB holds 10,000 clients and 100,000 workshop tickets.
QString fill(const QString& folder)
{
    {
        // The data is filled in one transaction and then closed with program.reset(), so every
        // start benchmark opens it itself.
        Program& program = Program::instance();
        program.openData(folder);
        db::Database& datos = program.datos();
        db::Transaction tx(datos);
        db::Recordset clientes = datos.openRecordset(QStringLiteral("CLIENTES"));
        for (int i = 0; i < 10000; ++i) {
            clientes.addNew();
            clientes.setValue(QStringLiteral("CLIENTE"),
                              QStringLiteral("CLIENTE %1").arg((i * 7919) % 10000, 5, 10, QLatin1Char('0')));
            clientes.setValue(QStringLiteral("TELEFONOS"),
                              QStringLiteral("9%1").arg(i * 37 % 100000000, 8, 10, QLatin1Char('0')));
            clientes.update();
        }
        db::Recordset entradas = datos.openRecordset(QStringLiteral("ENTRADAS"));
        for (int i = 0; i < 100000; ++i) {
            entradas.addNew();
            entradas.setValue(QStringLiteral("NUMERO"), i + 1);
            entradas.setValue(QStringLiteral("NUMEROREAL"), i + 1);
            // FECHAREAL cycles through 28 consecutive integer values.
            entradas.setValue(QStringLiteral("FECHAREAL"), 20000101 + i % 28);
            entradas.setValue(QStringLiteral("CLIENTE"),
                              QStringLiteral("CLIENTE %1").arg(i % 10000, 5, 10, QLatin1Char('0')));
            entradas.setValue(QStringLiteral("APARATO"), QStringLiteral("APARATO %1").arg(i % 977));
            // Every third ticket (i = 0, 3, 6, …) has SALIDA set to true; the other two thirds do
            // not.
            entradas.setValue(QStringLiteral("SALIDA"), i % 3 == 0);
            entradas.update();
        }
        tx.commit();
        program.reset();
    }
    return folder;
}

const QString& fullFolder()
{
    static QTemporaryDir dir;
    // fill runs only on the first call. The static QTemporaryDir keeps the folder until exit.
    static const QString folder = fill(dir.path());
    return folder;
}

// Follows main's start order: open the data, define the windows, then load and show Zentra.
// Deleting the window and resetting Program leaves each iteration starting from a closed file.
void startOnce(const QString& folder)
{
    Program& program = Program::instance();
    program.openData(folder);
    zentrafix::defineOfficeWindows(program.windows());
    zentrafix::defineBillingWindows(program.windows());
    zentrafix::defineLedgerWindows(program.windows());
    program.FORM_INICIADO = true; // the splash comes after the window is shown
    auto main = std::make_unique<zentrafix::Zentra>();
    main->Form_Load();
    main->show();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(main->isVisible());
    main.reset();
    program.reset();
}

void BM_StartupFirstTime(benchmark::State& state)
{
    for (auto _ : state) {
        // A new, empty folder each time, so creating DATOS.MDB is inside the timing. Removing the
        // folder at the end of each iteration is timed too.
        QTemporaryDir dir;
        startOnce(dir.path());
    }
}
BENCHMARK(BM_StartupFirstTime)->Unit(benchmark::kMillisecond);

void BM_StartupEmptyDatabase(benchmark::State& state)
{
    QTemporaryDir dir;
    startOnce(dir.path()); // the database is made before the timing
    for (auto _ : state)
        startOnce(dir.path());
}
BENCHMARK(BM_StartupEmptyDatabase)->Unit(benchmark::kMillisecond);

void BM_StartupFullDatabase(benchmark::State& state)
{
    const QString folder = fullFolder();
    for (auto _ : state)
        startOnce(folder);
}
BENCHMARK(BM_StartupFullDatabase)->Unit(benchmark::kMillisecond);

// Opens a picker, types a prefix and presses Enter, as the user does.
void pickOnce(zentrafix::PickerId id, const QString& typed)
{
    zentrafix::Picker picker(id);
    picker.show();
    QCoreApplication::processEvents();
    picker.Text1->setText(typed);
    picker.Text1_KeyPress_Enter();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(picker.listRecordset().absolutePosition());
}

void BM_PickerTicketsStillIn100k(benchmark::State& state)
{
    // The file is opened once for the whole benchmark, and each iteration opens a new picker over
    // it.
    Program::instance().openData(fullFolder());
    for (auto _ : state)
        pickOnce(zentrafix::PickerId::BUSCASALIDAS, QStringLiteral("cliente 099"));
    Program::instance().reset();
}
BENCHMARK(BM_PickerTicketsStillIn100k)->Unit(benchmark::kMillisecond);

void BM_PickerClientThenTickets(benchmark::State& state)
{
    Program::instance().openData(fullFolder());
    for (auto _ : state)
        pickOnce(zentrafix::PickerId::BUSCAENTRADAS, QStringLiteral("cliente 0999"));
    Program::instance().reset();
}
BENCHMARK(BM_PickerClientThenTickets)->Unit(benchmark::kMillisecond);

void BM_PickerClients10k(benchmark::State& state)
{
    Program::instance().openData(fullFolder());
    for (auto _ : state)
        pickOnce(zentrafix::PickerId::BUSCACLIENTES, QStringLiteral("cliente 09"));
    Program::instance().reset();
}
BENCHMARK(BM_PickerClients10k)->Unit(benchmark::kMillisecond);

// The invoice window opened, its first activation included, over lines left under 10,000
// keys that no copy holds (keys 3 apart, two lines each, put in by SQL), which it clears.
void BM_InvoiceWindowOver10000LeftKeys(benchmark::State& state)
{
    // The database starts empty in a new folder. The main window is opened before the loop,
    // because the invoice window is opened as its child.
    QTemporaryDir dir;
    Program& program = Program::instance();
    program.openData(dir.path());
    zentrafix::defineOfficeWindows(program.windows());
    zentrafix::defineBillingWindows(program.windows());
    zentrafix::defineLedgerWindows(program.windows());
    program.FORM_INICIADO = true;
    auto main = std::make_unique<zentrafix::Zentra>();
    main->Form_Load();
    main->show();
    QCoreApplication::processEvents();
    db::Database& datos = program.datos();
    for (auto _ : state) {
        state.PauseTiming();
        {
            // Left untimed: 10,000 keys, 1000, 1003, …, 30997, each get two lines, A and B, for
            // 20,000 rows in LINEAS2.
            db::Transaction left(datos);
            for (qint64 key = 1000; key < 1000 + 3 * 10000; key += 3)
                for (const char* code : {"A", "B"})
                    datos.execute(QStringLiteral("INSERT INTO LINEAS2 (NUMEROREAL, CODIGO) VALUES (?, ?)"),
                                  {key, QString::fromLatin1(code)});
            left.commit();
        }
        state.ResumeTiming();
        // qobject_cast gives null unless the child shown for "FACTURAS" is a DocumentEditor. In
        // that case SkipWithError marks the run and the break leaves the loop.
        auto* editor = qobject_cast<zentrafix::DocumentEditor*>(main->showChild(QStringLiteral("FACTURAS")));
        if (!editor) {
            state.SkipWithError("no invoice window");
            break;
        }
        editor->Form_Activate(); // as the frame does when the child comes to the front
        QCoreApplication::processEvents();
        state.PauseTiming();
        // Left untimed: any line still in LINEAS2 after the window's first activation marks the
        // run as failed.
        if (datos.scalar(QStringLiteral("SELECT count(*) FROM LINEAS2")).toInt() != 0)
            state.SkipWithError("lines left");
        editor->close();
        // Deferred deletions run right away and outside the timing, so closed windows do not build
        // up across iterations.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    main.reset();
    program.reset();
}
BENCHMARK(BM_InvoiceWindowOver10000LeftKeys)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Unless the caller chose a platform, windows are drawn offscreen so the benchmarks run
    // without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform's notes about window hints would drown the figures.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtDebugMsg && type != QtInfoMsg && type != QtWarningMsg)
            fprintf(stderr, "%s\n", qPrintable(text));
    });
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
