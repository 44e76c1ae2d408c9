// Times of the table view, the valuation and the bulk changes over a collection of 100,000
// items (70,000 coins, 15,000 banknotes, 15,000 stamps, with memo texts) in the encrypted
// database: opening the coins' view, filtering, sorting and scrolling it, each up to its
// screen painted; the filter window's count of a filter; a card opened from the view and the
// list back after it; valuing the coins; revaluing them and changing the currency of every
// item. The counter rows is what the view shows (a filtered or sorted one shows its first
// screens and reads on as it is scrolled); rss_mb is the memory the process holds
// after the step, beside empty_rss_mb, what it held with the collection empty. Run with
// QT_QPA_PLATFORM=offscreen when there is no display.
#include "colektra/core/ajustes.h"
#include "colektra/core/base_datos.h"
#include "colektra/core/esquema.h"
#include "colektra/core/programa.h"
#include "colektra/core/rutas.h"
#include "colektra/core/ficha/coleccion_ficha.h"
#include "colektra/fichas/ficha.h"
#include "colektra/herramientas/valorar_fichero.h"
#include "colektra/masivas/cambio_divisa.h"
#include "colektra/masivas/recalculo.h"
#include "colektra/masivas/revalorizacion.h"
#include "colektra/tablas/modelo_vista.h"
#include "colektra/tablas/ver_tablas.h"
#include "colektra/ventanas/ventana_ficha.h"
#include "platform/db/bulk_change_cache.h"
#include "platform/db/condition.h"
#include "platform/db/database.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <benchmark/benchmark.h>
#include <ctime>
#include <functional>
#include <memory>
#include <unistd.h>

