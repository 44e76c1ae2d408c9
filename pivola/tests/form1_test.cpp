/*
 * Drives the main window through WindowsTest. Each test writes the settings and group files into a
 * fresh data folder and starts Pivola. It then checks the recorded program starts, the scripted
 * message boxes, the written bytes and whether Pivola ended. SetUp stores two groups pointing at
 * one empty executable, so each launch shows up as one Start call on the recording shell.
 */
#include "pivola/configuration.h"
#include "pivola/form3.h"
#include "pivola/tests/windows_fixture.h"
#include "platform/settings/language.h"
#include "platform/testing/child_process.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cerrno>

using namespace pivola;
using pivola_test::makeGroup;
using Call = shell::RecordingShell::Call;

namespace {

class Form1Test : public pivola_test::WindowsTest {
protected:
    QString oficina;

    void SetUp() override
    {
        oficina = makeProgram("oficina/agenda");
        storeGroup(makeGroup("Oficina", {{1, "Agenda", oficina}}));
        storeGroup(makeGroup("Juegos de mesa", {{1, "Agenda", oficina}}));
    }

    size_t startsCount() const { return desktop.callsOf(Call::Start).size(); }

    // Starts Pivola with these arguments: whether a group was launched, and every message shown.
    struct Start {
        QString arguments;
        bool launched;
        QStringList messages;
    };
    // Clears the messages and recorded calls before each start, so the counts cover only this
    // start; no case may end Pivola.
    void expectStart(const Start& c)
    {
        messages.clear();
        desktop.clear();
        start(c.arguments);
        EXPECT_EQ(startsCount(), c.launched ? 1u : 0u) << c.arguments.toStdString();
        EXPECT_EQ(messages.prompts(), c.messages) << c.arguments.toStdString();
        EXPECT_FALSE(Program::instance().ended());
    }
};

QString notFound(const QString& name)
{
    return "Error en la linea de comandos al lanzar el grupo '" + name
        + "'. Verifique que tecleó correctamente las mayúsculas, minúsculas y los espacios en blanco.";
}

} // namespace

TEST_F(Form1Test, FirstStartWritesTheInitialSettingsAndTheNextStartReadsThem)
{
    // With no pivola.ini yet, the start writes the initial values and warns once. The six CR LF
    // lines are: an empty group, abandon 0, report errors 1, not minimised, #TRUE#, #FALSE#.
    start();
    EXPECT_EQ(main->windowTitle(), "Pivola 32 bits");
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].prompt,
              "Se ha creado el fichero de configuración PIVOLA.INI. Revise la configurción inicial para ajustar todos "
              "los valores a sus necesidades.");
    EXPECT_EQ(messages.shown()[0].title, "Pivola");
    EXPECT_EQ(messages.shown()[0].style, forms::vbExclamation);
    EXPECT_EQ(readBytes(file("pivola.ini")), QByteArray("\"\"\r\n\" 0\"\r\n\" 1\"\r\n\" 0\"\r\n#TRUE#\r\n#FALSE#\r\n"));

    messages.clear();
    // The second start finds the file, so nothing is shown. The stored values come back as Check1
    // and Option1 checked.
    start();
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_TRUE(options()->Check1->isChecked());
    EXPECT_TRUE(options()->Option1->isChecked());
}

// In a folder it cannot write, the settings file is not said to be made: only why it was not.
TEST_F(Form1Test, AFirstStartThatCannotWriteTheSettingsSaysOnlyThat)
{
    main = std::make_unique<Form1>();
    // The load runs with the data folder read-only. The lambda's result, every prompt joined by |,
    // comes back as child.report.
    const auto child = testing_support::runWithFolderReadOnly(home.path(), [&] {
        main->Form_Load({});
        return messages.prompts().join(u'|').toUtf8();
    });
    EXPECT_EQ(QString::fromUtf8(child.report),
              QStringLiteral("No se puede escribir el fichero de configuración PIVOLA.INI: %1.")
                  .arg(settings::systemReason(EACCES)));
    EXPECT_FALSE(QFileInfo::exists(file("pivola.ini")));
}

TEST_F(Form1Test, TheCommandLineNamesTheGroupAfterItsFirstCharacter)
{
    writeDefaultIni();
    // The group name is the argument with its first character dropped, whatever that character is,
    // and it must match exactly. So "Oficina" looks for "ficina", case and blanks count, quotes
    // are kept, and "/" looks for an empty name. An empty argument does nothing.
    const Start cases[] = {
        {"/Oficina", true, {}},
        {"-Oficina", true, {}},
        {"xOficina", true, {}},
        {"/Juegos de mesa", true, {}},
        {"Oficina", false, {notFound("ficina")}},
        {"/oficina", false, {notFound("oficina")}},
        {"/Oficina ", false, {notFound("Oficina ")}},
        {"/\"Oficina\"", false, {notFound("\"Oficina\"")}},
        {"/", false, {notFound("")}},
        {"", false, {}},
    };
    for (const Start& c : cases)
        expectStart(c);
}

