/*
 * Checks every entry point of the main window that opens a child window: menu items, toolbar
 * buttons and column buttons. Each must bring a working window with the expected name to the front
 * of the frame, with the command routing its route promises. A second test runs every routed
 * "Opciones" command on each window that takes it while messages are answered with Cancel and
 * modal dialogs are rejected, then checks the window still exists. A third test checks the two
 * menu entries that open modal dialogs.
 */
#include "zentrafix/testing/fake_windows.h"
#include "zentrafix/testing/windows_fixture.h"

#include "zentrafix/core/commands.h"

#include "platform/forms/window_registry.h"
#include "platform/print/system_printer.h"

#include <QAction>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

using namespace zentrafix_test;

namespace {

// Every menu item and button of the main window that opens a child window, with its name.
struct Entry {
    // Menu path as "Menu/Item" or button caption, in UTF-8, matched as written including its
    // spacing.
    const char* item;
    // Registry name of the window the entry must bring up.
    const char* window;
};

const Entry kMenuEntries[] = {
    {"Ficheros/Repuestos", "FARTICULOS"},
    {"Ficheros/Clientes", "FCLIENTES"},
    {"Miscelanea/Configuración", "configuracion"},
    {"Miscelanea/Formatos Impresos", "Formato"},
    {"Proveedores/Proveedores", "FPROVEEDORES"},
    {"Proveedores/Pedidos  a proveedores", "PEDIDOS"},
    {"Proveedores/Articulos por Proveedores", "AP"},
    {"Reparaciones/Entradas en Taller", "ENTRADAS"},
    {"Reparaciones/Historico de entradas", "HISTORICOCLIENTES"},
    {"Reparaciones/Salidas", "SALIDAS"},
    {"Reparaciones/Entradas Pendientes de Retirar", "LPENDIENTE"},
    {"Reparaciones/Articulos Reparados o Sin Reparar", "Lreparado"},
    {"Facturación/Presupuestos", "PRESUPUESTOS"},
    {"Facturación/Facturas/Albaranes", "FACTURAS"},
    {"Facturación/Pago/Control de Pagos", "PAGOCLIENTES"},
    {"Facturación/Pago/Extracto", "EXTRACTOA"},
    {"Facturación/Diario de Caja", "DIARIODECAJA"},
    {"Facturación/Libro de Ingresos y Gastos", "LIBRO"},
    {"Listados/Clientes", "LCLIENTE"},
    {"Listados/Tarifa de precios", "Tarifa"},
    {"Listados/Listado de Existencias", "EXISTENCIAS"},
};

const Entry kToolButtons[] = {
    {"Fichero de Artículos/Repuestos", "FARTICULOS"},
    {"Fichero de Clientes", "FCLIENTES"},
    {"Fichero de Proveedores", "FPROVEEDORES"},
    {"Historico de Entradas", "HISTORICOCLIENTES"},
    {"Pedidos a proveedores", "PEDIDOS"},
    {"Entradas Pendientes de Retirar", "LPENDIENTE"},
    {"Articulos Reparados o Sin Reparar", "Lreparado"},
    {"Diseño formato impreso", "Formato"},
    {"Cónfiguración", "configuracion"},
};

const Entry kColumnButtons[] = {
    {"Entrada de Artículos en reparación", "ENTRADAS"},
    {"Presupuestos", "PRESUPUESTOS"},
    {"Facturas/Albaranes", "FACTURAS"},
    {"Salidas de Taller", "SALIDAS"},
};

// Closes whatever modal dialog a command opens (a picker, a dialog), as a user cancelling.
class ModalCloser {
public:
    // Polls every 10 ms from the event loop, so it acts while a command sits inside a dialog's own
    // loop; it records the title of the active modal QDialog and rejects it. Modal widgets that
    // are not QDialogs are left alone.
    ModalCloser()
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                titles << dialog->windowTitle();
                dialog->reject();
            }
        });
        timer_.start();
    }
    QStringList titles;

private:
    QTimer timer_;
};

class EveryEntryTest : public MainWindowTest {
protected:
    // Runs an action that should bring the named window to the front of the frame, and
    // checks that a working window of that name is there.
    void expectWindow(const std::function<void()>& open, const QString& name, const QString& from)
    {
        open();
        QWidget* w = program().windows().find(name);
        ASSERT_NE(w, nullptr) << from.toStdString() << " opened no window " << name.toStdString();
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        ASSERT_NE(sub, nullptr) << name.toStdString() << " is not inside the frame";
        EXPECT_EQ(main->mdiArea()->activeSubWindow(), sub) << from.toStdString();
        EXPECT_TRUE(w->isVisible()) << name.toStdString();
        EXPECT_FALSE(w->windowTitle().isEmpty()) << name.toStdString();
        // Fewer than three child widgets is taken to mean the window's controls were never built.
        EXPECT_GE(w->findChildren<QWidget*>().size(), 3) << name.toStdString() << " has no controls";
        // A window with a route must register its route name and expose a CommandTarget. A window
        // without one must expose none.
        if (const Route* r = routeOfWindow(name)) {
            EXPECT_EQ(program().FORMULARIO_ACTIVO, r->name) << from.toStdString();
            // It takes the commands of its route and no other; a guarded one only while
            // its buttons allow.
            zentrafix::CommandTarget* target = zentrafix::commandTarget(w);
            ASSERT_NE(target, nullptr) << name.toStdString();
            for (int c = 0; c < zentrafix::kCommandCount; ++c) {
                const bool routed = !r->procedures[size_t(c)].isEmpty();
                // A guarded window may refuse a routed command while its buttons forbid it, but
                // may never accept one its route lacks; an unguarded one must match the route
                // exactly.
                if (r->guarded)
                    EXPECT_TRUE(routed || !target->canRun(zentrafix::Command(c))) << name.toStdString() << " " << c;
                else
                    EXPECT_EQ(target->canRun(zentrafix::Command(c)), routed) << name.toStdString() << " " << c;
            }
        } else {
            EXPECT_EQ(zentrafix::commandTarget(w), nullptr) << name.toStdString();
        }
    }

