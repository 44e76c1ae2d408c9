/*
 * Checks how the Opciones commands reach child windows. The fixture registers a fake for every
 * window in the routing table; each fake records the procedures it runs in routedCalls() and
 * counts its creations. The tests call route() directly and through the menu items, and cover the
 * exact name match, the enable-state guards of document editors, windows that do not register,
 * reopening a closed target, and shortcut keys pressed in a text box.
 */
#include "zentrafix/testing/fake_windows.h"
#include "zentrafix/testing/windows_fixture.h"

#include "zentrafix/core/router.h"

#include "platform/forms/window_registry.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using namespace zentrafix_test;
using zentrafix::Command;

namespace {

// Every window of the routing table as a fake, plus a non-registering agenda.
class RouterTest : public MainWindowTest {
protected:
    RouterTest()
    {
        // routedCalls() is shared by all fakes, so it is cleared at both ends of each test.
        routedCalls().clear();
        for (const zentrafix::Route& r : zentrafix::routingTable()) {
            const QString window = r.window, name = r.name;
            // The maker captures the window and route names; made[window] counts its runs, so 2
            // means the window was built again after being closed.
            program().windows().define(window, [this, window, name](QWidget*) {
                return new FakeWindow(window, name, &made[window]);
            });
        }
        // The agenda fake has an empty name, so activating it never sets FORMULARIO_ACTIVO.
        program().windows().define("agenda", [](QWidget*) { return new FakeWindow("agenda", QString()); });
    }
    ~RouterTest() override { routedCalls().clear(); }

    // showChild gives null for an undefined window, and the cast gives null for anything but a
    // fake.
    FakeWindow* open(const QString& window) { return qobject_cast<FakeWindow*>(main->showChild(window)); }
    // Items are looked up by path under Opciones, for example "Opciones/Borra " with its trailing
    // space.
    void trigger(const char* item) { main->menuItem(QStringLiteral("Opciones/") + QString::fromUtf8(item))->trigger(); }

    std::map<QString, int> made;
};

} // namespace

