/*
 * Drives the listings window end to end over the fixture's collection. Each test picks a
 * collection letter and a listing file, presses Imprimir and checks what the user was shown, what
 * reached the preview, the recorded printer or an exported PDF, and that the print table is empty
 * afterwards. Modal dialogs are handed to ActosModales callbacks, and message boxes are answered
 * through script, whose shown() list keeps each prompt. Tests that read PDFs are skipped when the
 * poppler tools are missing. The refusal and error cases also check that the window is enabled
 * again after the run.
 */
#include "colektra/listados/informes_distribuidos.h"
#include "colektra/listados/listados.h"
#include "platform/db/condition.h"
#include "platform/db/table_def.h"
#include "colektra/listados/tests/listado_fixture.h"
#include "colektra/listados/vista_previa.h"
#include "colektra/tablas/vistas.h"
#include "platform/print/recording_surface.h"
#include "platform/print/system_printer.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace colektra;
using namespace colektra_test;

namespace {

class ListadosEjecucionTest : public ListadoTest {
protected:
    // The listings window of a collection with one listing file chosen.
    std::unique_ptr<Listados> window(const QString& tipo, const QString& file)
    {
        auto w = std::make_unique<Listados>();
        w->Tipo = tipo;
        // Tipo has to be set before Form_Activate, which fills ListaInformes for that letter.
        w->Form_Activate();
        // If the file is not listed, no item is made current, and callers assert on currentItem().
        const QList<QListWidgetItem*> found = w->ListaInformes->findItems(file, Qt::MatchExactly);
        if (!found.isEmpty())
            w->ListaInformes->setCurrentItem(found.first());
        return w;
    }

    // Runs the listing with the preview, which exports it to `pdf`; the pages it showed.
    int runToPdf(Listados& w, const QString& pdf)
    {
        // Stays -1 if no preview opens, so such a run fails the caller's page check.
        int pages = -1;
        // The handler is given the dialog that Imprimir_Click opens. It reads the page count and
        // exports the PDF, then accepts the dialog so that the modal run returns.
        ActosModales actos({[&](QDialog* d) {
            auto* preview = qobject_cast<VistaPreviaListado*>(d);
            ASSERT_NE(preview, nullptr);
            pages = preview->paginas();
            EXPECT_TRUE(preview->exportarA(pdf));
            preview->accept();
        }});
        w.Imprimir_Click();
        // No handler may be left over, so a run that never opened the preview fails here as well.
        EXPECT_EQ(actos.sobrantes(), 0);
        return pages;
    }

