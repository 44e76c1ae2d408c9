/*
 * Drives the main window's start-up from end to end in a temporary data folder. Each test arranges
 * files and the configuration through the fixture (install, removed or damaged files, scripted
 * answers) and calls start(). It then checks whether the start ended, which messages the script
 * saw, which help and program calls the shell recorded, what lies on disk and what the stored
 * configuration holds. Tests that start more than once first drop the window, call
 * programa().reiniciar() and fijarHoy(kToday) and clear the script, so that no state or recorded
 * message carries over into the next start.
 */
#include "colektra/app/tests/principal_fixture.h"
#include "colektra/core/ajustes.h"
#include "colektra/core/numero_de_dia.h"
#include "colektra/ventanas/guardar_configuracion.h"
#include "colektra/ventanas/pide_clave.h"
#include "platform/db/database.h"
#include "platform/db/table_def.h"
#include "platform/forms/single_instance.h"
#include "platform/testing/child_process.h"
#include "platform/testing/files.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <sys/stat.h>

using namespace colektra;
using namespace colektra_test;

namespace {

// The exact welcome prompt of a first start; it is compared whole, so any change to its wording in
// the program must be made here too.
const char kWelcome[]
    = "Esta es la primera vez que ejecuta Colektra. Repase la configuración para adaptar el programa mucho más a sus "
      "necesidades y sacarle el máximo rendimiento. Recuerde que dispone de un completo manual de uso y ayuda siempre "
      "que lo necesite pulsado la tecla F1 en cualquier momento y en cualquier lugar del programa.";

// Collects the context numbers of the recorded help calls in call order, so that a test can
// compare the whole sequence in one expectation.
std::vector<int> helpContexts(const shell::RecordingShell& shell)
{
    std::vector<int> out;
    for (const auto& call : shell.callsOf(shell::RecordingShell::Call::Help))
        out.push_back(call.context);
    return out;
}

} // namespace

// A first start in an empty folder must write the shipped files, the help pages, the photos folder
// and the configuration, call help once and show the welcome once. The configuration it leaves has
// today's day number as the last backup, a photos folder ending in a slash and no password.
TEST_F(PrincipalTest, AFirstStartMakesTheShippedFilesWelcomesAndOpensTheDatabase)
{
    start();
    ASSERT_FALSE(ended()) << prompts().join("\n").toStdString();
    for (const char* name : {"colektra.dat", "colektra.prn", "colektra.act", "colektra.cfg"})
        EXPECT_TRUE(QFileInfo(home.file(name)).isFile()) << name;
    EXPECT_TRUE(QFileInfo(home.file("colektra.hlp/10.html")).isFile());
    EXPECT_TRUE(QFileInfo(home.file("colektra.hlp/index.html")).isFile());
    EXPECT_TRUE(QFileInfo(home.file("Fotos")).isDir());

    // A single context is expected; a second entry would mean the start called help again.
    EXPECT_EQ(helpContexts(shell), std::vector<int>{210});
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].prompt, QString::fromUtf8(kWelcome));
    EXPECT_EQ(script.shown()[0].title, "Bienvenido a Colektra v1.2");
    EXPECT_EQ(script.shown()[0].style, 64);

    EXPECT_TRUE(programa().BaseDatos.isOpen());
    EXPECT_EQ(programa().BaseDatos.mode(), db::OpenMode::Shared);
    EXPECT_EQ(main->windowTitle(), "Colektra v1.2 para Windows 95/98/NT");
    EXPECT_EQ(main->Label1->text(), "Colektra 1.2");
    EXPECT_TRUE(programa().FiltroMonedas.where.isEmpty());

    const RegistroConfiguracion r = storedConfiguration();
    EXPECT_EQ(r.VersionDatos, "1.2");
    EXPECT_EQ(r.FechaUltimaCopia, numeroDeDia(kToday));
    EXPECT_EQ(r.CarpetaFotos, home.path() + "/Fotos/");
    EXPECT_FALSE(hayClaveAcceso(r));
}

