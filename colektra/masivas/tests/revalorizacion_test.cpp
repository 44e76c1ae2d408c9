/*
 * Tests revalorizarFichas and its window Revalorizacion. It checks the arithmetic of adding a
 * fixed amount or a percentage to ValorMercado, and which cards change: the collection's filter or
 * all of them. It also covers the validation and confirmation messages, the undo and the critical
 * message when a pass fails, the messages when another connection holds the file or the file is
 * gone, and the title for each collection. The fixture builds four coins and one note and sets a
 * coin filter that leaves out M4. Message boxes are answered through `script` and read back
 * through prompts() and script.shown().
 */
#include "colektra/core/ajustes.h"
#include "colektra/core/mensajes.h"
#include "colektra/masivas/revalorizacion.h"
#include "colektra/tablas/tests/coleccion_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace colektra;
using namespace colektra_test;

namespace {

class RevalorizacionTest : public ColeccionTest {
protected:
    // M3 has no market value and M1 also has a purchase value, so a pass that touched Null cards
    // or another field would show in the checks.
    RevalorizacionTest()
    {
        card("Monedas", "M1", {"ValorMercado", "ValorCompra"}, {100.0, 7.0});
        card("Monedas", "M2", {"ValorMercado"}, {200.0});
        card("Monedas", "M3");
        card("Monedas", "M4", {"ValorMercado"}, {50.0});
        card("Billetes", "B1", {"ValorMercado"}, {100.0});
        // The coin filter leaves out M4, so a pass over the filter keeps M4 at 50 while M1 and M2
        // change.
        programa().FiltroMonedas = db::Selection{db::ne("Referencia", QString("M4")), {}};
    }
    db::Value mercado(const QString& tabla, const QString& ref)
    {
        return base().scalar("SELECT ValorMercado FROM " + tabla + " WHERE Referencia = ?", {ref});
    }
    // The collection's market values in reference order (Null as -1).
    std::vector<double> monedas()
    {
        std::vector<double> v;
        for (const char* r : {"M1", "M2", "M3", "M4"}) {
            const db::Value x = mercado("Monedas", r);
            // A Null value is shown as -1, a value no card is given in these tests.
            v.push_back(x.isNull() ? -1 : x.toDouble());
        }
        return v;
    }
    // The fixture's values. A pass that is refused, fails or finds no card must leave the coins at
    // these values.
    const std::vector<double> inicial{100, 200, -1, 50};
};

} // namespace

TEST_F(RevalorizacionTest, AddsTheAmountOrThePercentage)
{
    // The new value is valor + valor * cifra / 100 for a percentage and valor + cifra for an
    // amount: 200 with -100 % gives 0, and 200 with -250 gives -50, since negative results are
    // kept.
    const struct {
        double valor;
        bool porcentaje;
        double cifra;
        double nuevo;
    } casos[] = {{200, true, 10, 220},     {200, true, -10, 180},   {200, true, -100, 0}, {200, true, 100, 400},
                 {200, false, 1.5, 201.5}, {200, false, -250, -50}, {0.1, true, 10, 0.11}};
    const db::Selection soloM1{db::eq("Referencia", QString("M1")), {}};
    for (const auto& c : casos) {
        // M1 is reset before each case, so the cases do not add up.
        base().execute("UPDATE Monedas SET ValorMercado = ? WHERE Referencia = 'M1'", {c.valor});
        EXPECT_EQ(revalorizarFichas(base(), "Monedas", &soloM1, c.porcentaje, c.cifra), 1);
        EXPECT_DOUBLE_EQ(mercado("Monedas", "M1").toDouble(), c.nuevo) << c.valor << " " << c.cifra;
    }
}