namespace {

double g_emptyRss = 0;
colektra::Ficha* g_ficha = nullptr; // the coins' card window

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double rssMegabytes()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> campos = f.readAll().split(' ');
    return campos.size() > 1 ? campos[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

void llenar(db::Database& d)
{
    db::Transaction t(d);
    const auto series = [](int n) {
        return QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %1) ").arg(n);
    };
    for (const QString& tabla : colektra::tablasDeConsulta() + QStringList{QStringLiteral("Paises")})
        d.execute(series(200)
                  + QStringLiteral("INSERT INTO %1 (COD, Nombre) SELECT printf('%05d', x), '%1 ' || x "
                                   "FROM n WHERE NOT EXISTS (SELECT 1 FROM %1 WHERE COD = printf('%05d', x))")
                        .arg(tabla));
    d.execute(series(200)
              + QStringLiteral("INSERT INTO MonedasNacionales (COD, Nombre, COD_PAIS) "
                               "SELECT printf('%05d', x), 'Moneda ' || x, printf('%05d', x) FROM n"));
    // Memo texts of a few hundred characters, as collectors write them.
    const QString nota
        = QStringLiteral("'Pieza adquirida en la feria de coleccionistas; conserva el brillo original en "
                         "ambas caras, con un pequeño golpe en el canto a la altura de las tres. '");
    d.execute(series(70000)
              + QStringLiteral(
                    "INSERT INTO Monedas (Referencia, COD_Pais, Valor, COD_MFraccion, Emision, FechaAdquisicion, "
                    "COD_EstadoCon, COD_Ceca, ValorCompra, ValorMercado, COD_Proveedor, Observaciones, "
                    "Historia, TextoAnverso, FotoAnverso, COD_Canto, COD_Material, Diametro, Peso, "
                    "Localizacion, COD_Familia) "
                    "SELECT printf('M%06d', x), printf('%05d', 1 + x % 200), x % 500, printf('%05d', 1 + x % 200), "
                    "1900 + x % 100, date('1990-01-01', '+' || (x % 9000) || ' days'), '00001', "
                    "printf('%05d', 1 + x % 150), (x % 1000) / 4.0, (x % 1300) / 4.0, printf('%05d', 1 + x % 90), "
                    "'Moneda ' || x || '. ' || %1 || %1, substr(%1 || %1 || %1, 1 + x % 50), "
                    "'Anverso de la moneda ' || x, 'm' || x || '.jpg', printf('%05d', 1 + x % 20), "
                    "printf('%05d', 1 + x % 30), 20 + x % 15, 5 + x % 9, 'Caja ' || (x % 40), "
                    "printf('%05d', 1 + x % 60) FROM n")
                    .arg(nota));
    d.execute(
        series(15000)
        + QStringLiteral("INSERT INTO Billetes (Referencia, COD_Pais, NumeroSerie, Valor, FechaEmision, ValorCompra, "
                         "ValorMercado, Observaciones) SELECT printf('B%06d', x), printf('%05d', 1 + x % 200), "
                         "'S' || x, x % 100, date('1950-01-01', '+' || (x % 20000) || ' days'), x % 70, x % 90, "
                         "'Billete ' || x || '. ' || %1 || %1 FROM n")
              .arg(nota));
    d.execute(
        series(15000)
        + QStringLiteral("INSERT INTO Sellos (Referencia, COD_Pais, Valor, COD_Color, Cantidad, ValorCompra, "
                         "ValorMercado, Descripcion) SELECT printf('S%06d', x), printf('%05d', 1 + x % 200), x % 10, "
                         "printf('%05d', 1 + x % 50), 1 + x % 4, x % 5, x % 6, 'Sello ' || x || '. ' || %1 FROM n")
              .arg(nota));
    t.commit();
}

// The view as a user sees it: its screen painted.
void paint(colektra::VerTablas& view) { benchmark::DoNotOptimize(view.TablaDatos->grab()); }

// The coins' view under `filtro` shown, its first screen painted.
void show(colektra::VerTablas& view, const db::Selection& filtro)
{
    colektra::programa().FiltroMonedas = filtro;
    view.resize(1000, 700);
    view.Tipo = QStringLiteral("M");
    view.rellenar();
    view.show();
    paint(view);
}

// The coins' view filled under `filtro`, up to its first screen painted.
void fill(benchmark::State& state, const db::Selection& filtro)
{
    colektra::programa().FiltroMonedas = filtro;
    colektra::VerTablas view;
    view.resize(1000, 700);
    view.Tipo = QStringLiteral("M");
    for (auto _ : state) {
        view.rellenar();
        paint(view);
        state.counters["rows"] = view.modelo()->rowCount();
    }
    colektra::programa().FiltroMonedas = {};
    state.counters["rss_mb"] = rssMegabytes();
    state.counters["empty_rss_mb"] = g_emptyRss;
}

// The coins' view under `filtro` jumping to a new place of the list each time (the middle,
// the end, a quarter...), painted there.
void scroll(benchmark::State& state, const db::Selection& filtro)
{
    colektra::VerTablas view;
    show(view, filtro);
    int paso = 0;
    for (auto _ : state) {
        QScrollBar* barra = view.TablaDatos->verticalScrollBar();
        barra->setValue(barra->maximum() * ((paso++ * 7) % 10) / 9);
        paint(view);
    }
    colektra::programa().FiltroMonedas = {};
    state.counters["rss_mb"] = rssMegabytes();
}

// The coins' view under `filtro` scrolled to the end of the rows it shows each time, so
// that it reads on, painted there; rows: what it shows at the end.
void scrollOn(benchmark::State& state, const db::Selection& filtro)
{
    colektra::VerTablas view;
    show(view, filtro);
    for (auto _ : state) {
        QScrollBar* barra = view.TablaDatos->verticalScrollBar();
        barra->setValue(barra->maximum());
        paint(view);
    }
    state.counters["rows"] = view.modelo()->rowCount();
    colektra::programa().FiltroMonedas = {};
}

// Two ranges that keep a third of the coins: no index can serve both.
db::Selection filtered()
{
    return {db::ge("Monedas.Valor", 250.0) && db::lt("Monedas.Diametro", 30.0),
            {{QStringLiteral("Referencia"), false}}};
}

// Three conditions a user combines in the filter window: a text range, a date and an amount.
db::Selection threeConditions()
{
    return {db::ge("Monedas.Localizacion", QStringLiteral("Caja 10"))
                && db::lt("Monedas.Localizacion", QStringLiteral("Caja 30"))
                && db::ge("Monedas.FechaAdquisicion", QDate(2000, 1, 1)) && db::lt("Monedas.ValorMercado", 200.0),
            {{QStringLiteral("Referencia"), false}}};
}

// Three lower bounds a user sets in the filter window, with no order: a text, a date and
// an amount, as "Localizacion >= 'Álbum 50'", "FechaAdquisicion >= 01/01/2010" and
// "ValorMercado > 100" on the boxes of this collection.
db::Selection threeConditionsUnsorted()
{
    return {db::ge("Monedas.Localizacion", QStringLiteral("Caja 20"))
                && db::ge("Monedas.FechaAdquisicion", QDate(2010, 1, 1)) && db::gt("Monedas.ValorMercado", 100.0),
            {}};
}

// The same lower bounds set low, so that they keep most coins: "Localizacion >= 'Caja 10'"
// (66,500 coins, the narrowest range: just over what the set takes at once from its
// indexes), "FechaAdquisicion >= 01/01/1991" and "ValorMercado > 1".
db::Selection threeConditionsUnsortedWide()
{
    return {db::ge("Monedas.Localizacion", QStringLiteral("Caja 10"))
                && db::ge("Monedas.FechaAdquisicion", QDate(1991, 1, 1)) && db::gt("Monedas.ValorMercado", 1.0),
            {}};
}

db::Selection sorted() { return {db::Condition(), {{QStringLiteral("ValorMercado"), true}}}; }

// What "Aplicar filtro" does with a filter: the cards it keeps opened in its order and counted.
void aplicar(benchmark::State& state, const db::Selection& filtro)
{
    int fichas = 0;
    for (auto _ : state) {
        db::Recordset prueba;
        colektra::AbrirConsulta(colektra::programa().BaseDatos, QStringLiteral("SELECT * FROM Monedas"), filtro,
                                prueba);
        fichas = colektra::NumeroFichas(prueba);
        prueba.close();
    }
    state.counters["rows"] = fichas;
}

// A visit to a card from the view under `filtro`: the list scrolled to row `fila` and the row
// selected, "Ver detalles", `enLaFicha` done in the card window, the window closed and the
// list back with the card selected. Counters in CPU ms: card_ms up to the card painted,
// in_card_ms what is done in it, back_ms the list back and painted.
void visita(benchmark::State& state, const db::Selection& filtro, int fila,
            const std::function<void(colektra::Ficha&)>& enLaFicha = {})
{
    colektra::VerTablas view;
    show(view, filtro);
    double card = 0, inCard = 0, back = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QModelIndex indice = view.modelo()->index(fila, 0);
        view.TablaDatos->setCurrentIndex(indice);
        view.TablaDatos->selectionModel()->select(indice,
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        view.TablaDatos->scrollTo(indice);
        paint(view);
        state.ResumeTiming();
        const double t0 = cpuMs();
        double t1 = t0, t2 = t0;
        QTimer::singleShot(0, g_ficha, [&] {
            benchmark::DoNotOptimize(g_ficha->grab());
            t1 = cpuMs();
            if (enLaFicha) {
                enLaFicha(*g_ficha);
                benchmark::DoNotOptimize(g_ficha->grab());
            }
            t2 = cpuMs();
            g_ficha->Botones_Click(10);
        });
        view.Detalles_Click();
        paint(view);
        const double t3 = cpuMs();
        card += t1 - t0;
        inCard += t2 - t1;
        back += t3 - t2;
    }
    const auto media = benchmark::Counter::kAvgIterations;
    state.counters["card_ms"] = benchmark::Counter(card, media);
    if (enLaFicha)
        state.counters["in_card_ms"] = benchmark::Counter(inCard, media);
    state.counters["back_ms"] = benchmark::Counter(back, media);
    colektra::programa().FiltroMonedas = {};
}

void VerTablas_OpenCoins(benchmark::State& state) { fill(state, {}); }
BENCHMARK(VerTablas_OpenCoins)->Unit(benchmark::kMillisecond);
void VerTablas_FilterCoins(benchmark::State& state) { fill(state, filtered()); }
BENCHMARK(VerTablas_FilterCoins)->Unit(benchmark::kMillisecond);
void VerTablas_FilterCoinsOfACountry(benchmark::State& state)
{
    fill(state, {db::eq("Monedas.COD_Pais", "00007"), {{QStringLiteral("FechaAdquisicion"), true}}});
}
BENCHMARK(VerTablas_FilterCoinsOfACountry)->Unit(benchmark::kMillisecond);
void VerTablas_FilterThreeConditions(benchmark::State& state) { fill(state, threeConditions()); }
BENCHMARK(VerTablas_FilterThreeConditions)->Unit(benchmark::kMillisecond);
void VerTablas_FilterThreeConditionsUnsorted(benchmark::State& state) { fill(state, threeConditionsUnsorted()); }
BENCHMARK(VerTablas_FilterThreeConditionsUnsorted)->Unit(benchmark::kMillisecond);
void VerTablas_FilterThreeConditionsUnsortedWide(benchmark::State& state)
{
    fill(state, threeConditionsUnsortedWide());
}
BENCHMARK(VerTablas_FilterThreeConditionsUnsortedWide)->Unit(benchmark::kMillisecond);
void VerTablas_ScrollThreeConditionsOn(benchmark::State& state) { scrollOn(state, threeConditions()); }
BENCHMARK(VerTablas_ScrollThreeConditionsOn)->Unit(benchmark::kMillisecond)->Iterations(60);
void VerTablas_SortCoins(benchmark::State& state) { fill(state, sorted()); }
BENCHMARK(VerTablas_SortCoins)->Unit(benchmark::kMillisecond);
// All the cards in the order of an index, as "&Seleccionar todas las fichas" leaves them.
void VerTablas_AllByReference(benchmark::State& state)
{
    fill(state, {db::Condition(), {{QStringLiteral("Referencia"), false}}});
}
BENCHMARK(VerTablas_AllByReference)->Unit(benchmark::kMillisecond);
// "Aplicar filtro" in the filter window: the cards of the filter counted.
void Filtro_AplicarTwoRanges(benchmark::State& state) { aplicar(state, filtered()); }
BENCHMARK(Filtro_AplicarTwoRanges)->Unit(benchmark::kMillisecond);
void Filtro_AplicarThreeConditions(benchmark::State& state) { aplicar(state, threeConditions()); }
BENCHMARK(Filtro_AplicarThreeConditions)->Unit(benchmark::kMillisecond);
void Filtro_AplicarThreeConditionsUnsorted(benchmark::State& state) { aplicar(state, threeConditionsUnsorted()); }
BENCHMARK(Filtro_AplicarThreeConditionsUnsorted)->Unit(benchmark::kMillisecond);
void Filtro_AplicarThreeConditionsUnsortedWide(benchmark::State& state)
{
    aplicar(state, threeConditionsUnsortedWide());
}
BENCHMARK(Filtro_AplicarThreeConditionsUnsortedWide)->Unit(benchmark::kMillisecond);

// The card of row 35,000 of the whole list opened, then the list back.
void VerTablas_CardFromTheMiddle(benchmark::State& state) { visita(state, {}, 35000); }
BENCHMARK(VerTablas_CardFromTheMiddle)->Unit(benchmark::kMillisecond);
// Under the filter of two ranges, the first card opened and the last card asked for.
void VerTablas_LastCardTwoRanges(benchmark::State& state)
{
    visita(state, filtered(), 0, [](colektra::Ficha& ficha) { ficha.Botones_Click(3); });
}
BENCHMARK(VerTablas_LastCardTwoRanges)->Unit(benchmark::kMillisecond);
void VerTablas_LastCardThreeConditions(benchmark::State& state)
{
    visita(state, threeConditions(), 0, [](colektra::Ficha& ficha) { ficha.Botones_Click(3); });
}
BENCHMARK(VerTablas_LastCardThreeConditions)->Unit(benchmark::kMillisecond);
void VerTablas_ScrollCoins(benchmark::State& state) { scroll(state, {}); }
BENCHMARK(VerTablas_ScrollCoins)->Unit(benchmark::kMillisecond);
void VerTablas_ScrollSortedCoins(benchmark::State& state) { scroll(state, sorted()); }
BENCHMARK(VerTablas_ScrollSortedCoins)->Unit(benchmark::kMillisecond);
void VerTablas_ScrollFilteredCoinsOn(benchmark::State& state) { scrollOn(state, filtered()); }
BENCHMARK(VerTablas_ScrollFilteredCoinsOn)->Unit(benchmark::kMillisecond)->Iterations(60);
void VerTablas_ScrollSortedCoinsOn(benchmark::State& state) { scrollOn(state, sorted()); }
BENCHMARK(VerTablas_ScrollSortedCoinsOn)->Unit(benchmark::kMillisecond)->Iterations(60);

void Valoracion_AllCoins(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(colektra::sumarTabla(colektra::programa().BaseDatos, QStringLiteral("Monedas")));
}
BENCHMARK(Valoracion_AllCoins)->Unit(benchmark::kMillisecond);

// As the valuation of all the cards went before: every card read for its two values.
void Valoracion_AllCoinsCardByCard(benchmark::State& state)
{
    for (auto _ : state) {
        db::Recordset valores = colektra::programa().BaseDatos.openRecordset(
            QStringLiteral("SELECT ValorCompra,ValorMercado FROM Monedas"), db::RecordsetType::Snapshot);
        benchmark::DoNotOptimize(colektra::sumarValores(valores));
    }
}
BENCHMARK(Valoracion_AllCoinsCardByCard)->Unit(benchmark::kMillisecond);

void Valoracion_FilteredCoins(benchmark::State& state)
{
    for (auto _ : state) {
        // As the valuation of the filtered cards opens them: half the coins, two fields.
        db::Recordset valores = colektra::programa().BaseDatos.openRecordset(
            QStringLiteral("SELECT ValorCompra, ValorMercado FROM Monedas"), {}, db::ge("Monedas.Valor", 250.0));
        benchmark::DoNotOptimize(colektra::sumarValores(valores));
    }
}
BENCHMARK(Valoracion_FilteredCoins)->Unit(benchmark::kMillisecond);

// As it went before: the filtered cards read whole.
void Valoracion_FilteredWholeCards(benchmark::State& state)
{
    for (auto _ : state) {
        db::Recordset valores
            = colektra::programa().BaseDatos.openRecordset(QStringLiteral("Monedas"), db::ge("Monedas.Valor", 250.0));
        benchmark::DoNotOptimize(colektra::sumarValores(valores));
    }
}
BENCHMARK(Valoracion_FilteredWholeCards)->Unit(benchmark::kMillisecond);

// The read and write calls the process has made: the engine reads each page it wants with
// one call, writes a page into the file with one and into the rollback journal with three.
std::pair<double, double> llamadasES()
{
    QFile f(QStringLiteral("/proc/self/io"));
    double lecturas = 0;
    double escrituras = 0;
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& linea : f.readAll().split('\n')) {
            if (linea.startsWith("syscr:"))
                lecturas = linea.mid(6).trimmed().toDouble();
            else if (linea.startsWith("syscw:"))
                escrituras = linea.mid(6).trimmed().toDouble();
        }
    return {lecturas, escrituras};
}

