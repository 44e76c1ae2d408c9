#include "db_fixture.h"

#include "platform/db/key_lock.h"
#include "platform/testing/child_process.h"
#include "platform/testing/files.h"
#include "platform/testing/waiting_child.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

using db::KeyLock;

namespace {

class KeyLockTest : public DbTest {
protected:
    KeyLockTest() { createClients().close(); }

    QStringList entries() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
};

// Whether another process holds a POSIX lock on a byte SQLite locks in the file (its pending,
// reserved and shared bytes).
bool sqliteLockHeldElsewhere(const QString& path)
{
    return testing_support::runInChild(
               [&] {
                   const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
                   struct flock fl {};
                   fl.l_type = F_WRLCK;
                   fl.l_whence = SEEK_SET;
                   fl.l_start = 0x40000000;
                   fl.l_len = 512;
                   if (fd < 0 || ::fcntl(fd, F_GETLK, &fl) != 0)
                       return QByteArray("unknown");
                   return QByteArray(fl.l_type == F_UNLCK ? "free" : "held");
               },
               {})
               .report
        == "held";
}

int openDescriptors()
{
    return int(
        QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size());
}

} // namespace

// Holders in one process see each other as holders in other processes do: a key is held by
// one holder at a time, until it lets it go or is gone.
TEST_F(KeyLockTest, AKeyIsHeldByOneHolderAtATime)
{
    KeyLock first(file("DATOS.MDB"), "LINEAS2");
    ASSERT_TRUE(first.take(5));
    EXPECT_TRUE(first.take(5)); // taken again by its holder
    {
        KeyLock second(file("DATOS.MDB"), "LINEAS2");
        EXPECT_FALSE(second.take(5));
        EXPECT_FALSE(second.holds(5));
        EXPECT_TRUE(second.take(6));
        first.release(5);
        EXPECT_FALSE(first.holds(5));
        EXPECT_TRUE(second.take(5));
    }
    EXPECT_TRUE(first.take(5));
    EXPECT_TRUE(first.take(6));
    // Another table's keys are its own, whatever the case of its name.
    EXPECT_TRUE(KeyLock(file("DATOS.MDB"), "LINEAS3").take(5));
    EXPECT_FALSE(KeyLock(file("DATOS.MDB"), "lineas2").take(5));
    EXPECT_TRUE(first.take(KeyLock::kLastKey));
    EXPECT_DB_ERROR(first.take(0), db::InvalidArgument);
    EXPECT_DB_ERROR(first.take(KeyLock::kLastKey + 1), db::InvalidArgument);
    EXPECT_DB_ERROR(KeyLock(file("OTRO.MDB"), "LINEAS2").take(5), db::FileNotFound);
}

// The keys of another process are held while it runs, and free once it has ended, by
// itself or killed.
TEST_F(KeyLockTest, AnotherProcessHoldsItsKeysUntilItEnds)
{
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "ended");
        const QString path = file("DATOS.MDB");
        testing_support::WaitingChild other([&] {
            static KeyLock held(path, "LINEAS2");
            try {
                return QByteArray(held.take(7) && held.take(40000000000) ? "held" : "taken");
            } catch (const db::Error& e) {
                return e.message().toUtf8();
            }
        });
        ASSERT_EQ(other.ready(), "held");
        KeyLock here(path, "LINEAS2");
        EXPECT_FALSE(here.take(7));
        EXPECT_FALSE(here.take(40000000000));
        EXPECT_TRUE(here.take(8));
        EXPECT_EQ(other.finish(killed).exited, !killed);
        EXPECT_TRUE(here.take(7));
        EXPECT_TRUE(here.take(40000000000));
    }
}

