/*
 * Checks the listings window without running a listing. It covers which definition files the
 * window offers for a collection letter, its title and printer line, the copies check when the
 * field loses focus, and the Exportar and AgregarSQL buttons. instalarInformes is also called
 * directly, to check that a partly done install is completed without overwriting a user's edited
 * file and that a place where the folder cannot be made is reported.
 */
#include "colektra/listados/informes_distribuidos.h"
#include "colektra/listados/listados.h"
#include "colektra/listados/tests/listado_fixture.h"
#include "platform/db/condition.h"
#include "platform/print/system_printer.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

using namespace colektra;
using namespace colektra_test;

namespace {

class ListadosVentanaTest : public ListadoTest {
protected:
    // Item texts in the list's order, so the expectations below check the sorting as well.
    static QStringList listed(const Listados& w)
    {
        QStringList out;
        for (int i = 0; i < w.ListaInformes->count(); ++i)
            out << w.ListaInformes->item(i)->text();
        return out;
    }
    // Writes a definition holding an empty JSON object, and these tests rely only on its name.
    static void file(const QString& name)
    {
        QString reason;
        ASSERT_TRUE(settings::writeWholeFile(CarpetaInformes() + "/" + name, QByteArray("{}"), &reason));
    }
};

TEST_F(ListadosVentanaTest, ListsTheFilesWhoseExtensionBeginsWithTheCollectionLetter)
{
    print::PrinterCapture printer;
    Listados w;
    w.Tipo = "M";
    w.Form_Activate(); // a first listing puts the shipped files in place
    // Only the extensions starting with M are offered, the coin definitions that the first
    // activation installed.
    EXPECT_EQ(listed(w), QStringList({"Monedas con fotos.MF", "Monedas.M"}));
    EXPECT_EQ(w.windowTitle(), "Impresión de listados (MONEDAS)");
    EXPECT_EQ(w.Impresora->text(), "Impresora (LPT1:)");

    file("Propio.B");
    file("propio fotos.bf");
    Listados b;
    b.Tipo = "B";
    b.Form_Activate();
    // Lower-case ".bf" is matched, and "propio fotos.bf" sorts before "Propio.B", so both the
    // match and the order ignore case.
    EXPECT_EQ(listed(b), QStringList({"Billetes con fotos.BF", "Billetes.B", "propio fotos.bf", "Propio.B"}));
    EXPECT_EQ(b.windowTitle(), "Impresión de listados (BILLETES)");

    Listados x;
    x.Tipo = "X";
    x.Form_Activate();
    // A letter with no collection gets the bare title and an empty list.
    EXPECT_EQ(x.windowTitle(), "Impresión de listados");
    EXPECT_TRUE(listed(x).isEmpty());
}

TEST_F(ListadosVentanaTest, AnInstallThatStoppedMidwayIsCompletedAndKeepsTheUsersFiles)
{
    // a stop after the first definition: the folder exists with one file, edited since
    QDir(CarpetaInformes()).removeRecursively();
    QDir().mkpath(CarpetaInformes());
    QString reason;
    ASSERT_TRUE(settings::writeWholeFile(CarpetaInformes() + "/Monedas.M", QByteArray("{\"mine\":1}"), &reason));
    QString error;
    ASSERT_TRUE(instalarInformes(CarpetaInformes(), &error)) << error.toStdString();
    const QStringList shipped = {"Billetes con fotos.BF", "Billetes.B", "Monedas con fotos.MF", "Monedas.M",
                                 "Sellos con fotos.SF",   "Sellos.S"};
    // All six shipped definitions exist after the install, and the file already there is not
    // replaced.
    EXPECT_EQ(QDir(CarpetaInformes()).entryList(QDir::Files, QDir::Name), shipped);
    QFile kept(CarpetaInformes() + "/Monedas.M");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("{\"mine\":1}"));

    // a place that cannot hold the definitions is reported, not skipped
    QDir(CarpetaInformes()).removeRecursively();
    // A plain file at the folder's path stops the folder from being created.
    ASSERT_TRUE(settings::writeWholeFile(CarpetaInformes(), QByteArray("x"), &reason));
    EXPECT_FALSE(instalarInformes(CarpetaInformes(), &error));
    EXPECT_TRUE(error.contains(CarpetaInformes())) << error.toStdString();
    QFile::remove(CarpetaInformes());
}

TEST_F(ListadosVentanaTest, WithoutAPrinterThePrinterLineSaysSo)
{
    print::PrinterCapture none(std::nullopt);
    Listados w;
    w.Tipo = "S";
    w.Form_Activate();
    EXPECT_EQ(w.Impresora->text(), "No hay impresora predeterminada.");
}

TEST_F(ListadosVentanaTest, TheCopiesMustBeBetweenOneAnd9999)
{
    const struct {
        const char* text;
        bool refused;
    } cases[] = {{"0", true},  {"10000", true}, {"abc", true},   {"", true},
                 {"-3", true}, {"1", false},    {"9999", false}, {" 12 copias", false}};
    Listados w;
    w.Tipo = "M";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        script.clear();
        w.NCopias->setText(c.text);
        w.NCopias_LostFocus();
        if (c.refused) {
            ASSERT_EQ(script.shown().size(), 1u);
            EXPECT_EQ(script.shown()[0].prompt, "El rango de copias debe estar entre 1 y 9999.");
            EXPECT_EQ(script.shown()[0].title, "Colektra");
            EXPECT_EQ(script.shown()[0].style, forms::vbOKOnly);
            // A refusal puts the focus back on the field and leaves its text as typed.
            EXPECT_EQ(w.focusWidget(), w.NCopias);
            EXPECT_EQ(w.NCopias->text(), c.text);
        } else {
            EXPECT_TRUE(script.shown().empty());
        }
    }
}

TEST_F(ListadosVentanaTest, ExportTicksThePreviewAndTheQueryIsAppendedToTheNotes)
{
    Listados w;
    w.Tipo = "M";
    w.VerListado->setChecked(false);
    // Ticking Exportar also ticks VerListado, and unticking it leaves VerListado ticked.
    w.Exportar->click();
    EXPECT_TRUE(w.VerListado->isChecked());
    w.Exportar->click();
    EXPECT_FALSE(w.Exportar->isChecked());
    EXPECT_TRUE(w.VerListado->isChecked());

    programa().FiltroMonedas.where = db::eq("Monedas.COD_Pais", db::Value("ES"));
    w.Notas->setText("Mis notas: ");
    w.AgregarSQL->click();
    // Each click appends the query built from the coin filter, so two clicks add it twice.
    w.AgregarSQL->click();
    const QString query = "SELECT * FROM Monedas WHERE Monedas.COD_Pais = 'ES'";
    EXPECT_EQ(w.Notas->text(), "Mis notas: " + query + query);

    Listados s;
    s.Tipo = "S";
    // With no stamp filter set, the query ends in a blank after the table name.
    s.AgregarSQL->click();
    EXPECT_EQ(s.Notas->text(), "SELECT * FROM Sellos ");
}

} // namespace