    // Holds the exported PDFs of all the cases and is removed together with the fixture.
    QTemporaryDir out;
};

struct CasoListado {
    const char* tipo;
    const char* fichero;
    QStringList textos; // what the PDF must read
    int fotos;          // pictures in the PDF
};

TEST_F(ListadosEjecucionTest, EveryShippedListingPrintsTheSmallCollection)
{
    if (!havePoppler())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // These footer lines are checked in every listing on top of its own texts, and "Página 1 de 1"
    // holds because each listing of this collection fits on one page.
    const QStringList pie = {"Colektra v1.2 (Windows). Gestor de colecciones de monedas, billetes y sellos.",
                             "Dirección web: https://colektra.example", "Página 1 de 1"};
    // Worked totals: coins add purchase 10.5 + 2 = 12,50 and market 20 + 3.25 = 23,25, and stamps
    // add 1.5 + 0.5 = 2,00 and 2 + 1 = 3,00. For images, A1's missing reverse file prints "Sin
    // foto", so the coins have 1 image, B1 has 2 and S1 has 1.
    const QList<CasoListado> casos = {
        {"M",
         "Monedas.M",
         {"Listado de monedas",
          "Referencia País Valor Moneda Emisión Estado Ceca Localización Compra (EUR) Mercado (USD)",
          "A1 España 5,00 Peseta 1868 EBC (Excelentemente bien conservada) Madrid 10,50 20,00", "A2 0,25 05-mar-1870",
          "Totales 12,50 23,25", "Número de fichas del listado: 2"},
         0},
        {"B",
         "Billetes.B",
         {"Listado de billetes", "B1 X123 España 100,00 Peseta 02-ene-1950", "Totales 7,00 9,00"},
         0},
        {"S", "Sellos.S", {"Listado de sellos", "S1 España 1,00 Fauna 3", "S2 España 2,00", "Totales 2,00 3,00"}, 0},
        {"M",
         "Monedas con fotos.MF",
         {"Fichas de monedas con fotos", "A1 · España · 5,00 Peseta", "Anverso Busto de la reina", "Sin foto",
          "A2 · 0,25", "Repetida Sí", "Valor de compra 10,50 (EUR)"},
         1},
        {"B",
         "Billetes con fotos.BF",
         {"Fichas de billetes con fotos", "B1 · España · 100,00 Peseta", "Nº de serie X123"},
         2},
        {"S", "Sellos con fotos.SF", {"Fichas de sellos con fotos", "S1 · España · 1,00", "Tema Fauna", "S2"}, 1},
    };
    for (const CasoListado& c : casos) {
        SCOPED_TRACE(c.fichero);
        // Clearing the script before each case means prompts() holds only this case's messages.
        script.clear();
        script.answer(forms::vbYes); // the photo question, where there is one
        auto w = window(c.tipo, c.fichero);
        ASSERT_NE(w->ListaInformes->currentItem(), nullptr);
        const QString pdf = out.filePath(QString(c.fichero) + ".pdf");
        // The preview must show exactly one page, and the same run writes the PDF that is read
        // below.
        EXPECT_EQ(runToPdf(*w, pdf), 1);
        const QString text = pdfText(pdf);
        for (const QString& t : c.textos + pie)
            EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n in: " << text.toStdString();
        EXPECT_EQ(pdfImages(pdf), c.fotos);
        // Only the photo listings, the ones with fotos > 0 here, ask the photo question, so they
        // show one prompt and the others show none.
        EXPECT_EQ(prompts().size(), c.fotos > 0 ? 1 : 0) << prompts().join("\n").toStdString();
        // The run must leave the collection's print table empty again.
        EXPECT_EQ(printRows(tablaColeccion(QChar(c.tipo[0]))), 0);
        EXPECT_TRUE(w->isEnabled());
    }
}

// A long remark on a photo listing is printed whole and in order, running on to the next
// page when the card is taller than a page; the preview has the pages the PDF has.
TEST_F(ListadosEjecucionTest, PhotoListingsPrintLongTextsWhole)
{
    if (!havePoppler())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // Builds a remark of numbered sentences, zero-padded to the width of the count so that all
    // sentences are the same length. With 40 sentences each is 36 characters, 1440 in all, and
    // with 400 each is 38, 15200 in all.
    const auto nota = [](int frases) {
        const int cifras = int(QString::number(frases).size());
        QString t;
        for (int i = 1; i <= frases; ++i)
            t += QString("Frase %1 de %2, en su sitio exacto. ").arg(i, cifras, 10, QChar('0')).arg(frases);
        return t;
    };
    // Guards the length that the expected page counts below depend on.
    ASSERT_EQ(nota(40).size(), 1440);
    const QString guardar = qEnvironmentVariable("LISTADO_PRUEBA");
    const struct {
        int frases;
        int paginas;
    } casos[] = {{40, 1}, {400, 3}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.frases);
        const QString observaciones = nota(c.frases);
        // Removes the previous case's A3 so that each case prints just one long card.
        base().execute("DELETE FROM Monedas WHERE Referencia = 'A3'");
        base().execute("INSERT INTO Monedas (Referencia, FotoAnverso, Observaciones) VALUES ('A3', 'a1.png', '"
                       + observaciones + "')");
        script.clear();
        script.answer(forms::vbYes);
        auto w = window("M", "Monedas con fotos.MF");
        const QString pdf = out.filePath(QString("nota%1.pdf").arg(c.frases));
        int vistas = -1;
        ActosModales actos({[&](QDialog* d) {
            auto* vista = qobject_cast<VistaPreviaListado*>(d);
            ASSERT_NE(vista, nullptr);
            EXPECT_TRUE(vista->exportarA(pdf));
            EXPECT_TRUE(vista->completa());
            vistas = vista->paginas();
            // LISTADO_PRUEBA=folder keeps the preview's pages and the PDF, to look at
            for (int i = 0; i < vistas && !guardar.isEmpty(); ++i)
                vista->imagenPagina(i).save(QString("%1/nota%2-vista-%3.png").arg(guardar).arg(c.frases).arg(i + 1));
            vista->accept();
        }});
        w->Imprimir_Click();
        EXPECT_EQ(actos.sobrantes(), 0);

        QProcess info;
        info.start("pdfinfo", {pdf});
        info.waitForFinished(30000);
        // pdfinfo reports "Pages: N". If it fails, the capture is empty and cannot equal the
        // preview's count.
        const QString pdfPaginas
            = QRegularExpression("Pages:\\s*(\\d+)").match(QString::fromUtf8(info.readAllStandardOutput())).captured(1);
        EXPECT_EQ(vistas, c.paginas);
        EXPECT_EQ(pdfPaginas, QString::number(vistas));

        // the remark read through, leaving out what every page repeats and its label
        QString texto = pdfText(pdf);
        // The label and each page's repeated heading and footer are blanked out and the spacing
        // collapsed, so that a remark split across pages reads as one run of text.
        QStringList quitar = {"Observaciones",
                              "Fichas de monedas con fotos",
                              "Colektra v1.2 (Windows). Gestor de colecciones de monedas, billetes y sellos.",
                              "Listado preparado por el programa.",
                              "Dirección web: https://colektra.example",
                              "Dirección E-mail: colektra@colektra.example"};
        for (int i = 1; i <= vistas; ++i)
            quitar << QString("Página %1 de %2").arg(i).arg(vistas);
        for (const QString& q : quitar)
            texto.replace(q, " ");
        texto = texto.simplified();
        // Trimmed because the remark ends in a blank that simplified() has already removed from
        // the text.
        EXPECT_TRUE(texto.contains(observaciones.trimmed())) << texto.toStdString();
        if (!guardar.isEmpty())
            QFile::copy(pdf, QString("%1/nota%2.pdf").arg(guardar).arg(c.frases));
    }
}