// A cut group file still launches its whole groups from the command line, and says so.
TEST_F(Form1Test, ACutGroupFileIsAnnouncedAtStartAndInTheGroupBox)
{
    writeDefaultIni();
    // The two stored groups fill two 1800-byte records exactly. Appending 1400 bytes of a third
    // makes 5000 bytes, which is not a multiple of 1800.
    const QByteArray two = readBytes(file("pivola.dat"));
    ASSERT_EQ(two.size(), 2 * 1800);
    writeBytes(file("pivola.dat"), two + encodeRecord(makeGroup("Arte", {{1, "Agenda", oficina}}))->left(1400));
    const QString damaged = "El fichero de datos PIVOLA.DAT no tiene un tamaño válido (5000 bytes, que no es múltiplo "
                            "de 1800). Solo se leen sus grupos completos (2); los 1400 bytes sobrantes se descartarán "
                            "si añade o elimina un grupo.";
    // The damage notice comes on each start with a group argument, before any not-found message. A
    // start without one shows nothing.
    const Start cases[] = {
        {"/Oficina", true, {damaged}},
        {"/Arte", false, {damaged, notFound("Arte")}},
        {"", false, {}},
    };
    for (const Start& c : cases)
        expectStart(c);

    main->Combo1_GotFocus();
    EXPECT_EQ(main->Combo1->count(), 2);
    EXPECT_EQ(messages.prompts(), QStringList{damaged});
}

TEST_F(Form1Test, AGroupNotFoundIsNotReportedWhenErrorsAreNotReported)
{
    // Report errors is 0, so the missing group /Nada goes unsaid and Option1 is disabled. The last
    // three values are left out of the file.
    writeIni({"\"\"", "\" 0\"", "\" 0\""});
    start("/Nada");
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_FALSE(options()->Option1->isEnabled());
}

TEST_F(Form1Test, AbandonEndsPivolaRightAfterTheLaunchEvenWithMissingPrograms)
{
    // Abandon 1 and report errors 1: the missing first program is reported as critical, the second
    // still starts, and Pivola ends without showing its window.
    writeIni({"\"Oficina\"", "\" 1\"", "\" 1\"", "\" 0\"", "#TRUE#", "#FALSE#"});
    storeGroup(makeGroup("Mixto", {{1, "Falta", "/no/existe"}, {2, "Agenda", oficina}}));
    start("/Mixto");
    EXPECT_TRUE(Program::instance().ended());
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(startsCount(), 1u);
    EXPECT_EQ(prompts(), std::vector<QString>{"Se ha producido un error al intentar ejecutar la aplicación FALTA."});
    EXPECT_EQ(messages.shown()[0].style, forms::vbCritical);
}

TEST_F(Form1Test, StartsMinimisedWithTheDefaultGroupInTheBox)
{
    // A minimised value of 1 starts the window minimised, and the default group fills both group
    // boxes. The start after writeDefaultIni is not minimised.
    writeIni({"\"Juegos de mesa\"", "\" 0\"", "\" 1\"", "\" 1\"", "#TRUE#", "#FALSE#"});
    start();
    EXPECT_TRUE(main->windowState() & Qt::WindowMinimized);
    EXPECT_EQ(main->Combo1->currentText(), "Juegos de mesa");
    EXPECT_EQ(options()->Combo1->currentText(), "Juegos de mesa");

    writeDefaultIni();
    start();
    EXPECT_FALSE(main->windowState() & Qt::WindowMinimized);
}

TEST_F(Form1Test, LaunchButtonChecksTheGroupBox)
{
    writeDefaultIni();
    start();
    // An empty box and a name with a trailing blank are both refused before anything starts.
    main->Combo1->setEditText("");
    main->Command1_Click();
    EXPECT_EQ(messages.lastPrompt(), "Debe especificar un grupo de programas a lanzar.");
    main->Combo1->setEditText("Oficina ");
    main->Command1_Click();
    EXPECT_EQ(messages.lastPrompt(), "El grupo 'Oficina ' no existe, seleccione uno de la lista.");
    EXPECT_EQ(startsCount(), 0u);

    messages.clear();
    main->Combo1->setEditText("Oficina");
    main->Command1_Click();
    EXPECT_TRUE(messages.shown().empty());
    ASSERT_EQ(startsCount(), 1u);
    EXPECT_EQ(desktop.callsOf(Call::Start)[0].program, oficina);
    EXPECT_EQ(main->LineaMensajes->text(), "");

    // With pivola.dat removed, the launch says first that the data file is missing and then that
    // the group does not exist.
    QFile::remove(file("pivola.dat"));
    main->Command1_Click();
    EXPECT_EQ(prompts(),
              (std::vector<QString>{"No se encuentra el fichero de datos: PIVOLA.DAT",
                                    "El grupo 'Oficina' no existe, seleccione uno de la lista."}));
}

