#include "db_fixture.h"

#include "platform/db/key_lock.h"
#include "platform/testing/files.h"
#include "platform/testing/waiting_child.h"

#include <QFileInfo>
#include <sys/stat.h>

using db::KeyLock;

namespace {

class KeyLockTest : public DbTest {
protected:
    KeyLockTest() { createClients().close(); }
};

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
    // Another table's keys are its own.
    EXPECT_TRUE(KeyLock(file("DATOS.MDB"), "LINEAS3").take(5));
    EXPECT_DB_ERROR(first.take(0), db::InvalidArgument);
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

// The lock file sits beside the database, empty, as open to others as the database.
TEST_F(KeyLockTest, TheLockFileIsEmptyAndAsOpenAsTheDatabase)
{
    ASSERT_EQ(::chmod(QFile::encodeName(file("DATOS.MDB")).constData(), 0640), 0);
    KeyLock lines(file("DATOS.MDB"), "LINEAS2");
    EXPECT_FALSE(QFileInfo::exists(lines.path())); // made when first needed
    ASSERT_TRUE(lines.take(3));
    EXPECT_EQ(lines.path(), file(".DATOS.MDB.LINEAS2.lock"));
    EXPECT_EQ(testing_support::fileMode(lines.path()), 0640u);
    EXPECT_EQ(QFileInfo(lines.path()).size(), 0);
}
