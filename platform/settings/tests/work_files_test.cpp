#include "platform/settings/file_writer.h"
#include "platform/settings/whole_file.h"
#include "platform/settings/work_files.h"
#include "platform/testing/child_process.h"
#include "platform/testing/files.h"

#include <QDir>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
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
