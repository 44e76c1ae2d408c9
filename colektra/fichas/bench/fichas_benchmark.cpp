// Time for a card window over 100,000 coins in the encrypted colektra.dat: opening it on a
// card, moving to the next and to the last card, finding a reference, saving a modified
// card, and counting the cards. Run with QT_QPA_PLATFORM=offscreen when there is no display.
#include "colektra/core/ajustes.h"
#include "colektra/core/base_datos.h"
#include "colektra/core/esquema.h"
#include "colektra/core/programa.h"
#include "colektra/fichas/ficha.h"
#include "platform/db/database.h"
#include "platform/forms/messages.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace colektra;

namespace {

// References run from 000001 to this count, and the search benchmark wraps inside it.
constexpr int kFichas = 100000;
// Set in main once the database is open and cleared before the window is destroyed; every
// benchmark drives this one window.
Ficha* g_ficha = nullptr;
// The cards as the table view opens them for the window.
db::Recordset g_fichas;

void crearDatos(const QString& carpeta)
{
    qputenv("COLEKTRA_HOME", carpeta.toLocal8Bit());
    const QString ruta = carpeta + QStringLiteral("/colektra.dat");
    crearBaseDatos(ruta, claveBaseDatos(), tablasColecciones(), true);
    db::Database base = db::Database::open(ruta, db::OpenMode::Shared, claveBaseDatos());
    // Countries and currencies for the codes the generated coins use, so the window's lookups find
    // names.
    base.execute(QStringLiteral("INSERT INTO Paises (COD, Nombre) VALUES ('ES', 'España'), ('FR', 'Francia')"));
    base.execute(
        QStringLiteral("INSERT INTO MonedasNacionales (COD, Nombre, COD_PAIS, EsMonNac) VALUES "
                       "('PTA', 'Peseta', 'ES', -1), ('CTS', 'Céntimo', 'ES', 0), ('FRF', 'Franco', 'FR', -1)"));
    // A recursive CTE numbers the rows 1 to kFichas in one statement. Even rows get ES and CTS,
    // odd rows get FR and FRF, and every third row is marked repeated. For example, x = 6 gives
    // reference 000006, ES, value 6.5, repeated, issue "186", purchase 7.5 and market 9.
    base.execute(
        QStringLiteral(
            "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %1) "
            "INSERT INTO Monedas (Referencia, COD_Pais, Valor, COD_MFraccion, Repetida, Emision, FechaAdquisicion, "
            "COD_EstadoCon, ValorCompra, ValorMercado, Observaciones, Localizacion) "
            "SELECT printf('%06d', x), CASE x % 2 WHEN 0 THEN 'ES' ELSE 'FR' END, x % 500 + 0.5, "
            "CASE x % 2 WHEN 0 THEN 'CTS' ELSE 'FRF' END, x % 3 = 0, '18' || (x % 100), "
            "date('1990-01-01', '+' || (x % 9000) || ' days'), '00001', x * 1.25, x * 1.5, "
            "'Observaciones de la pieza ' || x, 'Caja ' || (x % 40) FROM n")
            .arg(kFichas));
}

void abrirFichas()
{
    // Reopened on each call, with the window pointed at the new recordset.
    AbrirConsulta(programa().BaseDatos, QStringLiteral("SELECT * FROM Monedas "), g_fichas);
    g_ficha->usarFichas(&g_fichas);
}

void Ficha_AbrirEnUnaFicha(benchmark::State& state)
{
    // Each iteration times the whole opening: the query, the search for 050000, and the calls that
    // prepare and fill the window.
    for (auto _ : state) {
        abrirFichas();
        g_fichas.findFirst(db::eq(QStringLiteral("Referencia"), QStringLiteral("050000")));
        g_ficha->HabilitarFicha(QStringLiteral("MN"));
        g_ficha->ColocarBotones(QStringLiteral("MN"));
        g_ficha->MostrarFicha(g_fichas);
    }
}
BENCHMARK(Ficha_AbrirEnUnaFicha)->Unit(benchmark::kMillisecond);

void Ficha_Siguiente(benchmark::State& state)
{
    // The recordset is opened once, so each iteration presses button 1, Alante, from wherever the
    // last press left the card.
    abrirFichas();
    for (auto _ : state)
        g_ficha->Botones_Click(1);
}
BENCHMARK(Ficha_Siguiente)->Unit(benchmark::kMillisecond);

void Ficha_Ultima(benchmark::State& state)
{
    for (auto _ : state) {
        // The reopening is left out of the time, which covers only button 3, Ultimo, over a fresh
        // recordset.
        state.PauseTiming();
        abrirFichas();
        state.ResumeTiming();
        g_ficha->Botones_Click(3);
    }
}
BENCHMARK(Ficha_Ultima)->Unit(benchmark::kMillisecond);

void Ficha_BuscarReferencia(benchmark::State& state)
{
    abrirFichas();
    int n = 0;
    for (auto _ : state) {
        // Steps of 7919 modulo 100000 scatter the searches: the first two look up 007920 and then
        // 015839.
        n = (n + 7919) % kFichas;
        g_fichas.findFirst(db::eq(QStringLiteral("Referencia"), QString::asprintf("%06d", n + 1)));
        g_ficha->MostrarFicha(g_fichas);
    }
}
BENCHMARK(Ficha_BuscarReferencia)->Unit(benchmark::kMillisecond);

void Ficha_Guardar(benchmark::State& state)
{
    abrirFichas();
    g_fichas.findFirst(db::eq(QStringLiteral("Referencia"), QStringLiteral("070000")));
    g_ficha->MostrarFicha(g_fichas);
    int n = 0;
    // Each iteration presses Modificar (4), sets a new location and presses Aceptar (9), so every
    // save carries a changed value.
    for (auto _ : state) {
        g_ficha->Botones_Click(4);
        g_ficha->Localizacion->setText(QStringLiteral("Caja %1").arg(++n));
        g_ficha->Botones_Click(9);
    }
}
BENCHMARK(Ficha_Guardar)->Unit(benchmark::kMillisecond);

void Ficha_NumeroFichas(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        abrirFichas();
        state.ResumeTiming();
        // DoNotOptimize keeps the count from being discarded.
        benchmark::DoNotOptimize(NumeroFichas(g_fichas));
    }
}
BENCHMARK(Ficha_NumeroFichas)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform is used unless the environment already names a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir carpeta;
    crearDatos(carpeta.path());
    // No benchmark can run without the program's database open, so the exit status is 1.
    if (!AbrirBaseDatos(programa().BaseDatos, carpeta.filePath(QStringLiteral("colektra.dat")), false))
        return 1;
    forms::MessageScript mensajes; // the ends of the set answer without a person
    auto ficha = std::make_unique<Ficha>(*coleccion(QLatin1Char('M')));
    g_ficha = ficha.get();
    benchmark::RunSpecifiedBenchmarks();
    // The window goes first, while the recordset it was given is still open and the temporary
    // folder still exists.
    g_ficha = nullptr;
    ficha.reset();
    g_fichas.close();
    programa().reiniciar();
    benchmark::Shutdown();
    return 0;
}
