/*
 * Tests NmcliDialUp against a fake nmcli script that writeFakeNmcli puts in a temporary folder.
 * Each test builds the dialler on that script, and some first plant a file beside it ("refuse",
 * "active") to change how the fake answers. After acting, a test reads back what the fake
 * recorded: "args" holds one call per line with its arguments joined by bars, and "stdin" holds
 * what came on standard input. Dialling does not wait for the link, so the tests poll the state
 * until it leaves Connecting.
 */
#include "fake_nmcli.h"
#include "platform/testing/files.h"
#include "sentrova/alarm/nmcli_dial_up.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using namespace sentrova;
using sentrova::testing::writeFakeNmcli;
using testing_support::readFile;
using testing_support::writeFile;

class FakeNmcliTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString tool;

    void SetUp() override { tool = writeFakeNmcli(dir.path()); }

    // Splitting the log on newlines gives one entry per call, so contains() matches a whole call
    // rather than a piece of one.
    QList<QByteArray> calls() const { return readFile(dir.filePath(QStringLiteral("args"))).split('\n'); }

    // Polls every 50 ms for up to 5 s and processes events between polls, so work the dialler does
    // through the event loop can advance. It returns the first state that is not Connecting, or
    // Connecting itself if the 5 s run out.
    LinkState waitWhileConnecting(DialUp& d)
    {
        QElapsedTimer t;
        t.start();
        LinkState s = d.state();
        while (s == LinkState::Connecting && t.elapsed() < 5000) {
            QThread::msleep(50);
            QCoreApplication::processEvents();
            s = d.state();
        }
        return s;
    }
};

TEST_F(FakeNmcliTest, ListsTheDialUpEntriesOnly)
{
    NmcliDialUp d(tool);
    // Only the entries of dial-up kinds are expected, in the fake's order. The name holding a
    // colon must come back whole, so the dialler must not split it there.
    EXPECT_EQ(d.entries(), (QStringList{QStringLiteral("Home:ISP"), QStringLiteral("DSL")}));
    // A tool path that does not exist gives an empty list, not an error.
    EXPECT_EQ(NmcliDialUp(dir.filePath(QStringLiteral("missing"))).entries(), QStringList());
}

TEST_F(FakeNmcliTest, DialsWithThePasswordOnStandardInputAndHangsUpWhatItDialled)
{
    NmcliDialUp d(tool);
    EXPECT_EQ(d.state(), LinkState::None);
    QString failure;
    // The password holds a space to show it travels unsplit.
    ASSERT_EQ(d.dial({QStringLiteral("Home:ISP"), QStringLiteral("me"), QStringLiteral("s3cret pw")}, &failure), 0)
        << failure.toStdString();
    EXPECT_EQ(waitWhileConnecting(d), LinkState::Connected);
    const QByteArray all = readFile(dir.filePath(QStringLiteral("args")));
    // The password must not appear among the arguments, which other processes can read. It goes
    // only through the passwd-file on /dev/stdin, as the next checks show.
    EXPECT_FALSE(all.contains("s3cret")) << all.constData();
    EXPECT_TRUE(all.contains("connection|modify|id|Home:ISP|gsm.username|me|"));
    // The --wait 120 option bounds how long nmcli itself waits for the activation.
    EXPECT_TRUE(all.contains("--wait|120|connection|up|id|Home:ISP|passwd-file|/dev/stdin|"));
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("stdin"))), "gsm.password:s3cret pw\n");

    EXPECT_EQ(d.hangUp(), 0);
    // Hanging up brings down, by its id, exactly the connection this object dialled, and the state
    // goes back to None.
    EXPECT_TRUE(calls().contains("connection|down|id|Home:ISP|"));
    EXPECT_EQ(d.state(), LinkState::None);

    // Without a user name neither name nor password is given.
    QFile::remove(dir.filePath(QStringLiteral("stdin")));
    // The same object dials again after the hang-up. With an empty user name, nothing reaches
    // standard input and no user name is set, even though a password is given.
    ASSERT_EQ(d.dial({QStringLiteral("DSL"), QString(), QStringLiteral("s3cret pw")}, &failure), 0);
    EXPECT_EQ(waitWhileConnecting(d), LinkState::Connected);
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("stdin"))), QByteArray());
    EXPECT_FALSE(readFile(dir.filePath(QStringLiteral("args"))).contains("pppoe.username"));
}

TEST_F(FakeNmcliTest, ARefusedDialReadsAsADroppedLineAndFailuresSaySo)
{
    // An empty "refuse" file makes the fake refuse the activation. dial() still returns 0 and the
    // refusal only shows later, as Disconnected.
    writeFile(dir.filePath(QStringLiteral("refuse")), "");
    NmcliDialUp d(tool);
    QString failure;
    ASSERT_EQ(d.dial({QStringLiteral("DSL"), QStringLiteral("me"), QStringLiteral("wrong")}, &failure), 0);
    EXPECT_EQ(waitWhileConnecting(d), LinkState::Disconnected);

    // An entry the tool does not list, and a tool that is not there.
    EXPECT_NE(d.dial({QStringLiteral("Office LAN"), {}, {}}, &failure), 0);
    EXPECT_EQ(failure, QStringLiteral("Cannot use phone device !!! (no dial-up entry \"Office LAN\")"));
    NmcliDialUp missing(dir.filePath(QStringLiteral("missing")));
    EXPECT_NE(missing.dial({QStringLiteral("DSL"), {}, {}}, &failure), 0);
    // Only the tool's file name appears in the reason, not its whole path.
    EXPECT_EQ(failure, QStringLiteral("Cannot use phone device !!! (the dial-up tool \"missing\" is not installed)"));
    EXPECT_EQ(missing.state(), LinkState::None);
}

TEST_F(FakeNmcliTest, AConnectionUpBeforeIsSeenButNeverHungUp)
{
    // With DSL already reported as active, the new dialler starts out Connected without dialling.
    // hangUp() then returns 0 but sends no "down", because this object did not bring the line up.
    writeFile(dir.filePath(QStringLiteral("active")), "DSL:pppoe\n");
    NmcliDialUp d(tool);
    EXPECT_EQ(d.state(), LinkState::Connected);
    EXPECT_EQ(d.hangUp(), 0);
    EXPECT_FALSE(readFile(dir.filePath(QStringLiteral("args"))).contains("down"));
}

} // namespace
