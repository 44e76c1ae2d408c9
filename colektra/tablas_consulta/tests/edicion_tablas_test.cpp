/*
 * Tests the lookup-table editor against the database that ReferenciaTest sets up. Each test starts
 * with Cecas holding M/Madrid and P/París, and with the window loaded on FamiliasM. ActosModales
 * supplies the actions run on each modal dialog in turn, and script records and answers the
 * program's message boxes.
 */
#include "colektra/core/esquema.h"
#include "colektra/paises/tests/referencia_fixture.h"
#include "colektra/tablas_consulta/edicion_tablas.h"
#include "colektra/tablas_consulta/edicion_tablas_am.h"
#include "colektra/tablas_consulta/filas_consulta.h"
#include "platform/db/error.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

using namespace colektra;
using namespace colektra_test;

namespace {

class EdicionTablasTest : public ReferenciaTest {
protected:
    void SetUp() override
    {
        agregarFila(base(), "Cecas", "M", "Madrid");
        agregarFila(base(), "Cecas", "P", "París");
        ventana = std::make_unique<EdicionTablas>();
        ventana->Form_Load();
    }

    // Builds an action for the edit dialog that fills the datum and clicks Aceptar. The code is
    // typed only when its field is enabled, so the same action also works for a rename.
    static ActosModales::Acto teclear(QString cod, QString dato)
    {
        return [=](QDialog* d) {
            auto* t = qobject_cast<EdicionTablasAM*>(d);
            ASSERT_NE(t, nullptr);
            if (t->Codigo->isEnabled())
                t->Codigo->setText(cod);
            t->Dato->setText(dato);
            t->Aceptar->click();
        };
    }

    // Each listed row as "code|name", in list order.
    QStringList listed() const
    {
        QStringList out;
        for (int i = 0; i < ventana->Lista->topLevelItemCount(); ++i)
            out << ventana->Lista->topLevelItem(i)->text(0) + "|" + ventana->Lista->topLevelItem(i)->text(1);
        return out;
    }

