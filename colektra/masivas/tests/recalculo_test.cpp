/*
 * Checks that recalcularCampo, the bulk pass that adds an amount, adds a percentage or multiplies
 * by a factor in one field of a table, stores bit for bit what a card-by-card loop with the same
 * formula stores. It also checks that a result that is not finite throws Overflow and leaves every
 * card unchanged, that a filtered table with gaps changes each chosen card once while progress
 * climbs, and that an empty table or filter changes nothing while an unknown field name is
 * refused. The fixture gives Monedas and Billetes the same cards, so each method changes one table
 * and the two are compared. Each test rolls back or deletes what it added.
 */
#include "colektra/masivas/recalculo.h"
#include "colektra/tablas/tests/coleccion_fixture.h"
#include "platform/db/condition.h"
#include "platform/db/error.h"

#include <bit>
#include <cmath>
#include <limits>

using namespace colektra;
using namespace colektra_test;

namespace {

using Forma = Recalculo::Forma;

// Values where a different order of the operations, an integer division or a rounding of
// the result would show.
const double kValores[] = {0.1,        0.2,
                           0.3,        1.0 / 3,
                           100,        -2.5,
                           1234567.89, 0.015,
                           2.675,      1e-310,
                           5e-324,     9007199254740993.0,
                           1e15 + 0.3, 922337203685477.5807,
                           -0.0,       0,
                           1e200,      -7e-5};

// Both tables hold the same references and values, so guardados("Monedas") and
// guardados("Billetes") match line by line until one of the two methods changes a table.
class RecalculoTest : public ColeccionTest {
protected:
    RecalculoTest()
    {
        // One transaction for all the inserts, committed once.
        db::Transaction t(base());
        int n = 0;
        for (const char* tabla : {"Monedas", "Billetes"}) {
            // n keeps counting across both tables and the modulo brings it back to zero, so both
            // tables get V00 to V17; for example, the first Billetes card has n = 18, 18 % 18 = 0,
            // "V00".
            for (double v : kValores)
                card(tabla, QString("V%1").arg(n++ % std::size(kValores), 2, 10, QChar('0')), {"ValorMercado"}, {v});
            // A card whose ValorMercado is Null in each table, to check that both methods leave it
            // Null.
            card(tabla, "VN"); // no value
        }
        t.commit();
    }

    // The card-by-card pass: each card read, its new value worked out here, the card stored.
    void porFichas(const QString& tabla, const Recalculo& r)
    {
        // Reads every card of the table with no filter, the same set that recalcularCampo goes
        // through when it is given a null filter.
        db::Recordset rs = base().openRecordset("SELECT * FROM " + tabla);
        for (; !rs.eof(); rs.moveNext()) {
            const db::Value v = rs.value("ValorMercado");
            // A card with no value stays Null, which guardados then shows as "Null" in both
            // tables.
            if (v.isNull())
                continue;
            const double x = v.toDouble();
            // This order of operations is the reference the bulk pass must match exactly; x *
            // (r.cifra / 100) could round differently. For example, 0.1 with 10 % is 0.1 + (0.1 *
            // 10) / 100.
            const double nuevo = r.forma == Forma::Suma ? x + r.cifra
                : r.forma == Forma::Porcentaje          ? x + x * r.cifra / 100
                                                        : x * r.cifra;
            // The cases of the first test keep every result finite; for example, 1e200 multiplied
            // by 1e100 is 1e300. An ASSERT here ends only porFichas, not the whole test.
            ASSERT_TRUE(std::isfinite(nuevo));
            rs.edit();
            rs.setValue("ValorMercado", db::Value(nuevo));
            rs.update();
        }
    }

