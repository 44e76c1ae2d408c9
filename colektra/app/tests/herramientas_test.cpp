/*
 * Exercises the main window's menus and tools items on an installed temporary program folder. Each
 * test lays out the folder with install(), builds the window with start(), and queues answers for
 * the scripted message boxes. It then checks the prompts shown, the calls the recording shell saw,
 * the configuration stored in colektra.cfg and the state of programa().BaseDatos. The tests cover
 * menu captions and shortcuts, leaving the program, compaction success and failure, the wait
 * window, starting the backup and scanner programs, help and links, and the password window.
 */
#include "colektra/app/tests/principal_fixture.h"
#include "colektra/core/numero_de_dia.h"
#include "colektra/ventanas/acerca_de.h"
#include "colektra/ventanas/clave_acceso_ventana.h"
#include "colektra/ventanas/msg_grande.h"
#include "platform/db/database.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

using namespace colektra;
using namespace colektra_test;

TEST_F(PrincipalTest, TheMenusHoldEveryItemWithItsShortcut)
{
    // start() runs Form_Load on the folder, so the folder and colektra.cfg must already be written
    // by install().
    install();
    start();
    // Each row pairs an action with its expected caption and shortcut text. An empty shortcut
    // means none is set, since an empty QKeySequence turns into an empty string.
    struct Item {
        QAction* action;
        const char* caption;
        const char* shortcut;
    } items[] = {
        {main->ArchivoSalir, "&Salir", "Ctrl+X"},
        {main->MonedasFichero, "Acceder al &fichero", "Ctrl+M"},
        {main->MonedasFiltrar, "&Establecer un filtro sobre las fichas", "F5"},
        {main->MonedasListados, "&Listados / Exportar", "Ctrl+F5"},
        {main->MonedasRevalorizar, "&Revalorización del fichero", ""},
        {main->MonedasValoracion, "&Valoración del fichero", ""},
        {main->BilletesFichero, "Acceder al &fichero", "Ctrl+B"},
        {main->BilletesFiltrar, "&Establecer un filtro sobre las fichas", "F6"},
        {main->BilletesListados, "&Listados / Exportar", "Ctrl+F6"},
        {main->SellosFichero, "Acceder al &fichero", "Ctrl+S"},
        {main->SellosFiltrar, "&Establecer un filtro sobre las fichas", "F7"},
        {main->SellosListados, "&Listados / Exportar", "Ctrl+F7"},
        {main->HerramientasGestionTablas, "&Gestión de tablas...", "F3"},
        {main->HerramientasPaises, "Gestión de &países y divisas", "F4"},
        {main->VerOpciones, "&Opciones...", "F2"},
        {main->HerramientasPassword, "Clave de &acceso...", ""},
        {main->HerramientasCambioDivisas, "Cambiar &divisas de tasación...", ""},
        {main->HerramientasCompactar, "Compactar &base de datos", ""},
        {main->HerramientasImportar, "Importar datos desde Colektra v3.0", ""},
        {main->HerramientasBackUp, "Programa de copia de &seguridad", "F8"},
        {main->HerramientasEscaner, "Programa del &escáner, cámara, etc.", "F9"},
        {main->AyudaTemasDeAyuda, "&Temas de Ayuda", "F1"},
        {main->AyudaWeb, "Ir a la pagina &web del programa", ""},
        {main->AyudaCambios, "Cambios desde la &versión anterior", ""},
        {main->AyudaAcercaDe, "Acerca &de...", ""},
    };
    for (const Item& i : items) {
        EXPECT_EQ(i.action->text(), QString::fromUtf8(i.caption));
        // Streaming the caption names the failing row, because several rows share the same caption
        // and shortcut pattern across the Monedas, Billetes and Sellos menus.
        EXPECT_EQ(i.action->shortcut().toString(), i.shortcut) << i.caption;
        EXPECT_TRUE(i.action->isVisible());
    }
    QStringList menus;
    for (QAction* a : main->menuBar()->actions())
        menus << a->text();
    // The menu bar's top-level captions must appear in exactly this order.
    EXPECT_EQ(menus, QStringList({"&Archivo", "&Monedas", "&Billetes", "&Sellos", "&Herramientas", "Ay&uda"}));
    // Monedas holds the five Monedas items listed above plus one separator, and the separator is
    // at index 2.
    EXPECT_EQ(main->Monedas->actions().size(), 6);
    EXPECT_TRUE(main->Monedas->actions()[2]->isSeparator());
}