// The bulk changes run in the database opened for exclusive use, as the windows run them:
// each pass in a database just opened (reabrir, outside the time), with nothing cached. The
// counters reads and writes are the read and write calls of a pass.
struct Exclusiva {
    explicit Exclusiva(benchmark::State& state) : state_(state) { abrir(true); }
    ~Exclusiva()
    {
        contar();
        if (pasadas > 0) {
            state_.counters["reads"] = lecturas / pasadas;
            state_.counters["writes"] = escrituras / pasadas;
        }
        abrir(false);
    }
    void reabrir()
    {
        state_.PauseTiming();
        contar();
        abrir(true);
        desde = llamadasES();
        midiendo = true;
        state_.ResumeTiming();
    }

private:
    void contar()
    {
        if (!midiendo)
            return;
        const auto [l, e] = llamadasES();
        lecturas += l - desde.first;
        escrituras += e - desde.second;
        ++pasadas;
        midiendo = false;
    }
    static void abrir(bool exclusiva)
    {
        colektra::Programa& p = colektra::programa();
        p.BaseDatos.close();
        colektra::AbrirBaseDatos(p.BaseDatos, colektra::RutaPrograma() + QStringLiteral("colektra.dat"), exclusiva);
    }
    benchmark::State& state_;
    std::pair<double, double> desde;
    bool midiendo = false;
    double lecturas = 0;
    double escrituras = 0;
    int pasadas = 0;
};

