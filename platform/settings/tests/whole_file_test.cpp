#include "platform/settings/file_writer.h"
#include "platform/settings/language.h"
#include "platform/runtime/program_language.h"
#include "platform/settings/whole_file.h"
#include "platform/testing/child_process.h"
#include "platform/testing/files.h"
#include "platform/testing/full_disk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace settings;
using testing_support::readFile;

namespace {

unsigned modeOf(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0;
}

class WholeFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file(const QString& name) const { return QDir(dir.path()).filePath(name); }
    QStringList entries() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

} // namespace

TEST_F(WholeFileTest, WritesReadsAndReplacesWholeLeavingNothingBeside)
{
    QString reason;
    ASSERT_TRUE(writeWholeFile(file("a.cfg"), "primero", &reason)) << reason.toStdString();
    ASSERT_TRUE(writeWholeFile(file("a.cfg"), "segundo\r\n", &reason));
    EXPECT_EQ(readWholeFile(file("a.cfg"), &reason), QByteArray("segundo\r\n"));
    ASSERT_TRUE(writeWholeFile(file("a.cfg"), "", &reason));
    EXPECT_EQ(readWholeFile(file("a.cfg"), &reason), QByteArray());
    EXPECT_EQ(entries(), QStringList{"a.cfg"});
}

TEST_F(WholeFileTest, ModesAreKeptOrGivenAsAsked)
{
    const mode_t mask = ::umask(022);
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0); // others may enter
    QString reason;
    // A new file: the owner's alone, or the mode asked for.
    ASSERT_TRUE(writeWholeFile(file("plain"), "x", &reason));
    EXPECT_EQ(modeOf(file("plain")), 0600u);
    ASSERT_TRUE(writeWholeFile(file("shared"), "x", &reason, WriteOptions::newMode(0644)));
    EXPECT_EQ(modeOf(file("shared")), 0644u);
    ASSERT_TRUE(writeWholeFile(file("secret"), "x", &reason, WriteOptions::newMode(kOwnerOnly)));
    EXPECT_EQ(modeOf(file("secret")), 0600u);
    // An existing file keeps its mode, whatever a new one would get...
    ASSERT_TRUE(writeWholeFile(file("secret"), "y", &reason));
    EXPECT_EQ(modeOf(file("secret")), 0600u);
    ::chmod(QFile::encodeName(file("plain")).constData(), 0640);
    ASSERT_TRUE(writeWholeFile(file("plain"), "y", &reason, WriteOptions::newMode(0666)));
    EXPECT_EQ(modeOf(file("plain")), 0640u);
    // ...unless the mode is forced (a file that holds a secret).
    ASSERT_TRUE(writeWholeFile(file("plain"), "z", &reason, WriteOptions::ownerOnly()));
    EXPECT_EQ(modeOf(file("plain")), 0600u);
    ::umask(mask);
}

// What the programs make is their user's data: the owner's alone from the moment it is
// made, whatever folder it is made in, while a file someone made readable on purpose, or a
// mode asked for, stays.
TEST_F(WholeFileTest, ANewFileIsTheOwnersAloneInAnyFolder)
{
    const mode_t mask = ::umask(022);
    QString reason;
    for (const unsigned folderMode : {0700u, 0755u}) {
        SCOPED_TRACE(folderMode);
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), folderMode), 0);
        for (const QString& name : entries())
            QFile::remove(file(name));

        ASSERT_TRUE(writeWholeFile(file("day.txt"), "x", &reason)) << reason.toStdString();
        EXPECT_EQ(modeOf(file("day.txt")), 0600u);

        FileWriter pieces(file("doc.pdf"));
        ASSERT_TRUE(pieces.open());
        const QStringList working = entries().filter(".doc.pdf.");
        ASSERT_EQ(working.size(), 1);
        EXPECT_EQ(modeOf(file(working.front())), 0600u); // never readable by others on its way
        pieces.write("%PDF");
        ASSERT_TRUE(pieces.commit());
        EXPECT_EQ(modeOf(file("doc.pdf")), 0600u);

        ASSERT_TRUE(writeWholeFile(file("base.new"), "db", &reason, WriteOptions::newMode(0644)));
        EXPECT_EQ(modeOf(file("base.new")), 0644u);
        ASSERT_TRUE(putInPlace(file("base.new"), file("BASE.MDB"), &reason, WriteOptions::createOnly()));
        EXPECT_EQ(modeOf(file("BASE.MDB")), 0600u);

        for (const char* name : {"day.txt", "doc.pdf"}) {
            ASSERT_EQ(::chmod(QFile::encodeName(file(name)).constData(), 0644), 0);
            ASSERT_TRUE(writeWholeFile(file(name), "y", &reason));
            EXPECT_EQ(modeOf(file(name)), 0644u) << name;
        }
    }
    ::umask(mask);
}

