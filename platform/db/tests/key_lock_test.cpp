#include "db_fixture.h"

#include "platform/db/key_lock.h"
#include "platform/testing/files.h"
#include "platform/testing/waiting_child.h"

#include <QFileInfo>
#include <chrono>
#include <sys/stat.h>
#include <thread>

using db::KeyLock;

namespace {

class KeyLockTest : public DbTest {
protected:
    KeyLockTest() { createClients().close(); }
};

} // namespace

// Holders in one process see each other as holders in other processes do: a key several
// share is taken alone by nobody, until the last of them lets it go or is gone.
TEST_F(KeyLockTest, AKeyIsTakenAloneOnlyWhenNobodyHoldsIt)
{
    KeyLock first(file("DATOS.MDB"), "LINEAS2");
    KeyLock clearer(file("DATOS.MDB"), "LINEAS2");
    first.share(5);
    {
        KeyLock second(file("DATOS.MDB"), "LINEAS2");
        second.share(5);
        EXPECT_FALSE(second.takeAlone(5));
        EXPECT_TRUE(second.holds(5));
        first.release(5);
        EXPECT_FALSE(clearer.takeAlone(5));
        EXPECT_FALSE(clearer.holds(5));
    }
    EXPECT_TRUE(clearer.takeAlone(5));
    EXPECT_TRUE(clearer.takeAlone(6));
    clearer.release(5);
    first.share(5);
    EXPECT_TRUE(first.holds(5));
    EXPECT_FALSE(KeyLock(file("DATOS.MDB"), "LINEAS2").takeAlone(6));
    // Another table's keys are its own.
    EXPECT_TRUE(KeyLock(file("DATOS.MDB"), "LINEAS3").takeAlone(5));
    EXPECT_DB_ERROR(first.share(0), db::InvalidArgument);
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
                held.share(7);
                held.share(40000000000);
            } catch (const db::Error& e) {
                return e.message().toUtf8();
            }
            return QByteArray("held");
        });
        ASSERT_EQ(other.ready(), "held");
        KeyLock clearer(path, "LINEAS2");
        EXPECT_FALSE(clearer.takeAlone(7));
        EXPECT_FALSE(clearer.takeAlone(40000000000));
        EXPECT_TRUE(clearer.takeAlone(8));
        EXPECT_EQ(other.finish(killed).exited, !killed);
        EXPECT_TRUE(clearer.takeAlone(7));
        EXPECT_TRUE(clearer.takeAlone(40000000000));
    }
}

// A holder that shares a key being cleared waits for the clearing to end.
TEST_F(KeyLockTest, SharingWaitsForAClearingToEnd)
{
    KeyLock clearer(file("DATOS.MDB"), "LINEAS2");
    ASSERT_TRUE(clearer.takeAlone(9));
    const auto start = std::chrono::steady_clock::now();
    std::thread clearing([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        clearer.release(9);
    });
    KeyLock holder(file("DATOS.MDB"), "LINEAS2");
    holder.share(9);
    clearing.join();
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_FALSE(clearer.takeAlone(9));
}

// The lock file sits beside the database, empty, as open to others as the database.
TEST_F(KeyLockTest, TheLockFileIsEmptyAndAsOpenAsTheDatabase)
{
    ASSERT_EQ(::chmod(QFile::encodeName(file("DATOS.MDB")).constData(), 0640), 0);
    KeyLock lines(file("DATOS.MDB"), "LINEAS2");
    EXPECT_FALSE(QFileInfo::exists(lines.path())); // made when first needed
    lines.share(3);
    EXPECT_EQ(lines.path(), file(".DATOS.MDB.LINEAS2.lock"));
    EXPECT_EQ(testing_support::fileMode(lines.path()), 0640u);
    EXPECT_EQ(QFileInfo(lines.path()).size(), 0);
}