TEST_F(PrincipalTest, LeavingAsksAndClosesTheDatabase)
{
    install();
    start();
    ASSERT_FALSE(ended());
    main->show();
    // A No answer to the closing question must cancel the close: the window stays visible, the
    // program does not end and BaseDatos stays open.
    script.answer(forms::vbNo);
    main->close();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.lastPrompt(), "¿Está seguro de querer abandonar el programa?");
    EXPECT_EQ(script.shown()[0].title, "Salir de Colektra v1.2");
    EXPECT_EQ(script.shown()[0].style, 292);
    EXPECT_FALSE(ended());
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(programa().BaseDatos.isOpen());

    // The same question answered Yes, this time reached through the Salir item, ends the program,
    // closes BaseDatos and hides the window.
    script.answer(forms::vbYes);
    main->ArchivoSalir->trigger();
    EXPECT_TRUE(ended());
    EXPECT_FALSE(programa().BaseDatos.isOpen());
    EXPECT_FALSE(main->isVisible());
}

TEST_F(PrincipalTest, CompactionKeepsTheDataReportsTheSizesAndRecordsTheDay)
{
    // The last compaction is set 31 days back, past the default CDiasSinCompactar of 30, so
    // starting should first remind the user to compact.
    install([](RegistroConfiguracion& r) { r.FechaUltimaCompactacion = numeroDeDia(kToday.addDays(-31)); });
    {
        // The database is opened directly, before start, to add 200 rows with 500-character
        // descriptions. All but two are then deleted, which leaves free space for compaction to
        // reclaim.
        db::Database base = db::Database::open(home.file("colektra.dat"), db::OpenMode::Shared, "TqWoRnP7Lc4vB");
        db::Transaction tx(base);
        for (int i = 0; i < 200; ++i)
            base.execute("INSERT INTO Sellos (Referencia, Descripcion) VALUES (?, ?)",
                         {db::Value(QStringLiteral("S%1").arg(i)), db::Value(QString(500, 'x'))});
        // Only 'S0' and 'S1' are not greater than 'S1' in string order ('S10' sorts after 'S1'),
        // so 2 rows survive.
        base.execute("DELETE FROM Sellos WHERE Referencia > 'S1'");
        tx.commit();
    }
    // The reminder, then the item's own question, both answered Yes.
    script.answer(forms::vbYes);
    // The first Yes answers the reminder at start-up and the second answers the compaction item's
    // own question.
    script.answer(forms::vbYes);
    start();
    ASSERT_FALSE(ended());
    // The three boxes are the reminder, the compaction question and the result. On failure the
    // prompts are joined into the message to show what appeared instead.
    ASSERT_EQ(script.shown().size(), 3u) << prompts().join("\n").toStdString();
    EXPECT_TRUE(script.shown()[1].prompt.startsWith("Se va a proceder a la compactación"));
    const QString done = script.shown()[2].prompt;
    EXPECT_TRUE(done.startsWith("Operación realizada con éxito.\r\n\r\n- Tamaño incial:  ")) << done.toStdString();
    EXPECT_TRUE(done.contains(" bytes.\r\n- Tamaño final:    ")) << done.toStdString();
    EXPECT_EQ(script.shown()[2].style, 32);
    // A successful compaction records today's day number in colektra.cfg and reopens BaseDatos in
    // shared mode with its data intact.
    EXPECT_EQ(storedConfiguration().FechaUltimaCompactacion, numeroDeDia(kToday));
    EXPECT_TRUE(programa().BaseDatos.isOpen());
    EXPECT_EQ(programa().BaseDatos.mode(), db::OpenMode::Shared);
    EXPECT_EQ(programa().BaseDatos.scalar("SELECT count(*) FROM Sellos").toInt(), 2);
    EXPECT_TRUE(main->isEnabled());
}