    std::unique_ptr<EdicionTablas> ventana;
};

TEST_F(EdicionTablasTest, EachOptionListsItsOwnTable)
{
    EXPECT_EQ(ventana->TablaActual(), "FamiliasM");
    EXPECT_TRUE(ventana->Tabla.value(100)->isChecked());
    // 17 is the sum of 4 coin, 2 banknote, 8 stamp and 3 common options. Clicking each option once
    // must produce every lookup table exactly once.
    EXPECT_EQ(ventana->Tabla.size(), 17);
    QStringList tables;
    for (auto it = ventana->Tabla.cbegin(); it != ventana->Tabla.cend(); ++it) {
        it.value()->click();
        tables << ventana->TablaActual();
        EXPECT_TRUE(it.value()->isChecked());
    }
    QStringList expected = tablasDeConsulta();
    std::sort(tables.begin(), tables.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(tables, expected);

    ventana->Tabla.value(400)->click();
    EXPECT_EQ(listed(), QStringList({"M|Madrid", "P|París"}));
    EXPECT_EQ(ventana->Lista->headerItem()->text(1), "Descripción");
    // An index with no option keeps Cecas as the listed table.
    ventana->Tabla_Click(999);
    EXPECT_EQ(ventana->TablaActual(), "Cecas");
}

TEST_F(EdicionTablasTest, AddingRefusesACodeThatDiffersOnlyInCase)
{
    ventana->Tabla.value(400)->click();
    {
        // "m" clashes with the existing "M" and is refused with a warning, then "MU" is accepted.
        // Zero pending actions shows that the dialog was shown twice.
        ActosModales actos({teclear("m", "Múnich"), teclear("MU", "Múnich")});
        ventana->Agregar_Click();
        EXPECT_EQ(actos.pendientes(), 0);
    }
    EXPECT_EQ(prompts(), QStringList({"El código asignado ya existe en el fichero."}));
    EXPECT_EQ(script.shown().front().title, "Colektra");
    EXPECT_EQ(listed(), QStringList({"M|Madrid", "P|París", "MU|Múnich"}));
    EXPECT_EQ(ventana->TablaActual(), "Cecas");

    // Cancelling the repeated dialog writes nothing.
    script.clear();
    {
        // "p" clashes with "P", and closing the re-shown dialog cancels, so Cecas still has three
        // rows.
        ActosModales actos({teclear("p", "Otra"), [](QDialog* d) { d->close(); }});
        ventana->Agregar_Click();
    }
    EXPECT_EQ(rows("SELECT COUNT(*) FROM Cecas"), QStringList({"3"}));
}

struct CasoLongitud {
    const char* nombre;
    QString codigo, dato;
    QStringList mensajes;
};

TEST_F(EdicionTablasTest, TheDialogChecksTheListedTablesFieldSizes)
{
    // Each case sets the two fields on a dialog for Colores, whose COD allows 5 characters and
    // Nombre 50. It lists the messages expected; an empty list means the dialog is accepted and
    // hides.
    const QList<CasoLongitud> casos = {
        {"empty code", "", "x", {"Debe especificar el código."}},
        {"empty datum", "A", "", {"Debe especificar el dato a almacenar en la tabla."}},
        {"both too long, code first",
         "ABCDEF",
         QString(51, 'x'),
         {"El código no puede ser superior a 5 caracteres.",
          "El dato a introducir no puede ser superior a 50 caracteres."}},
        {"exact sizes", "ABCDE", QString(50, 'x'), {}},
    };
    for (const CasoLongitud& c : casos) {
        SCOPED_TRACE(c.nombre);
        script.clear();
        EdicionTablasAM d;
        d.Resultado = "Colores";
        d.show();
        d.Codigo->setText(c.codigo);
        d.Dato->setText(c.dato);
        d.Aceptar_Click();
        EXPECT_EQ(prompts(), c.mensajes);
        EXPECT_EQ(d.isVisible(), !c.mensajes.isEmpty());
    }
    // Only the lookup tables are taken as a table name.
    script.clear();
    EdicionTablasAM d;
    // Names that are not lookup tables, even when extra SQL text is appended to one, must throw
    // before any statement runs, so Cecas still has its two rows.
    d.Resultado = "Monedas; DROP TABLE Cecas";
    d.Codigo->setText("A");
    d.Dato->setText("B");
    d.Aceptar_Click();
    EXPECT_NE(d.Resultado, "ACEPTADO");
    EXPECT_EQ(prompts().size(), 1);
    EXPECT_THROW(codigoUsado(base(), "Paises", "ES"), db::Error);
    EXPECT_THROW(eliminarFila(base(), "Cecas WHERE 1=1 OR COD", "x"), db::Error);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM Cecas"), QStringList({"2"}));
}

TEST_F(EdicionTablasTest, RenameKeepsTheCodeAndDeleteAsksFirst)
{
    ventana->Tabla.value(400)->click();
    bool codeDisabled = false;
    {
        // Records whether the code field was disabled while the rename dialog was up. After the
        // dialog closes, the field must be enabled again.
        ActosModales actos({[&](QDialog* d) {
            codeDisabled = !qobject_cast<EdicionTablasAM*>(d)->Codigo->isEnabled();
            teclear("", "Madrid (España)")(d);
        }});
        ventana->Modificar_Click();
    }
    EXPECT_TRUE(codeDisabled);
    EXPECT_TRUE(ventana->dialogo()->Codigo->isEnabled());
    EXPECT_EQ(listed(), QStringList({"M|Madrid (España)", "P|París"}));

    // The first answer is No, which keeps both rows. The second is Yes, which removes M from both
    // the list and the table.
    script.answer(forms::vbNo);
    ventana->Eliminar_Click();
    EXPECT_EQ(listed().size(), 2);
    script.answer(forms::vbYes);
    ventana->Eliminar_Click();
    EXPECT_EQ(listed(), QStringList({"P|París"}));
    EXPECT_EQ(rows("SELECT COD FROM Cecas"), QStringList({"P"}));

    // An empty table: nothing to rename or delete.
    ventana->Tabla.value(307)->click();
    script.clear();
    // Temas is empty, so neither button may show a message or a dialog, and no actions are
    // supplied.
    ActosModales actos({});
    ventana->Modificar_Click();
    ventana->Eliminar_Click();
    EXPECT_TRUE(script.shown().empty());
    EXPECT_EQ(actos.sobrantes(), 0);
}

} // namespace
