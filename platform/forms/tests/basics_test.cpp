/*
 * Tests for twips-to-pixel rounding, message boxes (scripted answers, captions, long prompts that
 * must fit the screen), Qt's translated dialogs, the data folder's location, permissions, failures
 * and sweep, and the single-instance lock. Message tests either queue answers with a MessageScript
 * or use a zero-delay timer, which runs inside the real box's modal loop, to inspect the box and
 * click it. Several tests change process-wide state (program language, umask, current folder, Qt
 * translators) and put it back before they end, because the tests after them expect Spanish and
 * the defaults.
 */
#include "platform/forms/data_folder.h"
#include "platform/forms/messages.h"
#include "platform/forms/qt_translations.h"
#include "platform/forms/start_folder.h"
#include "platform/forms/single_instance.h"
#include "platform/forms/twips.h"
#include "platform/runtime/program_language.h"
#include "platform/testing/child_process.h"
#include "platform/testing/files.h"
#include "platform/testing/temp_home.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QTranslator>
#include <gtest/gtest.h>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace forms;

TEST(Twips, FifteenToAPixelRounded)
{
    // Fifteen twips to a pixel: 480 / 15 = 32 and 4680 / 15 = 312.
    EXPECT_EQ(twipsToPixels(480), 32);
    EXPECT_EQ(twipsToPixels(4680), 312);
    // Rounded to nearest: 7 / 15 ≈ 0.47 gives 0, while 8 / 15 ≈ 0.53 gives 1.
    EXPECT_EQ(twipsToPixels(7), 0);
    EXPECT_EQ(twipsToPixels(8), 1);
    EXPECT_EQ(twipsToPixels(-15), -1);
    EXPECT_EQ(pixelsToTwips(32), 480);
}

TEST(MessageService, ButtonsDefaultsAndScriptedAnswers)
{
    EXPECT_EQ(buttonsOf(vbYesNoCancel), (std::vector<int>{vbYes, vbNo, vbCancel}));
    // vbDefaultButton2 picks the second of Yes, No; the vbQuestion icon bits do not change the
    // choice.
    EXPECT_EQ(defaultAnswerOf(vbYesNo + vbQuestion + vbDefaultButton2), vbNo);
    // A default button past the last one falls back to the only button, OK.
    EXPECT_EQ(defaultAnswerOf(vbOKOnly + vbDefaultButton3), vbOK);

    // While the script lives, MsgBox takes the queued answers and records each box asked for
    // (title, style, prompt) instead of waiting for the user.
    MessageScript script;
    script.answer(vbYes);
    EXPECT_EQ(MsgBox("¿Borrar?", vbYesNo + vbQuestion, "Borra"), vbYes);
    EXPECT_EQ(MsgBox("Otra", vbYesNo + vbDefaultButton2), vbNo); // queue empty: default button
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[0].title, "Borra");
    EXPECT_EQ(script.shown()[0].style, vbYesNo + vbQuestion);
    EXPECT_EQ(script.lastPrompt(), "Otra");
}

TEST(MessageService, ButtonCaptionsFollowTheProgramsLanguage)
{
    // The zero timer fires once the box's own modal loop runs; it reads every caption and clicks
    // the last button so MsgBox returns. Sorting makes the check independent of the button order
    // on screen.
    const auto captionsOfNextBox = [](int style) {
        QStringList captions;
        QTimer::singleShot(0, [&captions] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            for (QAbstractButton* b : box->buttons())
                captions << b->text();
            box->buttons().last()->click();
        });
        MsgBox("?", style, "T");
        captions.sort();
        return captions;
    };
    // Spanish is the program's language on entry; the ampersands are the keyboard accelerators.
    EXPECT_EQ(captionsOfNextBox(vbYesNoCancel), (QStringList{"&No", "&Sí", "Cancelar"}));
    runtime::setProgramLanguage(runtime::Language::English);
    EXPECT_EQ(captionsOfNextBox(vbYesNoCancel), (QStringList{"&No", "&Yes", "Cancel"}));
    EXPECT_EQ(captionsOfNextBox(vbOKOnly), (QStringList{"OK"}));
    // Put back to Spanish so the tests that follow see the language they expect.
    runtime::setProgramLanguage(runtime::Language::Spanish);
}