// The collections are the user's alone, in a folder others may enter too; a compaction
// stopped midway left its copies, which the next start removes.
TEST_F(PrincipalTest, AStartInAnOpenFolderMakesOwnerOnlyFilesAndRemovesStoppedCompactions)
{
    // 0755 opens the folder to group and others, and umask 022 would give new files 0644; the
    // start must still leave its four files at 0600. The old mask is put back right after start()
    // so that files written later in the test are not affected.
    ASSERT_EQ(::chmod(QFile::encodeName(home.path()).constData(), 0755), 0);
    const mode_t mask = ::umask(022);
    start();
    ::umask(mask);
    ASSERT_FALSE(ended()) << prompts().join("\n").toStdString();
    for (const char* name : {"colektra.dat", "colektra.prn", "colektra.act", "colektra.cfg"})
        EXPECT_EQ(testing_support::fileMode(home.file(name)), 0600u) << name;

    // The second start runs on a fresh window and a reset program, so the leftovers below are met
    // by a new start-up and not by the one already running.
    main.reset();
    programa().reiniciar();
    programa().fijarHoy(kToday);
    // The names follow the form a stopped compaction leaves: a hidden copy with a suffix and its
    // journal, for colektra.dat and also for colektra.prn.
    const QStringList stopped{".colektra.dat.0123abcd.compact", ".colektra.dat.0123abcd.compact-journal",
                              ".colektra.prn.89abcdef.compact"};
    for (const QString& name : stopped)
        testing_support::writeFile(home.file(name), "half a copy");
    start();
    ASSERT_FALSE(ended()) << prompts().join("\n").toStdString();
    for (const QString& name : stopped)
        EXPECT_FALSE(QFileInfo::exists(home.file(name))) << name.toStdString();
}

// Holding the single-instance lock under the same name before start() makes this start a second
// copy. It must end after one message and before the database is opened.
TEST_F(PrincipalTest, ASecondCopyIsRefused)
{
    install();
    forms::SingleInstance first("colektra");
    ASSERT_TRUE(first.isFirst());
    start();
    EXPECT_TRUE(ended());
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_TRUE(script.lastPrompt().startsWith("El programa COLEKTRA"));
    EXPECT_TRUE(script.lastPrompt().endsWith(".EXE ya está en ejecución en esta máquina."));
    EXPECT_EQ(script.shown()[0].style, 16);
    EXPECT_EQ(script.shown()[0].title, "Mensaje");
    EXPECT_FALSE(programa().BaseDatos.isOpen());
}

// A read-only folder (0555) must give the write-permission message and not the second-copy
// refusal. The start runs in a child process without privileges, because root ignores permission
// bits. The child reports ended() and the prompts as one string, where a leading "1 " means the
// start ended.
TEST_F(PrincipalTest, AFolderThatCannotBeWrittenIsSaidSoNotTakenForASecondCopy)
{
    install();
    const QByteArray folder = QFile::encodeName(home.path());
    ASSERT_EQ(::chmod(folder.constData(), 0555), 0);
    testing_support::ChildLimits limits;
    limits.withoutPrivileges = true;      // root too is held to the permission bits
    main = std::make_unique<Principal>(); // painting needs threads a child process does not have
    const auto child = testing_support::runInChild(
        [&] {
            main->Form_Load();
            return (QStringLiteral("%1 ").arg(ended()) + prompts().join("\n")).toUtf8();
        },
        limits);
    ::chmod(folder.constData(), 0700);
    EXPECT_EQ(QString::fromUtf8(child.report),
              QStringLiteral("1 No se puede escribir en la carpeta de datos %1: Permiso denegado.").arg(home.path()));
}

// After an install, a missing database is not taken for a first start: the start ends with the
// reinstall message and no new colektra.dat is made.
TEST_F(PrincipalTest, AMissingDatabaseAfterAStartEndsTheStartAndIsNotMadeAnew)
{
    install();
    QFile::remove(home.file("colektra.dat"));
    start();
    EXPECT_TRUE(ended());
    EXPECT_EQ(prompts(), QStringList{"No se encuentra la base de datos (COLEKTRA.DAT). Reinstale el programa."});
    EXPECT_FALSE(QFileInfo::exists(home.file("colektra.dat")));
    EXPECT_FALSE(programa().BaseDatos.isOpen());
}

// colektra.prn, colektra.act and the help folder, unlike the database, are made again without any
// message, and the start goes on.
TEST_F(PrincipalTest, MissingShippedFilesAreMadeAgainAndTheStartGoesOn)
{
    install();
    QFile::remove(home.file("colektra.prn"));
    QFile::remove(home.file("colektra.act"));
    QDir(home.file("colektra.hlp")).removeRecursively();
    start();
    EXPECT_FALSE(ended()) << prompts().join("\n").toStdString();
    EXPECT_TRUE(script.shown().empty());
    for (const char* name : {"colektra.prn", "colektra.act", "colektra.hlp/index.html"})
        EXPECT_TRUE(QFileInfo(home.file(name)).isFile()) << name;
}

