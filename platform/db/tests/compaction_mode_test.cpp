/*
 * Checks the file handling around compaction and key changes: the permissions of new and rewritten
 * database files, and the removal of work copies left behind by stopped compactions. Work copies
 * are made with settings::createWorkFile under the ".compact" ending. A copy whose descriptor is
 * still open survives cleanup. Copies from a killed process are removed by the next compaction or
 * by Database::removeStoppedCompactions.
 */
#include "db_fixture.h"
#include "platform/settings/work_files.h"
#include "platform/testing/child_process.h"
#include "platform/testing/files.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

using namespace db;
using testing_support::fileMode;

TEST_F(DbTest, ANewDatabaseIsTheOwnersAloneInAnyFolderAndCompactionKeepsAFilesMode)
{
    // With umask 022 and a 0755 folder, a plain create would give 0644. The test still expects
    // 0600, so the layer must set the mode itself.
    const mode_t mask = ::umask(022);
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    createClients("colektra.dat", "clave").close();
    ::umask(mask);
    EXPECT_EQ(fileMode(file("colektra.dat")), 0600u);

    const QByteArray path = QFile::encodeName(file("colektra.dat"));
    // For each mode, compaction and changeKey must both leave the database with the mode it had
    // before.
    for (const unsigned mode : {0600u, 0640u, 0644u}) {
        ASSERT_EQ(::chmod(path.constData(), mode), 0);
        Database::compact(file("colektra.dat"), "clave");
        EXPECT_EQ(fileMode(file("colektra.dat")), mode);
        // changeKey must keep the mode even when the key stays the same.
        Database::changeKey(file("colektra.dat"), "clave", "clave");
        EXPECT_EQ(fileMode(file("colektra.dat")), mode);
    }
}

// A compaction stopped midway leaves its copy and the copy's journal; the next compaction
// (or a start) removes them, but not the copy another compaction is still writing.
TEST_F(DbTest, AStoppedCompactionsCopyGoesWithTheNextWhileARunningOnesStays)
{
    createClients("colektra.dat", "clave").close();
    const QString ending = QStringLiteral(".compact");
    const auto entries = [&] {
        QStringList names = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        names.sort();
        return names.join(' ').toStdString();
    };
    // The child makes a work copy and a journal, then kills itself with SIGKILL so no cleanup code
    // can run. It returns its text only if no copy could be made.
    const testing_support::ChildResult stopped = testing_support::runInChild(
        [&] {
            QString copy;
            if (settings::createWorkFile(file("colektra.dat"), ending, 0600, &copy) >= 0) {
                testing_support::writeFile(copy, "half a copy");
                testing_support::writeFile(copy + "-journal", "its journal");
                ::kill(::getpid(), SIGKILL);
            }
            return QByteArray("no copy made");
        },
        {});
    // If the child did not exit normally, it died from the signal, as planned.
    ASSERT_FALSE(stopped.exited) << stopped.report.toStdString();
    // Three files: the database, the stranded copy and its journal.
    ASSERT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3) << entries();

    QString running;
    // This process keeps its own work copy's descriptor open, standing for a compaction that is
    // still running.
    const int held = settings::createWorkFile(file("colektra.dat"), ending, 0600, &running);
    ASSERT_GE(held, 0);
    Database::compact(file("colektra.dat"), "clave");
    const std::string afterCompaction = entries();
    // Only the held copy and the database remain. The killed child's copy and journal are gone,
    // and the compaction leaves none of its own files behind.
    EXPECT_EQ(afterCompaction, QStringList({QFileInfo(running).fileName(), "colektra.dat"}).join(' ').toStdString());
    EXPECT_EQ(
        Database::open(file("colektra.dat"), OpenMode::Shared, "clave").scalar("SELECT count(*) FROM CLIENTES").toInt(),
        0);

    // While the descriptor is open, nothing is removed; once it is closed, the held copy is the
    // one removed.
    EXPECT_EQ(Database::removeStoppedCompactions(file("colektra.dat")), 0);
    ::close(held);
    EXPECT_EQ(Database::removeStoppedCompactions(file("colektra.dat")), 1);
    EXPECT_EQ(entries(), "colektra.dat");
}

// A folder at the copy's journal name cannot be removed: the copy is made under the next
// number, and the folder stays as it was.
TEST_F(DbTest, ACompactionPassesOverAFolderAtItsCopysJournalName)
{
    {
        Database d = createClients("colektra.dat", "clave");
        d.execute("INSERT INTO CLIENTES (CLIENTE) VALUES ('ANA')");
    }
    // A folder with a file inside takes the name of the journal for work copy 00000000.
    ASSERT_TRUE(QDir(dir.path()).mkpath(".colektra.dat.00000000.compact-journal/ajeno"));
    Database::compact(file("colektra.dat"), "clave");
    QStringList names = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    names.sort();
    // The folder stays in place, and no other work file is left behind.
    EXPECT_EQ(names, (QStringList{".colektra.dat.00000000.compact-journal", "colektra.dat"}));
    EXPECT_TRUE(QFileInfo::exists(file(".colektra.dat.00000000.compact-journal/ajeno")));
    // The row inserted before compaction is still there.
    EXPECT_EQ(
        Database::open(file("colektra.dat"), OpenMode::Shared, "clave").scalar("SELECT count(*) FROM CLIENTES").toInt(),
        1);
}