TEST_F(WholeFileTest, ALinkIsWrittenThroughAndACreateOnlyWriteLeavesAFileAlone)
{
    QString reason;
    ASSERT_TRUE(writeWholeFile(file("real"), "old", &reason));
    ASSERT_TRUE(QFile::link(file("real"), file("link")));
    ASSERT_TRUE(writeWholeFile(file("link"), "new", &reason));
    EXPECT_EQ(readFile(file("real")), "new");
    EXPECT_TRUE(QFileInfo(file("link")).isSymLink());

    runtime::setProgramLanguage(runtime::Language::English);
    EXPECT_FALSE(writeWholeFile(file("real"), "other", &reason, WriteOptions::createOnly()));
    EXPECT_EQ(reason, "File exists");
    EXPECT_EQ(readFile(file("real")), "new");
    ASSERT_TRUE(writeWholeFile(file("fresh"), "made", &reason, WriteOptions::createOnly()));
    EXPECT_EQ(readFile(file("fresh")), "made");
    runtime::setProgramLanguage(runtime::Language::Spanish);
}

// A new file is told apart by why it was not made: its name held by another file, or
// anything else.
TEST_F(WholeFileTest, ANewFileTellsANameTakenFromAFailure)
{
    QString reason;
    EXPECT_EQ(writeNewFile(file("sv0001.jpg"), "one", &reason), NewFile::Written);
    EXPECT_EQ(writeNewFile(file("sv0001.jpg"), "two", &reason), NewFile::NameTaken);
    EXPECT_EQ(readFile(file("sv0001.jpg")), "one");
    EXPECT_EQ(writeNewFile(file("missing/sv0001.jpg"), "one", &reason), NewFile::Failed);
    EXPECT_FALSE(reason.isEmpty());
}

// In a folder that may be written but not listed, the folder cannot be opened to be synced:
// a file in place is written all the same, and said to be.
TEST_F(WholeFileTest, AFileInPlaceIsWrittenWhereTheFolderCannotBeListed)
{
    ASSERT_TRUE(writeWholeFile(file("old.cfg"), "old", nullptr));
    const auto results = testing_support::runWithFolderMode(
        dir.path(), 0300, {[&] {
            QString reason;
            QByteArray report;
            report += writeWholeFile(file("old.cfg"), "new", &reason) ? "replaced " : "not replaced ";
            report += writeWholeFile(file("made.cfg"), "made", &reason, WriteOptions::createOnly()) ? "made "
                                                                                                    : "not made ";
            report += writeNewFile(file("sv0001.jpg"), "jpeg", &reason) == NewFile::Written ? "written" : "not written";
            return report + ' ' + reason.toUtf8();
        }});
    EXPECT_EQ(results.front().report, "replaced made written ");
    EXPECT_EQ(readFile(file("old.cfg")), "new");
    EXPECT_EQ(readFile(file("made.cfg")), "made");
    EXPECT_EQ(readFile(file("sv0001.jpg")), "jpeg");
    EXPECT_EQ(entries(), (QStringList{"made.cfg", "old.cfg", "sv0001.jpg"}));
}