    // Each card's stored value exactly: its bits, or "Null".
    QStringList guardados(const QString& tabla)
    {
        // Printing the bits in hex tells -0.0 from 0 and shows a difference in the last bit, which
        // a decimal text could hide.
        QStringList out;
        db::Recordset rs
            = base().openRecordset("SELECT Referencia, ValorMercado FROM " + tabla + " ORDER BY Referencia");
        for (; !rs.eof(); rs.moveNext()) {
            const db::Value v = rs.value("ValorMercado");
            out << rs.value("Referencia").toString() + "="
                    + (v.isNull() ? QString("Null") : QString::number(std::bit_cast<quint64>(v.toDouble()), 16));
        }
        return out;
    }
};

} // namespace

TEST_F(RecalculoTest, StoresWhatTheCardByCardPassStores)
{
    const Recalculo casos[] = {
        {Forma::Suma, 0.1},        {Forma::Suma, -0.3},       {Forma::Suma, 1e-17},       {Forma::Suma, 1e300},
        {Forma::Porcentaje, 10},   {Forma::Porcentaje, -10},  {Forma::Porcentaje, 0.5},   {Forma::Porcentaje, 33.3333},
        {Forma::Porcentaje, -100}, {Forma::Porcentaje, 1e-5}, {Forma::Producto, 166.386}, {Forma::Producto, 1.0 / 3},
        {Forma::Producto, 0.006},  {Forma::Producto, 1e-300}, {Forma::Producto, 1e100},
    };
    for (const Recalculo& r : casos) {
        // Rolled back after each case, so every case starts from the fixture's values in both
        // tables.
        db::Transaction t(base());
        porFichas("Billetes", r);
        // The count is 19: the 18 valued cards plus VN, which the pass counts even though its
        // value is Null.
        EXPECT_EQ(recalcularCampo(base(), "Monedas", "ValorMercado", nullptr, r), int(std::size(kValores)) + 1);
        EXPECT_EQ(guardados("Monedas"), guardados("Billetes")) << int(r.forma) << " " << r.cifra;
        t.rollback();
    }
}

// Each case overflows or gives NaN: 1.5e308 * 10 and 1.7e308 + 1e308 go past the largest double,
// -1.5e308 plus 100 % gives -3e308, and infinity with -100 % gives infinity less infinity.
TEST_F(RecalculoTest, AResultThatIsNoNumberStopsThePassBeforeItChangesACard)
{
    // An infinite value already stored gives no number either (with -100 %: infinity less infinity).
    const struct {
        double valor;
        Recalculo r;
    } casos[] = {{1.5e308, {Forma::Producto, 10}},
                 {-1.5e308, {Forma::Porcentaje, 100}},
                 {1.7e308, {Forma::Suma, 1e308}},
                 {std::numeric_limits<double>::infinity(), {Forma::Porcentaje, -100}},
                 {-std::numeric_limits<double>::infinity(), {Forma::Producto, 0.5}}};
    const QStringList antes = guardados("Monedas");
    for (const auto& c : casos) {
        // Card X is added next to the fixture's cards, so a pass that changed cards before
        // reaching X would show in the comparison below.
        card("Monedas", "X", {"ValorMercado"}, {c.valor});
        const QStringList conX = guardados("Monedas");
        try {
            recalcularCampo(base(), "Monedas", "ValorMercado", nullptr, c.r);
            ADD_FAILURE() << c.valor;
        } catch (const db::Error& e) {
            // Infinite and NaN results both end in the same error number.
            EXPECT_EQ(e.number(), db::Overflow) << c.valor;
        }
        EXPECT_EQ(guardados("Monedas"), conX) << c.valor;
        // X is removed before the next case, so each case runs with a single out-of-range card.
        base().execute("DELETE FROM Monedas WHERE Referencia = 'X'");
    }
    EXPECT_EQ(guardados("Monedas"), antes);
}

