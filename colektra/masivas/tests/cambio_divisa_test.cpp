/*
 * Tests the currency-change window and the functions behind it on a small collection. The fixture
 * stores the configuration, adds cards to Monedas and Billetes, and sets a coin filter. Its
 * helpers read every value as text, read colektra.cfg without disturbing the configuration in
 * memory, and click Aplicar with a Yes queued. The tests cover converting the chosen value of
 * every card, refusing bad input, the names each option offers, undoing everything on overflow,
 * the note kept in colektra.dat when colektra.cfg cannot be written, and its completion at the
 * next start.
 */
#include "colektra/app/tests/principal_fixture.h"
#include "colektra/core/configuracion.h"
#include "colektra/core/divisa_pendiente.h"
#include "colektra/masivas/cambio_divisa.h"
#include "colektra/tablas/tests/coleccion_fixture.h"
#include "colektra/ventanas/guardar_configuracion.h"

#include <QDir>

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace colektra;
using namespace colektra_test;

namespace {

class CambioDivisaTest : public ColeccionTest {
protected:
    CambioDivisaTest()
    {
        // The configuration is written first so guardada has a file to read back.
        EXPECT_TRUE(GuardarConfiguracion());
        // M1 has both values, M2 only a purchase value (its market value is Null), and B1 a
        // negative purchase value.
        card("Monedas", "M1", {"ValorCompra", "ValorMercado"}, {100.0, 10.0});
        card("Monedas", "M2", {"ValorCompra"}, {2.5});
        card("Billetes", "B1", {"ValorCompra", "ValorMercado"}, {-4.0, 1000.0});
        // The coin filter picks only M2, yet the expected results convert M1 too, so the currency
        // change ignores the filter.
        programa().FiltroMonedas = db::Selection{db::eq("Referencia", QString("M2")), {}};
    }
    // Purchase and market values of every card, Null as the text "-".
    QStringList valores()
    {
        // Two entries per card, tables in this order and cards sorted by Referencia, so that the
        // lists compare positionally.
        QStringList v;
        for (const char* t : {"Monedas", "Billetes", "Sellos"}) {
            db::Recordset rs = base().openRecordset(QString("SELECT Referencia, ValorCompra, ValorMercado FROM ") + t
                                                    + " ORDER BY Referencia");
            for (; !rs.eof(); rs.moveNext())
                for (const char* f : {"ValorCompra", "ValorMercado"})
                    v << (rs[f].isNull() ? QString("-") : QString::number(rs[f].toDouble(), 'f', 4));
        }
        return v;
    }
    // The configuration as colektra.cfg holds it.
    RegistroConfiguracion guardada()
    {
        // CargarConfiguracion overwrites DatosConfiguracion, so the in-memory record is saved and
        // restored around the read.
        const RegistroConfiguracion enMemoria = programa().DatosConfiguracion;
        CargarConfiguracion();
        const RegistroConfiguracion leida = programa().DatosConfiguracion;
        programa().DatosConfiguracion = enMemoria;
        return leida;
    }
    bool aplicar(CambioDivisa& ventana)
    {
        // One Yes is queued for the confirmation. Success is judged by the prompt at index 1;
        // value() gives an empty string when it is absent, so the result is false.
        script.clear();
        script.answer(forms::vbYes);
        ventana.Aplicar_Click();
        return prompts().value(1) == "Operación realizada con éxito.";
    }
};

} // namespace