// The bare statements, for comparison: what SQLite itself takes on this schema, with the
// connection's page cache and with the larger one the bulk changes take (kCacheMasivaKiB).
void actualizar(const char* campo, std::initializer_list<const char*> tablas)
{
    db::Database& base = colektra::programa().BaseDatos;
    db::Transaction t(base);
    for (const char* tabla : tablas)
        base.execute(QStringLiteral("UPDATE %1 SET %2 = %2 * 1.01").arg(QLatin1String(tabla), QLatin1String(campo)));
    t.commit();
}

void Revalorizacion_RawUpdate(benchmark::State& state)
{
    Exclusiva exclusiva(state);
    for (auto _ : state) {
        exclusiva.reabrir();
        actualizar("ValorMercado", {"Monedas"});
    }
}
BENCHMARK(Revalorizacion_RawUpdate)->Unit(benchmark::kMillisecond)->Iterations(3);

void Revalorizacion_RawUpdateBulkCache(benchmark::State& state)
{
    Exclusiva exclusiva(state);
    for (auto _ : state) {
        exclusiva.reabrir();
        const db::BulkChangeCache cache(colektra::programa().BaseDatos, colektra::kCacheMasivaKiB);
        actualizar("ValorMercado", {"Monedas"});
    }
}
BENCHMARK(Revalorizacion_RawUpdateBulkCache)->Unit(benchmark::kMillisecond)->Iterations(3);