TEST_F(PrincipalTest, CompactionWhileAnotherUserHasTheFileFailsAndChangesNothing)
{
    install();
    start();
    ASSERT_FALSE(ended());
    // A second shared handle on colektra.dat keeps the file in use, so the compaction started by
    // the item must fail.
    db::Database other = db::Database::open(home.file("colektra.dat"), db::OpenMode::Shared, "TqWoRnP7Lc4vB");
    script.clear();
    // Only the item's question is answered; the second box shown is the error message.
    script.answer(forms::vbYes);
    main->HerramientasCompactar->trigger();
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.lastPrompt(),
              "Ocurrió un error al compactar. Si trabaja en red, asegúrese de que todos los usuarios "
              "han abandonado el programa antes de volver a intentar la compactación de la base de "
              "datos.");
    EXPECT_EQ(script.shown()[1].style, 16);
    EXPECT_TRUE(programa().BaseDatos.isOpen());
    EXPECT_TRUE(main->isEnabled());
    // The install wrote today as the last compaction day, so an unchanged value here means the
    // failure recorded nothing.
    EXPECT_EQ(storedConfiguration().FechaUltimaCompactacion, numeroDeDia(kToday));

    script.clear();
    // Answering No to the question shows only that question and does nothing further.
    script.answer(forms::vbNo);
    main->HerramientasCompactar->trigger();
    EXPECT_EQ(script.shown().size(), 1u);
}

TEST_F(PrincipalTest, ADatabaseThatCannotBeReopenedAfterCompactionEndsTheProgramCleanly)
{
    install();
    start();
    ASSERT_FALSE(ended());
    main->show();
    // With colektra.dat removed while the program runs, the reopening that follows compaction
    // fails.
    QFile::remove(home.file("colektra.dat"));
    script.clear();
    script.answer(forms::vbYes);
    // The click handler is called directly rather than through the action.
    main->HerramientasCompactar_Click();
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_TRUE(script.lastPrompt().startsWith("Se produjo un error abriendo la base de datos."))
        << script.lastPrompt().toStdString();
    // After that failure the program must end with the window hidden but enabled, and no wait
    // window may remain visible.
    EXPECT_TRUE(ended());
    EXPECT_TRUE(main->isEnabled());
    EXPECT_FALSE(main->isVisible());
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<MsgGrande*>(w) && w->isVisible());
}

TEST_F(PrincipalTest, TheWaitWindowDisablesTheMainWindowWhileItExists)
{
    install();
    start();
    {
        // A MsgGrande disables the main window for as long as it exists; leaving this scope
        // destroys it and must re-enable the window.
        MsgGrande wait;
        wait.mostrar("Trabajando...");
        EXPECT_FALSE(main->isEnabled());
        EXPECT_TRUE(wait.isEnabled());
        EXPECT_EQ(wait.Texto->text(), "Trabajando...");
    }
    EXPECT_TRUE(main->isEnabled());
}

TEST_F(PrincipalTest, TheBackupItemRecordsTheDayOnlyWhenTheProgramStarted)
{
    install();
    start();
    RegistroConfiguracion& c = programa().DatosConfiguracion;
    // A day number other than today's, so that only a successful start of the backup program
    // changes it.
    c.FechaUltimaCopia = 100;
    script.clear();

    // With no program set, a message is shown and the shell is never asked to start anything.
    c.ProgramaBackup = "";
    main->HerramientasBackUp->trigger();
    EXPECT_EQ(script.lastPrompt(),
              "El programa asociado al BackUp no ha sido encontrado, debe seleccionar uno en la "
              "configuración del programa.");
    EXPECT_TRUE(shell.calls().empty());

    // An empty file is enough, because the shell is recording and only the file's presence matters
    // before the start is attempted.
    QFile program(home.file("copia.sh"));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();
    c.ProgramaBackup = home.file("copia.sh");
    // The shell reports a failed start, so the error message appears and FechaUltimaCopia keeps
    // its old value.
    shell.setResult(shell::RecordingShell::Call::Start, false);
    script.clear();
    main->HerramientasBackUp->trigger();
    EXPECT_EQ(script.lastPrompt(), "Ocurrió un error al ejecutar el programa.");
    EXPECT_EQ(c.FechaUltimaCopia, 100);

    // A successful start shows no box, records the program path, and stores today both in memory
    // and in colektra.cfg.
    shell.setResult(shell::RecordingShell::Call::Start, true);
    script.clear();
    main->HerramientasBackUp->trigger();
    EXPECT_TRUE(script.shown().empty());
    EXPECT_EQ(shell.callsOf(shell::RecordingShell::Call::Start).back().program, home.file("copia.sh"));
    EXPECT_EQ(c.FechaUltimaCopia, numeroDeDia(kToday));
    EXPECT_EQ(storedConfiguration().FechaUltimaCopia, numeroDeDia(kToday));

    // The scanner item.
    c.ProgramaEscaneo = home.file("no-hay");
    // The scanner item gives its own message when its file is missing, and the shared error
    // message when the start fails.
    main->HerramientasEscaner->trigger();
    EXPECT_EQ(script.lastPrompt(),
              "El programa asociado al escáner, cámara digital, etc. no ha sido encontrado, debe "
              "seleccionar uno en la configuración del programa.");
    c.ProgramaEscaneo = home.file("copia.sh");
    shell.setResult(shell::RecordingShell::Call::Start, false);
    main->HerramientasEscaner->trigger();
    EXPECT_EQ(script.lastPrompt(), "Ocurrió un error al ejecutar el programa.");
}

