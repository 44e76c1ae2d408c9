#include "platform/settings/file_writer.h"
#include "platform/settings/whole_file.h"
#include "platform/settings/work_files.h"
#include "platform/testing/child_process.h"
#include "platform/testing/shared_count.h"
#include "platform/testing/files.h"

#include <QDir>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <random>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>

using namespace settings;

namespace {

class WorkFilesTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file(const QString& name) const { return dir.filePath(name); }
    QStringList entries() const
    {
        QStringList names = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        names.sort();
        return names;
    }
    // A writer of target killed halfway through, as a stopped export is.
    void killedWriter(const QString& target)
    {
        const testing_support::ChildResult child = testing_support::runInChild(
            [&] {
                FileWriter half(target);
                if (half.open() && half.write("%PDF-1.4 half") > 0)
                    ::kill(::getpid(), SIGKILL);
                return QByteArray("not written");
            },
            {});
        ASSERT_FALSE(child.exited) << child.report.toStdString();
    }
};

} // namespace

TEST_F(WorkFilesTest, AStoppedWritersWorkFileGoesWithTheNextWriteWhileARunningOnesStays)
{
    FileWriter running(file("doc.pdf"));
    ASSERT_TRUE(running.open());
    ASSERT_EQ(running.write("running"), 7);
    const QStringList held = entries();
    ASSERT_EQ(held.size(), 1);

    // Each stopped writer leaves its work file; the next one removes it and leaves its own.
    for (int stopped = 0; stopped < 3; ++stopped)
        killedWriter(file("doc.pdf"));
    ASSERT_EQ(entries().size(), 2);
    // Not this target's, or not of the work files' form: never touched.
    testing_support::writeFile(file(".other.pdf.0123abcd.tmp"), "x");
    testing_support::writeFile(file(".doc.pdf.notes.tmp"), "x");
    testing_support::writeFile(file(".doc.pdf.0123ABCD.tmp"), "x");

    QString reason;
    ASSERT_TRUE(writeWholeFile(file("doc.pdf"), "whole", &reason)) << reason.toStdString();
    QStringList kept{".doc.pdf.0123ABCD.tmp", ".doc.pdf.notes.tmp", held.front(), ".other.pdf.0123abcd.tmp", "doc.pdf"};
    kept.sort();
    EXPECT_EQ(entries().join(' ').toStdString(), kept.join(' ').toStdString());
    // The running writer finishes as if nothing had happened.
    ASSERT_TRUE(running.commit()) << running.errorString().toStdString();
    EXPECT_EQ(testing_support::readFile(file("doc.pdf")), "running");
    EXPECT_EQ(removeStoppedWork(file("doc.pdf"), QStringLiteral(".tmp")), 0);
}

// A sweep takes a work file only with its writer's lock: one that took it between its
// making and its writer's lock has unlinked it, and the writer makes another.
TEST_F(WorkFilesTest, AWorkFileIsHeldFromItsMakingAndItsCompanionsGoWithIt)
{
    QString work;
    const int fd = createWorkFile(file("colektra.dat"), QStringLiteral(".compact"), 0600, &work);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(testing_support::fileMode(work), 0600u);
    EXPECT_TRUE(QFileInfo(work).fileName().startsWith(".colektra.dat."));
    testing_support::writeFile(work + "-journal", "j");
    const QStringList companions{QStringLiteral("-journal")};
    EXPECT_EQ(removeStoppedWork(file("colektra.dat"), QStringLiteral(".compact"), companions), 0);
    EXPECT_EQ(entries().size(), 2);

    // A journal whose copy is gone goes too; the held copy stays until its writer stops.
    testing_support::writeFile(file(".colektra.dat.89abcdef.compact-journal"), "j");
    EXPECT_EQ(removeStoppedWork(file("colektra.dat"), QStringLiteral(".compact"), companions), 0);
    EXPECT_EQ(entries().size(), 2);
    ::close(fd);
    EXPECT_EQ(removeStoppedWork(file("colektra.dat"), QStringLiteral(".compact"), companions), 1);
    EXPECT_TRUE(entries().isEmpty()) << entries().join(' ').toStdString();
}

