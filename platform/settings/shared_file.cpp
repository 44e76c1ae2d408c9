#include "platform/settings/shared_file.h"

#include "platform/settings/language.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace settings {

SharedFileLock::SharedFileLock(const QString& file)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(file).absolutePath());
    fd_ = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
