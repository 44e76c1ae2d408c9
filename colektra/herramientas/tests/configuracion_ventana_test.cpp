/*
 * Exercises the options dialog against a known configuration record and the file it is saved to.
 * The fixture puts Euro and Pts as currencies, 166.386 as both factors and 15 and 30 days into the
 * program's record before each window is built, since the constructor loads from it. stored()
 * reads the saved file back, so saving is checked on disk and not only in memory. The cases cover
 * loading and the live factor labels, the day range and rounding, path pickers with their
 * warnings, cancelling, and which scanner paths draw a warning.
 */
#include "colektra/core/configuracion.h"
#include "colektra/core/fichero_configuracion.h"
#include "colektra/core/registro_configuracion.h"
#include "colektra/herramientas/configuracion_ventana.h"
#include "colektra/tablas/tests/coleccion_fixture.h"

#include <QLabel>
#include <QLineEdit>

using namespace colektra;
using namespace colektra_test;

namespace {

class OpcionesTest : public ColeccionTest {
protected:
    OpcionesTest()
    {
        // Set before any window exists, because each Configuracion loads this record when
        // constructed.
        RegistroConfiguracion& c = programa().DatosConfiguracion;
        c.C1MonedaCompra = QString("Euro");
        c.C1MonedaMercado = QString("Euro");
        c.C2MonedaCompra = QString("Pts");
        c.C2MonedaMercado = QString("Pts");
        c.CFactorVC = *runtime::Currency::fromDouble(166.386);
        c.CFactorVM = *runtime::Currency::fromDouble(166.386);
        c.CDiasCopiaSeguridad = 15;
        c.CDiasSinCompactar = 30;
    }
    RegistroConfiguracion stored()
    {
        RegistroConfiguracion r;
        // Loads from the configuration file on disk into a fresh record.
        cargarConfiguracion(ficheroConfiguracion(), RutaPrograma(), QDate(2024, 3, 1), &r);
        return r;
    }
};

} // namespace

TEST_F(OpcionesTest, LoadsTheRecordAndKeepsTheFactorLabelsCurrent)
{
    Configuracion w;
    EXPECT_EQ(w.C1MonedaCompra->text(), "Euro");
    EXPECT_EQ(w.C2MonedaCompra->text(), "Pts");
    EXPECT_EQ(w.CFactorVC->text(), "166.386");
    EXPECT_EQ(w.CDiasCopiaSeguridad->text(), "15");
    EXPECT_EQ(w.InfoFactorVC->text(), "(1 Euro = 166.386 Pts)");
    // Currency symbol boxes are limited to five characters.
    EXPECT_EQ(w.C1MonedaCompra->maxLength(), 5);

    w.CFactorVC->setText("166,386");
    // The comma is turned into a point as soon as the text is set.
    EXPECT_EQ(w.CFactorVC->text(), "166.386");
    const struct {
        const char* typed;
        const char* label;
    } factors[] = {{"12abc", "(1 Euro = 12 Pts)"},
                   {"1 5", "(1 Euro = 15 Pts)"},
                   {"1e3", "(1 Euro = 1000 Pts)"},
                   {"", "(1 Euro = 0 Pts)"},
                   {"0.5", "(1 Euro = .5 Pts)"}};
    for (const auto& f : factors) {
        w.CFactorVC->setText(f.typed);
        EXPECT_EQ(w.InfoFactorVC->text(), f.label) << f.typed;
    }
    w.C2MonedaCompra->setText("Dol");
    // Changing the second purchase symbol refreshes the purchase label only; the market label
    // keeps its old values.
    EXPECT_EQ(w.InfoFactorVC->text(), "(1 Euro = .5 Dol)");
    EXPECT_EQ(w.InfoFactorVM->text(), "(1 Euro = 166.386 Pts)");
}