// A writer finds stopped work by name: its cost does not grow with the folder, and it finds
// it in a folder it may not even list. Work files under other digits (any number, left by
// an older writer) go with a sweep only.
TEST_F(WorkFilesTest, StoppedWorkIsFoundByNameInAFolderThatCannotBeListed)
{
    QString running;
    const int held = createWorkFile(file("doc.pdf"), QStringLiteral(".tmp"), 0600, &running);
    ASSERT_GE(held, 0);
    EXPECT_EQ(QFileInfo(running).fileName(), ".doc.pdf.00000000.tmp");
    const QStringList stopped{".doc.pdf.00000001.tmp",    ".doc.pdf.00000003.tmp", ".db.00000000.tmp",
                              ".db.00000000.tmp-journal", ".db.00000002.tmp",      ".db.00000002.tmp-journal"};
    for (const QString& name : stopped)
        testing_support::writeFile(file(name), "stopped");
    testing_support::writeFile(file(".doc.pdf.5c3e9a10.tmp"), "older");

    const QByteArray folder = QFile::encodeName(dir.path());
    ASSERT_EQ(::chmod(folder.constData(), 0300), 0);
    testing_support::ChildLimits limits;
    limits.withoutPrivileges = true;
    const testing_support::ChildResult child = testing_support::runInChild(
        [&] {
            FileWriter writer(file("doc.pdf"));
            if (!writer.open())
                return writer.errorString().toUtf8();
            writer.cancel();
            QString work;
            const int fd
                = createWorkFile(file("db"), QStringLiteral(".tmp"), 0600, &work, {QStringLiteral("-journal")});
            return QByteArray(fd >= 0 ? "made " : "not made ") + QFileInfo(work).fileName().toUtf8();
        },
        limits);
    ::chmod(folder.constData(), 0700);
    EXPECT_EQ(child.report.toStdString(), "made .db.00000001.tmp");
    // The child ended holding its database's work file: stopped work now.
    QStringList kept{".db.00000001.tmp", ".doc.pdf.00000000.tmp", ".doc.pdf.5c3e9a10.tmp"};
    kept.sort();
    EXPECT_EQ(entries().join(' ').toStdString(), kept.join(' ').toStdString());
    EXPECT_EQ(removeStoppedWork(file("doc.pdf"), QStringLiteral(".tmp")), 1);
    ::close(held);
}

// A new work file's companions' names are freed of what stopped writers left there (a
// database would take a stale journal for its own); a number whose companion's name is
// taken by what cannot be removed is passed over.
TEST_F(WorkFilesTest, ANewWorkFilesCompanionsNamesAreFreedOrItsNumberPassedOver)
{
    const QStringList companions{QStringLiteral("-journal")};
    testing_support::writeFile(file(".db.00000000.tmp-journal"), "stale");
    QString work;
    int fd = createWorkFile(file("db"), QStringLiteral(".tmp"), 0600, &work, companions);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(QFileInfo(work).fileName(), ".db.00000000.tmp");
    EXPECT_EQ(entries().join(' ').toStdString(), ".db.00000000.tmp");
    ::unlink(QFile::encodeName(work).constData());
    ::close(fd);

    ASSERT_TRUE(QDir(dir.path()).mkpath(".db.00000000.tmp-journal/x"));
    ASSERT_TRUE(QDir(dir.path()).mkpath(".db.00000001.tmp-journal"));
    fd = createWorkFile(file("db"), QStringLiteral(".tmp"), 0600, &work, companions);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(QFileInfo(work).fileName(), ".db.00000002.tmp");
    EXPECT_EQ(entries().join(' ').toStdString(), ".db.00000000.tmp-journal .db.00000001.tmp-journal .db.00000002.tmp");
    ::close(fd);
}