// Qt's own dialogs speak the program's language: Spanish programs load Qt's Spanish texts,
// English ones keep Qt's own.
TEST(QtTranslations, FileDialogButtonsFollowTheProgramLanguage)
{
    // DontUseNativeDialog makes Qt build its own widgets, so the dialog holds a QDialogButtonBox
    // whose captions can be read; ampersands are stripped before comparing.
    const auto fileDialogButtons = [] {
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        QStringList captions;
        for (const QAbstractButton* b : dialog.findChild<QDialogButtonBox*>()->buttons())
            captions << b->text().remove(u'&');
        captions.sort();
        return captions;
    };
    // Translators are removed and deleted after each reading so the English check starts with none
    // and later tests are not left with Qt's Spanish texts.
    const auto removeTranslators = [] {
        for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    };
    // An empty string from loadQtTranslations means the load succeeded.
    ASSERT_EQ(loadQtTranslations(), QString());
    const QStringList spanish = fileDialogButtons();
    removeTranslators();
    EXPECT_EQ(spanish, (QStringList{"Abrir", "Cancelar"}));

    runtime::setProgramLanguage(runtime::Language::English);
    EXPECT_EQ(loadQtTranslations(), QString());
    // For an English program no translator is installed, so Qt keeps its own texts.
    EXPECT_TRUE(QCoreApplication::instance()->findChildren<QTranslator*>().isEmpty());
    const QStringList english = fileDialogButtons();
    removeTranslators();
    runtime::setProgramLanguage(runtime::Language::Spanish);
    EXPECT_EQ(english, (QStringList{"Cancel", "Open"}));
}

TEST(DataFolder, FollowsHomeVariableAndFindsFilesWithoutCase)
{
    testing_support::TempHome home("zentrafix");
    // With the temporary home in place, the data folder is exactly that home's absolute path.
    EXPECT_EQ(dataFolder("zentrafix"), QDir(home.path()).absolutePath());
    QFile f(home.file("DATOS.MDB"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The file is found whatever the case of the name asked for, and the result carries its name
    // as stored on disk.
    EXPECT_EQ(dataFile("zentrafix", "datos.mdb"), home.file("DATOS.MDB"));
    // A file that does not exist comes back as the path with the name as asked.
    EXPECT_EQ(dataFile("zentrafix", "nada.txt"), home.file("nada.txt"));
}

// The data folder is made for its owner only; one that exists keeps the bits it has.
TEST(DataFolder, IsMadeOwnerOnlyAndAnExistingOneIsLeftAsItIs)
{
    testing_support::TempHome home("pivola");
    const QString made = home.file("nuevo/pivola");
    qputenv("PIVOLA_HOME", QFile::encodeName(made));
    // A umask of 022 would give 0755; the folder's 0700 therefore comes from dataFolder, not from
    // the umask. The old mask is restored right after.
    const mode_t mask = ::umask(022);
    EXPECT_EQ(dataFolder("pivola"), made);
    ::umask(mask);
    using testing_support::fileMode;
    EXPECT_EQ(fileMode(made), 0700u);
    // The intermediate folder made on the way keeps the umask's 0755; only the data folder itself
    // is owner-only.
    EXPECT_EQ(fileMode(home.file("nuevo")), 0755u);
    // An existing folder set to 0750 must keep that mode when dataFolder is asked again.
    ASSERT_EQ(::chmod(QFile::encodeName(made).constData(), 0750), 0);
    EXPECT_EQ(dataFolder("pivola"), made);
    EXPECT_EQ(fileMode(made), 0750u);
}

// A program that cannot make its data folder as it starts says which folder and why.
TEST(DataFolder, AFolderThatCannotBeMadeAtStartIsNamedWithTheSystemsReason)
{
    testing_support::TempHome home("pivola");
    testing_support::writeFile(home.file("fichero"), "x");
    // The data folder itself a plain file, or a plain file where a folder of its path should be.
    for (const QString& location : {home.file("fichero"), home.file("fichero/datos")}) {
        SCOPED_TRACE(location.toStdString());
        qputenv("PIVOLA_HOME", QFile::encodeName(location));
        MessageScript script;
        // The result is empty and exactly one critical box is shown, titled as passed, with the
        // folder and the system's reason in Spanish.
        EXPECT_EQ(startDataFolder("pivola", "Pivola"), QString());
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].title, "Pivola");
        EXPECT_EQ(script.shown()[0].style, vbCritical);
        EXPECT_EQ(script.lastPrompt().toStdString(),
                  QStringLiteral("No se puede crear la carpeta de datos %1: Una parte de la ruta no es una carpeta.")
                      .arg(location)
                      .toStdString());
    }
    // With a home that exists, the call returns it and shows no box.
    qputenv("PIVOLA_HOME", QFile::encodeName(home.path()));
    MessageScript script;
    EXPECT_EQ(startDataFolder("pivola", "Pivola"), QDir(home.path()).absolutePath());
    EXPECT_TRUE(script.shown().empty());
}