// A first start can stop after writing any of the shipped files but before colektra.cfg. Each case
// leaves a different subset, and the next start must fill in the rest, show the welcome and keep a
// database that is already there.
TEST_F(PrincipalTest, AnInterruptedFirstStartIsCompletedByTheNextKeepingWhatItMade)
{
    // What a first start ended at each step leaves; never a colektra.cfg.
    const QStringList cases[] = {
        {"colektra.dat"},
        {"colektra.dat", "colektra.prn"},
        {"colektra.dat", "colektra.prn", "colektra.act"},
        {"colektra.prn"},
    };
    for (const QStringList& present : cases) {
        main.reset();
        programa().reiniciar();
        programa().fijarHoy(kToday);
        script.clear();
        // Each case begins from a fresh folder holding every shipped file, then removes those the
        // case lists as absent; the help folder is removed in every case.
        QDir(home.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(home.path()));
        ASSERT_TRUE(instalarFicherosDistribuidos(home.path()));
        QDir(home.file("colektra.hlp")).removeRecursively();
        for (const char* name : {"colektra.dat", "colektra.prn", "colektra.act"})
            if (!present.contains(name)) {
                ASSERT_TRUE(QFile::remove(home.file(name)));
            }
        // A row written into a present database shows after the start whether the database was
        // kept (count 1) or made anew (count 0).
        if (present.contains("colektra.dat")) {
            db::Database base = db::Database::open(home.file("colektra.dat"), db::OpenMode::Shared, claveBaseDatos());
            base.execute("INSERT INTO Monedas (Referencia, Valor) VALUES ('M1', 2)");
        }

        start();
        const std::string what = present.join(",").toStdString();
        ASSERT_FALSE(ended()) << what << ": " << prompts().join("\n").toStdString();
        ASSERT_EQ(script.shown().size(), 1u) << what;
        EXPECT_EQ(script.shown()[0].prompt, QString::fromUtf8(kWelcome)) << what;
        for (const char* name :
             {"colektra.dat", "colektra.prn", "colektra.act", "colektra.cfg", "colektra.hlp/index.html"})
            EXPECT_TRUE(QFileInfo(home.file(name)).isFile()) << what << ": " << name;
        EXPECT_EQ(programa().BaseDatos.scalar("SELECT count(*) FROM Monedas").toInt(),
                  present.contains("colektra.dat") ? 1 : 0)
            << what;
    }
}

