// The entry dialogs under a real window manager, where the focus of a window that opens is
// decided as on the user's desktop.
#include "colektra/paises/edicion_pam.h"
#include "colektra/paises/edicion_pam2.h"
#include "colektra/tablas_consulta/edicion_tablas_am.h"
#include "platform/capture/testing/x11_session.h"
#include "platform/testing/temp_home.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

namespace {

QString nombre(const QWidget* w)
{
    if (!w)
        return "nothing";
    if (auto* b = qobject_cast<const QPushButton*>(w))
        return "button " + b->text();
    return w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName();
}

using capture::testing::activeWindowProperty;
using capture::testing::waitUntil;
using namespace colektra;

class FocoEntrada : public ::testing::Test {
protected:
    FocoEntrada()
    {
        owner.setWindowTitle("Editor");
        owner.resize(400, 300);
        owner.show();
        owner.activateWindow();
        EXPECT_TRUE(waitUntil([&] { return activeWindowProperty() == std::uint32_t(owner.winId()); }));
    }

    // Shows the dialog as its editor does and tells which widget has the focus once the
    // window manager has made it the active window; `then` runs there before it closes.
    std::string focoAlMostrar(DialogoEntrada& d, const std::function<void()>& then = {})
    {
        std::string foco;
        bool activa = false;
        QTimer::singleShot(0, &d, [&] {
            activa
                = waitUntil([&] { return d.isActiveWindow() && activeWindowProperty() == std::uint32_t(d.winId()); });
            // Let whatever the activation brings settle.
            waitUntil([] { return false; }, 300);
            foco = nombre(QApplication::focusWidget()).toStdString();
            if (then)
                then();
            d.Cancelar_Click();
        });
        d.mostrarModal();
        EXPECT_TRUE(activa);
        return foco;
    }

    testing_support::TempHome home{"colektra"};
    QWidget owner;
};

TEST_F(FocoEntrada, EachShowingStartsInTheFirstBoxThatTakesText)
{
    EdicionPAM pais(&owner);
    EdicionPAM2 fraccion(&owner);
    EdicionTablasAM tabla(&owner);
    const struct {
        const char* name;
        DialogoEntrada* dialog;
        QLineEdit* first;
        QLineEdit* second;
    } cases[] = {
        {"country", &pais, pais.CODPais, pais.NOMPais},
        {"fraction", &fraccion, fraccion.Codigo, fraccion.MonedaFraccion},
        {"lookup table", &tabla, tabla.Codigo, tabla.Dato},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.first->setObjectName("first");
        c.second->setObjectName("second");
        EXPECT_EQ(focoAlMostrar(*c.dialog), "first");
        // Shown again after the focus was left on a button (help, here): the first box again.
        EXPECT_EQ(focoAlMostrar(*c.dialog, [&] { c.dialog->Ayuda->setFocus(); }), "first");
        // A code that cannot change (a rename): the box after it.
        c.first->setEnabled(false);
        EXPECT_EQ(focoAlMostrar(*c.dialog), "second");
        c.first->setEnabled(true);
    }
}

} // namespace
