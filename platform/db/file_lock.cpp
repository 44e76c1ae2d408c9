#include "platform/db/file_lock.h"
#include "platform/db/error.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace db::detail {

namespace {

// Closing any descriptor of a file drops the process's POSIX locks on it, SQLite's too.
// So descriptors of a file stay open while any Database of this process uses the file.
struct Entry {
    int users = 0;
    std::vector<int> fds;
    // Descriptions for reading and writing that hold no lock, of process spareOf: a forked
    // child shares its parent's, so it never takes them.
    std::vector<int> spare;
    pid_t spareOf = 0;
};

std::mutex& registryMutex()
{
    static std::mutex m;
    return m;
}

std::map<std::pair<unsigned long long, unsigned long long>, Entry>& registry()
{
    static std::map<std::pair<unsigned long long, unsigned long long>, Entry> r;
    return r;
}

using FileId = std::pair<unsigned long long, unsigned long long>;

// Returns true when the user was the file's last: its descriptors are closed then.
bool releaseUser(const FileId& key)
{
    auto& reg = registry();
    auto it = reg.find(key);
    if (it == reg.end())
        return true;
    if (--it->second.users <= 0) {
        for (int fd : it->second.fds)
            ::close(fd);
        reg.erase(it);
        return true;
    }
    return false;
}

} // namespace

std::unique_ptr<FileLock> FileLock::acquire(const QString& path, bool exclusive, bool readOnly)
{
    const QByteArray native = QFile::encodeName(path);
    std::lock_guard guard(registryMutex());
    int fd = ::open(native.constData(), (readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
    if (fd < 0 && !readOnly && !exclusive && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        // A file that cannot be written is still read: a write says so when it comes.
        fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
        readOnly = fd >= 0;
    }
    if (fd < 0) {
        if (errno == ENOENT)
            raise(FileNotFound, path);
        if (errno == EACCES || errno == EROFS || errno == EPERM)
            raise(ReadOnly, path);
        raise(DiskOrNetworkError, QString::fromLocal8Bit(std::strerror(errno)));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        raise(DiskOrNetworkError, path);
    }
    const auto key = std::make_pair((unsigned long long)st.st_dev, (unsigned long long)st.st_ino);
    Entry& entry = registry()[key];
    entry.fds.push_back(fd);
    ++entry.users;

    struct flock fl {};
    fl.l_type = exclusive ? F_WRLCK : F_RDLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = kOpenLockOffset;
    fl.l_len = 1;
    if (::fcntl(fd, F_OFD_SETLK, &fl) != 0) {
        const int reason = errno;
        releaseUser(key);
        if (reason == EBADF) // an exclusive claim on a descriptor opened for reading
            raise(ReadOnly, path);
        raise(FileInUse, path);
    }
    return std::unique_ptr<FileLock>(new FileLock(key.first, key.second, fd, readOnly));
}

std::unique_ptr<FileDescription> FileDescription::open(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    std::lock_guard guard(registryMutex());
    struct stat st {};
    if (::stat(native.constData(), &st) == 0) {
        const auto it = registry().find(FileId(st.st_dev, st.st_ino));
        if (it != registry().end() && it->second.spareOf == ::getpid() && !it->second.spare.empty()) {
            const int fd = it->second.spare.back();
            it->second.spare.pop_back();
            ++it->second.users;
            return std::unique_ptr<FileDescription>(new FileDescription(st.st_dev, st.st_ino, fd, ::getpid()));
        }
    }
    const int fd = ::open(native.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            raise(FileNotFound, path);
        raiseNotMade(errno, path);
    }
    if (::fstat(fd, &st) != 0) {
        const int reason = errno;
        ::close(fd);
        raiseNotMade(reason, path);
    }
    Entry& entry = registry()[FileId(st.st_dev, st.st_ino)];
    entry.fds.push_back(fd);
    ++entry.users;
    return std::unique_ptr<FileDescription>(new FileDescription(st.st_dev, st.st_ino, fd, ::getpid()));
}

FileDescription::~FileDescription()
{
    std::lock_guard guard(registryMutex());
    if (owner_ != ::getpid()) { // a forked child's copy: the locks are its parent's
        releaseUser({dev_, ino_});
        return;
    }
    struct flock fl {};
    fl.l_type = F_UNLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0; // to the end of every offset
    ::fcntl(fd_, F_OFD_SETLK, &fl);
    if (releaseUser({dev_, ino_}))
        return;
    Entry& entry = registry()[{dev_, ino_}];
    if (entry.spareOf != owner_) {
        entry.spare.clear(); // a parent's, still among the descriptors closed with the last user
        entry.spareOf = owner_;
    }
    entry.spare.push_back(fd_);
}

FileLock::~FileLock()
{
    std::lock_guard guard(registryMutex());
    struct flock fl {};
    fl.l_type = F_UNLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = kOpenLockOffset;
    fl.l_len = 1;
    ::fcntl(fd_, F_OFD_SETLK, &fl);
    releaseUser({dev_, ino_});
}

} // namespace db::detail