// Both cases run in turn on the same data. The first multiplies market values by 166.386: M1's 10
// becomes 1663.86 and B1's 1000 becomes 166386. The second then converts purchase values, for
// example 2.5 → 415.965 and -4 → -665.544, and leaves the market values from the first case as
// they are.
TEST_F(CambioDivisaTest, MultipliesTheChosenValueOfEveryCardAndRenamesItsCurrency)
{
    const struct {
        bool mercado;
        const char* nombre;
        QStringList esperado;
        const char* compra;
        const char* mercadoGuardado;
    } casos[] = {
        {true,
         "Pts",
         {"100.0000", "1663.8600", "2.5000", "-", "-4.0000", "166386.0000", "7.0000", "-"},
         "Euro ",
         "Pts  "},
        {false,
         "Dolar",
         {"16638.6000", "1663.8600", "415.9650", "-", "-665.5440", "166386.0000", "1164.7020", "-"},
         "Dolar",
         "Pts  "},
    };
    // A Sellos card is added so that all three tables take part.
    card("Sellos", "S1", {"ValorCompra"}, {7.0});
    for (const auto& c : casos) {
        CambioDivisa ventana;
        (c.mercado ? ventana.DivisaMercado : ventana.DivisaCompra)->click();
        ventana.NuevaMoneda->setText(c.nombre);
        // The typed comma is expected back as a point.
        ventana.FactorConversion->setText("166,386");
        EXPECT_EQ(ventana.FactorConversion->text(), "166.386");
        EXPECT_TRUE(aplicar(ventana)) << prompts().join("|").toStdString();
        EXPECT_EQ(valores(), c.esperado) << c.nombre;
        const RegistroConfiguracion r = guardada();
        // Names are stored padded to five characters: "Pts" is kept as "Pts  ", while "Dolar"
        // already fills the width.
        EXPECT_EQ(QString(r.C1MonedaCompra), c.compra);
        EXPECT_EQ(QString(r.C1MonedaMercado), c.mercadoGuardado);
        // The fields not being changed must read back from the file as they stand in memory.
        EXPECT_EQ(QString(r.C2MonedaCompra), QString(programa().DatosConfiguracion.C2MonedaCompra));
        EXPECT_EQ(r.CFactorVM, programa().DatosConfiguracion.CFactorVM);
        // After the pass the database is expected back in shared mode.
        EXPECT_EQ(base().mode(), db::OpenMode::Shared);
    }
}

// An empty, zero, negative or non-numeric factor gives the same message, and an empty name with a
// valid factor gives its own. A single prompt in each case means no confirmation was asked, and
// the values stay unchanged.
TEST_F(CambioDivisaTest, RefusesABadFactorOrAnEmptyName)
{
    const struct {
        const char* factor;
        const char* nombre;
        const char* mensaje;
    } casos[] = {
        {"", "Pts", "El factor de conversión a la nueva divisa debe ser mayor que 0."},
        {"0", "Pts", "El factor de conversión a la nueva divisa debe ser mayor que 0."},
        {"-1", "Pts", "El factor de conversión a la nueva divisa debe ser mayor que 0."},
        {"abc", "Pts", "El factor de conversión a la nueva divisa debe ser mayor que 0."},
        {"2", "", "Debe especificar el nombre de la nueva moneda."},
    };
    const QStringList antes = valores();
    for (const auto& c : casos) {
        CambioDivisa ventana;
        ventana.NuevaMoneda->setText(c.nombre);
        ventana.FactorConversion->setText(c.factor);
        script.clear();
        ventana.Aplicar_Click();
        EXPECT_EQ(prompts(), QStringList{QString(c.mensaje)}) << c.factor;
    }
    EXPECT_EQ(valores(), antes);
}

TEST_F(CambioDivisaTest, TheOptionsBringTheirCurrencyNames)
{
    // Set before the window is built, so the market option has "Pts" to offer.
    programa().DatosConfiguracion.C1MonedaMercado = QString("Pts");
    CambioDivisa ventana;
    EXPECT_EQ(ventana.NuevaMoneda->text(), "Euro");
    // The name box starts with the purchase currency and holds at most five characters. Picking an
    // option replaces whatever was typed.
    EXPECT_EQ(ventana.NuevaMoneda->maxLength(), 5);
    EXPECT_TRUE(ventana.FactorConversion->text().isEmpty());
    EXPECT_TRUE(ventana.Info->text().isEmpty());
    ventana.NuevaMoneda->setText("XX");
    ventana.DivisaMercado->click();
    EXPECT_EQ(ventana.NuevaMoneda->text(), "Pts");
    ventana.DivisaCompra->click();
    EXPECT_EQ(ventana.NuevaMoneda->text(), "Euro");
}

