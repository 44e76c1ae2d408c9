#include "colektra/listados/listados.h"
#include "colektra/listados/tests/listado_fixture.h"
#include "colektra/listados/vista_previa.h"
#include "colektra/listados/vistas.h"
#include "platform/print/recording_surface.h"
#include "platform/print/system_printer.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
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
        w->Form_Activate();
        const QList<QListWidgetItem*> found = w->ListaInformes->findItems(file, Qt::MatchExactly);
        if (!found.isEmpty())
            w->ListaInformes->setCurrentItem(found.first());
        return w;
    }

    // Runs the listing with the preview, which exports it to `pdf`; the pages it showed.
    int runToPdf(Listados& w, const QString& pdf)
    {
        int pages = -1;
        ActosModales actos({[&](QDialog* d) {
            auto* preview = qobject_cast<VistaPreviaListado*>(d);
            ASSERT_NE(preview, nullptr);
            pages = preview->paginas();
            EXPECT_TRUE(preview->exportarA(pdf));
            preview->accept();
        }});
        w.Imprimir_Click();
        EXPECT_EQ(actos.sobrantes(), 0);
        return pages;
    }

    QTemporaryDir out;
};

struct CasoListado {
    const char* tipo;
    const char* fichero;
    QStringList textos;   // what the PDF must read
    int fotos;            // pictures in the PDF
};

TEST_F(ListadosEjecucionTest, EveryShippedListingPrintsTheSmallCollection)
{
    if (!havePoppler())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QStringList pie = {"Colektra v1.2 (Windows). Gestor de colecciones de monedas, billetes y sellos.",
                             "Dirección web: https://colektra.example", "Página 1 de 1"};
    const QList<CasoListado> casos = {
        {"M", "Monedas.M",
         {"Listado de monedas", "Referencia País Valor Moneda Emisión Estado Ceca Localización Compra (EUR) Mercado (USD)",
          "A1 España 5,00 Peseta 1868 EBC (Excelentemente bien conservada) Madrid 10,50 20,00", "A2 0,25 05-mar-1870",
          "Totales 12,50 23,25", "Número de fichas del listado: 2"},
         0},
        {"B", "Billetes.B", {"Listado de billetes", "B1 X123 España 100,00 Peseta 02-ene-1950", "Totales 7,00 9,00"}, 0},
        {"S", "Sellos.S", {"Listado de sellos", "S1 España 1,00 Fauna 3", "S2 España 2,00", "Totales 2,00 3,00"}, 0},
        {"M", "Monedas con fotos.MF",
         {"Fichas de monedas con fotos", "A1 · España · 5,00 Peseta", "Anverso Busto de la reina", "Sin foto",
          "Repetida Sí", "Valor de compra 10,50 (EUR)"},
         1},
        {"B", "Billetes con fotos.BF", {"Fichas de billetes con fotos", "B1 · España · 100,00 Peseta", "Nº de serie X123"}, 2},
        {"S", "Sellos con fotos.SF", {"Fichas de sellos con fotos", "S1 · España · 1,00", "Tema Fauna", "S2"}, 1},
    };
    for (const CasoListado& c : casos) {
        SCOPED_TRACE(c.fichero);
        script.clear();
        script.answer(forms::vbYes);  // the photo question, where there is one
        auto w = window(c.tipo, c.fichero);
        ASSERT_NE(w->ListaInformes->currentItem(), nullptr);
        const QString pdf = out.filePath(QString(c.fichero) + ".pdf");
        EXPECT_EQ(runToPdf(*w, pdf), 1);
        const QString text = pdfText(pdf);
        for (const QString& t : c.textos + pie)
            EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n in: " << text.toStdString();
        EXPECT_EQ(pdfImages(pdf), c.fotos);
        EXPECT_EQ(prompts().size(), c.fotos > 0 ? 1 : 0) << prompts().join("\n").toStdString();
        EXPECT_EQ(printRows(TablaColeccion(QChar(c.tipo[0]))), 0);
        EXPECT_TRUE(w->isEnabled());
    }
}

} // namespace
