/*
 * Tests the group launcher. LaunchTest builds a GroupLauncher over the fixture's home folder,
 * collects its status and report texts into two lists, and reads back the Start calls that the
 * recording desktop shell received. Most cases check the order, working folder, window state and
 * arguments of each start, how relative paths resolve against the folder of the program started
 * before, and how missing programs are reported under each combination of options. The last two
 * cases install a real shell (DesktopShell or LaunchShell) in place of the recording one. They run
 * a probe copy that writes to the file named by SHELL_PROBE_OUT, and poll that file for up to ten
 * seconds.
 */
#include "pivola/group_launch.h"
#include "pivola/launch_shell.h"
#include "pivola/tests/fixture.h"

#include "platform/shell/desktop_shell.h"

#include <QDeadlineTimer>
#include <QThread>

using namespace pivola;
using pivola_test::makeGroup;
using Call = shell::RecordingShell::Call;

namespace {

class LaunchTest : public pivola_test::PivolaTest {
protected:
    QStringList statuses;
    QStringList reports;

    // Builds a fresh launcher on every call, so only the statuses and reports lists carry over
    // between calls. It returns what launch returns, which the cases below treat as the names of
    // the entries that could not be started.
    QStringList launch(const GrupoAplicaciones& g, LaunchOptions options = {})
    {
        GroupLauncher launcher(home.path());
        launcher.status = [this](const QString& s) { statuses.append(s); };
        launcher.report = [this](const QString& s) { reports.append(s); };
        return launcher.launch(g, options);
    }

    // Keeps only the Start calls, in the order the shell received them; other kinds of recorded
    // calls are filtered out.
    std::vector<Call> starts() const { return desktop.callsOf(Call::Start); }
};

} // namespace

// Worked: "/opt/juegos/x" keeps everything up to and including its last slash. A name with no
// slash and the empty string both give the empty folder.
TEST(CarpetaDeRuta, FolderUpToTheLastSlash)
{
    EXPECT_EQ(CarpetaDeRuta("/opt/juegos/x"), "/opt/juegos/");
    EXPECT_EQ(CarpetaDeRuta("/x"), "/");
    EXPECT_EQ(CarpetaDeRuta("x"), "");
    EXPECT_EQ(CarpetaDeRuta(""), "");
    EXPECT_EQ(CarpetaDeRuta("bin/tools/run"), "bin/tools/");
}

TEST_F(LaunchTest, StartsTheFilledEntriesInOrderEachInItsOwnFolder)
{
    const QString a = makeProgram("uno/agenda");
    const QString b = makeProgram("dos/notas");
    const QString c = makeProgram("tres/calc");
    // The entries are given out of order (10, 1, 4, 6), yet the starts are expected in number
    // order: 1, 4, 10. Entry 6 has an empty path and gives no start. Entry 4 has an empty name but
    // a path, so it still starts.
    const auto missing
        = launch(makeGroup("G", {{10, "Calc", c}, {1, "Agenda", a, 1}, {4, "", b}, {6, "Sin ruta", ""}}));
    EXPECT_TRUE(missing.isEmpty());
    EXPECT_TRUE(reports.isEmpty());
    const auto s = starts();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].program, a);
    EXPECT_EQ(s[0].workingFolder, home.file("uno"));
    // Entry 1 was made with a trailing 1 and is expected to start minimised; entry 4, made without
    // it, starts Normal.
    EXPECT_EQ(s[0].state, shell::WindowState::Minimized);
    EXPECT_TRUE(s[0].arguments.isEmpty());
    EXPECT_EQ(s[1].program, b);
    EXPECT_EQ(s[1].workingFolder, home.file("dos"));
    EXPECT_EQ(s[1].state, shell::WindowState::Normal);
    EXPECT_EQ(s[2].program, c);
    // Each started entry adds an upper-cased "Ejecutando NAME..." status followed by an empty one.
    // The unnamed entry 4 gives "Ejecutando ...", and the skipped entry 6 adds nothing.
    EXPECT_EQ(statuses, (QStringList{"Ejecutando AGENDA...", "", "Ejecutando ...", "", "Ejecutando CALC...", ""}));
}

TEST_F(LaunchTest, RelativePathsFollowTheFolderOfTheLastProgramStarted)
{
    const QString first = makeProgram("local"); // in the program folder
    const QString tool = makeProgram("bin/tools/run");
    const QString next = makeProgram("bin/tools/next");
    // Worked trace: "local" resolves in home. "bin/tools/run" resolves from home and makes
    // bin/tools the current folder. "next" then resolves there, and "../tools/next" goes up from
    // bin/tools and back to the same file. The final "local" is looked up in bin/tools and fails,
    // so only four starts happen.
    launch(makeGroup("G",
                     {{1, "a", "local"},
                      {2, "b", "bin/tools/run"},
                      {3, "c", "next"},
                      {4, "d", "../tools/next"},
                      {5, "e", "local"}}));
    const auto s = starts();
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0].program, first);
    // A bare name that resolves in the program folder gets home itself as its working folder.
    EXPECT_EQ(s[0].workingFolder, home.path());
    EXPECT_EQ(s[1].program, tool);
    EXPECT_EQ(s[1].workingFolder, home.file("bin/tools"));
    EXPECT_EQ(s[2].program, next); // found in bin/tools, the current folder now
    EXPECT_EQ(s[2].workingFolder, home.file("bin/tools"));
    EXPECT_EQ(s[3].program, next);
    // entry 5 is looked up in bin/tools, where there is no "local"
    EXPECT_EQ(reports, QStringList{"Se ha producido un error al intentar ejecutar la aplicación E."});
}

