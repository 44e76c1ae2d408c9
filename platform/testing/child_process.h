#pragma once
#include <QByteArray>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace testing_support {

// What a child process runs under.
struct ChildLimits {
    // The largest size a file may reach (RLIMIT_FSIZE), with SIGXFSZ ignored: a write past
    // it fails with EFBIG, as a write on a full disk fails with ENOSPC.
    std::optional<long> fileSizeLimit;
    // Drops every capability, so that root too is held to the permission bits (a folder
    // without write permission cannot be written).
    bool withoutPrivileges = false;
    // A child still running then is ended.
    std::chrono::seconds deadline{30};
};

struct ChildResult {
    bool exited = false; // ended by itself rather than by a signal
    int exitCode = -1;
    QByteArray report; // what the body returned
};

// Runs body in a forked copy of the test process under the limits and returns what it
// returned. The body reports through its return value only: a test assertion inside it
// would be lost with the child. The child has only the thread that forked it, so a body
// must not wait on the parent's threads (Qt paints widgets with a pool of them: build the
// windows before the fork).
ChildResult runInChild(const std::function<QByteArray()>& body, const ChildLimits& limits);

// Runs each body in a child without privileges, all at the same time, while folder has the
// permission bits mode (0555: read-only; 0300: may be written but not listed), so that root
// too is held to them; the folder gets 0700 again after.
std::vector<ChildResult> runWithFolderMode(const QString& folder, unsigned mode,
                                           const std::vector<std::function<QByteArray()>>& bodies);
ChildResult runWithFolderReadOnly(const QString& folder, const std::function<QByteArray()>& body);

// Runs each body in a child of its own, all at the same time, and returns what each
// returned, in the bodies' order.
std::vector<ChildResult> runInChildren(const std::vector<std::function<QByteArray()>>& bodies,
                                       const ChildLimits& limits);

} // namespace testing_support
