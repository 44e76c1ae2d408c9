#include "colektra/masivas/cambio_divisa.h"
#include "colektra/masivas/revalorizacion.h"
#include "colektra/tablas/tests/coleccion_fixture.h"
#include "platform/db/condition.h"
#include "platform/db/error.h"
#include "platform/testing/full_disk.h"

#include <QDir>
#include <QFileInfo>
#include <functional>

using namespace colektra;
using namespace colektra_test;

namespace {

// Cards of about 1 KB each, as collectors fill them, enough for several blocks of a pass.
class PasadaInterrumpidaTest : public ColeccionTest {
protected:
    PasadaInterrumpidaTest()
    {
        db::Transaction t(base());
        for (const auto& [tabla, letra, n] :
             {std::tuple{"Monedas", "M", 3000}, {"Billetes", "B", 600}, {"Sellos", "S", 600}})
            base().execute(QString("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %1) "
                                   "INSERT INTO %2 (Referencia, Valor, ValorCompra, ValorMercado, Observaciones) "
                                   "SELECT printf('%3%05d', x), x % 10, x, x * 2, hex(zeroblob(450)) FROM n")
                               .arg(n)
                               .arg(tabla, letra));
        t.commit();
    }
    // Every card's values, in one text.
    QString valores()
    {
        return base()
            .scalar("SELECT group_concat(Referencia || '=' || ValorCompra || '/' || ValorMercado, ' ') FROM (SELECT "
                    "Referencia, ValorCompra, ValorMercado FROM Monedas UNION ALL SELECT Referencia, ValorCompra, "
                    "ValorMercado FROM Billetes UNION ALL SELECT Referencia, ValorCompra, ValorMercado FROM Sellos "
                    "ORDER BY Referencia)")
            .toString();
    }
    int cacheSize() { return base().scalar("PRAGMA cache_size").toInt(); }
};

const db::Selection kMitad{db::ge("Monedas.Valor", 5.0), {}};

// The passes, each over more than one block of cards.
const struct {
    const char* que;
    const char* tabla; // where a card refuses its new value
    const char* referencia;
    std::function<int(db::Database&)> pasada;
} kPasadas[] = {
    {"revaluation of every coin", "Monedas", "M02500",
     [](db::Database& b) { return revalorizarFichas(b, "Monedas", nullptr, true, 10); }},
    {"revaluation of a filter", "Monedas", "M02505",
     [](db::Database& b) { return revalorizarFichas(b, "Monedas", &kMitad, false, 3); }},
    {"currency change, failing at the last table", "Sellos", "S00500",
     [](db::Database& b) { return cambiarDivisa(b, true, 2, "Euro ", "Pts"); }},
};

} // namespace

// A card that refuses its new value after whole blocks have changed: the pass fails, every
// card keeps its value, and the connection's page cache is back to its size.
TEST_F(PasadaInterrumpidaTest, ACardThatRefusesItsValueHalfWayUndoesTheWholePass)
{
    const QString antes = valores();
    const int cache = cacheSize();
    for (const auto& p : kPasadas) {
        SCOPED_TRACE(p.que);
        base().execute(QString("CREATE TRIGGER parada BEFORE UPDATE ON %1 WHEN old.Referencia = '%2' "
                               "BEGIN SELECT RAISE(ABORT, 'parada'); END")
                           .arg(p.tabla, p.referencia));
        EXPECT_THROW(p.pasada(base()), db::Error);
        base().execute("DROP TRIGGER parada");
        EXPECT_EQ(valores(), antes);
        EXPECT_EQ(cacheSize(), cache);
    }
    // The same passes without the refusal do change the cards.
    EXPECT_EQ(kPasadas[0].pasada(base()), 3000);
    EXPECT_NE(valores(), antes);
}

// A disk that fills up while the pass writes: the pass says so, and the file holds every
// card as it was, with nothing left beside it.
TEST_F(PasadaInterrumpidaTest, ADiskThatFillsUpHalfWayLeavesEveryCardAsItWas)
{
    const QString ruta = RutaPrograma() + "colektra.dat";
    const QString antes = valores();
    const QDir carpeta(RutaPrograma());
    const auto ficheros = [&] { return carpeta.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); };
    // Room for the journal of about half the coins.
    const long sitio = long(QFileInfo(ruta).size() / 4);
    for (const auto& p : kPasadas) {
        SCOPED_TRACE(p.que);
        base().close();
        const QStringList ficherosAntes = ficheros();
        const QString dicho = testing_support::reportOnFullDisk(
            [&] {
                db::Database propia;
                if (!AbrirBaseDatos(propia, ruta, true))
                    return QStringLiteral("no abierta");
                try {
                    return QString::number(p.pasada(propia));
                } catch (const db::Error& e) {
                    return QString::number(e.number()) + ' ' + e.description();
                }
            },
            sitio);
        EXPECT_EQ(dicho, QString::number(db::DiskFull) + ' ' + db::errorText(db::DiskFull));
        ASSERT_TRUE(AbrirBaseDatos(base(), ruta, false));
        EXPECT_EQ(valores(), antes);
        EXPECT_EQ(base().scalar("PRAGMA integrity_check").toString(), "ok");
        base().close();
        EXPECT_EQ(ficheros(), ficherosAntes);
        ASSERT_TRUE(AbrirBaseDatos(base(), ruta, false));
    }
}