    print::PrinterCapture printer;
};

} // namespace

TEST_F(EveryEntryTest, EveryMenuEntryAndButtonOpensAWorkingWindow)
{
    for (const Entry& e : kMenuEntries) {
        QAction* a = main->menuItem(QString::fromUtf8(e.item));
        ASSERT_NE(a, nullptr) << e.item;
        expectWindow([a] { a->trigger(); }, QString::fromLatin1(e.window), QString::fromUtf8(e.item));
    }
    for (const Entry& e : kToolButtons) {
        QToolButton* b = main->toolButton(QString::fromUtf8(e.item));
        ASSERT_NE(b, nullptr) << e.item;
        expectWindow([b] { b->click(); }, QString::fromLatin1(e.window), QString::fromUtf8(e.item));
    }
    for (const Entry& e : kColumnButtons) {
        QPushButton* b = main->columnButton(QString::fromUtf8(e.item));
        ASSERT_NE(b, nullptr) << e.item;
        expectWindow([b] { b->click(); }, QString::fromLatin1(e.window), QString::fromUtf8(e.item));
    }
    // No entry may raise a message box while opening.
    EXPECT_TRUE(messages.shown().empty()) << prompts().join(" | ").toStdString();

    // Closed, each opens afresh from its menu entry.
    program().windows().closeAll();
    // Windows are deleted only when deferred deletes run, so each menu entry below builds its
    // window anew.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const Entry& e : kMenuEntries) {
        QAction* a = main->menuItem(QString::fromUtf8(e.item));
        expectWindow([a] { a->trigger(); }, QString::fromLatin1(e.window), QString::fromUtf8(e.item));
    }
}

// Every command of the "Opciones" menu reaches every window that routes it, and the
// window survives it: pickers and dialogs it opens are cancelled, boxes answered with
// their default button.
TEST_F(EveryEntryTest, EveryOptionsCommandRunsOnEveryWindowThatTakesIt)
{
    // Same captions in Command order as used by the routing tests, indexed by c.
    const char* commands[] = {"Nuevo",   "Graba",          "Edita",          "Borra ",        "Busca",
                              "Imprime", "Busca Clientes", "Anula Facturas", "Borra Facturas"};
    // Every message box is answered Cancel, so confirmations do not go on to change data.
    messages.onShow([](const forms::ShownMessage&) { return forms::vbCancel; });
    ModalCloser closer;
    for (const Entry& e : kMenuEntries) {
        const QString name = QString::fromLatin1(e.window);
        const Route* r = routeOfWindow(name);
        if (!r)
            continue;
        for (int c = 0; c < zentrafix::kCommandCount; ++c) {
            if (r->procedures[size_t(c)].isEmpty())
                continue;
            // The window is brought back before each command, since an earlier command may have
            // left another window in front.
            main->menuItem(QString::fromUtf8(e.item))->trigger();
            ASSERT_EQ(program().FORMULARIO_ACTIVO, r->name) << e.item;
            main->menuItem(QStringLiteral("Opciones/") + QString::fromUtf8(commands[c]))->trigger();
            // The command must not have closed or destroyed the window it ran on.
            EXPECT_NE(program().windows().find(name), nullptr) << e.item << " after " << commands[c];
        }
    }
}

TEST_F(EveryEntryTest, TheModalEntriesOpenTheirDialogs)
{
    const std::pair<const char*, const char*> dialogs[] = {
        {"Ficheros/Acerca de...", "Acerca de Project1"},
        {"Miscelanea/Convierte los precios de Pesetas a Euros", nullptr},
    };
    for (const auto& [item, title] : dialogs) {
        QString seen;
        // The dialog is closed from inside its own loop so the menu trigger returns.
        whenModal([&seen](QWidget* w) {
            seen = w->windowTitle();
            w->close();
        });
        main->menuItem(QString::fromUtf8(item))->trigger();
        EXPECT_FALSE(seen.isEmpty()) << item;
        if (title) {
            EXPECT_EQ(seen, QString::fromUtf8(title));
        }
        // Closing must leave no modal widget behind that would block later input.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << item;
    }
}
