#include "platform/db/key_lock.h"

#include "platform/db/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

KeyLock::KeyLock(const QString& databasePath, const QString& table) : databasePath_(databasePath)
{
    const QFileInfo info(databasePath);
    path_ = info.absoluteDir().filePath(QStringLiteral(".%1.%2.lock").arg(info.fileName(), table));
}

KeyLock::~KeyLock()
{
    if (fd_ >= 0)
        ::close(fd_); // the locks go with the descriptor: no other refers to its description
}

int KeyLock::descriptor()
{
    if (fd_ >= 0)
        return fd_;
    const QByteArray native = QFile::encodeName(path_);
    int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        // As open to others as the database itself, whatever the umask.
        struct stat database {};
        if (::stat(QFile::encodeName(databasePath_).constData(), &database) == 0)
            ::fchmod(fd, database.st_mode & 0666);
    } else if (errno == EEXIST) {
        fd = ::open(native.constData(), O_RDWR | O_CLOEXEC);
    }
    if (fd < 0)
        raiseNotMade(errno, path_);
    fd_ = fd;
    return fd_;
}

bool KeyLock::take(qint64 key)
{
    if (key <= 0)
        raise(InvalidArgument);
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = off_t(key);
    fl.l_len = 1;
    if (::fcntl(descriptor(), F_OFD_SETLK, &fl) != 0) {
        if (errno == EAGAIN || errno == EACCES)
            return false;
        raiseNotMade(errno, path_);
    }
    keys_.insert(key);
    return true;
}

void KeyLock::release(qint64 key)
{
    if (!keys_.erase(key))
        return;
    struct flock fl {};
    fl.l_type = F_UNLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = off_t(key);
    fl.l_len = 1;
    ::fcntl(fd_, F_OFD_SETLK, &fl); // cannot fail on a lock this description holds
}

} // namespace db
