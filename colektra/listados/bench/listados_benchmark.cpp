// Times of the coin listing over 70,000 coins with memo texts in the encrypted database,
// run as the listings window runs it: from "Imprimir / Exportar" to the preview with its
// first page shown, and to the PDF file written from the preview. peak_mb is the most
// memory the process held during the run (its high-water mark, reset before each run);
// empty_rss_mb what it held with the collection empty and the listings window open.
// Run with QT_QPA_PLATFORM=offscreen when there is no display.
#include "colektra/core/ajustes.h"
#include "colektra/core/base_datos.h"
#include "colektra/core/esquema.h"
#include "colektra/core/programa.h"
#include "colektra/core/registro_configuracion.h"
#include "colektra/core/rutas.h"
#include "colektra/listados/listados.h"
#include "colektra/listados/vista_previa.h"
#include "platform/db/database.h"
#include "platform/forms/messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <functional>
#include <unistd.h>

namespace {

// Resident memory in megabytes, read in main after the listings window has been built once and
// before the collection is filled. Every benchmark reports it as empty_rss_mb.
double g_emptyRss = 0;

// A line of /proc/self/status in megabytes ("VmRSS", "VmHWM").
double statusMegabytes(const char* campo)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& linea : f.readAll().split('\n'))
        if (linea.startsWith(campo))
            return linea.mid(qstrlen(campo) + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// Starts the high-water mark again from what the process holds now.
void resetPeak()
{
    // On Linux, writing 5 to clear_refs resets the peak resident size that VmHWM reports.
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

void llenar(db::Database& d)
{
    // All inserts run in one transaction, committed at the end.
    db::Transaction t(d);
    // A recursive CTE that counts x from 1 to n, put before each INSERT … SELECT.
    const auto series = [](int n) {
        return QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %1) ").arg(n);
    };
    // Puts 200 codes, '00001' to '00200', in each lookup table and in Paises. NOT EXISTS skips
    // codes the new database already holds.
    for (const QString& tabla : colektra::tablasDeConsulta() + QStringList{QStringLiteral("Paises")})
        d.execute(series(200)
                  + QStringLiteral("INSERT INTO %1 (COD, Nombre) SELECT printf('%05d', x), '%1 ' || x "
                                   "FROM n WHERE NOT EXISTS (SELECT 1 FROM %1 WHERE COD = printf('%05d', x))")
                        .arg(tabla));
    // One national currency per country code.
    d.execute(series(200)
              + QStringLiteral("INSERT INTO MonedasNacionales (COD, Nombre, COD_PAIS) "
                               "SELECT printf('%05d', x), 'Moneda ' || x, printf('%05d', x) FROM n"));
    // Memo texts as a collector writes them: a paragraph of history, a remark, both faces.
    d.execute(series(70000)
              + QStringLiteral(
                  "INSERT INTO Monedas (Referencia, COD_Pais, Valor, COD_MFraccion, Emision, FechaAdquisicion, "
                  "COD_EstadoCon, COD_Ceca, ValorCompra, ValorMercado, COD_Proveedor, Observaciones, Historia, "
                  "TextoAnverso, TextoReverso, FotoAnverso, COD_Canto, COD_Material, Diametro, Peso, Localizacion, "
                  "COD_Familia) "
                  "SELECT printf('M%06d', x), printf('%05d', 1 + x % 200), x % 500, printf('%05d', 1 + x % 200), "
                  "1900 + x % 100, date('1990-01-01', '+' || (x % 9000) || ' days'), '00001', "
                  "printf('%05d', 1 + x % 150), (x % 1000) / 4.0, (x % 1300) / 4.0, printf('%05d', 1 + x % 90), "
                  "'Comprada en la feria de ' || (1990 + x % 30) || ', con una pequeña marca en el canto.', "
                  "'Acuñada durante el reinado número ' || x || ' en una ceca provincial; la tirada fue corta y buena "
                  "parte se fundió al cambiar la ley de la plata. Los ejemplares que quedan muestran un desgaste "
                  "desigual en el busto, y los mejor conservados se reconocen por la gráfila completa y el brillo "
                  "original en los campos. Se documenta en los catálogos desde finales del siglo pasado.', "
                  "'Busto a la derecha con la leyenda alrededor y la fecha ' || (1900 + x % 100), "
                  "'Escudo coronado entre dos columnas y el valor ' || (x % 500), "
                  "'m' || x || '.jpg', printf('%05d', 1 + x % 20), printf('%05d', 1 + x % 30), 20 + x % 15, 5 + x % 9, "
                  "'Album: ' || (1 + x % 40) || '. Página ' || (1 + x % 60), printf('%05d', 1 + x % 60) FROM n"));
    t.commit();
}

// Runs the coin listing through the window with the preview, and calls `enVista` on the
// preview once it is up with its first page shown.
void listar(colektra::Listados& ventana, const std::function<void(colektra::VistaPreviaListado&)>& enVista)
{
    // An interval-0 timer polls the top-level widgets from the event loop. It is started before
    // Imprimir_Click so that it is already running while the click is handled.
    QTimer reloj;
    reloj.setInterval(0);
    QObject::connect(&reloj, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* vista = qobject_cast<colektra::VistaPreviaListado*>(w); vista && vista->isVisible()) {
                // Stopped before enVista is called, so each preview is handled once.
                reloj.stop();
                enVista(*vista);
                // Accepting closes the preview.
                vista->accept();
                return;
            }
    });
    reloj.start();
    ventana.Imprimir_Click();
}

