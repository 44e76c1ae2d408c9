#include "platform/testing/child_process.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <linux/capability.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {
namespace {

bool applyLimits(const ChildLimits& limits)
{
    if (limits.fileSizeLimit) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{rlim_t(*limits.fileSizeLimit), rlim_t(*limits.fileSizeLimit)};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return false;
    }
    if (limits.withoutPrivileges) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2] = {};
        if (::syscall(SYS_capset, &header, data) != 0)
            return false;
    }
    return true;
}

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
    ChildResult result;
    int channel[2];
    if (::pipe(channel) != 0)
        return result;
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(channel[0]);
        ::close(channel[1]);
        return result;
    }
    if (pid == 0) {
        ::close(channel[0]);
        if (!applyLimits(limits)) {
            writeAll(channel[1], "the child's limits could not be set");
            ::_exit(2);
        }
        writeAll(channel[1], body());
        ::_exit(0);
    }
    ::close(channel[1]);
    // A child that hangs (waiting on a thread it does not have) is ended, not waited for.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    char buffer[4096];
    for (;;) {
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd wait{channel[0], POLLIN, 0};
        const int ready = left.count() > 0 ? ::poll(&wait, 1, int(left.count())) : 0;
        if (ready == 0) {
            ::kill(pid, SIGKILL);
            result.report += "(the child hung and was ended)";
            break;
        }
        const ssize_t n = ready < 0 ? -1 : ::read(channel[0], buffer, sizeof buffer);
        if (n > 0)
            result.report.append(buffer, n);
        else if (n == 0 || errno != EINTR)
            break;
    }
    ::close(channel[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.exited = WIFEXITED(status);
    result.exitCode = result.exited ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace testing_support
