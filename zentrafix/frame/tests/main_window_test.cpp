/*
 * Drives the main frame through the test fixtures. It covers reading and writing zentra.ini,
 * opening at the saved place and fixed size, the one-time splash, saving the place every second
 * after a delay, the menus, toolbar and button column as built, the status-bar hint, the help and
 * about actions, the dialogs' window flags, and closing everything on exit. ZentrafixTest tests
 * build their own Zentra and call Form_Load and Form_Activate themselves, while MainWindowTest
 * tests use the fixture's main. Modal windows are handled in whenModal callbacks, which receive
 * the modal widget while it is open.
 */
#include "zentrafix/testing/windows_fixture.h"

#include "zentrafix/frame/frm_about.h"
#include "zentrafix/frame/manual.h"
#include "zentrafix/frame/presentacion.h"
#include "zentrafix/frame/zentra_ini.h"

#include "platform/forms/twips.h"
#include "platform/forms/window_registry.h"
#include "platform/settings/ini_file.h"
#include "platform/shell/help.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include "platform/testing/files.h"

using namespace zentrafix_test;
using zentrafix::Zentra;

namespace {

using testing_support::readFile;
using testing_support::writeFile;

// Lists a menu's entries in order, with a separator as "-", so a whole menu compares against one
// QStringList.
QStringList captions(const QMenu* menu)
{
    QStringList out;
    for (const QAction* a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

} // namespace

TEST(ZentraIni, PlaceReadFromTwoLinesWithDefaults)
{
    testing_support::TempHome home("zentrafix");
    const QString path = home.file("zentra.ini");
    // Each case gives a file content and the expected left and top in twips; 900 and 495 are the
    // defaults. An empty file gives both; 0 on the first line gives the left default; spaces
    // around a number are dropped; a missing second line gives 495; text that is not a whole
    // number falls back; -300 is kept; 1234.6 rounds to 1235, while 99999999999, too large for an
    // int, falls back to 495.
    const struct {
        QByteArray content;
        int left;
        int top;
    } cases[] = {
        {"", 900, 495},
        {"0\r\n2000\r\n", 900, 2000},
        {"  1500 \r\n  3000  \r\n", 1500, 3000},
        {"1200\n", 1200, 495},
        {"abc\r\n12x\r\n", 900, 495},
        {"-300\r\n\r\n", -300, 495},
        {"1234.6\r\n99999999999\r\n", 1235, 495},
    };
    EXPECT_EQ(zentrafix::readZentraIni(path).left, 900); // no file at all
    for (const auto& c : cases) {
        writeFile(path, c.content);
        const zentrafix::WindowPlace place = zentrafix::readZentraIni(path);
        // The content goes into the failure message, so a failing case shows which input it was.
        EXPECT_EQ(place.left, c.left) << c.content.constData();
        EXPECT_EQ(place.top, c.top) << c.content.constData();
    }
    // An empty string from writeZentraIni means success; the file then holds the two numbers, each
    // line ended by CRLF.
    ASSERT_EQ(zentrafix::writeZentraIni(path, {1350, 2100}), "");
    EXPECT_EQ(readFile(path), QByteArray("1350\r\n2100\r\n"));
    // QDir::Hidden is included so that any hidden file left beside it by the write would show up
    // too; only zentra.ini may remain.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"zentra.ini"});
}

TEST_F(ZentrafixTest, MainWindowOpensWhereZentraIniSaysAtItsSizeAndMayBeResized)
{
    // Left 0 falls back to 900 and top 2000 is kept, as in the reading cases above.
    writeFile(home.file("zentra.ini"), "0\r\n2000\r\n");
    Zentra main;
    main.Form_Load();
    EXPECT_EQ(main.windowTitle(), "Zentrafix, Gestión de Serviciós Técnicos");
    EXPECT_EQ(main.pos(), QPoint(forms::twipsToPixels(900), forms::twipsToPixels(2000)));
    // The size comes from fixed twips, not from the file.
    EXPECT_EQ(main.size(), forms::twipsToPixels(10440, 7335));

    // Dragging the border to a larger size: the window keeps it and the child windows' area
    // grows with it.
    program().FORM_INICIADO = true;
    // The flag is set before show() so the frame's WindowActivate handling does not queue the
    // splash here.
    main.show();
    const QSize area = main.mdiArea()->size();
    main.resize(1000, 750);
    // Lets the resize and the layouts settle before the sizes are read.
    QTest::qWait(20);
    EXPECT_EQ(main.size(), QSize(1000, 750));
    EXPECT_GT(main.mdiArea()->width(), area.width());
    EXPECT_GT(main.mdiArea()->height(), area.height());
}

TEST_F(ZentrafixTest, FirstActivationShowsTheSplashForThreeTicksAndOnlyOnce)
{
    Zentra main;
    main.Form_Load();
    main.show();
    bool seen = false;
    // The callback runs while the splash is open, inside the exec of Form_Activate.
    whenModal([&](QWidget* w) {
        auto* splash = qobject_cast<zentrafix::presentacion*>(w);
        ASSERT_NE(splash, nullptr);
        seen = true;
        EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(splash->size(), forms::twipsToPixels(7380, 4620));
        EXPECT_EQ(splash->palette().color(QPalette::Window), QColor(0xFF, 0xC0, 0x80));
        EXPECT_EQ(splash->Label1->text(), "Zentrafix");
        EXPECT_EQ(splash->Label1->palette().color(QPalette::WindowText), QColor(Qt::red));
        // Label3, Label2 and Label1 are stacked two pixels apart, each one down and right of the
        // one before.
        EXPECT_EQ(splash->Label2->geometry().topLeft() - splash->Label3->geometry().topLeft(), QPoint(2, 2));
        EXPECT_EQ(splash->Label1->geometry().topLeft() - splash->Label2->geometry().topLeft(), QPoint(2, 2));
        EXPECT_EQ(splash->Label4->text(), "Versión 2000.9912");
        EXPECT_EQ(splash->Timer1->interval(), 1000);
        // Ticks are called directly rather than waited for; two ticks leave the splash open.
        splash->Timer1_Timer();
        splash->Timer1_Timer();
        EXPECT_TRUE(splash->isVisible());
        splash->Timer1_Timer(); // the third tick closes it
    });
    main.Form_Activate();
    EXPECT_TRUE(seen);
    // Form_Activate set the flag, so the second call below returns at once.
    EXPECT_TRUE(program().FORM_INICIADO);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // Later activations show nothing.
    main.Form_Activate();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(MainWindowTest, PositionIsSavedEverySecondFromTheThirdMinuteOn)
{
    // The file starts at the defaults, and the window moves elsewhere so that a save shows in the
    // file.
    writeFile(home.file("zentra.ini"), "900\r\n495\r\n");
    main->move(forms::twipsToPixels(1500), forms::twipsToPixels(3000));
    EXPECT_EQ(main->Timer1()->interval(), 1000);
    EXPECT_TRUE(main->Timer1()->isActive());
    // 179 ticks write nothing; the first write comes on the 180th.
    for (int i = 0; i < 179; ++i)
        main->Timer1_Timer();
    EXPECT_EQ(readFile(home.file("zentra.ini")), QByteArray("900\r\n495\r\n")); // two minutes and more: unchanged
    main->Timer1_Timer();
    EXPECT_EQ(readFile(home.file("zentra.ini")), QByteArray("1500\r\n3000\r\n"));
    // Each later tick writes the current place again.
    main->move(forms::twipsToPixels(600), forms::twipsToPixels(300));
    main->Timer1_Timer();
    EXPECT_EQ(readFile(home.file("zentra.ini")), QByteArray("600\r\n300\r\n"));

    // A write that fails is passed over and tried again on the next tick.
    QFile::remove(home.file("zentra.ini"));
    // A folder with the file's name makes the write fail.
    QDir(home.path()).mkdir("zentra.ini");
    main->Timer1_Timer();
    // No message: Timer1_Timer ignores the result of writeZentraIni.
    EXPECT_TRUE(messages.shown().empty());
    QDir(home.path()).rmdir("zentra.ini");
    // With the folder gone, the very next tick writes.
    main->Timer1_Timer();
    EXPECT_EQ(readFile(home.file("zentra.ini")), QByteArray("600\r\n300\r\n"));
}

TEST_F(MainWindowTest, MenusToolbarAndButtonColumnAsTheUserSeesThem)
{
    QStringList bar;
    // Top-level menu titles, in bar order.
    for (QAction* a : main->menuBar()->actions())
        bar << a->text();
    EXPECT_EQ(
        bar,
        (QStringList{"Ficheros", "Miscelanea", "Proveedores", "Reparaciones", "Facturación", "Listados", "Opciones"}));
    EXPECT_EQ(captions(main->menu("Ficheros")),
              (QStringList{"Repuestos", "Clientes", "-", "Ayuda", "Acerca de...", "&Salir"}));
    EXPECT_EQ(captions(main->menu("Miscelanea")),
              (QStringList{"Configuración", "Formatos Impresos", "Convierte los precios de Pesetas a Euros", "-",
                           "Calcula NIF", "Agenda"}));
    EXPECT_EQ(captions(main->menu("Proveedores")),
              (QStringList{"Proveedores", "Pedidos  a proveedores", "Articulos por Proveedores"}));
    EXPECT_EQ(captions(main->menu("Reparaciones")),
              (QStringList{"Entradas en Taller", "Historico de entradas", "Salidas", "Entradas Pendientes de Retirar",
                           "Articulos Reparados o Sin Reparar"}));
    EXPECT_EQ(
        captions(main->menu("Facturación")),
        (QStringList{"Presupuestos", "Facturas/Albaranes", "Pago", "Diario de Caja", "Libro de Ingresos y Gastos"}));
    // Submenus are looked up by "parent/child".
    EXPECT_EQ(captions(main->menu("Facturación/Pago")), (QStringList{"Control de Pagos", "Extracto"}));
    EXPECT_EQ(captions(main->menu("Listados")),
              (QStringList{"Clientes", "Tarifa de precios", "Listado de Existencias"}));
    EXPECT_EQ(captions(main->menu("Opciones")),
              (QStringList{"Nuevo", "Graba", "Edita", "Borra ", "Busca", "Imprime", "Busca Clientes", "Anula Facturas",
                           "Borra Facturas"}));
    // Expected shortcut per item path. "Borra " keeps its trailing space, and Anula Facturas has
    // none, shown as an empty QKeySequence.
    const std::pair<const char*, QKeySequence> keys[] = {
        {"Ficheros/Ayuda", QKeySequence(Qt::Key_F1)},
        {"Opciones/Nuevo", QKeySequence(Qt::Key_F2)},
        {"Opciones/Graba", QKeySequence(Qt::Key_F5)},
        {"Opciones/Edita", QKeySequence(Qt::Key_F3)},
        {"Opciones/Borra ", QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
        {"Opciones/Busca", QKeySequence(Qt::Key_F11)},
        {"Opciones/Imprime", QKeySequence(Qt::Key_F7)},
        {"Opciones/Busca Clientes", QKeySequence(Qt::Key_F4)},
        {"Opciones/Anula Facturas", QKeySequence()},
    };
    for (const auto& [path, key] : keys) {
        QAction* a = main->menuItem(path);
        ASSERT_NE(a, nullptr) << path;
        EXPECT_EQ(a->shortcut(), key) << path;
    }

    // Toolbar buttons are found by tooltip, accents included; the empty tooltip is the exit
    // button.
    for (const char* tip :
         {"Fichero de Artículos/Repuestos", "Fichero de Clientes", "Fichero de Proveedores", "Historico de Entradas",
          "Pedidos a proveedores", "Entradas Pendientes de Retirar", "Articulos Reparados o Sin Reparar",
          "Calcula N.I.F.", "Diseño formato impreso", "Cónfiguración", ""})
        EXPECT_NE(main->toolButton(QString::fromUtf8(tip)), nullptr) << tip;
    // Column buttons are found by their text.
    for (const char* text :
         {"Entrada de Artículos en reparación", "Presupuestos", "Facturas/Albaranes", "Salidas de Taller", "Agenda"})
        EXPECT_NE(main->columnButton(QString::fromUtf8(text)), nullptr) << text;
}

TEST_F(MainWindowTest, StatusBarShowsTheLastHint)
{
    EXPECT_EQ(main->statusBar()->objectName(), "MENSAJE");
    // program().MENSAJE reaches the status label through the hint sink the frame installs.
    program().MENSAJE("Inserta una ficha nueva");
    EXPECT_EQ(main->MENSAJE()->text(), "Inserta una ficha nueva");
    program().MENSAJE("Borra la ficha en pantalla");
    EXPECT_EQ(main->MENSAJE()->text(), "Borra la ficha en pantalla");
}

TEST_F(MainWindowTest, HelpOpensTheShippedManualWithoutWaiting)
{
    // Triggering the item runs Ayuda_Click; the recording shell logs the help call instead of
    // opening a viewer.
    main->menuItem("Ficheros/Ayuda")->trigger();
    const auto calls = desktop.callsOf(shell::RecordingShell::Call::Help);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].book, zentrafix::manualBook());
    EXPECT_EQ(calls[0].context, 0);
    // The manual must have a page for context 0.
    EXPECT_FALSE(shell::helpPage(zentrafix::manualBook(), 0).isEmpty());
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(MainWindowTest, AboutBoxAndTheSystemInformationProgram)
{
    // The settings path is read before the modal opens, for use inside the callback.
    const QString settingsFile = program().settingsFile();
    bool seen = false;
    whenModal([&](QWidget* w) {
        auto* about = qobject_cast<zentrafix::frmAbout*>(w);
        ASSERT_NE(about, nullptr);
        seen = true;
        EXPECT_EQ(about->windowTitle(), "Acerca de Project1");
        EXPECT_EQ(about->lblTitle->text(), "Zentrafix");
        EXPECT_EQ(about->lblVersion->text(), "Versión 2000.9912");
        EXPECT_TRUE(about->cmdOK->isDefault());

        // No program named in the settings, or one that is not there: the message.
        about->cmdSysInfo->click();
        {
            // The first click above found no program in the settings; now the settings name a path
            // that does not exist.
            settings::IniFile s;
            ASSERT_TRUE(s.load(settingsFile));
            s.setValue("InformacionSistema", "Programa", home.file("no-existe"));
            ASSERT_TRUE(s.save(settingsFile));
        }
        about->cmdSysInfo->click();
        // Both failures show the same prompt, and neither starts anything.
        EXPECT_EQ(prompts(),
                  (QStringList{"La información del sistema no está disponible en este momento",
                               "La información del sistema no está disponible en este momento"}));
        EXPECT_TRUE(desktop.calls().empty());

        // A program that is there starts, without waiting.
        {
            settings::IniFile s;
            ASSERT_TRUE(s.load(settingsFile));
            // A bare name is given; the start call gets a path ending in /sh, so the name was
            // looked up before starting.
            s.setValue("InformacionSistema", "Programa", "sh");
            ASSERT_TRUE(s.save(settingsFile));
        }
        about->cmdSysInfo->click();
        ASSERT_EQ(desktop.callsOf(shell::RecordingShell::Call::Start).size(), 1u);
        EXPECT_TRUE(desktop.calls()[0].program.endsWith("/sh"));
        EXPECT_TRUE(desktop.calls()[0].arguments.isEmpty());

        // A program that does not start: the message again.
        desktop.setResult(shell::RecordingShell::Call::Start, false);
        about->cmdSysInfo->click();
        EXPECT_EQ(prompts().size(), 3);
        // Closing the box ends its exec, so trigger() below returns.
        about->cmdOK->click();
    });
    main->menuItem("Ficheros/Acerca de...")->trigger();
    EXPECT_TRUE(seen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The frame's small dialogs ask the window manager for a title and a close box only.
TEST_F(MainWindowTest, TheFramesDialogsAskForNoMinimiseOrMaximiseButton)
{
    // Each of these items opens a modal dialog of the frame.
    for (const char* item :
         {"Ficheros/Acerca de...", "Miscelanea/Convierte los precios de Pesetas a Euros", "Miscelanea/Calcula NIF"}) {
        Qt::WindowFlags flags;
        bool seen = false;
        whenModal([&](QWidget* w) {
            seen = true;
            flags = w->windowFlags();
            // Rejecting closes the dialog so the loop can go on to the next item.
            static_cast<QDialog*>(w)->reject();
        });
        main->menuItem(item)->trigger();
        ASSERT_TRUE(seen) << item;
        EXPECT_FALSE(flags & Qt::WindowMinMaxButtonsHint) << item;
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint) << item;
    }
}

TEST_F(MainWindowTest, ExitClosesTheFrameAndItsChildWindows)
{
    // A window kind defined only for this test, so the exit path has a child to close.
    program().windows().define("PRUEBA", [](QWidget*) { return new QWidget; });
    ASSERT_NE(main->showChild("PRUEBA"), nullptr);
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 1);
    main->menuItem("Ficheros/&Salir")->trigger();
    // Closed windows are deleted later, so the deferred deletes are flushed before checking.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(main->isVisible());
    EXPECT_FALSE(program().windows().isOpen("PRUEBA"));
    EXPECT_TRUE(messages.shown().empty());

    // The last toolbar button does the same.
    main->show();
    // The window is shown again so the second close can be seen; the exit button is the one with
    // an empty tooltip.
    main->toolButton(QString())->click();
    EXPECT_FALSE(main->isVisible());
}
