#include "platform/settings/shared_file.h"

#include "platform/settings/language.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace settings {

namespace {

// A folder that may be written but not listed cannot be opened to be locked: a file in the
// user's runtime folder named after the folder's identity stands in for it, so this user's
// copies still keep apart. -1 with errno when there is none.
int openStandIn(const QByteArray& folder)
{
    struct stat st;
    if (::stat(folder.constData(), &st) != 0)
        return -1;
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty()) {
        errno = ENOENT;
        return -1;
    }
    const QString name
        = QStringLiteral("folder-lock-%1-%2").arg(qulonglong(st.st_dev), 0, 16).arg(qulonglong(st.st_ino), 0, 16);
    return ::open(QFile::encodeName(runtime + u'/' + name).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW,
                  0600);
}

} // namespace

SharedFileLock::SharedFileLock(const QString& file)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(file).absolutePath());
    fd_ = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0 && errno == EACCES) {
        fd_ = openStandIn(folder);
        if (fd_ < 0)
            errno = EACCES; // the folder's reason is the one to tell
    }
    if (fd_ < 0) {
        reason_ = systemReason(errno);
        return;
    }
    while (::flock(fd_, LOCK_EX) != 0) {
        if (errno == EINTR)
            continue;
        reason_ = systemReason(errno);
        ::close(fd_);
        fd_ = -1;
        return;
    }
}

SharedFileLock::~SharedFileLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool changeWholeFile(const QString& path, const WholeFileChange& change, QString* reason, const WriteOptions& options)
{
    const SharedFileLock lock(path);
    if (!lock.held()) {
        if (reason)
            *reason = lock.reason();
        return false;
    }
    std::optional<QByteArray> current;
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) == 0 || errno != ENOENT) {
        current = readWholeFile(path, reason);
        if (!current)
            return false;
    }
    const std::optional<QByteArray> changed = change(current, reason);
    return changed && writeWholeFile(path, *changed, reason, options);
}

} // namespace settings