std::unique_ptr<colektra::Listados> ventanaMonedas()
{
    auto w = std::make_unique<colektra::Listados>();
    // Tipo and the selected report choose the coin listing. When "Monedas.M" is not in the list,
    // the current item stays.
    w->Tipo = QStringLiteral("M");
    w->Form_Activate();
    const QList<QListWidgetItem*> item = w->ListaInformes->findItems(QStringLiteral("Monedas.M"), Qt::MatchExactly);
    if (!item.isEmpty())
        w->ListaInformes->setCurrentItem(item.first());
    // Checked so that printing goes through the preview that listar waits for.
    w->VerListado->setChecked(true);
    return w;
}

void informar(benchmark::State& state, const forms::MessageScript& mensajes, double pico)
{
    state.counters["peak_mb"] = pico;
    state.counters["empty_rss_mb"] = g_emptyRss;
    // Any message box during the runs marks the benchmark as failed, using the last prompt's text.
    if (!mensajes.shown().empty())
        state.SkipWithError(mensajes.lastPrompt().toStdString().c_str());
}

void Listado_CoinsToFirstPage(benchmark::State& state)
{
    forms::MessageScript mensajes;
    auto ventana = ventanaMonedas();
    double pico = 0;
    for (auto _ : state) {
        // Each run's peak is counted from what the process holds at this point.
        resetPeak();
        listar(*ventana, [&](colektra::VistaPreviaListado& vista) {
            state.counters["page_known"] = vista.paginas();
            // Read while the preview is still up.
            pico = std::max(pico, statusMegabytes("VmHWM:"));
            // Timing stops once the first page is shown, so accepting the preview and returning
            // from Imprimir_Click are not timed. It resumes before the next run.
            state.PauseTiming();
        });
        state.ResumeTiming();
    }
    informar(state, mensajes, pico);
}
// Two runs each, timed by the wall clock.
BENCHMARK(Listado_CoinsToFirstPage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void Listado_CoinsToPdf(benchmark::State& state)
{
    forms::MessageScript mensajes;
    QTemporaryDir salida;
    // LISTADO_PDF keeps the file written, to compare it with another build's
    const QString pdf = qEnvironmentVariableIsEmpty("LISTADO_PDF") ? salida.filePath(QStringLiteral("monedas.pdf"))
                                                                   : qEnvironmentVariable("LISTADO_PDF");
    auto ventana = ventanaMonedas();
    double pico = 0;
    for (auto _ : state) {
        resetPeak();
        listar(*ventana, [&](colektra::VistaPreviaListado& vista) {
            // The PDF is written from the open preview, inside the timed part.
            if (!vista.exportarA(pdf))
                state.SkipWithError("the PDF was not written");
            state.counters["pages"] = vista.paginas();
        });
        // Read after listar returns, so the peak covers the PDF export as well.
        pico = std::max(pico, statusMegabytes("VmHWM:"));
    }
    // The size of the last file written.
    state.counters["pdf_mb"] = double(QFileInfo(pdf).size()) / (1024.0 * 1024.0);
    informar(state, mensajes, pico);
}
BENCHMARK(Listado_CoinsToPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform is used only when none is set.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    // COLEKTRA_HOME points at a directory that is removed when main returns. It is set before the
    // QApplication is made.
    qputenv("COLEKTRA_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    const QString ruta = colektra::RutaPrograma() + QStringLiteral("colektra.dat");
    // The collections database and the print database are both made fresh with the program's key,
    // before the first one is opened.
    colektra::crearBaseDatos(ruta, colektra::claveBaseDatos(), colektra::tablasColecciones(), true);
    colektra::crearBaseDatos(colektra::RutaPrograma() + QStringLiteral("colektra.prn"), colektra::claveBaseDatos(),
                             colektra::tablasImpresion(), false);
    colektra::Programa& p = colektra::programa();
    p.DatosConfiguracion = colektra::configuracionPorDefecto(colektra::RutaPrograma(), QDate(2024, 3, 1));
    if (!colektra::AbrirBaseDatos(p.BaseDatos, ruta, false))
        return 1;
    // The window is built, and destroyed at once, before the memory reading, while the collection
    // is still empty.
    ventanaMonedas();
    g_emptyRss = statusMegabytes("VmRSS:");
    // Filled only after the empty reading is taken.
    llenar(p.BaseDatos);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Called while the QApplication still exists.
    p.reiniciar();
    return 0;
}
