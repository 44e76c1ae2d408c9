/*
 * Tests the recorder's capture and scoping, help page lookup and the help window, F1's context
 * lookup, and detached program starts. The start test runs the probe, which appends its working
 * folder and arguments to the file named by SHELL_PROBE_OUT; waitForProbe polls that file.
 */
#include "platform/shell/desktop_shell.h"
#include "platform/shell/help.h"
#include "platform/shell/help_viewer.h"
#include "platform/shell/recording_shell.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include "platform/testing/files.h"

using namespace shell;

namespace {

using testing_support::writeFile;

// Waits until the file holds `blocks` complete probe blocks and returns its lines.
QStringList waitForProbe(const QString& path, int blocks)
{
    // The probe runs detached and nothing signals its end, so the file is polled every 20 ms for
    // up to 10 s; counting "end" lines keeps a half-written block from being read. An empty list
    // on timeout fails the callers' assertions.
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) {
            const QString text = QString::fromUtf8(f.readAll());
            if (text.count(QStringLiteral("end\n")) >= blocks)
                return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        }
        QThread::msleep(20);
    }
    return {};
}

} // namespace

TEST(RecordingShell, RecordsEveryKindOfCallInOrderAndStepsAsideWhenDestroyed)
{
    Shell* desktop = &current();
    {
        RecordingShell rec;
        EXPECT_EQ(&current(), &rec);
        EXPECT_TRUE(openUrl(QUrl("https://example.org")));
        EXPECT_TRUE(openMail("ana@example.org"));
        EXPECT_TRUE(startDetached("/opt/x/run", {"a b", "'c'"}, "/opt/x", WindowState::Minimized));
        // Only Help answers false from here on; that call is still recorded, as the fourth.
        rec.setResult(RecordingShell::Call::Help, false);
        EXPECT_FALSE(showHelp(":/book", 40));

        ASSERT_EQ(rec.calls().size(), 4u);
        EXPECT_EQ(rec.calls()[0].url, QUrl("https://example.org"));
        EXPECT_EQ(rec.calls()[1].url.toString(), "mailto:ana@example.org");
        const auto starts = rec.callsOf(RecordingShell::Call::Start);
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].program, "/opt/x/run");
        EXPECT_EQ(starts[0].arguments, (QStringList{"a b", "'c'"}));
        EXPECT_EQ(starts[0].workingFolder, "/opt/x");
        EXPECT_EQ(starts[0].state, WindowState::Minimized);
        EXPECT_EQ(rec.calls()[3].book, ":/book");
        EXPECT_EQ(rec.calls()[3].context, 40);

        {
            // While it lives, the inner recorder takes the calls, so the outer one's Start count
            // stays at 1.
            RecordingShell inner;
            startDetached("/bin/true", {}, {});
            EXPECT_TRUE(rec.callsOf(RecordingShell::Call::Start).size() == 1u);
        }
        EXPECT_EQ(&current(), &rec);
    }
    EXPECT_EQ(&current(), desktop);
}

TEST(HelpBook, PagesByContextNumberAndContents)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("10.html"), "<html><head><title>Ventana principal</title></head><body>x</body></html>");
    writeFile(dir.filePath("index.html"), "<html><head><title>Contenido</title></head></html>");
    EXPECT_TRUE(hasHelpBook(dir.path()));
    EXPECT_FALSE(hasHelpBook(dir.filePath("nada")));
    EXPECT_FALSE(hasHelpBook(QString()));
    EXPECT_EQ(helpPage(dir.path(), 10), dir.filePath("10.html"));
    EXPECT_EQ(helpPage(dir.path(), 0), dir.filePath("index.html"));
    // 11 has no page file, -10 is negative and the last folder does not exist: each gives an empty
    // path.
    EXPECT_TRUE(helpPage(dir.path(), 11).isEmpty());
    EXPECT_TRUE(helpPage(dir.path(), -10).isEmpty());
    EXPECT_TRUE(helpPage(dir.filePath("nada"), 10).isEmpty());
}

TEST(HelpBook, DesktopShellShowsThePageInItsHelpWindow)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("10.html"), "<html><head><title>Ventana principal</title></head><body>x</body></html>");
    DesktopShell desktop;
    // There is no page for 70, so showHelp refuses without opening a window.
    EXPECT_FALSE(desktop.showHelp(dir.path(), 70));
    ASSERT_TRUE(desktop.showHelp(dir.path(), 10));
    // The book's viewer is still open, so forBook hands back the window that showHelp made.
    HelpViewer* viewer = HelpViewer::forBook(dir.path());
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->currentPage(), dir.filePath("10.html"));
    EXPECT_EQ(viewer->windowTitle(), "Ventana principal");
    viewer->close();
    // Closing deletes the viewer later (WA_DeleteOnClose); delivering deferred deletes now removes
    // it before the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(HelpKey, F1OpensTheContextOfTheFocusedWidgetOrOfItsWindow)
{
    RecordingShell rec;
    QWidget window;
    auto* plain = new QLineEdit(&window);
    auto* own = new QLineEdit(&window);
    plain->move(0, 0);
    own->move(0, 40);
    setHelpContext(&window, 30);
    setHelpContext(own, 35);
    EXPECT_EQ(helpContextOf(plain), 30);
    EXPECT_EQ(helpContextOf(own), 35);
    installHelpKey(&window, ":/book");
    window.show();
    // F1 is a window shortcut, so it fires only while the window is active.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    plain->setFocus();
    QTest::keyClick(plain, Qt::Key_F1);
    own->setFocus();
    QTest::keyClick(own, Qt::Key_F1);
    // showHelp goes through the shell in force, so the recorder holds both key presses: plain
    // takes the window's 30.
    const auto help = rec.callsOf(RecordingShell::Call::Help);
    ASSERT_EQ(help.size(), 2u);
    EXPECT_EQ(help[0].book, ":/book");
    EXPECT_EQ(help[0].context, 30);
    EXPECT_EQ(help[1].context, 35);
}

TEST(DesktopShell, StartsAProgramWithItsArgumentVectorInItsWorkingFolder)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("probe.txt");
    qputenv("SHELL_PROBE_OUT", out.toUtf8());
    const QString work = dir.filePath("carpeta con blancos");
    ASSERT_TRUE(QDir().mkpath(work));

    DesktopShell desktop;
    // Texts a shell line would split, expand or run stay single arguments.
    const QStringList args{"uno dos", "\"comillas\"", "$HOME;echo x", "*"};
    // Minimized is asked for, but the desktop shell starts every program in a normal window; only
    // the start itself is checked.
    ASSERT_TRUE(desktop.startDetached(SHELL_PROBE, args, work, WindowState::Minimized));
    const QStringList lines = waitForProbe(out, 1);
    ASSERT_FALSE(lines.isEmpty());
    // The probe reports the resolved current path, so the expected folder is made canonical in
    // case the temporary folder lies behind a link.
    EXPECT_EQ(lines,
              (QStringList{"cwd=" + QDir(work).canonicalPath(), "arg=uno dos", "arg=\"comillas\"", "arg=$HOME;echo x",
                           "arg=*", "end"}));

    // A program that does not exist fails to start, and startDetached returns false.
    EXPECT_FALSE(desktop.startDetached(dir.filePath("no-existe"), {}, work, WindowState::Normal));
    qunsetenv("SHELL_PROBE_OUT");
}
