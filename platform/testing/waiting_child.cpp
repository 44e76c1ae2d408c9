/*
 * Holds a forked child at a checkpoint through marker files in a temporary folder. The child
 * writes ready when prepare returns, then polls for go, and when it finds kill it ends itself with
 * SIGKILL. runInChild blocks, so it runs on a thread; finish joins that thread to collect its
 * result.
 */
#include "platform/testing/waiting_child.h"

#include "platform/testing/files.h"

#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace testing_support {

namespace {

// Polls once a millisecond until the path exists and returns false after the limit has passed.
bool waitFor(const QString& path, std::chrono::seconds limit)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!QFileInfo::exists(path)) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace

WaitingChild::WaitingChild(const std::function<QByteArray()>& prepare, const std::function<QByteArray()>& then)
{
    const QString ready = marks_.filePath(QStringLiteral("ready"));
    const QString go = marks_.filePath(QStringLiteral("go"));
    const QString kill = marks_.filePath(QStringLiteral("kill"));
    thread_ = std::thread([this, prepare, then, ready, go, kill] {
        result_ = runInChild(
            [&] {
                const QByteArray report = prepare();
                // The report is written under a .part name and then renamed, so the parent never
                // reads a half-written ready file.
                writeFile(ready + QStringLiteral(".part"), report);
                ::rename(QFile::encodeName(ready + QStringLiteral(".part")).constData(),
                         QFile::encodeName(ready).constData());
                // The result of the wait is ignored: after 30 seconds without go, the child
                // carries on as if it had been let go.
                waitFor(go, std::chrono::seconds(30));
                if (QFileInfo::exists(kill))
                    ::kill(::getpid(), SIGKILL);
                return then ? then() : report;
            },
            {});
    });
    if (waitFor(ready, std::chrono::seconds(30)))
        ready_ = readFile(ready);
}

WaitingChild::~WaitingChild() { finish(); }

void WaitingChild::letGo(bool kill)
{
    if (QFileInfo::exists(marks_.filePath(QStringLiteral("go"))))
        return;
    // kill is written before go because the child looks for kill only after it sees go.
    if (kill)
        writeFile(marks_.filePath(QStringLiteral("kill")), "kill");
    writeFile(marks_.filePath(QStringLiteral("go")), "go");
}

ChildResult WaitingChild::finish(bool kill)
{
    letGo(kill);
    if (thread_.joinable())
        thread_.join();
    return result_;
}

} // namespace testing_support