namespace {

// A version of a file as many writers write it: its first line says who wrote it, the
// length of the rest and its checksum, so that a reader knows a whole version from an
// empty, cut or mixed file.
QByteArray version(int writer, int number)
{
    quint32 seed = quint32(writer) * 7919u + quint32(number) * 104729u;
    QByteArray body(qsizetype(1 + seed % (48 * 1024)), Qt::Uninitialized);
    for (char& c : body) {
        seed = seed * 1664525u + 1013904223u;
        c = char('a' + (seed >> 24) % 26);
    }
    return QByteArray("w%1 v%2 %3 %4\n")
               .replace("%1", QByteArray::number(writer))
               .replace("%2", QByteArray::number(number))
               .replace("%3", QByteArray::number(body.size()))
               .replace("%4", QByteArray::number(qChecksum(body)))
        + body;
}

bool isWholeVersion(const QByteArray& bytes)
{
    const qsizetype end = bytes.indexOf('\n');
    const QList<QByteArray> header = bytes.left(end).split(' ');
    if (end < 0 || header.size() != 4)
        return false;
    const QByteArray body = bytes.mid(end + 1);
    return header[2].toLongLong() == body.size() && header[3].toUInt() == qChecksum(body);
}

} // namespace

// Many processes write one file while another reads it again and again. Some writers throw
// their work away midway: by cancel(), as an error path does, or by a write that fails, as
// on a full disk. Every other save succeeds, every read is one whole version, and nothing
// stays beside the file. SUITE_WRITER_VERSIONS sets how many versions each writer saves.
TEST_F(WorkFilesTest, ManyWritersThatThrowWorkAwayNeverTakeEachOthersNorShowACutFile)
{
    constexpr int kWriters = 12;
    const int versions = qEnvironmentVariableIsSet("SUITE_WRITER_VERSIONS")
        ? qEnvironmentVariableIntValue("SUITE_WRITER_VERSIONS")
        : 100;
    const struct {
        const char* how;
        std::optional<long> sizeLimit;
    } cases[] = {{"cancel", std::nullopt}, {"failed write", 32 * 1024}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        const QString target = file(QStringLiteral("doc.pdf"));
        QFile::remove(target);
        QString reason;
        ASSERT_TRUE(writeWholeFile(target, version(0, 0), &reason)) << reason.toStdString();
        testing_support::SharedCount finished;

        std::vector<std::function<QByteArray()>> bodies;
        for (int writer = 1; writer <= kWriters; ++writer) {
            bodies.push_back([&, writer] {
                int failed = 0, abandoned = 0, saved = 0;
                QByteArray firstFailure;
                std::minstd_rand random(writer);
                for (int number = 1; number <= versions; ++number) {
                    const QByteArray bytes = version(writer, number);
                    const bool cancel = !c.sizeLimit && random() % 10 < 3;
                    const bool fits = !c.sizeLimit || bytes.size() < *c.sizeLimit;
                    FileWriter out(target);
                    bool done = out.open();
                    const qsizetype length = cancel ? bytes.size() / 2 : bytes.size();
                    for (qsizetype at = 0; done && at < length; at += 4096)
                        out.write(bytes.constData() + at, std::min<qsizetype>(4096, length - at));
                    if (cancel)
                        out.cancel();
                    else if (done)
                        done = out.commit();
                    saved += !cancel && done ? 1 : 0;
                    if (cancel || !fits)
                        abandoned += cancel || !done ? 1 : 0;
                    else if (!done && failed++ == 0)
                        firstFailure = out.errorString().toUtf8();
                }
                ++*finished;
                return QByteArray::number(failed) + ' ' + QByteArray::number(saved) + ' '
                    + QByteArray::number(abandoned) + ' ' + firstFailure;
            });
        }
        bodies.push_back([&] {
            qint64 reads = 0, empty = 0, cut = 0, unreadable = 0;
            while (*finished < kWriters) {
                QString why;
                const std::optional<QByteArray> bytes = readWholeFile(target, &why);
                ++reads;
                if (!bytes)
                    ++unreadable;
                else if (bytes->isEmpty())
                    ++empty;
                else if (!isWholeVersion(*bytes))
                    ++cut;
            }
            return QByteArray::number(reads) + " reads: " + QByteArray::number(empty) + " empty, "
                + QByteArray::number(cut) + " cut, " + QByteArray::number(unreadable) + " unreadable";
        });
        testing_support::ChildLimits limits;
        limits.fileSizeLimit = c.sizeLimit;
        limits.deadline = std::chrono::seconds(60 + versions / 5);
        const auto started = std::chrono::steady_clock::now();
        const std::vector<testing_support::ChildResult> results = testing_support::runInChildren(bodies, limits);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

        int failed = 0, saved = 0, abandoned = 0;
        for (int writer = 0; writer < kWriters; ++writer) {
            const QList<QByteArray> report = results[writer].report.split(' ');
            ASSERT_TRUE(results[writer].exited && report.size() >= 3) << results[writer].report.toStdString();
            EXPECT_EQ(report[0], "0") << "writer " << writer + 1 << ": " << results[writer].report.toStdString();
            failed += report[0].toInt();
            saved += report[1].toInt();
            abandoned += report[2].toInt();
        }
        const QByteArray& read = results.back().report;
        EXPECT_TRUE(read.contains(" 0 empty, 0 cut, 0 unreadable")) << read.toStdString();
        EXPECT_TRUE(isWholeVersion(testing_support::readFile(target)));
        EXPECT_EQ(entries(), QStringList{"doc.pdf"});
        std::printf("%s: %d writers x %d versions in %.1f s: %d saved, %d thrown away, %d failed; reader: %s\n", c.how,
                    kWriters, versions, seconds, saved, abandoned, failed, read.constData());
    }
}

