/*
 * Drives the countries editor against a database seeded with Spain (peseta plus one fraction) and
 * France (franc). ActosModales plays the dialogs the editor opens: each act types into an
 * EdicionPAM or EdicionPAM2 and presses Aceptar or Cancelar. The fixture's script answers and
 * records the message boxes, and rows() reads back what reached the tables. Each ActosModales
 * lives in its own block, so its timer stops before the checks run.
 */
#include "colektra/paises/edicion_paises.h"
#include "colektra/paises/edicion_pam.h"
#include "colektra/paises/edicion_pam2.h"
#include "colektra/paises/paises_datos.h"
#include "colektra/paises/tests/referencia_fixture.h"
#include "platform/db/error.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace colektra;
using namespace colektra_test;

namespace {

class EdicionPaisesTest : public ReferenciaTest {
protected:
    // Form_Load runs after the rows exist so the lists show them, and the first country, ES,
    // starts selected.
    void SetUp() override
    {
        agregarPais(base(), "ES", "España", "PTA", "Peseta");
        agregarFraccion(base(), "ES", "CEN", "Céntimo");
        agregarPais(base(), "FR", "Francia", "FRF", "Franco");
        ventana = std::make_unique<EdicionPaises>();
        ventana->Form_Load();
    }

    // Types into the country dialog and presses Aceptar.
    static ActosModales::Acto pais(QString cod, QString nom, QString codMN, QString nomMN)
    {
        // Captures by value because the act runs later, inside the modal loop, after this call has
        // returned.
        return [=](QDialog* d) {
            auto* p = qobject_cast<EdicionPAM*>(d);
            ASSERT_NE(p, nullptr);
            // The code boxes are disabled during a rename, so the act fills them only when they
            // are editable and otherwise keeps the stored codes.
            if (p->CODPais->isEnabled())
                p->CODPais->setText(cod);
            p->NOMPais->setText(nom);
            if (p->CODMN->isEnabled())
                p->CODMN->setText(codMN);
            p->NOMMN->setText(nomMN);
            p->Aceptar->click();
        };
    }
    static ActosModales::Acto fraccion(QString cod, QString nom)
    {
        return [=](QDialog* d) {
            auto* f = qobject_cast<EdicionPAM2*>(d);
            ASSERT_NE(f, nullptr);
            if (f->Codigo->isEnabled())
                f->Codigo->setText(cod);
            f->MonedaFraccion->setText(nom);
            f->Aceptar->click();
        };
    }
    static void cancelar(QDialog* d) { qobject_cast<DialogoEntrada*>(d)->Cancelar->click(); }

    static QStringList texts(QTreeWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(0) + "|" + list->topLevelItem(i)->text(1);
        return out;
    }

    void select(const QString& code)
    {
        // findItems matches column 0 exactly; for an unknown code, value(0) gives a null item.
        ventana->ListaPaises->setCurrentItem(ventana->ListaPaises->findItems(code, Qt::MatchExactly).value(0));
    }

