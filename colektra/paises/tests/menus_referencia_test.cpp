/*
 * Triggers each reference menu item of the main window and checks the title of the modal dialog it
 * opens. The dialog is rejected at once, and no message box may appear along the way.
 */
#include "colektra/app/tests/principal_fixture.h"
#include "colektra/paises/tests/actos_modales.h"

#include <QAction>
#include <QDialog>

using namespace colektra_test;

namespace {

class MenusReferenciaTest : public PrincipalTest {};

TEST_F(MenusReferenciaTest, TheMenuItemsOpenTheReferenceWindows)
{
    install();
    start();
    // The checks below need the main window still running after start.
    ASSERT_FALSE(ended());
    script.clear();
    const struct {
        QAction* colektra::Principal::*item;
        const char* title;
    } cases[] = {
        {&colektra::Principal::HerramientasPaises, "Gestión de países, monedas nacionales y fracciones de moneda"},
        {&colektra::Principal::HerramientasGestionTablas, "Gestión de tablas"},
        {&colektra::Principal::MonedasListados, "Impresión de listados (MONEDAS)"},
        {&colektra::Principal::BilletesListados, "Impresión de listados (BILLETES)"},
        {&colektra::Principal::SellosListados, "Impresión de listados (SELLOS)"},
    };
    for (const auto& c : cases) {
        QString shown;
        // Each item gets its own ActosModales, which records the title and rejects the dialog.
        ActosModales actos({[&](QDialog* d) {
            shown = d->windowTitle();
            d->reject();
        }});
        (main.get()->*c.item)->trigger();
        EXPECT_EQ(shown, QString::fromUtf8(c.title));
    }
    EXPECT_TRUE(script.shown().empty());
}

} // namespace