// What stopped writers left where no later writer looks goes with a sweep of the folder:
// work files of any target, of the older writer's random numbers or beyond the numbers a
// writer looks at, database work and copies with their journals, and journals left alone;
// nothing a running writer holds, in another process, and nothing not of that form.
TEST_F(WorkFilesTest, ASweepOfTheFolderTakesAllStoppedWorkAndNothingElse)
{
    const QStringList stopped{".doc.pdf.5c3e9a10.tmp",           ".day.txt.000000ff.tmp",
                              ".DATOS.MDB.0000000b.tmp",         ".DATOS.MDB.0000000b.tmp-journal",
                              ".colektra.dat.00000007.compact",  ".colektra.dat.00000007.compact-journal",
                              ".DATOS.MDB.00000003.tmp-journal", ".s.bmp.00000000.tmp"};
    const QStringList others{"doc.pdf",
                             "pivola.aux",
                             ".zentrafix.lock",
                             ".doc.pdf.0123ABCD.tmp",
                             ".doc.pdf.notes.tmp",
                             "doc.pdf.00000001.tmp",
                             ".00000001.tmp",
                             ".x.00000002.bak"};
    for (const QString& name : stopped + others)
        testing_support::writeFile(file(name), "x");
    ASSERT_TRUE(QDir(dir.path()).mkpath(".x.00000002.tmp"));
    ASSERT_TRUE(QDir(dir.path()).mkpath(".DATOS.MDB.00000009.tmp-journal"));

    testing_support::SharedCount holding, swept;
    const std::vector<testing_support::ChildResult> results = testing_support::runInChildren(
        {[&] {
             FileWriter notes(file("notes.txt"));
             QString database;
             const int held = createWorkFile(file("DATOS.MDB"), kWorkEnding, 0600, &database, {kJournal});
             if (!notes.open() || held < 0)
                 return QByteArray("not held");
             notes.write("running");
             testing_support::writeFile(database + kJournal, "live journal");
             ++*holding;
             while (*swept == 0)
                 std::this_thread::sleep_for(std::chrono::milliseconds(1));
             ::unlink(QFile::encodeName(database + kJournal).constData());
             ::unlink(QFile::encodeName(database).constData());
             ::close(held);
             return QByteArray(notes.commit() ? "committed" : "not committed");
         },
         [&] {
             while (*holding == 0)
                 std::this_thread::sleep_for(std::chrono::milliseconds(1));
             const int removed = removeStoppedWorkIn(dir.path());
             const QByteArray left = entries().join(' ').toUtf8();
             ++*swept;
             return QByteArray::number(removed) + " removed; " + left;
         }},
        {});
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].report, "committed");
    QStringList left = others
        + QStringList{".x.00000002.tmp", ".DATOS.MDB.00000009.tmp-journal", ".notes.txt.00000000.tmp",
                      ".DATOS.MDB.00000000.tmp", ".DATOS.MDB.00000000.tmp-journal"};
    left.sort();
    EXPECT_EQ(results[1].report.toStdString(), "5 removed; " + left.join(' ').toStdString());
    EXPECT_EQ(testing_support::readFile(file("notes.txt")), "running");
    EXPECT_EQ(removeStoppedWorkIn(dir.path()), 0);
}