// The way the bulk changes went before: card by card through a record set, in one
// transaction, the new value worked out for each card.
void porFichas(const QString& tabla, const QString& campo, double (*nuevo)(double))
{
    db::Database& base = colektra::programa().BaseDatos;
    db::Transaction t(base);
    db::Recordset fichas = base.openRecordset(tabla);
    std::vector<db::Bookmark> marcas;
    for (fichas.moveFirst(); !fichas.eof(); fichas.moveNext())
        marcas.push_back(fichas.bookmark());
    for (const db::Bookmark& marca : marcas) {
        fichas.setBookmark(marca);
        const db::Value v = fichas.value(campo);
        if (v.isNull())
            continue;
        fichas.edit();
        fichas.setValue(campo, db::Value(nuevo(v.toDouble())));
        fichas.update();
    }
    fichas.close();
    t.commit();
}

void Revalorizacion_CardByCard(benchmark::State& state)
{
    Exclusiva exclusiva(state);
    for (auto _ : state)
        porFichas(QStringLiteral("Monedas"), QStringLiteral("ValorMercado"), [](double v) { return v + v * 1 / 100; });
}
BENCHMARK(Revalorizacion_CardByCard)->Unit(benchmark::kMillisecond)->Iterations(1);

// The set-wise pass as it went before it took the larger page cache.
int recalcularSinCacheMasiva(const char* campo, std::initializer_list<const char*> tablas, const db::Selection* filtro)
{
    db::Database& base = colektra::programa().BaseDatos;
    db::Transaction t(base);
    int fichas = 0;
    for (const char* tabla : tablas)
        fichas += colektra::recalcularCampo(base, QLatin1String(tabla), QLatin1String(campo), filtro,
                                            {colektra::Recalculo::Forma::Producto, 1.01});
    t.commit();
    return fichas;
}

