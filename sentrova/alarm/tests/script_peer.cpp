/*
 * Starts a Python script from the test data as a server process and reads the first line it
 * prints, which must be "port N". The constructor ends with port 0 and a failure text in four
 * cases: the script does not start, it ends, it stays silent for 10 s, or its line is anything
 * else. The destructor kills a script that is still running.
 */
#include "script_peer.h"

#include <QDeadlineTimer>
#include <csignal>
#include <sys/prctl.h>

namespace sentrova::testing {

namespace {

// The system's interpreter: another python3 on the path may lack the Debian packages.
const QString python = QStringLiteral("/usr/bin/python3");

} // namespace

ScriptPeer::ScriptPeer(const QString& what, const QString& script, const QStringList& arguments,
                       const QByteArray& input)
{
    // PR_SET_PDEATHSIG makes the kernel send SIGKILL to the child when its parent thread dies, so
    // a test that crashes leaves no server running.
    process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process_.start(python, QStringList{QStringLiteral(SUITE_TEST_DATA "/") + script} + arguments);
    auto fail = [&](const QString& why) {
        failure_ = QStringLiteral("the %1 (%2) did not start: %3").arg(what, script, why).toStdString();
    };
    if (!process_.waitForStarted(5000)) {
        fail(python + QStringLiteral(": ") + process_.errorString());
        return;
    }
    // Closing the write channel gives the script end-of-file after the input, so a script that
    // reads all of its standard input can go on.
    process_.write(input);
    process_.closeWriteChannel();
    const QDeadlineTimer deadline(10000);
    // Each pass waits only for the time left of the 10 s deadline, and at least 1 ms.
    while (!process_.canReadLine()) {
        const bool ended = process_.state() != QProcess::Running;
        if (ended || deadline.hasExpired()) {
            process_.kill();
            // Waiting for the killed process lets its standard error be read in full.
            process_.waitForFinished(3000);
            const QString said = QString::fromLocal8Bit(process_.readAllStandardError()).trimmed();
            fail((ended ? QStringLiteral("it ended") : QStringLiteral("no port within 10 s"))
                 + QStringLiteral(", saying: ") + (said.isEmpty() ? QStringLiteral("nothing") : said));
            return;
        }
        process_.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    }
    const QByteArray line = process_.readLine().trimmed();
    bool number = false;
    // toUShort() leaves number false for anything that is not a number from 0 to 65535.
    port_ = line.startsWith("port ") ? line.mid(5).toUShort(&number) : 0;
    // Port 0 is refused too, because callers read zero as "did not start".
    if (!number || port_ == 0) {
        port_ = 0;
        fail(QStringLiteral("it printed \"%1\" instead of its port").arg(QString::fromUtf8(line)));
    }
}

ScriptPeer::~ScriptPeer()
{
    // A peer that never started, or has already ended, needs no kill.
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.kill();
    process_.waitForFinished(3000);
}

} // namespace sentrova::testing