// Many cards, some deleted, a filter on another field: each card of the filter changes once,
// the rest not at all, and the progress climbs to the number of cards.
TEST_F(RecalculoTest, ChangesEachCardOfTheFilterOnceInBlocks)
{
    base().execute("DELETE FROM Monedas");
    {
        db::Transaction t(base());
        // 4000 cards: the number in each reference equals its starting ValorMercado, and Valor
        // takes 0 to 9 in turn; for example, M00037 has Valor 7 and ValorMercado 37.
        for (int i = 0; i < 4000; ++i)
            card("Monedas", QString("M%1").arg(i, 5, 10, QChar('0')), {"Valor", "ValorMercado"},
                 {double(i % 10), double(i)});
        t.commit();
    }
    // Leaves scattered gaps and one long run of missing rowids, so the pass has to go over a table
    // whose rows are not consecutive.
    base().execute("DELETE FROM Monedas WHERE rowid % 7 = 3 OR rowid BETWEEN 1000 AND 1500");
    const db::Selection filtro{db::ge("Monedas.Valor", 5.0) && db::ne("Referencia", QString("M00015")), {}};
    // Runs once with the filter and once with nullptr, which means the whole table.
    for (const db::Selection* f : {&filtro, static_cast<const db::Selection*>(nullptr)}) {
        db::Transaction t(base());
        // The expected count comes from separate SQL, not from the pass.
        const int cartas = f
            ? base().scalar("SELECT COUNT(*) FROM Monedas WHERE Valor >= 5 AND Referencia <> 'M00015'").toInt()
            : count("Monedas");
        std::vector<std::pair<int, int>> avances;
        EXPECT_EQ(recalcularCampo(base(), "Monedas", "ValorMercado", f, {Forma::Producto, 2},
                                  [&](int hechas, int total) { avances.emplace_back(hechas, total); }),
                  cartas);
        ASSERT_GT(avances.size(), 1u);
        // The last progress report must be the whole count over the whole count.
        EXPECT_EQ(avances.back(), std::make_pair(cartas, cartas));
        for (size_t i = 1; i < avances.size(); ++i)
            EXPECT_LE(avances[i - 1].first, avances[i].first);
        // "1" is an SQL condition that holds for every row, so NOT (1) selects none and the second
        // check becomes empty.
        const QString cambiadas = f ? "Valor >= 5 AND Referencia <> 'M00015'" : "1";
        // Each chosen card must be exactly doubled: M00037 goes from 37 to 74.
        EXPECT_EQ(base()
                      .scalar("SELECT COUNT(*) FROM Monedas WHERE (" + cambiadas
                              + ") AND ValorMercado <> 2 * CAST(substr(Referencia, 2) AS INTEGER)")
                      .toInt(),
                  0);
        // Each card left out keeps its value: M00012 (Valor 2) stays at 12, and so does M00015
        // (Valor 5, but named in the filter), which stays at 15.
        EXPECT_EQ(base()
                      .scalar("SELECT COUNT(*) FROM Monedas WHERE NOT (" + cambiadas
                              + ") AND ValorMercado <> CAST(substr(Referencia, 2) AS INTEGER)")
                      .toInt(),
                  0);
        t.rollback();
    }
}

TEST_F(RecalculoTest, AnEmptyTableOrFilterChangesNothingAndSaysNoCard)
{
    const db::Selection nadie{db::eq("Referencia", QString("nadie")), {}};
    EXPECT_EQ(recalcularCampo(base(), "Monedas", "ValorMercado", &nadie, {Forma::Producto, 2}), 0);
    // The fixture adds no Sellos card, so that table is empty.
    EXPECT_EQ(recalcularCampo(base(), "Sellos", "ValorCompra", nullptr, {Forma::Producto, 2}), 0);
    try {
        recalcularCampo(base(), "Monedas", "ValorMercado; DROP TABLE Monedas", nullptr, {Forma::Producto, 2});
        ADD_FAILURE();
    } catch (const db::Error& e) {
        EXPECT_EQ(e.number(), db::ItemNotFound);
    }
    EXPECT_TRUE(base().hasTable("Monedas"));
}