void Revalorizacion_AllCoinsSmallCache(benchmark::State& state)
{
    Exclusiva exclusiva(state);
    int cambios = 0;
    for (auto _ : state) {
        exclusiva.reabrir();
        benchmark::DoNotOptimize(cambios = recalcularSinCacheMasiva("ValorMercado", {"Monedas"}, nullptr));
    }
    state.counters["rows"] = cambios;
}
BENCHMARK(Revalorizacion_AllCoinsSmallCache)->Unit(benchmark::kMillisecond)->Iterations(3);

void Revalorizacion_AllCoins(benchmark::State& state)
{
    Exclusiva exclusiva(state);
    int cambios = 0;
    for (auto _ : state) {
        exclusiva.reabrir();
        benchmark::DoNotOptimize(cambios = colektra::revalorizarFichas(colektra::programa().BaseDatos,
                                                                       QStringLiteral("Monedas"), nullptr, true, 1));
    }
    state.counters["rows"] = cambios;
}
BENCHMARK(Revalorizacion_AllCoins)->Unit(benchmark::kMillisecond)->Iterations(3);

void Revalorizacion_FilteredCoins(benchmark::State& state)
{
    Exclusiva exclusiva(state);
    const db::Selection filtro{db::ge("Monedas.Valor", 250.0), {}};
    int cambios = 0;
    for (auto _ : state) {
        exclusiva.reabrir();
        benchmark::DoNotOptimize(cambios = colektra::revalorizarFichas(colektra::programa().BaseDatos,
                                                                       QStringLiteral("Monedas"), &filtro, true, 1));
    }
    state.counters["rows"] = cambios;
}
BENCHMARK(Revalorizacion_FilteredCoins)->Unit(benchmark::kMillisecond)->Iterations(3);