TEST_F(RevalorizacionTest, RevaluesTheFilteredCardsOrEveryCard)
{
    const struct {
        bool todas;
        int caja;
        const char* texto;
        std::vector<double> esperado;
    } casos[] = {
        {false, 1, "10", {110, 220, -1, 50}},
        {true, 0, "1,5", {101.5, 201.5, -1, 51.5}},
        {true, 1, " -100 ", {0, 0, -1, 0}},
    };
    // caja 0 is the fixed amount and caja 1 the percentage. "1,5" must be read as 1.5, and " -100
    // " with spaces takes every card, M4 included, to 0.
    for (const auto& c : casos) {
        // The CASE has no ELSE, so M3 goes back to Null and every case starts from the fixture's
        // values.
        base().execute("UPDATE Monedas SET ValorMercado = CASE Referencia WHEN 'M1' THEN 100 WHEN 'M2' THEN 200 "
                       "WHEN 'M4' THEN 50 END");
        Revalorizacion ventana;
        ventana.Tipo = "M";
        // The box not chosen holds 99; if it were read, every expected value would be wrong.
        ventana.ValorAplicable[size_t(1 - c.caja)]->setText("99"); // the box not chosen does not count
        ventana.ValorAplicable[size_t(c.caja)]->setText(c.texto);
        // The option follows the box typed into last: Porcentaje is checked exactly when the
        // percentage box was edited after the other one.
        EXPECT_EQ(ventana.Porcentaje->isChecked(), c.caja == 1);
        // The comma is turned into a point in the box itself.
        EXPECT_FALSE(ventana.ValorAplicable[size_t(c.caja)]->text().contains(','));
        ventana.TodasLasFichas->setChecked(c.todas);
        script.clear();
        // Answers yes to the confirmation.
        script.answer(forms::vbYes);
        ventana.Aplicar_Click();
        EXPECT_EQ(monedas(), c.esperado) << c.texto;
        // Two messages: the confirmation, then the success message.
        EXPECT_EQ(prompts().size(), 2);
        EXPECT_EQ(prompts().value(1), "La revalorización se ha llevado a cabo con éxito.");
        // The confirmation has No as its default button.
        EXPECT_EQ(script.shown()[0].style, forms::vbYesNo | forms::vbExclamation | forms::vbDefaultButton2);
        EXPECT_EQ(mercado("Billetes", "B1").toDouble(), 100);
        EXPECT_EQ(base().scalar("SELECT ValorCompra FROM Monedas WHERE Referencia = 'M1'").toDouble(), 7);
        // After the pass the database is open again in shared mode and the window is enabled
        // again.
        EXPECT_TRUE(base().isOpen());
        EXPECT_EQ(base().mode(), db::OpenMode::Shared);
        EXPECT_TRUE(ventana.isEnabled());
    }
}

TEST_F(RevalorizacionTest, RefusesAZeroForTheChosenOptionAndANo)
{
    const struct {
        int caja;
        const char* texto;
        const char* mensaje;
    } casos[] = {
        {0, "", "La cantidad fija a añadir al valor de mercado de cada ficha no puede ser 0."},
        {0, "0.0", "La cantidad fija a añadir al valor de mercado de cada ficha no puede ser 0."},
        {1, "abc", "El % a añadir al valor de mercado de cada ficha no puede ser 0."},
        {1, "0", "El % a añadir al valor de mercado de cada ficha no puede ser 0."},
    };
    for (const auto& c : casos) {
        Revalorizacion ventana;
        ventana.Tipo = "M";
        ventana.ValorAplicable[size_t(c.caja)]->setText(c.texto);
        (c.caja == 0 ? ventana.CantidadFija : ventana.Porcentaje)->setChecked(true);
        script.clear();
        ventana.Aplicar_Click();
        // Only the refusal is shown: no confirmation is asked and no pass runs.
        EXPECT_EQ(prompts(), QStringList{QString(c.mensaje)}) << c.texto;
    }
    Revalorizacion ventana;
    ventana.Tipo = "M";
    ventana.ValorAplicable[0]->setText("5");
    script.clear();
    // Answering no to the confirmation ends things there: one message and no card changed.
    script.answer(forms::vbNo);
    ventana.Aplicar_Click();
    EXPECT_EQ(prompts().size(), 1);
    EXPECT_EQ(monedas(), inicial);
}

TEST_F(RevalorizacionTest, AFailedPassChangesNoCardAndSaysSo)
{
    // Doubling the largest number gives no number: the pass stops at that card and the
    // cards done before it go back to their values.
    card("Monedas", "M5", {"ValorMercado"}, {1.5e308});
    Revalorizacion ventana;
    ventana.Tipo = "M";
    ventana.TodasLasFichas->setChecked(true);
    ventana.ValorAplicable[1]->setText("100");
    script.answer(forms::vbYes);
    ventana.Aplicar_Click();
    // The confirmation, then a critical message.
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[1].style, forms::vbCritical);
    EXPECT_TRUE(script.shown()[1].prompt.startsWith("No se ha podido llevar a cabo la revalorización"));
    EXPECT_EQ(monedas(), inicial);
    // monedas() looks only at M1 to M4, so the card that failed is checked on its own.
    EXPECT_EQ(mercado("Monedas", "M5").toDouble(), 1.5e308);
    EXPECT_EQ(base().mode(), db::OpenMode::Shared);
    EXPECT_TRUE(ventana.isEnabled());
}