TEST_F(PrincipalTest, HelpItemsAndLinksReportAFailingDesktop)
{
    install();
    start();
    script.clear();
    main->AyudaTemasDeAyuda->trigger();
    main->AyudaCambios->trigger();
    const auto help = shell.callsOf(shell::RecordingShell::Call::Help);
    ASSERT_EQ(help.size(), 2u);
    // The help topics item opens context 10 and the changes item opens context 20, both in
    // colektra.hlp in the program folder.
    EXPECT_EQ(help[0].context, 10);
    EXPECT_EQ(help[1].context, 20);
    EXPECT_EQ(help[0].book, home.file("colektra.hlp"));

    main->AyudaWeb->trigger();
    ASSERT_EQ(shell.callsOf(shell::RecordingShell::Call::OpenUrl).size(), 1u);
    EXPECT_EQ(shell.callsOf(shell::RecordingShell::Call::OpenUrl)[0].url.toString(), "https://colektra.example");
    EXPECT_TRUE(script.shown().empty());

    // Once the shell reports OpenUrl as failing, the web item shows the error box with style 16.
    shell.setResult(shell::RecordingShell::Call::OpenUrl, false);
    main->AyudaWeb->trigger();
    EXPECT_EQ(script.lastPrompt(), "Ocurrió un error al ejecutar el programa.");
    EXPECT_EQ(script.shown().back().style, 16);

    // The about window is built with the main window as its parent.
    AcercaDe about(main.get());
    EXPECT_EQ(about.InfoVersion->text(), "Colektra v1.2");
    EXPECT_EQ(about.windowTitle(), "Acerca de...");
    // The addresses shown lie in the top-level domain reserved for examples.
    EXPECT_EQ(QUrl(about.Label11->text()).host(), "colektra.example");
    EXPECT_TRUE(about.Label10->text().endsWith("@colektra.example"));
    script.clear();
    // OpenUrl is still failing here, so each label click shows one error box, giving two in all.
    about.Label10_Click();
    about.Label11_Click();
    EXPECT_EQ(script.shown().size(), 2u);
    const auto urls = shell.callsOf(shell::RecordingShell::Call::OpenUrl);
    // The mail label opens a mailto link built from its shown address; the web label's link comes
    // after it.
    EXPECT_EQ(urls[urls.size() - 2].url.toString(), "mailto:colektra@colektra.example");
    // After OpenUrl succeeds again, a label click shows nothing.
    shell.setResult(shell::RecordingShell::Call::OpenUrl, true);
    script.clear();
    about.Label10_Click();
    EXPECT_TRUE(script.shown().empty());
    // The about window's help button opens the same help context as the topics item.
    about.Ayuda_Click();
    EXPECT_EQ(shell.callsOf(shell::RecordingShell::Call::Help).back().context, 10);
}

TEST_F(PrincipalTest, ThePasswordItemOpensTheChangeWindowModally)
{
    install();
    start();
    bool seen = false;
    // The window is modal, so trigger() runs a nested event loop. This zero-delay timer fires
    // inside that loop, fills the fields and accepts. The current password is left empty because
    // install() stores none.
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<ClaveAcceso*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        seen = true;
        window->ClaveActual->setText("");
        window->NuevaClave->setText("Nueva1");
        window->VerificacionNuevaClave->setText("Nueva1");
        window->Aceptar->click();
    });
    main->HerramientasPassword->trigger();
    EXPECT_TRUE(seen);
    EXPECT_EQ(script.lastPrompt(), "La clave de acceso al programa se ha cambiado con éxito.");
    // The new password must verify against the configuration written to disk, not only the one in
    // memory.
    EXPECT_TRUE(claveAccesoCorrecta(storedConfiguration(), "Nueva1"));
    // No modal window may be left open after accepting.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
