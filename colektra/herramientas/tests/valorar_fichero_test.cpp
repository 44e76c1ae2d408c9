/*
 * These tests check three things: the valuation report's text and separators, that adding up a
 * recordset keeps every cent and leaves the set at its end, and that the per-value grouped total
 * of a table matches a card-by-card total. They also check that a total too large to hold comes
 * out as an invalid Currency rather than a wrong number.
 */
#include "colektra/core/registro_configuracion.h"
#include "colektra/herramientas/valorar_fichero.h"
#include "colektra/tablas/tests/coleccion_fixture.h"

using namespace colektra;
using namespace colektra_test;

namespace {

// Builds a configuration whose purchase and market sides share the same two currency names and the
// same conversion factor, so each report case needs only one name pair and one factor.
RegistroConfiguracion currencies(const char* first, const char* second, double factor)
{
    RegistroConfiguracion c;
    c.C1MonedaCompra = QString(first);
    c.C1MonedaMercado = QString(first);
    c.C2MonedaCompra = QString(second);
    c.C2MonedaMercado = QString(second);
    c.CFactorVC = *runtime::Currency::fromDouble(factor);
    c.CFactorVM = *runtime::Currency::fromDouble(factor);
    return c;
}

runtime::Currency money(double v) { return *runtime::Currency::fromDouble(v); }

using ValorarFicheroTest = ColeccionTest;

} // namespace

TEST(InformeValoracion, ShowsBothCurrenciesWithTheRegionalSeparators)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const struct {
        double purchase, market;
        const char* first;
        const char* second;
        double factor;
        const char* text;
    } cases[] = {
        {10, 12, "Euro", "Pts", 166.386,
         "Valor de compra (Euro): 10.00\r\n\r\nValor de compra (Pts): 1,663.86\r\n\r\n"
         "Valor de mercado (Euro): 12.00\r\n\r\nValor de mercado (Pts): 1,996.63"},
        {5, 0, "Pts  ", " Eur ", 0.006,
         "Valor de compra (Pts): 05.00\r\n\r\nValor de compra (Eur): 00.03\r\n\r\n"
         "Valor de mercado (Pts): 00.00\r\n\r\nValor de mercado (Eur): 00.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            informeValoracion({money(c.purchase), money(c.market)}, currencies(c.first, c.second, c.factor), english),
            c.text);
}

TEST_F(ValorarFicheroTest, AddsEveryCentExactly)
{
    // In single precision the cents of the first would be lost.
    card("Monedas", "M1", {"ValorCompra", "ValorMercado"}, {1234567.89, 0.1});
    card("Monedas", "M2", {"ValorCompra", "ValorMercado"}, {0.01, 0.2});
    card("Monedas", "M3"); // no values at all
    db::Recordset rs = base().openRecordset("SELECT ValorCompra,ValorMercado FROM Monedas");
    const Valoracion v = sumarValores(rs);
    EXPECT_EQ(v.compra, money(1234567.90));
    EXPECT_EQ(v.mercado, money(0.3));
    // sumarValores reads rows by position and then moves past the last row, so the set ends at
    // EOF.
    EXPECT_TRUE(rs.eof());

    programa().DatosConfiguracion = currencies("Euro", "Pts", 166.386);
    ValorarFichero(rs);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].title, "Informe de valoración");
    EXPECT_EQ(script.shown()[0].style, forms::vbInformation);

    // An empty set shows nothing.
    db::Recordset none = base().openRecordset("SELECT ValorCompra,ValorMercado FROM Billetes");
    // ValorarFichero returns before summing when the set holds no cards, so the count of shown
    // messages stays at one.
    ValorarFichero(none);
    EXPECT_EQ(script.shown().size(), 1u);
}

// The whole table from its indexes, a distinct value at a time, adds up to what reading every
// card gives; a total is right whenever it fits, whatever the order of the values.
TEST_F(ValorarFicheroTest, TheWholeTableAddsUpAsItsCardsDo)
{
    // Scaled to four decimals, tope sits just under the qint64 limit, so 2 × tope only fits in
    // Suma's 128-bit total. The second case therefore passes only because the range is checked at
    // the end, and eleven topes can never fit.
    const double tope = 900000000000000.0; // near the largest amount
    const struct {
        std::vector<double> valores;
        const char* total; // none: too large to add up
    } casos[] = {
        {{0.1, 0.1, 0.2, 1234567.89, 0.01, 0.01, -3.25, 0.30000000000000004}, "1234565.36"},
        {{tope, tope, -tope, -tope, 1}, "1"},
        {{tope, tope, tope, tope, tope, tope, tope, tope, tope, tope, tope}, nullptr},
        {{1e300}, nullptr},
        {{}, "0"},
    };
    for (const auto& c : casos) {
        base().execute("DELETE FROM Monedas");
        int n = 0;
        for (double v : c.valores) {
            // Each value gives one card with purchase v and market −v, plus one card with no
            // values, so Null handling is exercised on both paths and the market total is the
            // negated purchase total.
            card("Monedas", QString("M%1").arg(n++), {"ValorCompra", "ValorMercado"}, {v, -v});
            card("Monedas", QString("M%1").arg(n++)); // no values
        }
        const Valoracion tabla = sumarTabla(base(), "Monedas");
        db::Recordset rs = base().openRecordset("SELECT ValorCompra, ValorMercado FROM Monedas");
        const Valoracion fichas = sumarValores(rs);
        EXPECT_EQ(tabla.compra, fichas.compra);
        EXPECT_EQ(tabla.mercado, fichas.mercado);
        if (c.total) {
            EXPECT_EQ(tabla.compra, *runtime::Currency::fromInvariantText(QString(c.total))) << c.total;
            EXPECT_EQ(tabla.mercado, -*runtime::Currency::fromInvariantText(QString(c.total))) << c.total;
        } else {
            EXPECT_FALSE(tabla.compra.isValid());
            EXPECT_FALSE(tabla.mercado.isValid());
        }
    }
}