// Every way a write fails leaves the old file, no work file, and says why in the
// program's language.
TEST_F(WholeFileTest, FailuresKeepTheOldFileAndSayWhy)
{
    QString reason;
    ASSERT_TRUE(writeWholeFile(file("datos"), "antiguo", &reason));

    const auto report = testing_support::runOnFullDisk(
        [&] {
            QString why;
            QByteArray out = writeWholeFile(file("datos"), QByteArray(10000, 'x'), &why) ? "written" : why.toUtf8();
            runtime::setProgramLanguage(runtime::Language::English);
            FileWriter stream(file("datos"));
            out += "|" + QByteArray(stream.open() ? "open" : "closed");
            out += "|" + QByteArray::number(stream.write(QByteArray(100, 'y')));
            out += "|" + QByteArray::number(stream.write("z", 1)); // later writes fail too
            out += "|" + QByteArray(stream.commit() ? "committed" : stream.errorString().toUtf8());
            return out;
        },
        10);
    ASSERT_TRUE(report.exited) << report.report.constData();
    EXPECT_EQ(report.report, "El archivo supera el tamaño permitido|open|-1|-1|File too large");
    EXPECT_EQ(readFile(file("datos")), "antiguo");
    EXPECT_EQ(entries(), QStringList{"datos"});

    // A folder that is not there; a folder in the file's place.
    EXPECT_FALSE(writeWholeFile(file("no/datos"), "x", &reason));
    EXPECT_EQ(reason, "No existe el archivo o la carpeta");
    ASSERT_TRUE(QDir().mkdir(file("carpeta")));
    EXPECT_FALSE(writeWholeFile(file("carpeta"), "x", &reason));
    EXPECT_EQ(reason, "Es una carpeta");
    EXPECT_EQ(readFile(file("datos")), "antiguo");
    EXPECT_EQ(entries(), (QStringList{"carpeta", "datos"}));

    // A file the user may not write, in a folder he may.
    ::chmod(QFile::encodeName(file("datos")).constData(), 0444);
    testing_support::ChildLimits noPrivileges;
    noPrivileges.withoutPrivileges = true;
    const auto readOnly = testing_support::runInChild(
        [&] {
            QString why;
            return writeWholeFile(file("datos"), "nuevo", &why) ? QByteArray("written") : why.toUtf8();
        },
        noPrivileges);
    EXPECT_EQ(readOnly.report, "Permiso denegado");
    EXPECT_EQ(readFile(file("datos")), "antiguo");

    EXPECT_FALSE(readWholeFile(file("falta"), &reason));
    EXPECT_EQ(reason, "No existe el archivo o la carpeta");
    EXPECT_FALSE(readWholeFile(file("carpeta"), &reason));
    EXPECT_EQ(reason, "Es una carpeta");
}