TEST_F(CambioDivisaTest, AFailureInTheLastTableUndoesEveryTableAndKeepsTheName)
{
    // 1.5e308 × 10 overflows in Sellos, the last table, after Monedas and Billetes would already
    // have been converted.
    card("Sellos", "S1", {"ValorMercado"}, {1.5e308});
    const QStringList antes = valores();
    CambioDivisa ventana;
    ventana.DivisaMercado->click();
    ventana.NuevaMoneda->setText("Pts");
    ventana.FactorConversion->setText("10");
    EXPECT_FALSE(aplicar(ventana));
    // Exactly two prompts are expected, the confirmation and a critical error. Afterwards the
    // values, the stored and in-memory names, the window's enabled state and the shared mode all
    // stand as before.
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[1].style, forms::vbCritical);
    EXPECT_EQ(valores(), antes);
    EXPECT_EQ(QString(guardada().C1MonedaMercado), "Euro ");
    EXPECT_EQ(QString(programa().DatosConfiguracion.C1MonedaMercado), "Euro ");
    EXPECT_TRUE(ventana.isEnabled());
    EXPECT_EQ(base().mode(), db::OpenMode::Shared);
}

// The pass notes the new name in colektra.dat with the values; colektra.cfg follows it.
TEST_F(CambioDivisaTest, ANameThatCannotBeStoredFollowsTheValuesFromTheirNote)
{
    // A directory under the configuration file's name makes writing colektra.cfg fail.
    ASSERT_TRUE(QFile::remove(ficheroConfiguracion()));
    ASSERT_TRUE(QDir().mkdir(ficheroConfiguracion()));
    CambioDivisa ventana;
    ventana.DivisaMercado->click();
    ventana.NuevaMoneda->setText("Pts");
    ventana.FactorConversion->setText("2");
    EXPECT_FALSE(aplicar(ventana));
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_TRUE(
        prompts()[1].startsWith("Las fichas ya están en la nueva divisa, pero su nombre no se ha podido guardar "
                                "en el fichero COLEKTRA.CFG ("))
        << prompts()[1].toStdString();
    // With factor 2 only market values double: M1's 10 becomes 20 and B1's 1000 becomes 2000. No
    // Sellos card exists here, so there are six entries.
    EXPECT_EQ(valores(), (QStringList{"100.0000", "20.0000", "2.5000", "-", "-4.0000", "2000.0000"}));
    // What the windows show is the currency the values are in.
    EXPECT_EQ(QString(programa().DatosConfiguracion.C1MonedaMercado), "Pts  ");
    EXPECT_TRUE(tieneDisposicionActual(base()));

    // A writable colektra.cfg with default contents is put back before completing the change.
    ASSERT_TRUE(QDir().rmdir(ficheroConfiguracion()));
    ASSERT_TRUE(
        guardarConfiguracion(ficheroConfiguracion(), configuracionPorDefecto(RutaPrograma(), QDate(2024, 3, 1))));
    RegistroConfiguracion registro = guardada();
    // completarCambioDivisa writes the noted name, leaves the purchase name alone and converts
    // nothing again. The table count shows the note table is gone.
    EXPECT_TRUE(completarCambioDivisa(base(), ficheroConfiguracion(), registro));
    EXPECT_EQ(QString(guardada().C1MonedaMercado), "Pts  ");
    EXPECT_EQ(QString(guardada().C1MonedaCompra), "Euro ");
    EXPECT_EQ(valores(), (QStringList{"100.0000", "20.0000", "2.5000", "-", "-4.0000", "2000.0000"}));
    EXPECT_EQ(base().tableNames().size(), tablasColecciones().size());
}