TEST_F(RevalorizacionTest, AnotherOpenerKeepsTheDatabaseShared)
{
    // A second connection to the same file stays open while the window tries to run its pass.
    db::Database otra = db::Database::open(RutaPrograma() + "colektra.dat", db::OpenMode::Shared, claveBaseDatos());
    Revalorizacion ventana;
    ventana.Tipo = "M";
    ventana.ValorAplicable[0]->setText("5");
    script.answer(forms::vbYes);
    ventana.Aplicar_Click();
    ASSERT_EQ(script.shown().size(), 2u);
    QString texto;
    int estilo = 0;
    ASSERT_TRUE(mensajeNumerado(16, &texto, &estilo));
    // The refusal is exactly the text of numbered message 16, and nothing is changed.
    EXPECT_EQ(script.shown()[1].prompt, texto);
    EXPECT_TRUE(base().isOpen());
    EXPECT_EQ(monedas(), inicial);
    EXPECT_TRUE(ventana.isEnabled());
}

// Without its data file the pass cannot have the data to itself nor open them again: both
// messages say why, and the program ends.
TEST_F(RevalorizacionTest, WithoutItsDataTheMessagesGiveTheReasonAndTheProgramEnds)
{
    // With the data file gone, the pass can neither run nor reopen the database.
    ASSERT_TRUE(QFile::remove(RutaPrograma() + "colektra.dat"));
    Revalorizacion ventana;
    ventana.Tipo = "M";
    ventana.ValorAplicable[0]->setText("5");
    script.answer(forms::vbYes);
    ventana.Aplicar_Click();
    ASSERT_GE(script.shown().size(), 3u) << script.prompts().join("\n").toStdString();
    QString texto;
    int estilo = 0;
    ASSERT_TRUE(mensajeNumerado(16, &texto, &estilo));
    // The second message is numbered message 16 followed by a blank line and the error number,
    // with that message's style.
    EXPECT_TRUE(script.shown()[1].prompt.startsWith(texto + "\r\n\r\nError número "))
        << script.shown()[1].prompt.toStdString();
    EXPECT_EQ(script.shown()[1].style, estilo);
    const QString reabrir = script.shown()[2].prompt;
    EXPECT_TRUE(reabrir.startsWith("No se ha podido volver a abrir la base de datos, por lo que el programa terminará. "
                                   "Error número "))
        << reabrir.toStdString();
    // The reopen message gives an error number and its text after ": ".
    EXPECT_TRUE(reabrir.contains(": ")) << reabrir.toStdString();
    EXPECT_TRUE(programa().terminado());
}

TEST_F(RevalorizacionTest, NoCardInTheFilterIsToldWithoutSuccess)
{
    // A filter that matches no card: the pass reports numbered message 15 instead of success.
    programa().FiltroMonedas = db::Selection{db::eq("Referencia", QString("nadie")), {}};
    Revalorizacion ventana;
    ventana.Tipo = "M";
    ventana.ValorAplicable[0]->setText("5");
    script.answer(forms::vbYes);
    ventana.Aplicar_Click();
    QString texto;
    int estilo = 0;
    ASSERT_TRUE(mensajeNumerado(15, &texto, &estilo));
    EXPECT_EQ(prompts(), (QStringList{script.shown()[0].prompt, texto}));
    EXPECT_EQ(monedas(), inicial);
}

TEST_F(RevalorizacionTest, ShowsItsCollectionAndTheMarketCurrency)
{
    const struct {
        const char* tipo;
        const char* titulo;
    } casos[] = {{"M", "Revalorización del fichero (MONEDAS)"},
                 {"B", "Revalorización del fichero (BILLETES)"},
                 {"S", "Revalorización del fichero (SELLOS)"},
                 {"X", "Revalorización de piezas"}};
    for (const auto& c : casos) {
        Revalorizacion ventana;
        ventana.Tipo = c.tipo;
        ventana.Form_Activate();
        EXPECT_EQ(ventana.windowTitle(), c.titulo);
        EXPECT_EQ(ventana.MonedaCfg->text(), "Euro ");
        EXPECT_TRUE(ventana.CantidadFija->isChecked());
    }
}