// No file beside the database decides who holds a key: whatever is deleted, replaced or
// planted there while another process holds key 7, it stays held, and the keys leave the
// folder and the database's bytes as they were.
TEST_F(KeyLockTest, NoFileBesideTheDatabaseDecidesWhoHoldsAKey)
{
    const QString path = file("DATOS.MDB");
    const QString lockFile = file(".DATOS.MDB.LINEAS2.lock");
    const QByteArray native = QFile::encodeName(lockFile);
    const QString elsewhere = file("elsewhere");
    const QByteArray database = testing_support::readFile(path);
    const struct {
        const char* what;
        std::function<void()> before;    // before the other process takes its key
        std::function<void()> meanwhile; // while it holds it
    } cases[] = {
        {"nothing there", [] {}, [] {}},
        {"deleted", [&] { testing_support::writeFile(lockFile, {}); }, [&] { QFile::remove(lockFile); }},
        {"replaced by a link", [&] { testing_support::writeFile(lockFile, {}); },
         [&] {
             testing_support::writeFile(elsewhere, {});
             QFile::remove(lockFile);
             ASSERT_EQ(::symlink(QFile::encodeName(elsewhere).constData(), native.constData()), 0);
         }},
        {"replaced by another file", [&] { testing_support::writeFile(lockFile, {}); },
         [&] {
             testing_support::writeFile(elsewhere, {});
             ASSERT_EQ(::rename(QFile::encodeName(elsewhere).constData(), native.constData()), 0);
         }},
        {"planted", [] {}, [&] { testing_support::writeFile(lockFile, {}); }},
        {"a folder", [] {}, [&] { ASSERT_TRUE(QDir().mkdir(lockFile)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        testing_support::WaitingChild other([&] {
            static KeyLock held(path, "LINEAS2");
            try {
                return QByteArray(held.take(7) ? "held" : "taken");
            } catch (const db::Error& e) {
                return e.message().toUtf8();
            }
        });
        ASSERT_EQ(other.ready(), "held");
        c.meanwhile();
        const QStringList shown = entries();
        {
            KeyLock here(path, "LINEAS2");
            EXPECT_FALSE(here.take(7));
            EXPECT_TRUE(here.take(8));
            std::vector<std::pair<qint64, qint64>> runs;
            here.forEachFreeRun(1, 9, [&](qint64 from, qint64 to) { runs.emplace_back(from, to); });
            EXPECT_EQ(runs, (std::vector<std::pair<qint64, qint64>>{{1, 6}, {9, 9}}));
            EXPECT_EQ(entries(), shown);
        }
        other.finish();
        EXPECT_EQ(testing_support::readFile(path), database);
        QDir(lockFile).removeRecursively();
        QFile::remove(lockFile);
        QFile::remove(elsewhere);
    }
}

// The keys' descriptors of the database file stay open while a Database of this process
// uses the file: closing one would drop SQLite's own locks. One let go serves the next.
TEST_F(KeyLockTest, KeysComingAndGoingLeaveTheEnginesLocksAlone)
{
    const QString path = file("DATOS.MDB");
    auto first = std::make_unique<KeyLock>(path, "LINEAS2");
    ASSERT_TRUE(first->take(1)); // before the database is open
    db::Database db = db::Database::open(path);
    db::Transaction writing(db);
    db.execute("INSERT INTO CLIENTES (CLIENTE) VALUES ('NUEVO')");
    ASSERT_TRUE(sqliteLockHeldElsewhere(path));
    first.reset();
    EXPECT_TRUE(sqliteLockHeldElsewhere(path));

    const int descriptors = openDescriptors();
    for (int i = 0; i < 50; ++i) {
        KeyLock passing(path, "LINEAS2");
        ASSERT_TRUE(passing.take(1));
    }
    EXPECT_LE(openDescriptors(), descriptors + 1);
    EXPECT_TRUE(sqliteLockHeldElsewhere(path));
    // A description let go holds no key any more.
    EXPECT_EQ(
        testing_support::runInChild([&] { return QByteArray(KeyLock(path, "LINEAS2").take(1) ? "taken" : "held"); }, {})
            .report,
        "taken");
    writing.commit();
    EXPECT_FALSE(sqliteLockHeldElsewhere(path));
}

// The free runs of a span: around the keys this holder, another here and another process
// hold; each run held while it is used, and let go after, also when its use fails.
TEST_F(KeyLockTest, TheFreeRunsOfASpanAreHeldWhileUsed)
{
    const QString path = file("DATOS.MDB");
    testing_support::WaitingChild other([&] {
        static KeyLock held(path, "LINEAS2");
        try {
            bool all = held.take(10);
            for (qint64 key = 20; key <= 25; ++key)
                all = held.take(key) && all;
            return QByteArray(all && held.take(41) ? "held" : "taken");
        } catch (const db::Error& e) {
            return e.message().toUtf8();
        }
    });
    ASSERT_EQ(other.ready(), "held");
    KeyLock clearing(path, "LINEAS2");
    KeyLock editor(path, "LINEAS2");
    ASSERT_TRUE(clearing.take(15));
    ASSERT_TRUE(editor.take(30));
    std::vector<std::pair<qint64, qint64>> runs;
    std::vector<qint64> takenMeanwhile;
    clearing.forEachFreeRun(1, 40, [&](qint64 from, qint64 to) {
        runs.emplace_back(from, to);
        KeyLock another(path, "LINEAS2");
        for (const qint64 key : {from, to})
            if (another.take(key))
                takenMeanwhile.push_back(key);
    });
    EXPECT_EQ(runs, (std::vector<std::pair<qint64, qint64>>{{1, 9}, {11, 14}, {16, 19}, {26, 29}, {31, 40}}));
    EXPECT_EQ(takenMeanwhile, std::vector<qint64>());
    EXPECT_TRUE(clearing.holds(15));
    KeyLock after(path, "LINEAS2");
    for (const qint64 key : {1, 9, 14, 16, 29, 31, 40})
        EXPECT_TRUE(after.take(key)) << key;
    EXPECT_FALSE(after.take(15));
    EXPECT_FALSE(after.take(22));

    EXPECT_THROW(clearing.forEachFreeRun(42, 50, [](qint64, qint64) { db::raise(db::DiskFull); }), db::Error);
    EXPECT_TRUE(KeyLock(path, "LINEAS2").take(42));
    EXPECT_DB_ERROR(clearing.forEachFreeRun(0, 5, [](qint64, qint64) {}), db::InvalidArgument);
}
