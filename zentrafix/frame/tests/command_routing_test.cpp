/*
 * Checks that commands from the "Opciones" menu, from the main window's command() call and from
 * shortcut keys reach the procedure of the window that last registered to take commands. The
 * fixture replaces every routed window with a FakeWindow. Each FakeWindow appends
 * "window.procedure" to the shared routedCalls() list and counts its instances in made. The
 * fixture also adds an "agenda" window that takes no commands. Each test opens windows through the
 * frame, fires menu items or keys, and compares routedCalls() and program().FORMULARIO_ACTIVO with
 * the route tables.
 */
#include "zentrafix/testing/fake_windows.h"
#include "zentrafix/testing/windows_fixture.h"

#include "zentrafix/core/commands.h"

#include "platform/db/error.h"
#include "platform/forms/window_registry.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using namespace zentrafix_test;
using zentrafix::Command;

namespace {

// Indexed by Command value in the loops below, so the captions must stay in Command order and
// number at least kCommandCount; the trailing space of "Borra " is part of the caption looked up.
const char* const kItems[]
    = {"Nuevo", "Graba", "Edita", "Borra ", "Busca", "Imprime", "Busca Clientes", "Anula Facturas", "Borra Facturas"};

// A window whose every command fails in the database.
class FailingWindow : public FakeWindow {
public:
    using FakeWindow::FakeWindow;
    // Every command throws, so the test below can check that a db::Error raised inside a procedure
    // ends up as a message and not as an escaped exception.
    void run(Command) override { throw db::Error(db::DiskOrNetworkError, QStringLiteral("Disco lleno.")); }
};

// Every window of the routes as a fake, plus an agenda that takes no commands.
class CommandRoutingTest : public MainWindowTest {
protected:
    // routedCalls() is cleared on both ends so no test sees calls left by another. Each factory
    // captures its Route by value and points at its own counter in made; std::map nodes do not
    // move, so that pointer stays good as more names are added.
    CommandRoutingTest()
    {
        routedCalls().clear();
        for (const Route& r : routes()) {
            program().windows().define(r.window, [this, r](QWidget*) { return new FakeWindow(r, &made[r.window]); });
        }
        program().windows().define("agenda", [](QWidget*) { return new PlainWindow("agenda"); });
    }
    ~CommandRoutingTest() override { routedCalls().clear(); }

    // Yields null when the widget shown is not a FakeWindow, as for "agenda".
    FakeWindow* open(const QString& window) { return qobject_cast<FakeWindow*>(main->showChild(window)); }
    void trigger(const char* item) { main->menuItem(QStringLiteral("Opciones/") + QString::fromUtf8(item))->trigger(); }

    // Windows built per window name; a window that is closed and then reached again by a command
    // counts 2.
    std::map<QString, int> made;
};

} // namespace