    std::unique_ptr<EdicionPaises> ventana;
};

TEST_F(EdicionPaisesTest, OpensOnTheFirstCountryWithItsCurrencies)
{
    EXPECT_EQ(texts(ventana->ListaPaises), QStringList({"ES|España", "FR|Francia"}));
    EXPECT_EQ(texts(ventana->MonedaNacional), QStringList({"PTA|Peseta"}));
    EXPECT_EQ(texts(ventana->ListaFracciones), QStringList({"CEN|Céntimo"}));
    // Changing the current item is enough to refresh both currency lists.
    select("FR");
    EXPECT_EQ(texts(ventana->MonedaNacional), QStringList({"FRF|Franco"}));
    EXPECT_TRUE(texts(ventana->ListaFracciones).isEmpty());
}

TEST_F(EdicionPaisesTest, AddingACountryWritesItWithItsCurrencyAndSelectsIt)
{
    {
        // The name is typed with spaces and in lower case. It is stored as typed, while the
        // reminder shows it trimmed and upper-cased.
        ActosModales actos({pais("IT", "  italia ", "ITL", "Lira")});
        ventana->Agregar_Click();
        EXPECT_EQ(actos.pendientes(), 0);
    }
    EXPECT_EQ(prompts(),
              QStringList({"Recuerde que ahora debe dar de alta las fracciones de moneda para este país (ITALIA)."}));
    EXPECT_EQ(script.shown().back().title, "Mensaje");
    EXPECT_EQ(rows("SELECT COD, Nombre FROM Paises WHERE COD = 'IT'"), QStringList({"IT|  italia "}));
    EXPECT_EQ(rows("SELECT COD_PAIS, COD, Nombre, EsMonNac FROM MonedasNacionales WHERE COD = 'ITL'"),
              QStringList({"IT|ITL|Lira|True"}));
    // The new country becomes the current one, so its currency shows without another selection.
    EXPECT_EQ(ventana->ListaPaises->currentItem()->text(0), "IT");
    EXPECT_EQ(texts(ventana->MonedaNacional), QStringList({"ITL|Lira"}));
}

// Codes compare without regard to letter case; the national currencies and fractions of
// every country share one code space.
TEST_F(EdicionPaisesTest, DuplicateCodesBringTheDialogBackWithWhatWasTyped)
{
    QString shownAgain;
    {
        // Lower-case 'es' and 'cen' collide with ES and with CEN, which is a fraction of Spain and
        // not a national currency. Both duplicates are reported, the dialog comes back with the
        // typed codes, and the second act cancels it.
        ActosModales actos({pais("es", "Otro", "cen", "Otra"), [&](QDialog* d) {
                                shownAgain = qobject_cast<EdicionPAM*>(d)->CODPais->text() + "/"
                                    + qobject_cast<EdicionPAM*>(d)->CODMN->text();
                                cancelar(d);
                            }});
        ventana->Agregar_Click();
        EXPECT_EQ(actos.pendientes(), 0);
    }
    EXPECT_EQ(prompts(),
              QStringList({"El código asignado al país ya existe en el fichero.",
                           "El código asignado a la moneda nacional ya existe en el fichero."}));
    EXPECT_EQ(shownAgain, "es/cen");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM Paises"), QStringList({"2"}));

    script.clear();
    {
        // 'frf' collides with France's national currency; the second act retries with a free code.
        ActosModales actos({fraccion("frf", "Céntimo de franco"), fraccion("CTS", "Céntimo de franco")});
        select("FR");
        ventana->AgregarF_Click();
        EXPECT_EQ(actos.pendientes(), 0);
    }
    EXPECT_EQ(prompts(), QStringList({"El código asignado a la fracción de moneda ya existe en el fichero."}));
    EXPECT_EQ(rows("SELECT COD_PAIS, Nombre, EsMonNac FROM MonedasNacionales WHERE COD = 'CTS'"),
              QStringList({"FR|Céntimo de franco|False"}));
    EXPECT_EQ(ventana->ListaFracciones->currentItem()->text(0), "CTS");
}

TEST_F(EdicionPaisesTest, RenamingKeepsTheCodesAndLeavesTheBoxesEnabledAfterwards)
{
    bool codesDisabled = false;
    {
        // Reads the enabled state while the dialog is up, because the rename disables the code
        // boxes only for its own run.
        ActosModales actos({[&](QDialog* d) {
            auto* p = qobject_cast<EdicionPAM*>(d);
            codesDisabled = !p->CODPais->isEnabled() && !p->CODMN->isEnabled();
            pais("", "Reino de España", "", "Peseta española")(d);
        }});
        ventana->Modificar_Click();
    }
    EXPECT_TRUE(codesDisabled);
    // pam() is the window's own dialog; once the rename closes, its code boxes must be editable
    // again.
    EXPECT_TRUE(ventana->pam()->CODPais->isEnabled());
    EXPECT_TRUE(ventana->pam()->CODMN->isEnabled());
    EXPECT_EQ(rows("SELECT COD, Nombre FROM Paises WHERE COD = 'ES'"), QStringList({"ES|Reino de España"}));
    EXPECT_EQ(texts(ventana->MonedaNacional), QStringList({"PTA|Peseta española"}));

    {
        // The code box is disabled, so only the name is typed, and the current fraction, CEN, is
        // renamed.
        ActosModales actos({fraccion("", "Centimo")});
        ventana->ModificarF_Click();
    }
    EXPECT_EQ(rows("SELECT Nombre FROM MonedasNacionales WHERE COD = 'CEN'"), QStringList({"Centimo"}));
    EXPECT_EQ(texts(ventana->ListaFracciones), QStringList({"CEN|Centimo"}));

    // A country that lost its national currency gets one through the rename.
    base().execute("DELETE FROM MonedasNacionales WHERE COD = 'FRF'");
    select("FR");
    {
        // 'pta' is already Spain's PTA, so the first attempt is refused and the dialog comes back.
        // The second uses FRF and creates France's national currency.
        ActosModales actos({pais("", "Francia", "pta", "Franco"), pais("", "Francia", "FRF", "Franco")});
        ventana->Modificar_Click();
        EXPECT_EQ(actos.pendientes(), 0);
    }
    EXPECT_EQ(rows("SELECT COD, EsMonNac FROM MonedasNacionales WHERE COD_PAIS = 'FR'"), QStringList({"FRF|True"}));
}

TEST_F(EdicionPaisesTest, DeletingACountryTakesAllItsCurrenciesAfterAYes)
{
    // The first answer is No, so both Spanish rows, PTA and CEN, must remain.
    script.answer(forms::vbNo);
    ventana->Eliminar_Click();
    EXPECT_EQ(script.shown().back().prompt, "¿Está seguro de que desea eliminar el país ESPAÑA?");
    EXPECT_EQ(script.shown().back().title, "Aviso");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM MonedasNacionales WHERE COD_PAIS = 'ES'"), QStringList({"2"}));

    script.answer(forms::vbYes);
    ventana->Eliminar_Click();
    EXPECT_TRUE(rows("SELECT COD FROM MonedasNacionales WHERE COD_PAIS = 'ES'").isEmpty());
    EXPECT_EQ(texts(ventana->ListaPaises), QStringList({"FR|Francia"}));
    EXPECT_EQ(texts(ventana->MonedaNacional), QStringList({"FRF|Franco"}));

    script.answer(forms::vbYes);
    ventana->Eliminar_Click();
    EXPECT_TRUE(texts(ventana->ListaPaises).isEmpty());
    EXPECT_TRUE(texts(ventana->MonedaNacional).isEmpty());
    EXPECT_TRUE(texts(ventana->ListaFracciones).isEmpty());

    // With no country there is nothing to add a fraction to.
    script.clear();
    // No acts are queued and none may be left over: with no country, the editor shows only a
    // message and opens no dialog.
    ActosModales actos({});
    ventana->AgregarF_Click();
    EXPECT_EQ(actos.sobrantes(), 0);
    EXPECT_EQ(prompts(), QStringList({"Seleccione primero el país al que pertenece la fracción de moneda."}));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM MonedasNacionales"), QStringList({"0"}));
}

TEST_F(EdicionPaisesTest, DeletingAFractionAsksWithBothNames)
{
    script.answer(forms::vbYes);
    // ES and its fraction CEN are current from the load, and the question names both in upper
    // case.
    ventana->EliminarF_Click();
    EXPECT_EQ(prompts(),
              QStringList({"¿Está seguro de que desea eliminar la fracción de moneda 'CÉNTIMO' perteneciente "
                           "al país 'ESPAÑA'?"}));
    EXPECT_TRUE(texts(ventana->ListaFracciones).isEmpty());
    EXPECT_EQ(rows("SELECT COD FROM MonedasNacionales WHERE COD_PAIS = 'ES'"), QStringList({"PTA"}));
}

// A country and its currency land together or not at all; a fraction needs its country.
TEST_F(EdicionPaisesTest, WritesThatSpanRowsLandWholeOrNotAtAll)
{
    // 'pta' matches PTA, so the currency insert fails after the country insert, and the
    // uncommitted transaction leaves no DE row.
    EXPECT_THROW(agregarPais(base(), "DE", "Alemania", "pta", "Marco"), db::Error);
    EXPECT_TRUE(rows("SELECT COD FROM Paises WHERE COD = 'DE'").isEmpty());
    EXPECT_THROW(agregarFraccion(base(), "XX", "PFG", "Pfennig"), db::Error);
    EXPECT_THROW(agregarFraccion(base(), "", "PFG", "Pfennig"), db::Error);
    EXPECT_TRUE(rows("SELECT COD FROM MonedasNacionales WHERE COD = 'PFG'").isEmpty());
    // Codes holding quotes are plain values.
    agregarPais(base(), "O'K", "País 'raro'", "Q'Q", "Moneda");
    EXPECT_TRUE(codigoPaisUsado(base(), "o'k"));
    EXPECT_TRUE(eliminarPais(base(), "O'K"));
    // Deleting the country also removed its currency, so Q'Q is free again.
    EXPECT_FALSE(codigoMonedaUsado(base(), "Q'Q"));
}

} // namespace