TEST_F(LaunchTest, MissingProgramsAreReportedAsTheOptionsSay)
{
    const QString ok = makeProgram("ok");
    QDir().mkpath(home.file("carpeta"));
    makeProgram(".oculto");
    // Around the one good program are three entries expected to count as missing: a path that does
    // not exist, a folder instead of a file, and a hidden file under an empty entry name.
    const auto group = makeGroup("G",
                                 {{1, "Agenda", "/no/existe"},
                                  {2, "Bien", ok},
                                  {3, "Notas", home.file("carpeta")},
                                  {5, "", home.file(".oculto")}});
    // Read from these cases only: with the first flag false nothing is reported or returned. With
    // it true, the second flag gives one report per failure and an empty result. Otherwise the
    // missing names are returned, and the third flag adds one combined report.
    struct Case {
        LaunchOptions options;
        QStringList reports;
        QStringList missing;
    } cases[] = {
        {{true, true, false},
         {"Se ha producido un error al intentar ejecutar la aplicación AGENDA.",
          "Se ha producido un error al intentar ejecutar la aplicación NOTAS.",
          "Se ha producido un error al intentar ejecutar la aplicación ."},
         {}},
        {{true, false, true},
         {"Se ha producido un error al intentar ejecutar las siguientes aplicaciones: Agenda, Notas, ."},
         {"Agenda", "Notas", ""}},
        {{false, true, false}, {}, {}},
        {{false, false, true}, {}, {}},
        {{true, false, false}, {}, {"Agenda", "Notas", ""}},
    };
    // The reports and the recording desktop are cleared each round, so each case counts only its
    // own calls; statuses keep growing but are not checked here.
    for (const Case& c : cases) {
        reports.clear();
        desktop.clear();
        EXPECT_EQ(launch(group, c.options), c.missing);
        EXPECT_EQ(reports, c.reports);
        ASSERT_EQ(starts().size(), 1u); // the launch never stops early
        EXPECT_EQ(starts()[0].program, ok);
    }
}

TEST_F(LaunchTest, AProgramThatWillNotStartIsPassedOverSilently)
{
    const QString a = makeProgram("a");
    const QString b = makeProgram("b");
    // Every Start now reports failure. The expectations show that a failed start is neither
    // retried nor reported, and the next entry is still tried.
    desktop.setResult(Call::Start, false);
    launch(makeGroup("G", {{1, "A", a}, {2, "B", b}}));
    EXPECT_EQ(starts().size(), 2u);
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(LaunchTest, StartsRealProgramsInOrderInTheirFolders)
{
    const QString out = home.file("probe.txt");
    // The probe writes its lines to the file this variable names; the variable is unset again once
    // polling ends.
    qputenv("SHELL_PROBE_OUT", out.toUtf8());
    QDir().mkpath(home.file("primera"));
    QDir().mkpath(home.file("segunda carpeta"));
    const QString first = home.file("primera/probe");
    const QString second = home.file("segunda carpeta/probe");
    ASSERT_TRUE(QFile::copy(SHELL_PROBE, first));
    ASSERT_TRUE(QFile::copy(SHELL_PROBE, second));

    shell::DesktopShell real;
    // install returns the shell it replaces, which is put back straight after the launch so later
    // steps see the recording shell again.
    shell::Shell* previous = shell::install(&real);
    launch(makeGroup("G", {{1, "Uno", first}, {2, "Dos", second}}));
    shell::install(previous);

    QStringList lines;
    QDeadlineTimer deadline(10000);
    // Detached programs write in their own time, so the file is re-read every 20 ms until both
    // probes have written "end" or ten seconds pass.
    while (!deadline.hasExpired()) {
        lines = QString::fromUtf8(readBytes(out)).split('\n', Qt::SkipEmptyParts);
        if (lines.count("end") >= 2)
            break;
        QThread::msleep(20);
    }
    qunsetenv("SHELL_PROBE_OUT");
    ASSERT_EQ(lines.count("end"), 2);
    // Detached programs may finish in any order; each ran in its own folder with no arguments.
    QStringList blocks{lines[0] + "|" + lines[1], lines[2] + "|" + lines[3]};
    blocks.sort();
    EXPECT_EQ(blocks,
              (QStringList{"cwd=" + QDir(home.file("primera")).canonicalPath() + "|end",
                           "cwd=" + QDir(home.file("segunda carpeta")).canonicalPath() + "|end"}));
}

TEST_F(LaunchTest, OutsideX11AProgramAskedToStartMinimisedStartsInANormalWindow)
{
    const QString out = home.file("probe.txt");
    qputenv("SHELL_PROBE_OUT", out.toUtf8());
    const QString program = home.file("probe");
    ASSERT_TRUE(QFile::copy(SHELL_PROBE, program));

    LaunchShell launcher; // the tests run offscreen: no X11 session
    shell::Shell* previous = shell::install(&launcher);
    EXPECT_TRUE(launch(makeGroup("G", {{1, "Uno", program, 1}})).isEmpty());
    shell::install(previous);
    // Without an X11 session the launcher is expected to leave nothing being watched, yet the
    // program still runs until it writes its end line.
    EXPECT_FALSE(launcher.watching());

    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired() && !readBytes(out).contains("end"))
        QThread::msleep(20);
    qunsetenv("SHELL_PROBE_OUT");
    EXPECT_TRUE(readBytes(out).contains("end"));
}