TEST_F(RouterTest, NothingHappensBeforeAWindowRegistered)
{
    // No window has been opened yet, so no command finds a target.
    for (const char* item : {"Nuevo", "Graba", "Edita", "Borra ", "Busca", "Imprime", "Busca Clientes", "Anula Facturas", "Borra Facturas"})
        trigger(item);
    EXPECT_TRUE(routedCalls().isEmpty());
    EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(RouterTest, EachCommandCallsTheProcedureOfTheRegisteredWindow)
{
    // Names the windows register differ in case from some windows' own names.
    program().FORMULARIO_ACTIVO = "TARIFA";
    // route() returns true when a procedure ran: TARIFA has Nuevo (genera) and Imprime, but no
    // Graba.
    EXPECT_TRUE(zentrafix::route(Command::Nuevo));
    EXPECT_TRUE(zentrafix::route(Command::Imprime));
    EXPECT_FALSE(zentrafix::route(Command::Graba));
    program().FORMULARIO_ACTIVO = "LREPARADO";
    EXPECT_TRUE(zentrafix::route(Command::Imprime));
    EXPECT_FALSE(zentrafix::route(Command::Nuevo));
    // Calls are recorded as window.procedure, with the window name in its own case.
    EXPECT_EQ(routedCalls(), (QStringList{"Tarifa.genera", "Tarifa.IMPRIME", "Lreparado.IMPRIME"}));

    // The whole table, through the menu items.
    const char* items[] = {"Nuevo", "Graba", "Edita", "Borra ", "Busca", "Imprime", "Busca Clientes", "Anula Facturas", "Borra Facturas"};
    for (const zentrafix::Route& r : zentrafix::routingTable()) {
        routedCalls().clear();
        program().FORMULARIO_ACTIVO = r.name;
        if (r.guarded) {
            // A fresh editor: nothing waits to be saved, every button enabled but save.
            auto* editor = qobject_cast<FakeWindow*>(program().windows().window(r.window));
            ASSERT_NE(editor, nullptr);
            editor->button("Command3D8")->setEnabled(false);
        }
        QStringList expected;
        for (int c = 0; c < zentrafix::kCommandCount; ++c) {
            trigger(items[c]);
            const QString& p = r.procedures[size_t(c)];
            // Empty procedures give no call, and a guarded window's Graba is blocked by its
            // disabled save button.
            if (!p.isEmpty() && !(r.guarded && Command(c) == Command::Graba))
                expected << r.window + "." + p;
        }
        EXPECT_EQ(routedCalls(), expected) << r.name.toStdString();
    }

    // Names compare exactly; an unknown or empty name does nothing.
    routedCalls().clear();
    // Lower case, names not in the table and the empty name all fail to match.
    for (const char* name : {"fclientes", "FORMATO", "", "CONFIGURACION"}) {
        program().FORMULARIO_ACTIVO = name;
        trigger("Nuevo");
        trigger("Graba");
    }
    EXPECT_TRUE(routedCalls().isEmpty());
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(RouterTest, DocumentEditorsRunACommandOnlyWhenTheirButtonAllowsIt)
{
    FakeWindow* facturas = open("FACTURAS");
    ASSERT_NE(facturas, nullptr);
    // Opening the window runs its activation step, which registers its name.
    EXPECT_EQ(program().FORMULARIO_ACTIVO, "FACTURAS");

    // Something waits to be saved: F7 prints nothing; after saving, F7 prints.
    facturas->button("Command3D8")->setEnabled(true);
    // Print is refused while the save button is enabled.
    trigger("Imprime");
    EXPECT_TRUE(routedCalls().isEmpty());
    facturas->button("Command3D8")->setEnabled(false);
    trigger("Imprime");
    EXPECT_EQ(routedCalls(), QStringList{"FACTURAS.IMPRIME"});

    routedCalls().clear();
    const struct {
        const char* button;
        const char* item;
        const char* procedure;
    } guards[] = {
        {"command3d6", "Nuevo", "nueva_factura"},
        {"Command3D8", "Graba", "GRABA_FACTURA"},
        {"Command3d9", "Edita", "edita_factura"},
        {"Command1", "Busca", "busca"},
    };
    // Each command is tried first with its button off, which must do nothing, and then on; button
    // names are spelled as the editor spells them.
    for (const auto& g : guards) {
        facturas->button(g.button)->setEnabled(false);
        trigger(g.item);
        facturas->button(g.button)->setEnabled(true);
        trigger(g.item);
    }
    EXPECT_EQ(routedCalls(), (QStringList{"FACTURAS.nueva_factura", "FACTURAS.GRABA_FACTURA", "FACTURAS.edita_factura",
                                          "FACTURAS.busca"}));

    // The supplier-order editor has no guards, and no cancel or delete.
    routedCalls().clear();
    FakeWindow* pedidos = open("PEDIDOS");
    // Print runs even with save enabled, because this editor has no guard.
    pedidos->button("Command3D8")->setEnabled(true);
    trigger("Imprime");
    trigger("Anula Facturas");
    trigger("Borra Facturas");
    EXPECT_EQ(routedCalls(), QStringList{"PEDIDOS.IMPRIME"});
}

TEST_F(RouterTest, WindowsThatDoNotRegisterLeaveTheCommandsToTheLastOneThatDid)
{
    open("FCLIENTES");
    EXPECT_EQ(program().FORMULARIO_ACTIVO, "FCLIENTES");
    // The agenda becomes the active sub-window, but the registered name stays FCLIENTES.
    open("agenda");
    EXPECT_EQ(main->mdiArea()->activeSubWindow()->widget()->objectName(), "agenda");
    EXPECT_EQ(program().FORMULARIO_ACTIVO, "FCLIENTES");
    trigger("Nuevo");
    EXPECT_EQ(routedCalls(), QStringList{"FCLIENTES.INSERTE"});
}

TEST_F(RouterTest, ACommandToAClosedWindowOpensItAgainAndRunsThere)
{
    FakeWindow* first = open("FCLIENTES");
    ASSERT_NE(first, nullptr);
    QPointer<FakeWindow> watch(first);
    // Closing the sub-window deletes the widget once deferred deletes run; the QPointer then reads
    // null.
    qobject_cast<QMdiSubWindow*>(first->parentWidget())->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(watch.isNull());
    EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(program().FORMULARIO_ACTIVO, "FCLIENTES");  // never cleared

    // With no sub-window left, the command rebuilds FCLIENTES from the recorded name and runs
    // there.
    trigger("Graba");
    EXPECT_EQ(routedCalls(), QStringList{"FCLIENTES.GRABA_ARTICULO"});
    EXPECT_EQ(made["FCLIENTES"], 2);
    ASSERT_EQ(main->mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(main->mdiArea()->subWindowList().first()->widget(), program().windows().find("FCLIENTES"));

    // A closed editor is made again too, and its guard tested on the fresh window.
    program().windows().closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    FakeWindow* facturas = open("FACTURAS");
    qobject_cast<QMdiSubWindow*>(facturas->parentWidget())->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    routedCalls().clear();
    trigger("Graba");  // the fresh window's save button is enabled
    EXPECT_EQ(routedCalls(), QStringList{"FACTURAS.GRABA_FACTURA"});
    EXPECT_EQ(made["FACTURAS"], 2);
}

TEST_F(RouterTest, ShortcutKeysReachTheRouterEvenFromATextBox)
{
    // Window shortcuts fire only in the active window, so the test waits for it.
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    FakeWindow* clientes = open("FCLIENTES");
    clientes->box->setText("texto");
    clientes->box->selectAll();
    clientes->box->setFocus();
    // The line edit has focus; without the frame's filter it would claim these keys.
    QTest::keyClick(clientes->box, Qt::Key_F2);
    QTest::keyClick(clientes->box, Qt::Key_F5);
    QTest::keyClick(clientes->box, Qt::Key_F3);
    QTest::keyClick(clientes->box, Qt::Key_Delete, Qt::ShiftModifier);
    QTest::keyClick(clientes->box, Qt::Key_F11);
    // Five keys give four calls: F11 leaves none for this window.
    EXPECT_EQ(routedCalls(), (QStringList{"FCLIENTES.INSERTE", "FCLIENTES.GRABA_ARTICULO", "FCLIENTES.EDITA_ARTICULO",
                                          "FCLIENTES.BORRA_ARTICULOS"}));
    EXPECT_EQ(clientes->box->text(), "texto");  // Shift+Del did not cut the text
}
