/*
 * Tests the acceptance checks of the country dialog (EdicionPAM, with its national currency) and
 * of the currency fraction dialog (EdicionPAM2), and how both read as cancelled. Each case fills
 * the boxes, calls Aceptar_Click and compares the scripted message box prompts, Resultado,
 * visibility and focus. The country dialog shows one message and keeps the focus in that box,
 * while the fraction dialog lists every box that is too long.
 */
#include "colektra/paises/edicion_pam.h"
#include "colektra/paises/edicion_pam2.h"
#include "colektra/paises/tests/referencia_fixture.h"

#include <QLineEdit>
#include <QPushButton>

using namespace colektra;
using namespace colektra_test;

namespace {

// Each test gets a fresh program folder and an open colektra.dat from ReferenciaTest.
class EntradaPaisesTest : public ReferenciaTest {};

// Paises and MonedasNacionales hold codes of 5 and names of 50 characters.
const QString k5 = "ABCDE";
// k6 and k51 are one character past each size, so they must be refused.
const QString k6 = "ABCDEF";
const QString k50 = QString(50, 'n');
const QString k51 = QString(51, 'n');

struct CasoPais {
    const char* nombre;
    QString codPais, nomPais, codMN, nomMN;
    QStringList mensajes;
    // Pointer to member, read as d.*foco; null skips the focus check.
    QLineEdit* EdicionPAM::*foco; // the box that gets the focus, or null
};

TEST_F(EntradaPaisesTest, CountryDialogRefusesTheFirstEmptyOrTooLongBoxOnly)
{
    const QList<CasoPais> casos = {
        {"all empty", "", "", "", "", {"Debe especificar el código del país."}, &EdicionPAM::CODPais},
        {"currency name empty",
         "ES",
         "España",
         "EUR",
         "",
         {"Debe especificar el nombre de la moneda nacional."},
         &EdicionPAM::NOMMN},
        {"name and currency code too long",
         "ES",
         k51,
         k6,
         "Euro",
         {"El nombre del país no puede ser superior a 50 caracteres."},
         nullptr},
        {"currency name too long",
         "ES",
         "España",
         "EUR",
         k51,
         {"El nombre de la moneda nacional no puede ser superior a 50 caracteres."},
         nullptr},
        {"exactly the field sizes", k5, k50, k5, k50, {}, nullptr},
        {"blanks count as filled", " ", " ", " ", " ", {}, nullptr},
    };
    for (const CasoPais& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Clears the prompts of the previous case so they are not compared again.
        script.clear();
        EdicionPAM d;
        d.show();
        d.CODPais->setText(c.codPais);
        d.NOMPais->setText(c.nomPais);
        d.CODMN->setText(c.codMN);
        d.NOMMN->setText(c.nomMN);
        d.Aceptar_Click();
        EXPECT_EQ(prompts(), c.mensajes);
        // A refusal leaves Resultado empty rather than cancelled.
        EXPECT_EQ(d.Resultado, c.mensajes.isEmpty() ? "ACEPTADO" : "");
        EXPECT_EQ(d.isVisible(), !c.mensajes.isEmpty());
        for (const forms::ShownMessage& m : script.shown())
            EXPECT_EQ(m.title, "Colektra");
        // With two faults the expected message names the country name, so that box is checked
        // before the currency code.
        if (c.foco) {
            EXPECT_EQ(d.focusWidget(), d.*c.foco);
        }
    }
}

TEST_F(EntradaPaisesTest, FractionDialogReportsEveryTooLongBoxCodeFirst)
{
    EdicionPAM2 d;
    d.show();
    d.Codigo->setText(k6);
    d.MonedaFraccion->setText(k51);
    d.Aceptar_Click();
    EXPECT_EQ(prompts(),
              QStringList({"El código de la fracción de moneda no puede ser superior a 5 caracteres.",
                           "El nombre de la fracción de moneda no puede ser superior a 50 caracteres."}));
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(d.Resultado.isEmpty());

    script.clear();
    // The name still has 51 characters, yet only the empty code is reported, so an empty code ends
    // the checks before any length check.
    d.Codigo->setText("");
    d.Aceptar_Click();
    EXPECT_EQ(prompts(), QStringList({"Debe especificar el código de la fracción de moneda."}));

    script.clear();
    d.Codigo->setText(k5);
    d.MonedaFraccion->setText(k50);
    d.Aceptar_Click();
    EXPECT_TRUE(prompts().isEmpty());
    EXPECT_EQ(d.Resultado, "ACEPTADO");
    EXPECT_FALSE(d.isVisible());
}

TEST_F(EntradaPaisesTest, CancelAndTheCloseBoxBothReadAsCancelled)
{
    EdicionPAM d;
    // The value is set beforehand to prove that cancelling overwrites it.
    d.Resultado = "ACEPTADO"; // left by an earlier showing
    d.show();
    d.CODPais->setText(k51);
    // The code is too long, yet no prompt appears, so Cancel does no checking.
    d.Cancelar->click();
    EXPECT_EQ(d.Resultado, "CANCELADO");
    EXPECT_TRUE(prompts().isEmpty());
    EXPECT_FALSE(d.isVisible());

    d.Resultado = "ACEPTADO";
    d.show();
    d.close();
    EXPECT_EQ(d.Resultado, "CANCELADO");

    EdicionPAM2 f;
    f.Resultado = "ACEPTADO";
    {
        // The act given to ActosModales closes the dialog that mostrarModal shows, which is the
        // close-box path of a modal showing.
        ActosModales actos({[](QDialog* w) { w->close(); }});
        f.mostrarModal();
    }
    EXPECT_EQ(f.Resultado, "CANCELADO");
}

} // namespace
