#include "platform/settings/file_writer.h"

#include "platform/settings/language.h"
#include "platform/settings/work_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace settings {
namespace {

QByteArray native(const QString& path) { return QFile::encodeName(path); }

// A link is written through: its target is the file replaced.
QString resolvedTarget(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink()) {
        const QString target = info.canonicalFilePath();
        if (!target.isEmpty())
            return target;
    }
    return path;
}

// The bits the placed file gets: those of the file it replaces, else those asked for.
unsigned modeFor(const QString& target, const WriteOptions& options)
{
    struct stat st;
    if (!options.forceMode && ::stat(native(target).constData(), &st) == 0)
        return unsigned(st.st_mode & 07777);
    return options.newFileMode.value_or(kOwnerOnly);
}

// So that the rename lasts. A folder that may be written but not listed cannot be opened,
// and some file systems refuse to sync a folder: the file is in place all the same, and
// counts as written (as SQLite counts its journal). 0 or errno.
int syncFolderOf(const QString& target)
{
    const int fd = ::open(native(QFileInfo(target).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    const int result = ::fsync(fd) == 0 || errno == EINVAL || errno == EOPNOTSUPP ? 0 : errno;
    ::close(fd);
    return result;
}

// A file the user may not write is not replaced either (though its folder would allow it).
// 0 or errno.
int checkReplaceable(const QString& target, const WriteOptions& options)
{
    const QByteArray path = native(target);
    if (!options.replace) {
        struct stat st;
        return ::lstat(path.constData(), &st) == 0 ? EEXIST : 0;
    }
    return ::access(path.constData(), F_OK) == 0 && ::access(path.constData(), W_OK) != 0 ? errno : 0;
}

// Renames work to target unless target exists. 0 or errno.
int placeWithoutReplacing(const QByteArray& work, const QByteArray& target)
{
    if (::renameat2(AT_FDCWD, work.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without that rename: a hard link never replaces either.
    if (::link(work.constData(), target.constData()) == 0) {
        ::unlink(work.constData());
        return 0;
    }
    if (errno != EPERM && errno != EOPNOTSUPP)
        return errno;
    // Nor links (FAT): look first.
    struct stat st;
    if (::lstat(target.constData(), &st) == 0)
        return EEXIST;
    return std::rename(work.constData(), target.constData()) == 0 ? 0 : errno;
}

// 0 or errno. A file system without Unix modes (FAT) refuses bits it cannot hold: its
// files then have those of its mount, unless the bits were asked for.
int giveMode(int fd, unsigned mode, bool asked)
{
    struct stat st;
    if (::fstat(fd, &st) == 0 && unsigned(st.st_mode & 07777) == mode)
        return 0;
    if (::fchmod(fd, mode_t(mode)) == 0)
        return 0;
    return !asked && (errno == EPERM || errno == EOPNOTSUPP) ? 0 : errno;
}

// Gives the finished file its bits, syncs it, closes it and puts it in place. 0 or errno; on
// failure the file is removed when asked, while it is still held: once let go, its name
// may be another writer's.
int finishAndPlace(int fd, const QString& work, const QString& target, const WriteOptions& options,
                   bool removeOnFailure)
{
    int error = giveMode(fd, modeFor(target, options), options.forceMode || options.newFileMode);
    if (!error && ::fsync(fd) != 0)
        error = errno;
    // The work file stays held until it has its name: no sweep takes it in between.
    int held = ::dup(fd);
    if (held < 0) {
        error = error ? error : errno;
        held = fd;
    } else if (::close(fd) != 0 && !error) {
        error = errno;
    }
    int placed = 0;
    if (error)
        placed = error;
    else if (!options.replace)
        placed = placeWithoutReplacing(native(work), native(target));
    else if (std::rename(native(work).constData(), native(target).constData()) != 0)
        placed = errno;
    if (placed && removeOnFailure)
        ::unlink(native(work).constData());
    ::close(held);
    return placed ? placed : syncFolderOf(target);
}

} // namespace

FileWriter::FileWriter(const QString& path, const WriteOptions& options) : path_(path), options_(options) {}

FileWriter::~FileWriter() { cancel(); }

bool FileWriter::open(OpenMode mode)
{
    if (isOpen() || (mode & ~(QIODevice::Truncate | QIODevice::Unbuffered)) != QIODevice::WriteOnly) {
        setErrorString(systemReason(EINVAL));
        return false;
    }
    target_ = resolvedTarget(path_);
    if (const int error = checkReplaceable(target_, options_)) {
        fail(error);
        return false;
    }
    const unsigned createMode = options_.newFileMode.value_or(kOwnerOnly);
    if (!options_.workFile.isEmpty()) {
        work_ = options_.workFile;
        fd_ = createNamedWorkFile(work_, createMode);
        if (fd_ < 0) {
            systemError_ = errno;
            // The user knows the target, not this file: the reason names it.
            setErrorString(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(work_), systemReason(errno)));
            return false;
        }
    } else {
        fd_ = createWorkFile(target_, kWorkEnding, createMode, &work_);
    }
    if (fd_ < 0) {
        fail(errno);
        return false;
    }
    systemError_ = 0;
    setErrorString({});
    return QIODevice::open(QIODevice::WriteOnly);
}

void FileWriter::fail(int errorNumber)
{
    systemError_ = errorNumber;
    setErrorString(systemReason(errorNumber));
    dropWork();
}

void FileWriter::dropWork()
{
    if (fd_ < 0)
        return;
    // Removed while held, for the same reason.
    ::unlink(native(work_).constData());
    ::close(std::exchange(fd_, -1));
}

qint64 FileWriter::writeData(const char* data, qint64 size)
{
    if (fd_ < 0)
        return -1;
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd_, data + done, size_t(size - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
            return -1;
        }
        done += n;
    }
    return done;
}

qint64 FileWriter::readData(char*, qint64) { return -1; }

bool FileWriter::seek(qint64 pos)
{
    if (fd_ < 0 || !QIODevice::seek(pos))
        return false;
    if (::lseek(fd_, off_t(pos), SEEK_SET) < 0) {
        fail(errno);
        return false;
    }
    return true;
}

qint64 FileWriter::size() const
{
    struct stat st;
    return fd_ >= 0 && ::fstat(fd_, &st) == 0 ? qint64(st.st_size) : 0;
}

bool FileWriter::commit()
{
    if (!isOpen())
        return false;
    QIODevice::close();
    if (fd_ < 0)
        return false; // a write failed: the work is gone and errorString() says why
    const int fd = fd_;
    fd_ = -1;
    if (const int error = finishAndPlace(fd, work_, target_, options_, true)) {
        systemError_ = error;
        setErrorString(systemReason(error));
        return false;
    }
    return true;
}

void FileWriter::cancel()
{
    dropWork();
    if (isOpen())
        QIODevice::close();
}

void FileWriter::close() { cancel(); }

bool putInPlace(const QString& finished, const QString& path, QString* reason, const WriteOptions& options)
{
    const QString target = resolvedTarget(path);
    int error = checkReplaceable(target, options);
    const int fd = error ? -1 : ::open(native(finished).constData(), O_RDONLY | O_CLOEXEC);
    if (!error)
        error = fd < 0 ? errno : finishAndPlace(fd, finished, target, options, false);
    if (error && reason)
        *reason = systemReason(error);
    return error == 0;
}

} // namespace settings