void CambioDivisa_RawUpdate(benchmark::State& state)
{
    Exclusiva exclusiva(state);
    for (auto _ : state) {
        exclusiva.reabrir();
        actualizar("ValorCompra", {"Monedas", "Billetes", "Sellos"});
    }
}
BENCHMARK(CambioDivisa_RawUpdate)->Unit(benchmark::kMillisecond)->Iterations(3);

void CambioDivisa_RawUpdateBulkCache(benchmark::State& state)
{
    Exclusiva exclusiva(state);
    for (auto _ : state) {
        exclusiva.reabrir();
        const db::BulkChangeCache cache(colektra::programa().BaseDatos, colektra::kCacheMasivaKiB);
        actualizar("ValorCompra", {"Monedas", "Billetes", "Sellos"});
    }
}
BENCHMARK(CambioDivisa_RawUpdateBulkCache)->Unit(benchmark::kMillisecond)->Iterations(3);

void CambioDivisa_CardByCard(benchmark::State& state)
{
    Exclusiva exclusiva(state);
    for (auto _ : state)
        for (const char* tabla : {"Monedas", "Billetes", "Sellos"})
            porFichas(QString::fromLatin1(tabla), QStringLiteral("ValorCompra"), [](double v) { return v * 1.01; });
}
BENCHMARK(CambioDivisa_CardByCard)->Unit(benchmark::kMillisecond)->Iterations(1);

void CambioDivisa_AllItemsSmallCache(benchmark::State& state)
{
    Exclusiva exclusiva(state);
    int cambios = 0;
    for (auto _ : state) {
        exclusiva.reabrir();
        benchmark::DoNotOptimize(cambios
                                 = recalcularSinCacheMasiva("ValorCompra", {"Monedas", "Billetes", "Sellos"}, nullptr));
    }
    state.counters["rows"] = cambios;
}
BENCHMARK(CambioDivisa_AllItemsSmallCache)->Unit(benchmark::kMillisecond)->Iterations(3);

void CambioDivisa_AllItems(benchmark::State& state)
{
    Exclusiva exclusiva(state);
    int cambios = 0;
    for (auto _ : state) {
        exclusiva.reabrir();
        benchmark::DoNotOptimize(cambios = colektra::cambiarDivisa(colektra::programa().BaseDatos, false, 1.01,
                                                                   QStringLiteral("Euro "), QStringLiteral("Euro")));
    }
    state.counters["rows"] = cambios;
}
BENCHMARK(CambioDivisa_AllItems)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("COLEKTRA_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    const QString ruta = colektra::RutaPrograma() + QStringLiteral("colektra.dat");
    colektra::crearBaseDatos(ruta, colektra::claveBaseDatos(), colektra::tablasColecciones(), true);
    colektra::Programa& p = colektra::programa();
    if (!colektra::AbrirBaseDatos(p.BaseDatos, ruta, false))
        return 1;
    {
        colektra::VerTablas vacia;
        vacia.Tipo = QStringLiteral("M");
        vacia.rellenar();
        benchmark::DoNotOptimize(vacia.TablaDatos->grab());
    }
    g_emptyRss = rssMegabytes();
    llenar(p.BaseDatos);
    auto ficha = std::make_unique<colektra::Ficha>(*colektra::coleccion(QLatin1Char('M')));
    g_ficha = ficha.get();
    colektra::registrarVentanaFicha(QLatin1Char('M'), g_ficha);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    colektra::registrarVentanaFicha(QLatin1Char('M'), nullptr);
    g_ficha = nullptr;
    ficha.reset();
    p.reiniciar();
    return 0;
}