// A work file of a fixed name is made anew, never written through what is found under its
// name: a stale file goes; anything else stays as it was and the write is refused, the
// reason naming the work file, which the user knows nothing of. Nothing waits on a pipe.
TEST_F(WholeFileTest, AFixedWorkFileIsMadeAnewOrRefusedNamingIt)
{
    const QString work = file("grupos.aux");
    const QString other = file("otro");
    const auto native = [](const QString& path) { return QFile::encodeName(path); };
    std::unique_ptr<FileWriter> running;
    const struct {
        const char* what;
        std::function<void()> plant;
        const char* reason; // none: written
    } cases[] = {
        {"nothing there", [] {}, nullptr},
        {"a stale work file", [&] { testing_support::writeFile(work, "a half"); }, nullptr},
        {"a hard link to another file", [&] { ASSERT_EQ(::link(native(other), native(work)), 0); }, nullptr},
        {"a folder", [&] { ASSERT_TRUE(QDir().mkdir(work)); }, "Es una carpeta"},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(native(work), 0600), 0); }, "El archivo ya existe"},
        {"a symbolic link", [&] { ASSERT_TRUE(QFile::link(other, work)); }, "El archivo ya existe"},
        {"a running writer's work",
         [&] {
             running = std::make_unique<FileWriter>(file("datos"), WriteOptions::throughWorkFile(work));
             ASSERT_TRUE(running->open());
             running->write("running");
         },
         "El archivo ya existe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& name :
             QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            if (::unlink(native(file(name)).constData()) != 0)
                ASSERT_TRUE(QDir(file(name)).removeRecursively());
        testing_support::writeFile(file("datos"), "antiguo");
        testing_support::writeFile(other, "ajeno");
        ASSERT_EQ(::chmod(native(other).constData(), 0644), 0);
        c.plant();
        struct stat before;
        const bool planted = ::lstat(native(work).constData(), &before) == 0;

        testing_support::ChildLimits limits;
        limits.deadline = std::chrono::seconds(10);
        const auto child = testing_support::runInChild(
            [&] {
                QString why;
                return writeWholeFile(file("datos"), "nuevo", &why, WriteOptions::throughWorkFile(work))
                    ? QByteArray("written")
                    : why.toUtf8();
            },
            limits);
        ASSERT_TRUE(child.exited) << child.report.toStdString();
        EXPECT_EQ(readFile(other), "ajeno");
        EXPECT_EQ(modeOf(other), 0644u);
        struct stat after;
        if (!c.reason) {
            EXPECT_EQ(child.report, "written");
            EXPECT_EQ(readFile(file("datos")), "nuevo");
            EXPECT_NE(::lstat(native(work).constData(), &after), 0);
            continue;
        }
        EXPECT_EQ(child.report.toStdString(), (work + QStringLiteral(": ") + c.reason).toStdString());
        EXPECT_EQ(readFile(file("datos")), "antiguo");
        ASSERT_TRUE(planted);
        ASSERT_EQ(::lstat(native(work).constData(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
    }
    // The running writer was left alone, and finishes.
    ASSERT_TRUE(running->commit()) << running->errorString().toStdString();
    EXPECT_EQ(readFile(file("datos")), "running");
}

TEST_F(WholeFileTest, AStreamCommitsWhatWasWrittenAndOnlyThat)
{
    {
        FileWriter stream(file("doc"));
        ASSERT_TRUE(stream.open());
        stream.write("abcdef");
        ASSERT_TRUE(stream.seek(1));
        stream.write("X");
        EXPECT_EQ(stream.size(), 6);
        EXPECT_FALSE(QFile::exists(file("doc"))); // nothing in place before the commit
        ASSERT_TRUE(stream.commit());
    }
    EXPECT_EQ(readFile(file("doc")), "aXcdef");
    {
        FileWriter dropped(file("doc"));
        ASSERT_TRUE(dropped.open());
        dropped.write("lost");
    }
    EXPECT_EQ(readFile(file("doc")), "aXcdef");
    EXPECT_EQ(entries(), QStringList{"doc"});
}

TEST_F(WholeFileTest, AFinishedFileIsPutInPlaceWithTheModeItMustHave)
{
    QString reason;
    ASSERT_TRUE(writeWholeFile(file("base.dat"), "old", &reason, WriteOptions::newMode(kOwnerOnly)));
    ASSERT_TRUE(writeWholeFile(file("base.new"), "new", &reason, WriteOptions::newMode(0644)));
    ASSERT_TRUE(putInPlace(file("base.new"), file("base.dat"), &reason));
    EXPECT_EQ(readFile(file("base.dat")), "new");
    EXPECT_EQ(modeOf(file("base.dat")), 0600u);
    EXPECT_EQ(entries(), QStringList{"base.dat"});

    ASSERT_TRUE(writeWholeFile(file("other.new"), "other", &reason));
    EXPECT_FALSE(putInPlace(file("other.new"), file("base.dat"), &reason, WriteOptions::createOnly()));
    EXPECT_EQ(readFile(file("base.dat")), "new");
    EXPECT_EQ(readFile(file("other.new")), "other");
}

// A program that speaks English tells the system's reasons in English also on a desktop in
// Spanish: its own reasons and those of the C library and of Qt's files; numbers keep the
// user's form.
TEST_F(WholeFileTest, AnEnglishProgramTellsTheSystemsReasonsInEnglish)
{
    const QByteArray messages = std::setlocale(LC_MESSAGES, nullptr);
    const QByteArray numeric = std::setlocale(LC_NUMERIC, nullptr);
    const QByteArray language = qgetenv("LANGUAGE");
    qputenv("LANGUAGE", "es");
    std::setlocale(LC_MESSAGES, "C.UTF-8");
    testing_support::writeFile(file("plain"), "");
    const auto reasons = [this] {
        QString written, read;
        EXPECT_FALSE(writeWholeFile(dir.path(), "x", &written));
        EXPECT_FALSE(readWholeFile(file("plain/x"), &read));
        QFile inFile(file("plain/x"));
        EXPECT_FALSE(inFile.open(QIODevice::ReadOnly));
        return QStringList{written, read, inFile.errorString(), QString::fromLocal8Bit(std::strerror(ENOTDIR))};
    };
    const QStringList desktop = reasons();
    runtime::speakEnglish();
    const QStringList english = reasons();
    const QByteArray numericAfter = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_MESSAGES, messages.constData());
    runtime::setProgramLanguage(runtime::Language::Spanish);
    if (language.isNull())
        qunsetenv("LANGUAGE");
    else
        qputenv("LANGUAGE", language);

    EXPECT_EQ(desktop.first(), "Es una carpeta");
    EXPECT_EQ(english, (QStringList{"Is a directory", "Not a directory", "Not a directory", "Not a directory"}));
    EXPECT_EQ(numericAfter, numeric);
    // Where the system has its Spanish messages, the desktop's were Spanish before.
    if (desktop.last() == english.last())
        GTEST_SKIP() << "the C library's messages in Spanish are not installed here";
    EXPECT_NE(desktop.at(2), english.at(2));
}