// A note names the currency it replaces: one left behind after colektra.cfg took its name
// does not undo a name chosen since.
TEST_F(CambioDivisaTest, ANoteTakesEffectOnlyOverTheNameItReplaces)
{
    const struct {
        const char* guardado;
        const char* esperado;
    } casos[] = {{"Euro ", "Pts  "}, {"Pts  ", "Pts  "}, {"Dolar", "Dolar"}};
    for (const auto& c : casos) {
        {
            db::Transaction t(base());
            // Both notes are written in one transaction. The purchase name on file is "Euro " in
            // every case, so "Yen" always applies.
            anotarMonedaNueva(base(), true, "Euro ", "Pts");
            anotarMonedaNueva(base(), false, "Euro ", "Yen");
            t.commit();
        }
        RegistroConfiguracion registro = programa().DatosConfiguracion;
        registro.C1MonedaMercado = QString(c.guardado);
        EXPECT_TRUE(completarCambioDivisa(base(), ficheroConfiguracion(), registro));
        EXPECT_EQ(QString(registro.C1MonedaMercado), c.esperado) << c.guardado;
        EXPECT_EQ(QString(guardada().C1MonedaMercado), c.esperado) << c.guardado;
        EXPECT_EQ(QString(guardada().C1MonedaCompra), "Yen  ");
        EXPECT_FALSE(base().hasTable("MSysMonedaNueva"));
        // Without a note there is nothing to do.
        registro.C1MonedaCompra = QString("Euro");
        EXPECT_TRUE(completarCambioDivisa(base(), ficheroConfiguracion(), registro));
        EXPECT_EQ(QString(registro.C1MonedaCompra), "Euro ");
    }
}

// A stop after the values are converted, before colektra.cfg holds their new name: the next
// start names them, and neither it nor a later start converts them again.
TEST_F(PrincipalTest, ACurrencyChangeStoppedBeforeItsNameIsStoredIsNamedAtTheNextStartNotConvertedAgain)
{
    // The database is opened directly and converted with cambiarDivisa. Leaving the scope stops
    // before colektra.cfg learns the new name.
    install();
    {
        db::Database base = db::Database::open(home.file("colektra.dat"), db::OpenMode::Exclusive, claveBaseDatos());
        base.execute("INSERT INTO Monedas (Referencia, ValorCompra, ValorMercado) VALUES ('M1', 3, 10)");
        base.execute("INSERT INTO Sellos (Referencia, ValorMercado) VALUES ('S1', 0.5)");
        cambiarDivisa(base, true, 166.386, "Euro ", "Pts");
    }
    ASSERT_EQ(QString(storedConfiguration().C1MonedaMercado), "Euro ");
    // Two starts in a row: the first completes the name, and the second must find no note. The
    // values must show a single conversion: 10 × 166.386 = 1663.86 and 0.5 × 166.386 = 83.193,
    // while the purchase value of 3 stays.
    for (int arranque = 0; arranque < 2; ++arranque) {
        main.reset();
        programa().reiniciar();
        programa().fijarHoy(kToday);
        start();
        ASSERT_FALSE(ended()) << prompts().join("\n").toStdString();
        EXPECT_TRUE(prompts().isEmpty()) << prompts().join("\n").toStdString();
        EXPECT_EQ(QString(storedConfiguration().C1MonedaMercado), "Pts  ");
        EXPECT_EQ(QString(storedConfiguration().C1MonedaCompra), "Euro ");
        EXPECT_EQ(QString(programa().DatosConfiguracion.C1MonedaMercado), "Pts  ");
        db::Database& base = programa().BaseDatos;
        EXPECT_DOUBLE_EQ(base.scalar("SELECT ValorMercado FROM Monedas").toDouble(), 1663.86);
        EXPECT_DOUBLE_EQ(base.scalar("SELECT ValorMercado FROM Sellos").toDouble(), 83.193);
        EXPECT_DOUBLE_EQ(base.scalar("SELECT ValorCompra FROM Monedas").toDouble(), 3);
        EXPECT_FALSE(base.hasTable("MSysMonedaNueva"));
    }
    // The window then offers the completed market name.
    CambioDivisa ventana;
    ventana.DivisaMercado->click();
    EXPECT_EQ(ventana.NuevaMoneda->text(), "Pts");
}