// A plain file named colektra.hlp keeps the help pages from being written. With no configuration
// this is a first start, which shows the help warning first, then the welcome, and still writes
// colektra.cfg while leaving the blocking file in place.
TEST_F(PrincipalTest, AFirstRunWithoutHelpWarnsThenWelcomesAndGoesOn)
{
    install();
    // A file in the help book's place: the pages cannot be put there.
    QDir(home.file("colektra.hlp")).removeRecursively();
    {
        QFile blocker(home.file("colektra.hlp"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    QFile::remove(home.file("colektra.cfg"));
    start();
    EXPECT_FALSE(ended());
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_TRUE(script.shown()[0].prompt.startsWith("No se encuentra el fichero de ayuda, COLEKTRA.HLP."));
    EXPECT_EQ(script.shown()[1].prompt, QString::fromUtf8(kWelcome));
    EXPECT_TRUE(QFileInfo(home.file("colektra.cfg")).isFile());
    EXPECT_FALSE(QFileInfo(home.file("colektra.hlp")).isDir());
}

// With a password set, a configuration that is empty, cut to 40 bytes or short by its last 20
// bytes must end the start with the damage message. It must not be taken for a first start without
// a password. The database stays closed and no modal dialog is left open.
TEST_F(PrincipalTest, ADamagedConfigurationStopsTheStartInsteadOfSkippingThePassword)
{
    install([](RegistroConfiguracion& r) { establecerClaveAcceso(r, "secreta"); });
    const QByteArray whole = [&] {
        QFile f(home.file("colektra.cfg"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    for (const QByteArray& damaged : {QByteArray(), whole.left(40), whole.left(whole.size() - 20)}) {
        {
            QFile f(home.file("colektra.cfg"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(damaged);
        }
        main.reset();
        programa().reiniciar();
        programa().fijarHoy(kToday);
        script.clear();
        start();
        EXPECT_TRUE(ended());
        ASSERT_EQ(script.shown().size(), 1u) << damaged.size();
        EXPECT_TRUE(script.lastPrompt().startsWith(
            "El fichero de configuración (COLEKTRA.CFG) está dañado o no se puede leer"));
        EXPECT_EQ(script.shown()[0].style, 16);
        // An unchanged size shows the start did not write a new configuration over the damaged
        // one.
        EXPECT_EQ(QFileInfo(home.file("colektra.cfg")).size(), damaged.size());
        EXPECT_FALSE(programa().BaseDatos.isOpen());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

// The password dialog is answered from a zero-delay timer, which runs once start() has shown the
// modal prompt. At that point the database must still be closed.
TEST_F(PrincipalTest, ThePasswordIsAskedBeforeTheDatabaseIsOpened)
{
    install([](RegistroConfiguracion& r) { establecerClaveAcceso(r, "Ceca2000"); });
    const auto answer = [](const QString& text) {
        QTimer::singleShot(0, [text] {
            auto* prompt = qobject_cast<PideClave*>(QApplication::activeModalWidget());
            ASSERT_NE(prompt, nullptr);
            EXPECT_FALSE(programa().BaseDatos.isOpen());
            prompt->TextoClave->setText(text);
            prompt->Aceptar->click();
        });
    };

    // Only the letter case differs from the stored password, so the start ends with the denial
    // message and the database is never opened.
    answer("ceca2000");
    start();
    EXPECT_TRUE(ended());
    EXPECT_EQ(prompts(), QStringList{QString::fromUtf8("La clave no es correcta.\r\r¡ACCEO DENEGADO!")});
    EXPECT_FALSE(programa().BaseDatos.isOpen());

    main.reset();
    programa().reiniciar();
    programa().fijarHoy(kToday);
    script.clear();
    // Surrounding spaces are accepted while case is not, so the typed text is trimmed before it is
    // compared.
    answer(" Ceca2000 ");
    start();
    EXPECT_FALSE(ended());
    EXPECT_TRUE(script.shown().empty());
    EXPECT_TRUE(programa().BaseDatos.isOpen());
}

// Each case sets the backup interval to days and the compaction interval to twice that, with the
// last backup elapsed days ago and the last compaction twice as long ago. A reminder comes only
// when elapsed exceeds days: 16 over 15 asks, 15 over 15 does not, an interval of 0 stays silent
// even after 400 days, and a future date (-5) asks nothing.
TEST_F(PrincipalTest, RemindersFallOnTheirDays)
{
    struct Case {
        int days;
        int elapsed; // days since the last backup and compaction
        bool asked;
    } cases[] = {
        {15, 16, true}, {15, 15, false}, {15, 0, false}, {0, 400, false}, {15, -5, false}, {1, 2, true},
    };
    for (const Case& c : cases) {
        main.reset();
        programa().reiniciar();
        programa().fijarHoy(kToday);
        install([&](RegistroConfiguracion& r) {
            // An existing backup program keeps the reminder as a question instead of the
            // no-program notice checked in a later test.
            r.ProgramaBackup = home.file("colektra.prn"); // a file that is there
            r.CDiasCopiaSeguridad = qint16(c.days);
            r.CDiasSinCompactar = qint16(c.days * 2);
            r.FechaUltimaCopia = numeroDeDia(kToday.addDays(-c.elapsed));
            r.FechaUltimaCompactacion = numeroDeDia(kToday.addDays(-c.elapsed * 2));
        });
        script.clear();
        // Both reminders are answered No, so neither action runs and the start carries on.
        script.answer(forms::vbNo);
        script.answer(forms::vbNo);
        start();
        EXPECT_FALSE(ended());
        if (!c.asked) {
            EXPECT_TRUE(script.shown().empty()) << c.days << " " << c.elapsed;
            continue;
        }
        ASSERT_EQ(script.shown().size(), 2u) << c.days << " " << c.elapsed;
        EXPECT_EQ(script.shown()[0].prompt,
                  QStringLiteral("Ha sobrepasado los %1 días sin realizar copias de seguridad. "
                                 "¿Quiere realizarlas ahora?")
                      .arg(c.days));
        EXPECT_EQ(script.shown()[0].style, 36);
        EXPECT_EQ(script.shown()[0].title, "Mensaje");
        EXPECT_EQ(script.shown()[1].prompt,
                  QStringLiteral("Ha sobrepasado los %1 días sin realizar una reorganización de la base de datos. "
                                 "¿Quiere realizarla ahora?")
                      .arg(c.days * 2));
    }
}

// With the default interval of 15 days and a backup 16 days old, a Yes makes the shell start the
// configured backup program. Today is recorded as the last backup, and the start still opens the
// database.
TEST_F(PrincipalTest, TheBackupReminderRunsTheBackupItemAndTheStartGoesOn)
{
    install([&](RegistroConfiguracion& r) {
        r.ProgramaBackup = home.file("colektra.prn");
        r.FechaUltimaCopia = numeroDeDia(kToday.addDays(-16));
    });
    script.answer(forms::vbYes);
    start();
    EXPECT_FALSE(ended());
    EXPECT_EQ(prompts(),
              QStringList{"Ha sobrepasado los 15 días sin realizar copias de seguridad. ¿Quiere realizarlas ahora?"});
    const auto started = shell.callsOf(shell::RecordingShell::Call::Start);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].program, home.file("colektra.prn"));
    EXPECT_EQ(storedConfiguration().FechaUltimaCopia, numeroDeDia(kToday));
    EXPECT_TRUE(programa().BaseDatos.isOpen());
}

// When the backup program is empty or names a file that does not exist, the reminder becomes a
// single message that says so and tells where to change it. No program is started and the
// last-backup date is left as it was.
TEST_F(PrincipalTest, WithoutABackupProgramTheReminderSaysSoOnceAndWhereToSetIt)
{
    const struct {
        QString program;
        QString says;
    } cases[] = {
        {"", "No hay ningún programa de copia de seguridad configurado. "},
        {"C:\\Archivos de programa\\Accesorios\\Backup.exe",
         "El programa de copia de seguridad configurado (C:\\Archivos de programa\\Accesorios\\Backup.exe) no "
         "existe. "},
    };
    for (const auto& c : cases) {
        main.reset();
        programa().reiniciar();
        programa().fijarHoy(kToday);
        script.clear();
        install([&](RegistroConfiguracion& r) {
            r.ProgramaBackup = c.program;
            r.FechaUltimaCopia = numeroDeDia(kToday.addDays(-16));
        });
        start();
        EXPECT_FALSE(ended());
        ASSERT_EQ(script.shown().size(), 1u) << c.program.toStdString();
        EXPECT_EQ(script.shown()[0].prompt,
                  "Ha sobrepasado los 15 días sin realizar copias de seguridad. " + c.says
                      + "Puede elegirlo en Herramientas > Opciones... (F2), en «Programa copias de seguridad», o "
                        "desactivar este aviso con 0 días.");
        EXPECT_EQ(script.shown()[0].style, 64);
        EXPECT_TRUE(shell.callsOf(shell::RecordingShell::Call::Start).empty());
        EXPECT_EQ(storedConfiguration().FechaUltimaCopia, numeroDeDia(kToday.addDays(-16)));
    }
}

// First, data at version 1.1 with a reduced Monedas table and a No to the upgrade question: the
// start ends, 1.1 stays recorded and colektra.act is kept. Then a Yes: the onShow hook reads the
// stored version while the success message is on screen, which shows 1.2 was saved before the
// message.
TEST_F(PrincipalTest, AnOlderDataVersionIsUpgradedWhenTheUserAgreesAndRecordedBeforeItIsSaid)
{
    install([](RegistroConfiguracion& r) { r.VersionDatos = "1.1"; });
    // colektra.dat as an older version left it: coins with fewer fields, no other table.
    ASSERT_TRUE(QFile::remove(home.file("colektra.dat")));
    {
        db::Database old = db::Database::create(home.file("colektra.dat"), claveBaseDatos());
        db::TableDef coins;
        coins.name = "Monedas";
        coins.fields = {db::FieldDef("Referencia", db::FieldType::Text, 20),
                        db::FieldDef("COD_Pais", db::FieldType::Text, 5), db::FieldDef("Valor", db::FieldType::Double)};
        old.createTable(coins);
        old.execute("INSERT INTO Monedas (Referencia, Valor) VALUES ('M1', 2)");
    }
    script.answer(forms::vbNo);
    start();
    EXPECT_TRUE(ended());
    EXPECT_EQ(script.shown()[0].title, "Actualización de versión");
    EXPECT_EQ(script.shown()[0].style, 36);
    EXPECT_TRUE(script.shown()[0].prompt.endsWith(
        "actualización.Si trabaja en red, debe salir del programa en todos los puestos excepto este antes de "
        "proceder.\r\r¿Desea proceder a la actualización de los datos?"));
    EXPECT_EQ(storedConfiguration().VersionDatos, "1.1");
    EXPECT_TRUE(QFileInfo::exists(home.file("colektra.act")));

    main.reset();
    programa().reiniciar();
    programa().fijarHoy(kToday);
    script.clear();
    script.answer(forms::vbYes);
    // What the file says while the success message is on show: the program may be ended there.
    QString versionAtTheMessage;
    script.onShow([&](const forms::ShownMessage& m) {
        if (m.prompt.startsWith("La actualización de los datos ha sido correcta."))
            versionAtTheMessage = storedConfiguration().VersionDatos;
        return 0;
    });
    start();
    ASSERT_FALSE(ended()) << prompts().join("\n").toStdString();
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[1].prompt,
              "La actualización de los datos ha sido correcta. Si lo desea puede consultar la "
              "ayuda del programa para conocer las diferencias con la versión anterior.");
    EXPECT_EQ(versionAtTheMessage, "1.2");
    EXPECT_EQ(storedConfiguration().VersionDatos, "1.2");
    EXPECT_FALSE(QFileInfo::exists(home.file("colektra.act")));
    // The existing coin keeps its value through the upgrade.
    EXPECT_EQ(programa().BaseDatos.scalar("SELECT Valor FROM Monedas WHERE Referencia = 'M1'").toDouble(), 2.0);
}

// With colektra.act absent, an older recorded version, including lettered or spaced ones, is taken
// as data already upgraded. 1.2 is recorded without any question and the database opens.
TEST_F(PrincipalTest, DataAlreadyAtTheNewLayoutGetTheirVersionRecordedWithoutAsking)
{
    // An upgrade whose new version never reached colektra.cfg (ended at its message, or
    // the configuration could not be written): the template is gone, the data upgraded.
    for (const char* version : {"1.0", "1.0a", "1.0c", " 1.1 "}) {
        main.reset();
        programa().reiniciar();
        programa().fijarHoy(kToday);
        script.clear();
        install([&](RegistroConfiguracion& r) { r.VersionDatos = version; });
        QFile::remove(home.file("colektra.act"));
        start();
        EXPECT_FALSE(ended()) << version;
        EXPECT_EQ(prompts(), QStringList()) << version;
        EXPECT_EQ(storedConfiguration().VersionDatos, "1.2") << version;
        EXPECT_TRUE(programa().BaseDatos.isOpen()) << version;
    }
}

// A data folder whose name falls outside Windows-1252, set through COLEKTRA_HOME, must still get
// its photos folder. A password set and saved there must load back and check correctly, and the
// folder path must read back unchanged.
TEST_F(PrincipalTest, ADataFolderNamedOutsideWindows1252StartsCleanlyAndTakesAPassword)
{
    const QString folder = home.path() + QString::fromUtf8("/łódź");
    qputenv("COLEKTRA_HOME", folder.toUtf8()); // TempHome puts its own value back
    start();
    ASSERT_FALSE(ended()) << prompts().join("\n").toStdString();
    EXPECT_EQ(prompts(), QStringList{QString::fromUtf8(kWelcome)});
    EXPECT_TRUE(QFileInfo(folder + "/Fotos").isDir());
    EXPECT_EQ(programa().DatosConfiguracion.CarpetaFotos, folder + "/Fotos/");

    establecerClaveAcceso(programa().DatosConfiguracion, "Ceca2000");
    ASSERT_TRUE(GuardarConfiguracion());
    RegistroConfiguracion stored;
    // Leida is the result that says the configuration file was read.
    ASSERT_EQ(cargarConfiguracion(folder + "/colektra.cfg", folder + "/", kToday, &stored), CargaConfiguracion::Leida);
    EXPECT_TRUE(claveAccesoCorrecta(stored, "Ceca2000"));
    EXPECT_EQ(stored.CarpetaFotos, folder + "/Fotos/");
}