TEST_F(OpcionesTest, DayCountsOutsideTheirRangeSaveNothing)
{
    const struct {
        const char* typed;
        bool accepted;
        const char* shown;
        int stored;
    } cases[] = {{"365", true, "365", 365},   {"366", false, "366", 30},    {"-1", false, "-1", 30},
                 {"", true, "0", 0},          {"2.5", true, "2.5", 2},      {"3.5", true, "3.5", 4},
                 {"15 días", true, "15", 15}, {"1e999", false, "1e999", 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Reset for each case, because an accepted case changes the program's record.
        programa().DatosConfiguracion.CDiasSinCompactar = 30;
        Configuracion w;
        w.CDiasSinCompactar->setText(c.typed);
        bool closed = false;
        // finished is emitted when the dialog closes, which only happens after a successful save.
        QObject::connect(&w, &QDialog::finished, [&] { closed = true; });
        script.clear();
        w.Aceptar_Click();
        EXPECT_EQ(w.CDiasSinCompactar->text(), c.shown);
        EXPECT_EQ(closed, c.accepted);
        EXPECT_EQ(programa().DatosConfiguracion.CDiasSinCompactar, c.stored);
        if (c.accepted) {
            EXPECT_EQ(stored().CDiasSinCompactar, c.stored);
        } else {
            EXPECT_EQ(script.lastPrompt(),
                      "El nº de días transcurridos sin compactar los ficheros, debe estar entre 0 y 365.");
        }
    }
}

TEST_F(OpcionesTest, AcceptingStoresEveryFieldAndCancellingNone)
{
    const QString program = home.file("copia.sh");
    // An existing file, so choosing it as the backup program draws no warning.
    QFile(program).open(QIODevice::WriteOnly);
    {
        Configuracion w;
        // Index 2 returns a folder ending in "/"; the other indexes return the backup program.
        w.elegirRuta = [&](QWidget*, int index) { return index == 2 ? home.file("Nuevas") + "/" : program; };
        w.Buscar_Click(1);
        w.Buscar_Click(2);
        EXPECT_EQ(script.lastPrompt(),
                  "Ha cambiado la carpeta que contiene las fotos de las piezas. Si quiere que las "
                  "fotos que ya ha introducido en la base de datos sean accesibles, debe moverlas a "
                  "la nueva carpeta ("
                      + home.file("Nuevas") + "/).");
        w.elegirRuta = [](QWidget*, int) { return QString(); };
        w.Buscar_Click(0); // cancelled: nothing changes
        w.ProgramaEscaneo->setText(home.file("no-existe"));
        w.C2MonedaMercado->setText("Dolar");
        // "0" stores a zero factor rather than keeping the old one.
        w.CFactorVM->setText("0");
        script.clear();
        w.Aceptar_Click();
        EXPECT_EQ(script.lastPrompt(),
                  "El programa que ha seleccionado para el manejo del escáner, cámara digital, etc. no "
                  "existe.");
    }
    // Both the record in memory and the one read back from disk must hold every accepted field.
    for (const RegistroConfiguracion& r : {programa().DatosConfiguracion, stored()}) {
        EXPECT_EQ(r.ProgramaBackup, program);
        EXPECT_EQ(r.ProgramaEscaneo, home.file("no-existe"));
        EXPECT_EQ(r.CarpetaFotos, home.file("Nuevas") + "/");
        EXPECT_EQ(r.C2MonedaMercado.texto(), "Dolar");
        EXPECT_EQ(r.CFactorVM, runtime::Currency());
        EXPECT_EQ(r.CFactorVC, *runtime::Currency::fromDouble(166.386));
    }

    // The file's bytes before cancelling, to prove cancelling writes nothing.
    const QByteArray before = [&] {
        QFile f(ficheroConfiguracion());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    Configuracion w;
    w.C1MonedaCompra->setText("XYZ");
    w.CDiasCopiaSeguridad->setText("99");
    w.Cancelar_Click();
    // The symbol typed before cancelling never reaches the record.
    EXPECT_EQ(programa().DatosConfiguracion.C1MonedaCompra.recortado(), "Euro");
    QFile f(ficheroConfiguracion());
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), before);
}

TEST_F(OpcionesTest, OnlyAScannerProgramTheUserChoseIsWarnedAbout)
{
    const QString existing = home.file("escaner.sh");
    QFile(existing).open(QIODevice::WriteOnly);
    const QString warning
        = "El programa que ha seleccionado para el manejo del escáner, cámara digital, etc. no existe.";
    const struct {
        const char* name;
        QString stored; // in colektra.cfg before the window opens
        QString shown;  // in the box, and stored when accepted
        QStringList told;
    } cases[] = {
        {"a new installation", configuracionPorDefecto(RutaPrograma(), QDate(2024, 3, 1)).ProgramaEscaneo, "", {}},
        {"the Windows viewer of earlier installations", "C:\\Windows\\Wangimg.exe", "", {}},
        {"a program that is there", existing, existing, {}},
        {"a chosen program that is gone", home.file("no-existe"), home.file("no-existe"), {warning}},
        {"a name like the old one", "C:\\Windows\\Otro.exe", "C:\\Windows\\Otro.exe", {warning}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        programa().DatosConfiguracion.ProgramaEscaneo = c.stored;
        Configuracion w;
        EXPECT_EQ(w.ProgramaEscaneo->text(), c.shown);
        script.clear();
        w.Aceptar_Click();
        // Only a path the user keeps that no longer exists draws the warning.
        EXPECT_EQ(prompts(), c.told);
        EXPECT_EQ(programa().DatosConfiguracion.ProgramaEscaneo, c.shown);
        EXPECT_EQ(stored().ProgramaEscaneo, c.shown);
    }
}
