/*
 * Runs test bodies in forked children and collects what each returns as its report, along with its
 * exit status. runInChildren forks one child per body over a pipe, reads all the pipes with poll
 * until each one closes or a shared deadline passes, and then reaps every child. The other entry
 * points are built on it.
 */
#include "platform/testing/child_process.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <linux/capability.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace testing_support {
namespace {

bool applyLimits(const ChildLimits& limits)
{
    // SIGXFSZ is ignored so that writing past the limit fails with EFBIG instead of killing the
    // child.
    if (limits.fileSizeLimit) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{rlim_t(*limits.fileSizeLimit), rlim_t(*limits.fileSizeLimit)};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return false;
    }
    if (limits.withoutPrivileges) {
        // capset with every set empty drops every capability, so a child run as root is held to
        // the folder's mode bits like any user.
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2] = {};
        if (::syscall(SYS_capset, &header, data) != 0)
            return false;
    }
    return true;
}

// Loops over short writes; on an error it gives up, leaving the report cut short.
void writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0)
            return;
        done += n;
    }
}

} // namespace

ChildResult runInChild(const std::function<QByteArray()>& body, const ChildLimits& limits)
{
    return runInChildren({body}, limits).front();
}

std::vector<ChildResult> runWithFolderMode(const QString& folder, unsigned mode,
                                           const std::vector<std::function<QByteArray()>>& bodies)
{
    const QByteArray path = QFile::encodeName(folder);
    // When the mode cannot be set no child runs, and each body gets the same failed result
    // carrying the error text.
    if (::chmod(path.constData(), mode_t(mode)) != 0)
        return {bodies.size(), {false, -1, QByteArray("the folder's mode cannot be set: ") + std::strerror(errno)}};
    ChildLimits limits;
    limits.withoutPrivileges = true;
    std::vector<ChildResult> results = runInChildren(bodies, limits);
    ::chmod(path.constData(), 0700);
    return results;
}

ChildResult runWithFolderReadOnly(const QString& folder, const std::function<QByteArray()>& body)
{
    return runWithFolderMode(folder, 0555, {body}).front();
}

std::vector<ChildResult> runInChildren(const std::vector<std::function<QByteArray()>>& bodies,
                                       const ChildLimits& limits)
{
    std::vector<ChildResult> results(bodies.size());
    std::vector<pid_t> pids(bodies.size(), -1);
    std::vector<int> channels(bodies.size(), -1);
    // Flushes stdio buffers before forking so that buffered output is not written a second time by
    // each child.
    std::fflush(nullptr);
    for (size_t i = 0; i < bodies.size(); ++i) {
        int channel[2];
        // A body whose pipe or fork fails keeps its default-constructed result and no pid, and is
        // skipped when reaping.
        if (::pipe(channel) != 0)
            continue;
        pids[i] = ::fork();
        if (pids[i] < 0) {
            ::close(channel[0]);
            ::close(channel[1]);
            continue;
        }
        if (pids[i] == 0) {
            ::close(channel[0]);
            if (!applyLimits(limits)) {
                writeAll(channel[1], "the child's limits could not be set");
                ::_exit(2);
            }
            // The body's return value is the report; the child then leaves with _exit, skipping
            // the atexit handlers and static destructors it inherited.
            writeAll(channel[1], bodies[i]());
            ::_exit(0);
        }
        ::close(channel[1]);
        // The parent keeps only the read end, so the pipe reports end of file once the child
        // exits.
        channels[i] = channel[0];
    }
    // A child that hangs (waiting on a thread it does not have) is ended, not waited for.
    const auto deadline = std::chrono::steady_clock::now() + limits.deadline;
    char buffer[4096];
    for (;;) {
        std::vector<pollfd> open;
        std::vector<size_t> owners;
        for (size_t i = 0; i < channels.size(); ++i) {
            if (channels[i] >= 0) {
                open.push_back({channels[i], POLLIN, 0});
                owners.push_back(i);
            }
        }
        if (open.empty())
            break;
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        const int ready = left.count() > 0 ? ::poll(open.data(), open.size(), int(left.count())) : 0;
        if (ready == 0) {
            // Every child whose pipe is still open when time runs out is killed and marked; the
            // reaping below collects it.
            for (const size_t i : owners) {
                ::kill(pids[i], SIGKILL);
                results[i].report += "(the child hung and was ended)";
                ::close(std::exchange(channels[i], -1));
            }
            break;
        }
        if (ready < 0 && errno != EINTR)
            break;
        for (size_t k = 0; ready > 0 && k < open.size(); ++k) {
            if (open[k].revents == 0)
                continue;
            const size_t i = owners[k];
            // End of file, or a read error other than EINTR, closes the channel; an interrupted
            // read is retried on the next poll.
            const ssize_t n = ::read(channels[i], buffer, sizeof buffer);
            if (n > 0)
                results[i].report.append(buffer, n);
            else if (n == 0 || errno != EINTR)
                ::close(std::exchange(channels[i], -1));
        }
    }
    for (const int channel : channels)
        if (channel >= 0)
            ::close(channel);
    for (size_t i = 0; i < pids.size(); ++i) {
        if (pids[i] <= 0)
            continue;
        int status = 0;
        // waitpid is retried when a signal interrupts it; a killed child gives exited false and
        // exit code -1.
        while (::waitpid(pids[i], &status, 0) < 0 && errno == EINTR) {
        }
        results[i].exited = WIFEXITED(status);
        results[i].exitCode = results[i].exited ? WEXITSTATUS(status) : -1;
    }
    return results;
}

} // namespace testing_support