TEST_F(Form1Test, LaunchFromTheWindowEndsPivolaWhenAbandonIsChecked)
{
    writeDefaultIni();
    start();
    main->Check1->setChecked(true);
    main->Combo1->setEditText("Oficina");
    main->Command1_Click();
    EXPECT_EQ(startsCount(), 1u);
    EXPECT_TRUE(Program::instance().ended());
}

TEST_F(Form1Test, SalirAsksFirstAndTheCloseBoxDoesNot)
{
    writeDefaultIni();
    start();
    // Each scripted answer is used by the next message box: No keeps Pivola running and Yes ends
    // it. The close box ends it without asking.
    messages.answer(forms::vbNo);
    main->Command6_Click();
    EXPECT_FALSE(Program::instance().ended());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].prompt, "¿Está seguro de que desea abandonar el programa?");
    EXPECT_EQ(messages.shown()[0].style, forms::vbYesNo + forms::vbQuestion + forms::vbDefaultButton2);
    messages.answer(forms::vbYes);
    main->Command6_Click();
    EXPECT_TRUE(Program::instance().ended());

    Program::instance().resetEnded();
    messages.clear();
    main->close();
    EXPECT_TRUE(Program::instance().ended());
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(Form1Test, TheGroupBoxIsRefilledInFileOrderWhenTheUserEntersIt)
{
    writeDefaultIni();
    storeGroup(makeGroup("Arte"));
    start();
    // Text typed into the box is cleared when it takes focus. The box is then refilled in file
    // order, so Arte, stored last, comes third.
    main->Combo1->setEditText("Oficina");
    main->show();
    QApplication::setActiveWindow(main.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    EXPECT_TRUE(main->Command1->hasFocus());

    main->Combo1->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(main->Combo1->currentText(), "");
    ASSERT_EQ(main->Combo1->count(), 3);
    EXPECT_EQ(main->Combo1->itemText(0), "Oficina");
    EXPECT_EQ(main->Combo1->itemText(2), "Arte");

    // Leaving the abandon box writes every setting, changed or not.
    QFile::remove(file("pivola.ini"));
    main->Check1->setFocus(Qt::TabFocusReason);
    main->Check1->setChecked(true);
    main->Command1->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(readBytes(file("pivola.ini")), QByteArray("\"\"\r\n\" 1\"\r\n\" 1\"\r\n\" 0\"\r\n#TRUE#\r\n#FALSE#\r\n"));
    main->hide();
}

TEST_F(Form1Test, AMissingGroupFileIsCreatedWhenTheGroupsAreListed)
{
    writeDefaultIni();
    QFile::remove(file("pivola.dat"));
    start();
    // This hand-added item shows that making a new empty file leaves the box as it was, not
    // refilled.
    main->Combo1->addItem("viejo");
    main->Combo1_GotFocus();
    EXPECT_EQ(messages.lastPrompt(),
              "Se ha creado el fichero de datos PIVOLA.DAT. Ahora puede añadir nuevos grupos de programas en la "
              "ventana de configuración.");
    EXPECT_TRUE(QFileInfo::exists(file("pivola.dat")));
    EXPECT_EQ(main->Combo1->count(), 1); // left as it was
}

TEST_F(Form1Test, ActivationBlanksTheStatusLine)
{
    writeDefaultIni();
    start();
    MostrarMensaje("Algo");
    EXPECT_EQ(main->LineaMensajes->text(), "Algo");
    main->Form_Activate();
    EXPECT_EQ(main->LineaMensajes->text(), "");
}

TEST_F(Form1Test, TheAboutBoxOpensItsAddressesThroughTheShell)
{
    writeDefaultIni();
    start();
    // Both labels act as links. Each click goes through the shell as an OpenUrl call, with mailto:
    // in front of the mail address.
    Form3 about(main.get());
    EXPECT_EQ(about.windowTitle(), "Acerca de...");
    EXPECT_EQ(about.Label1->text(), Form3::kWebAddress);
    EXPECT_EQ(about.Label3->text(), Form3::kMailAddress);
    EXPECT_EQ(about.Label2->text(), "\"Pivola\" posee soporte en internet en las siguientes direcciones:");
    QTest::mouseClick(about.Label1, Qt::LeftButton);
    QTest::mouseClick(about.Label3, Qt::LeftButton);
    const auto opened = desktop.callsOf(Call::OpenUrl);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].url, QUrl(Form3::kWebAddress));
    EXPECT_EQ(opened[1].url.toString(), "mailto:" + Form3::kMailAddress);
    EXPECT_TRUE(messages.shown().empty());

    // When the shell reports a failure to open, a critical box with its own title is shown.
    desktop.setResult(Call::OpenUrl, false);
    about.Label3_Click();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].prompt, "Se produjo un error.");
    EXPECT_EQ(messages.shown()[0].title, "Mensaje");
    EXPECT_EQ(messages.shown()[0].style, forms::vbCritical);
}