TEST_F(CommandRoutingTest, NothingHappensBeforeAWindowTakesCommands)
{
    for (const char* item : kItems)
        trigger(item);
    // With nothing registered, command() reports that it did not run and the loop above recorded
    // nothing.
    EXPECT_FALSE(main->command(Command::Nuevo));
    EXPECT_TRUE(routedCalls().isEmpty());
    EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(CommandRoutingTest, EachCommandRunsTheProcedureOfTheActiveWindow)
{
    for (const Route& r : routes()) {
        ASSERT_NE(open(r.window), nullptr) << r.window.toStdString();
        // The registered name comes from the route and may differ from the window name, as
        // "Formato" registers as "FORMATO".
        EXPECT_EQ(program().FORMULARIO_ACTIVO, r.name);
        // Opening the next window may itself record calls, so only calls made from here on are
        // compared.
        routedCalls().clear();
        QStringList expected;
        for (int c = 0; c < zentrafix::kCommandCount; ++c) {
            const QString& p = r.procedures[size_t(c)];
            // command() runs the procedure and reports whether it did, so each routed command is
            // expected twice: once from here and once from the menu item.
            EXPECT_EQ(main->command(Command(c)), !p.isEmpty()) << r.window.toStdString() << " " << kItems[c];
            trigger(kItems[c]);
            if (!p.isEmpty())
                expected << r.window + "." + p << r.window + "." + p;
        }
        EXPECT_EQ(routedCalls(), expected) << r.window.toStdString();
    }
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(CommandRoutingTest, ACommandTheWindowRefusesNowDoesNotRun)
{
    FakeWindow* tarifa = open("Tarifa");
    ASSERT_NE(tarifa, nullptr);
    // refused is consulted when each command arrives, so clearing it later lets Imprime run
    // without reopening the window.
    tarifa->refused = {Command::Imprime};
    EXPECT_FALSE(main->command(Command::Imprime));
    trigger("Imprime");
    // Only Imprime is refused, so Nuevo still runs Tarifa's "genera" procedure, the first expected
    // call.
    EXPECT_TRUE(main->command(Command::Nuevo));
    tarifa->refused.clear();
    trigger("Imprime");
    EXPECT_EQ(routedCalls(), (QStringList{"Tarifa.genera", "Tarifa.IMPRIME"}));
}

TEST_F(CommandRoutingTest, AWindowWithoutCommandsInFrontTakesNoneOfTheOthers)
{
    open("FCLIENTES");
    open("Formato"); // registers, but takes no command
    EXPECT_EQ(program().FORMULARIO_ACTIVO, "FORMATO");
    // Formato is in front and registered, so the commands go to it and find nothing to run,
    // instead of falling back to FCLIENTES behind it.
    trigger("Nuevo");
    trigger("Graba");
    EXPECT_TRUE(routedCalls().isEmpty());
}

TEST_F(CommandRoutingTest, WindowsThatTakeNoCommandsLeaveThemToTheLastOneThatDid)
{
    open("FCLIENTES");
    EXPECT_EQ(program().FORMULARIO_ACTIVO, "FCLIENTES");
    main->showChild("agenda");
    EXPECT_EQ(main->mdiArea()->activeSubWindow()->widget()->objectName(), "agenda");
    // The agenda window is active in the frame, but because it does not register, the command
    // target stays with FCLIENTES.
    EXPECT_EQ(program().FORMULARIO_ACTIVO, "FCLIENTES");
    trigger("Nuevo");
    EXPECT_EQ(routedCalls(), QStringList{"FCLIENTES.INSERTE"});
}

TEST_F(CommandRoutingTest, ACommandToAClosedWindowOpensItAgainAndRunsThere)
{
    FakeWindow* first = open("FCLIENTES");
    ASSERT_NE(first, nullptr);
    QPointer<FakeWindow> watch(first);
    qobject_cast<QMdiSubWindow*>(first->parentWidget())->close();
    // The closed window is deleted only once deferred deletes are flushed, which is what turns
    // watch null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(watch.isNull());
    EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(program().FORMULARIO_ACTIVO, "FCLIENTES"); // never cleared

    // The registered name outlives its window, so the command builds a new FCLIENTES (made becomes
    // 2) and runs Graba there.
    trigger("Graba");
    EXPECT_EQ(routedCalls(), QStringList{"FCLIENTES.GRABA_ARTICULO"});
    EXPECT_EQ(made["FCLIENTES"], 2);
    ASSERT_EQ(main->mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(main->mdiArea()->subWindowList().first()->widget(), program().windows().find("FCLIENTES"));
}

TEST_F(CommandRoutingTest, AFailureOfACommandIsShownToTheUser)
{
    // The factory is redefined after the fixture's one, so FCLIENTES is built as a FailingWindow
    // and made is not touched.
    program().windows().define("FCLIENTES", [](QWidget*) { return new FailingWindow(*routeOfWindow("FCLIENTES")); });
    ASSERT_NE(main->showChild("FCLIENTES"), nullptr);
    // A command that fails still counts as run: command() returns true and reports the error
    // instead of refusing.
    EXPECT_TRUE(main->command(Command::Graba));
    trigger("Nuevo");
    // One message comes from the command() call above and one from the menu item.
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_TRUE(messages.shown().front().prompt.contains("Disco lleno."))
        << messages.shown().front().prompt.toStdString();
    // Masking with 0xF0 drops the other flag bits, so only the icon part of the style is compared
    // with vbExclamation.
    EXPECT_EQ(messages.shown().front().style & 0xF0, forms::vbExclamation);
}

TEST_F(CommandRoutingTest, ShortcutKeysReachTheWindowEvenFromATextBox)
{
    // The frame must be the active window for key events to reach its shortcuts.
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    FakeWindow* clientes = open("FCLIENTES");
    clientes->box->setText("texto");
    clientes->box->selectAll();
    clientes->box->setFocus();
    // The box has focus and selected text, so each key would normally go to the line edit; the
    // test shows the window's commands take them first.
    QTest::keyClick(clientes->box, Qt::Key_F2);
    QTest::keyClick(clientes->box, Qt::Key_F5);
    QTest::keyClick(clientes->box, Qt::Key_F3);
    QTest::keyClick(clientes->box, Qt::Key_Delete, Qt::ShiftModifier);
    QTest::keyClick(clientes->box, Qt::Key_F11);
    // Four keys record a call and F11 records none for this window.
    EXPECT_EQ(routedCalls(),
              (QStringList{"FCLIENTES.INSERTE", "FCLIENTES.GRABA_ARTICULO", "FCLIENTES.EDITA_ARTICULO",
                           "FCLIENTES.BORRA_ARTICULOS"}));
    EXPECT_EQ(clientes->box->text(), "texto"); // Shift+Del did not cut the text
}