// Each refusal shows its one message, shows and prints nothing, and leaves the window
// enabled and the print table empty.
TEST_F(ListadosEjecucionTest, ARunThatCannotBeMadeSaysWhyAndDoesNothing)
{
    // One refusal: how to break the run, the text the single prompt must start with, and whether
    // the system is to have no printer.
    struct Caso {
        const char* nombre;
        std::function<void(Listados&)> preparar;
        QString mensaje;
        bool sinImpresora = false;
    };
    const QString informe = CarpetaInformes() + "/";
    const QList<Caso> casos = {
        {"copies 0", [](Listados& w) { w.NCopias->setText("0"); }, "El rango de copias debe estar entre 1 y 9999."},
        {"copies 10000", [](Listados& w) { w.NCopias->setText("10000"); },
         "El rango de copias debe estar entre 1 y 9999."},
        {"no listing chosen", [](Listados& w) { w.ListaInformes->setCurrentItem(nullptr); },
         "Debe seleccionar un informe para proceder con la impresión."},
        {"listing file gone", [&](Listados&) { QFile::remove(informe + "Monedas.M"); },
         "El fichero que contiene el informe que ha solicitado (MONEDAS.M) no existe."},
        {"print work database gone", [](Listados&) { QFile::remove(RutaPrograma() + "colektra.prn"); },
         "El fichero auxiliar para realizar las impresiones de los listados (COLEKTRA.PRN) no existe."},
        {"no printer for printing straight away", [](Listados& w) { w.VerListado->setChecked(false); },
         "No hay ninguna impresora instalada en el sistema. Instale una e inténtelo de nuevo.", true},
        {"a filter that selects no card",
         [](Listados&) { programa().FiltroMonedas.where = db::gt("Monedas.Valor", db::Value(1000)); },
         "No existen fichas para imprimir en el listado. Realice primero una selección a través de la ventana de "
         "filtros."},
        {"a definition that is no JSON",
         [&](Listados&) {
             QString reason;
             ASSERT_TRUE(settings::writeWholeFile(informe + "Monedas.M", QByteArray("{ roto"), &reason));
         },
         "El informe (MONEDAS.M) no se puede leer: "},
        {"a definition naming a column the table lacks",
         [&](Listados&) {
             QString reason;
             ASSERT_TRUE(settings::writeWholeFile(
                 informe + "Monedas.M", QByteArray(R"({"tabla": "Monedas", "columnas": [{"valor": "{Nada}"}]})"),
                 &reason));
         },
         "El informe (MONEDAS.M) usa el campo Nada, que no tiene la tabla Monedas del fichero auxiliar."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A capture built with nullopt gives a system with no printer, and the default one records
        // documents so the test can see that none was sent.
        print::PrinterCapture printer = c.sinImpresora ? print::PrinterCapture(std::nullopt) : print::PrinterCapture();
        // Each case starts with no coin filter and with a print database, because earlier cases
        // set a filter or delete the file.
        programa().FiltroMonedas = {};
        if (!QFileInfo::exists(RutaPrograma() + "colektra.prn"))
            crearBaseDatos(RutaPrograma() + "colektra.prn", claveBaseDatos(), tablasImpresion(), false);
        // Deleting the listings folder lets the window put the shipped definitions back, undoing
        // the previous case's removal or rewrite.
        QDir(CarpetaInformes()).removeRecursively();
        script.clear();
        auto w = window("M", "Monedas.M");
        c.preparar(*w);
        // With no handlers given, the run is expected to open no dialog.
        ActosModales actos({});
        w->Imprimir_Click();
        ASSERT_EQ(script.shown().size(), 1u);
        // The prompt is compared by its start, since the unreadable-definition case adds the
        // parser's reason after the fixed text.
        EXPECT_TRUE(script.shown()[0].prompt.startsWith(c.mensaje)) << script.shown()[0].prompt.toStdString();
        EXPECT_EQ(actos.sobrantes(), 0);
        EXPECT_TRUE(printer.recording().documents().empty());
        EXPECT_TRUE(w->isEnabled());
        // The case that deletes the print database leaves no file to count.
        if (QFileInfo::exists(RutaPrograma() + "colektra.prn")) {
            EXPECT_EQ(printRows("Monedas"), 0);
        }
    }
}

TEST_F(ListadosEjecucionTest, NoToThePhotoQuestionEndsTheRun)
{
    auto w = window("M", "Monedas con fotos.MF");
    // No to the photo question must end the run before any preview opens.
    script.answer(forms::vbNo);
    ActosModales actos({});
    w->Imprimir_Click();
    ASSERT_EQ(script.shown().size(), 1u);
    // The question offers Yes and No, with No as the default button.
    EXPECT_EQ(script.shown()[0].style, forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2);
    // The count covers both coins, A2 as well, although A2 has no photo.
    EXPECT_TRUE(
        script.shown()[0].prompt.contains("un total de 2 fichas y será necesario aproximadamente 2,60Mb libres"));
    EXPECT_EQ(actos.sobrantes(), 0);
}

TEST_F(ListadosEjecucionTest, PrintingStraightAwayTakesTheCopiesAndTheFilter)
{
    // With VerListado off, Imprimir sends the listing straight to the recorded printer and shows
    // no message.
    print::PrinterCapture printer;
    // Valor >= 0.1 keeps both coins (5 and 0.25), and the true flag on Referencia orders by
    // reference descending, which puts A2 ahead of A1.
    programa().FiltroMonedas.where = db::ge("Monedas.Valor", db::Value(0.1));
    programa().FiltroMonedas.order = {{"Monedas.Referencia", true}};
    auto w = window("M", "Monedas.M");
    w->VerListado->setChecked(false);
    w->NCopias->setText("3");
    w->Imprimir_Click();
    EXPECT_TRUE(script.shown().empty());
    const auto printed = printer.recording().endedDocuments();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].copies, 3);
    EXPECT_EQ(printed[0].pages[0].orientation, print::Orientation::Landscape);
    const QStringList lines = printed[0].textLines();
    EXPECT_LT(lines.indexOf("A2"), lines.indexOf("A1"));
    // 12,50 is the purchase total 10.5 + 2 of both coins.
    EXPECT_TRUE(lines.contains("12,50"));

    // Valor > 1 keeps only A1 (Valor 5).
    programa().FiltroMonedas.where = db::gt("Monedas.Valor", db::Value(1));
    // Empties the recording so that the first ended document is the second run.
    printer.clear();
    w->Imprimir_Click();
    const QStringList one = printer.recording().endedDocuments().at(0).textLines();
    EXPECT_TRUE(one.contains("A1"));
    EXPECT_FALSE(one.contains("A2"));
    EXPECT_TRUE(one.contains("Número de fichas del listado: 1"));
}