// A program's data folder is swept of what stopped writers left, on a thread of its own:
// the start does not wait for it, however many files the folder holds (SUITE_SWEEP_FILES).
TEST(DataFolder, IsSweptOfStoppedWorkOnAThreadOfItsOwn)
{
    testing_support::TempHome home("sentrova");
    const int files
        = qEnvironmentVariableIsSet("SUITE_SWEEP_FILES") ? qEnvironmentVariableIntValue("SUITE_SWEEP_FILES") : 5000;
    constexpr int kStopped = 20;
    for (int n = 0; n < files; ++n) {
        // Names are zero-padded to six digits, so n = 7 gives s000007.bmp.
        const QString name = QStringLiteral("s%1.bmp").arg(n, 6, 10, QLatin1Char('0'));
        // The first kStopped names are made as hidden temporary files, the kind a stopped writer
        // leaves; the rest are ordinary files the sweep must keep.
        const QString made = n < kStopped ? QStringLiteral(".%1.5c3e9a10.tmp").arg(name) : name;
        // O_EXCL makes each file a new one, so the count of files made is exact.
        const int fd = ::open(QFile::encodeName(home.file(made)).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        ASSERT_GE(fd, 0) << made.toStdString();
        ::close(fd);
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point started = Clock::now();
    // sweepDataFolder returns a future at once; the sweep runs on its own thread and get() waits
    // for its count of removed files.
    std::future<int> sweep = sweepDataFolder("sentrova");
    const Clock::time_point returned = Clock::now();
    const int removed = sweep.get();
    const Clock::time_point done = Clock::now();
    EXPECT_EQ(removed, kStopped);
    // QDir::Hidden is needed so that any dot-file left behind would be counted; only the ordinary
    // files remain.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files | QDir::Hidden).size(), files - kStopped);
    using Ms = std::chrono::duration<double, std::milli>;
    // The timings are printed for reading, never checked, so a slow machine does not fail the
    // test.
    std::printf("%d files: the call returned in %.3f ms, the sweep ended after %.1f ms\n", files,
                Ms(returned - started).count(), Ms(done - started).count());
}

TEST(SingleInstance, SecondCopyIsRefusedUntilTheFirstEnds)
{
    testing_support::TempHome home("pivola");
    {
        SingleInstance first("pivola");
        EXPECT_TRUE(first.isFirst());
        // flock locks belong to the open file, so a second open in the same process is refused as
        // another copy would be.
        SingleInstance second("pivola");
        EXPECT_FALSE(second.isFirst());
    }
    // Destroying both objects closed the descriptor and released the lock, so a new copy is first
    // again.
    SingleInstance again("pivola");
    EXPECT_TRUE(again.isFirst());
}

// A copy that opened the lock file just before the first one ended gets the lock of that
// very file, so the next copy is refused; the lock file is never taken away from it.
TEST(SingleInstance, ACopyStartingAsTheFirstEndsStillExcludesTheNext)
{
    testing_support::TempHome home("pivola");
    const QByteArray lockFile = QFile::encodeName(home.file(".pivola.lock"));
    int racer = -1;
    {
        SingleInstance first("pivola");
        ASSERT_TRUE(first.isFirst());
        // The racer opens the same lock file while the first copy holds it; its own flock is
        // refused.
        racer = ::open(lockFile.constData(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(racer, 0);
        EXPECT_NE(::flock(racer, LOCK_EX | LOCK_NB), 0);
    }
    // When the first copy ends, the racer gets the lock on the very file the next copy will open,
    // because the file is never removed.
    EXPECT_EQ(::flock(racer, LOCK_EX | LOCK_NB), 0);
    {
        SingleInstance next("pivola");
        EXPECT_EQ(next.outcome(), SingleInstance::Outcome::AlreadyRunning);
    }
    // The lock file outlives every copy that used it.
    EXPECT_TRUE(QFile::exists(home.file(".pivola.lock")));
    ::close(racer);
    // Closing the racer's descriptor released its lock, so the next copy is first.
    SingleInstance last("pivola");
    EXPECT_TRUE(last.isFirst());
}

// A folder that cannot be written or made is said to be so, never taken for a running copy,
// and the lock then goes nowhere else.
TEST(SingleInstance, AFolderThatCannotBeWrittenOrMadeIsNoRunningCopy)
{
    testing_support::TempHome home("pivola");
    const QByteArray folder = QFile::encodeName(home.path());
    // The home is made read-only so the lock file cannot be created in it.
    ASSERT_EQ(::chmod(folder.constData(), 0555), 0);
    // The check runs in a child process, whose report is the outcome's number, a space and the
    // folderProblem text.
    testing_support::ChildLimits limits;
    limits.withoutPrivileges = true; // root too is held to the permission bits
    const auto readOnly = testing_support::runInChild(
        [] {
            SingleInstance copy("pivola");
            return QByteArray::number(int(copy.outcome())) + " " + copy.folderProblem().toUtf8();
        },
        limits);
    ::chmod(folder.constData(), 0700);
    EXPECT_EQ(QString::fromUtf8(readOnly.report),
              QStringLiteral("%1 No se puede escribir en la carpeta de datos %2: Permiso denegado.")
                  .arg(int(SingleInstance::Outcome::FolderNotWritable))
                  .arg(home.path()));

    // A regular file where a folder of the path should be: the data folder cannot be made.
    testing_support::writeFile(home.file("fichero"), "x");
    const QString unmade = home.file("fichero/datos");
    qputenv("PIVOLA_HOME", QFile::encodeName(unmade));
    // The current folder is moved into the home so the final listing shows whether anything, such
    // as a lock file, was made there instead.
    const QString current = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(home.path()));
    runtime::setProgramLanguage(runtime::Language::English);
    {
        SingleInstance copy("pivola");
        EXPECT_EQ(copy.outcome(), SingleInstance::Outcome::FolderNotMade);
        EXPECT_EQ(copy.folderProblem(),
                  QStringLiteral("The data folder %1 cannot be created: Not a directory.").arg(unmade));
        // With no data folder, dataFile gives an empty path rather than one somewhere else.
        EXPECT_EQ(dataFile("pivola", "pivola.ini"), QString());
    }
    runtime::setProgramLanguage(runtime::Language::Spanish);
    QDir::setCurrent(current);
    // Only the plain file remains: no lock file and no folder were made anywhere in the home.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"fichero"});
}

TEST(MessageService, ALongPromptScrollsInsideABoxThatFitsTheScreen)
{
    QStringList lines;
    // 3000 lines of about 50 characters each, far more than any screen holds.
    for (int i = 0; i < 3000; ++i)
        lines << QString("REF-%1 (Valor): un valor que no se ha podido guardar").arg(i);
    // one reason per line, or one paragraph of thousands of references
    for (const QString& prompt : {lines.join("\r\n"), "Ya existen: " + lines.join(", "), QString("Corto")}) {
        bool checked = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            const QRect screen = box->screen()->availableGeometry();
            EXPECT_LE(box->height(), screen.height());
            EXPECT_LE(box->width(), screen.width());
            QAbstractButton* ok = box->buttons().first();
            EXPECT_TRUE(ok->isVisible());
            // The OK button's rectangle, mapped into the box, lies wholly inside the box, so it
            // can be clicked without scrolling.
            EXPECT_TRUE(box->rect().contains(QRect(ok->mapTo(box, QPoint(0, 0)), ok->size())));
            // A scroll area is expected exactly when the prompt is longer than 100 characters.
            EXPECT_EQ(box->findChild<QScrollArea*>() != nullptr, prompt.size() > 100);
            checked = true;
            ok->click();
        });
        EXPECT_EQ(MsgBox(prompt, vbInformation, "T"), vbOK);
        // Confirms that the timer ran inside the box and that its checks were made.
        EXPECT_TRUE(checked);
    }
}
