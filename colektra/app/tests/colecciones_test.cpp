/*
 * Checks the per-collection menu items on a started program holding two coins: M1 (value 5, bought
 * for 10, market 12) and M2 (value 50, bought for 1). The modal table view and filter window are
 * worked from zero-delay timers, which run once trigger() has opened them. Closing them there lets
 * trigger() return to the checks.
 */
#include "colektra/app/tests/principal_fixture.h"
#include "colektra/core/mensajes.h"
#include "colektra/filtro/filtrar.h"
#include "colektra/tablas/modelo_vista.h"
#include "colektra/tablas/ver_tablas.h"
#include "platform/db/database.h"

#include <QLineEdit>
#include <QComboBox>
#include <QTimer>

using namespace colektra;
using namespace colektra_test;

namespace {

class ColeccionesTest : public PrincipalTest {
protected:
    void SetUp() override
    {
        // Purchase currencies are set so that the valuation text names Euro.
        install([](RegistroConfiguracion& r) {
            r.C1MonedaCompra = QString("Euro");
            r.C2MonedaCompra = QString("Pts");
        });
        start();
        ASSERT_FALSE(ended());
        db::Database& b = programa().BaseDatos;
        // The rows are inserted after start(), into the database the start opened.
        b.execute("INSERT INTO Monedas (Referencia, Valor, ValorCompra, ValorMercado) VALUES ('M1', 5, 10, 12)");
        b.execute("INSERT INTO Monedas (Referencia, Valor, ValorCompra, ValorMercado) VALUES ('M2', 50, 1, 1)");
    }
};

} // namespace

// A filter of Valor > 10 leaves only M2 in the view, and closing with Aceptar hides the view
// again.
TEST_F(ColeccionesTest, TheFileItemShowsTheCollectionUnderItsFilter)
{
    programa().FiltroMonedas.where = db::gt("Monedas.Valor", 10.0);
    QStringList rows;
    QString title;
    QTimer::singleShot(0, [&] {
        VerTablas* view = main->verTablas();
        title = view->windowTitle();
        for (int r = 0; r < view->modelo()->rowCount(); ++r)
            rows << view->modelo()->texto(r, 0);
        view->Aceptar_Click();
    });
    main->MonedasFichero->trigger();
    EXPECT_EQ(rows, QStringList({"M2"}));
    EXPECT_EQ(title, "Acceso al fichero de  MONEDAS");
    EXPECT_FALSE(main->verTablas()->isVisible());
}

// Set through the Billetes item, the filter is stored for Billetes only, with an order by
// Referencia added, while the coins' filter stays empty.
TEST_F(ColeccionesTest, TheFilterItemStoresTheCollectionsFilter)
{
    QTimer::singleShot(0, [&] {
        Filtrar* f = main->filtrar();
        f->Campo[0]->setCurrentText("Valor");
        f->Operador[0]->setCurrentText("<");
        f->Valor[0]->setText("10");
        f->Aplicar_Click();
        f->Cerrar_Click();
    });
    main->BilletesFiltrar->trigger();
    EXPECT_TRUE(programa().FiltroMonedas.where.isEmpty());
    EXPECT_EQ(programa().FiltroBilletes.toText(), " WHERE Billetes.Valor < 10 ORDER BY Referencia ASC");
}

// With the filter Valor < 10, Yes values every card (purchases 10 + 1 = 11,00) and No values only
// the filtered M1 (10,00).
TEST_F(ColeccionesTest, ValuationOfAllOrOfTheFilteredCards)
{
    programa().FiltroMonedas.where = db::lt("Monedas.Valor", 10.0);
    const struct {
        int answer;
        const char* purchase;
    } cases[] = {{forms::vbYes, "Valor de compra (Euro): 11,00"}, {forms::vbNo, "Valor de compra (Euro): 10,00"}};
    for (const auto& c : cases) {
        script.clear();
        script.answer(c.answer);
        main->MonedasValoracion->trigger();
        ASSERT_EQ(script.shown().size(), 2u);
        EXPECT_EQ(script.shown()[0].prompt,
                  "Seleccione SI para valorar todos las fichas del fichero o NO para "
                  "valorar sólo las fichas seleccionadas desde la ventana de filtro.");
        EXPECT_EQ(script.shown()[0].style, forms::vbYesNo | forms::vbQuestion);
        EXPECT_TRUE(script.shown()[1].prompt.startsWith(c.purchase)) << script.shown()[1].prompt.toStdString();
    }

    // Nothing to value: message 18.
    programa().FiltroMonedas.where = db::gt("Monedas.Valor", 1000.0);
    // A filter that matches nothing gives the no-cards message after No, and Yes on the empty
    // stamps table gives it too.
    script.clear();
    script.answer(forms::vbNo);
    main->MonedasValoracion->trigger();
    EXPECT_EQ(script.lastPrompt(), "No existen fichas para valorar.");
    script.clear();
    script.answer(forms::vbYes);
    main->SellosValoracion->trigger();
    EXPECT_EQ(script.lastPrompt(), "No existen fichas para valorar.");
}

// The table view keeps its list between uses. A compaction after it has been opened must still
// succeed and keep both rows, and the view must then read the reopened database.
TEST_F(ColeccionesTest, CompactionAfterTheTableViewWasUsedStillWorks)
{
    // The table view stays loaded with its list between uses.
    QTimer::singleShot(0, [&] { main->verTablas()->Aceptar_Click(); });
    main->MonedasFichero->trigger();
    script.clear();
    script.answer(forms::vbYes);
    main->HerramientasCompactar->trigger();
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_TRUE(script.shown()[1].prompt.startsWith("Operación realizada con éxito."))
        << script.shown()[1].prompt.toStdString();
    EXPECT_EQ(programa().BaseDatos.scalar("SELECT count(*) FROM Monedas").toInt(), 2);

    // And the view reads the reopened database.
    QStringList rows;
    QTimer::singleShot(0, [&] {
        VerTablas* view = main->verTablas();
        for (int r = 0; r < view->modelo()->rowCount(); ++r)
            rows << view->modelo()->texto(r, 0);
        view->Aceptar_Click();
    });
    main->MonedasFichero->trigger();
    EXPECT_EQ(rows, QStringList({"M1", "M2"}));
}