// A row the print table cannot take is reported; the window, the pointer and the print
// table are put back all the same.
TEST_F(ListadosEjecucionTest, AValueTheListingCannotShowNamesTheCardAndTheField)
{
    // a year below 1 stored by an earlier import: no date the print table takes
    base().execute("INSERT INTO Billetes (Referencia, FechaEmision) VALUES ('B-9', '-999-01-01')");
    // The bad date stops the copy into the print table before any preview, so no dialog handler is
    // given.
    auto w = window("B", "Billetes.B");
    ActosModales actos({});
    w->Imprimir_Click();
    ASSERT_EQ(script.shown().size(), 1u);
    const QString texto = script.shown()[0].prompt;
    EXPECT_TRUE(texto.startsWith("Se produjo un error preparando el listado.")) << texto.toStdString();
    EXPECT_TRUE(
        texto.contains("La ficha B-9 tiene en el campo «Fecha de emisión» un valor que el listado no puede mostrar"))
        << texto.toStdString();
    EXPECT_EQ(actos.sobrantes(), 0);
    // The partly filled print table is emptied even though the copy failed.
    EXPECT_EQ(printRows("Billetes"), 0);
}

// Far enough on that the preview is already up when its card is copied: the preview says
// so and closes, and the print table is empty after the run all the same.
TEST_F(ListadosEjecucionTest, AValueFoundAfterThePreviewOpenedIsToldByThePreview)
{
    // Adds 600 valid banknotes, B0001 to B0600, ahead of the bad card so that copying is still
    // going on when the preview appears.
    base().execute("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 600) "
                   "INSERT INTO Billetes (Referencia, FechaEmision) SELECT printf('B%04d', x), '1950-01-02' FROM n");
    base().execute("INSERT INTO Billetes (Referencia, FechaEmision) VALUES ('ZZ9', '-999-01-01')");
    programa().FiltroBilletes.order = {{"Billetes.Referencia", false}}; // ZZ9 comes last
    auto w = window("B", "Billetes.B");
    bool vista = false;
    // The handler does not accept the dialog. It only pumps events while the preview stays
    // visible, for at most 20 seconds, so that the preview can close itself on the late error.
    ActosModales actos({[&](QDialog* d) {
        vista = qobject_cast<VistaPreviaListado*>(d) != nullptr;
        QElapsedTimer reloj;
        reloj.start();
        while (d->isVisible() && reloj.elapsed() < 20000)
            QCoreApplication::processEvents();
    }});
    w->Imprimir_Click();
    EXPECT_TRUE(vista);
    ASSERT_EQ(script.shown().size(), 1u);
    const QString texto = script.shown()[0].prompt;
    EXPECT_TRUE(texto.startsWith("Se produjo un error preparando el listado.")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("La ficha ZZ9 tiene en el campo «Fecha de emisión»")) << texto.toStdString();
    EXPECT_EQ(printRows("Billetes"), 0);
    EXPECT_TRUE(w->isEnabled());
    // Puts back the banknote filter this test changed.
    programa().FiltroBilletes = {};
}

TEST_F(ListadosEjecucionTest, AFailingFillIsShownAndCleanedUp)
{
    // Recreates the print database with the first print table lacking its Historia field, so
    // filling it fails during the run.
    QFile::remove(RutaPrograma() + "colektra.prn");
    QList<db::TableDef> tables = tablasImpresion();
    tables[0].fields.removeAt(tables[0].fieldIndex("Historia"));
    crearBaseDatos(RutaPrograma() + "colektra.prn", claveBaseDatos(), tables, false);
    QWidget principal;
    // Giving the program a main window lets the test check that its cursor is reset to an arrow
    // after the failure.
    programa().principal = &principal;
    auto w = window("M", "Monedas.M");
    ActosModales actos({});
    w->Imprimir_Click();
    // Cleared before the asserts, because a failing ASSERT would return and leave programa()
    // pointing at the destroyed local widget.
    programa().principal = nullptr;
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_TRUE(script.shown()[0].prompt.startsWith("Se produjo un error preparando el listado."))
        << prompts().join("").toStdString();
    EXPECT_EQ(actos.sobrantes(), 0);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(principal.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(printRows("Monedas"), 0);
}

} // namespace
