/*
 * Writes a file's whole content through a FileWriter and reads one back with plain system calls.
 * writeWholeFile and writeNewFile share writeThrough, which opens, writes and commits, then turn
 * its errno into a bool or a NewFile. readWholeFile reads the descriptor to its end in 64 KiB
 * pieces.
 */
#include "platform/settings/whole_file.h"

#include "platform/settings/file_writer.h"
#include "platform/settings/language.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace settings {

namespace {

// 0 when the file was written whole, else the errno that stopped it (-1 when none is known).
int writeThrough(FileWriter& file, QByteArrayView bytes, QString* reason)
{
    // The chain stops at the first step that fails, so errorString and systemError describe that
    // step; a short write counts as failure.
    if (file.open() && file.write(bytes.data(), bytes.size()) == bytes.size() && file.commit())
        return 0;
    if (reason)
        *reason = file.errorString();
    return file.systemError() ? file.systemError() : -1;
}

} // namespace

bool writeWholeFile(const QString& path, QByteArrayView bytes, QString* reason, const WriteOptions& options)
{
    FileWriter file(path, options);
    return writeThrough(file, bytes, reason) == 0;
}

NewFile writeNewFile(const QString& path, QByteArrayView bytes, QString* reason)
{
    FileWriter file(path, WriteOptions::createOnly());
    const int error = writeThrough(file, bytes, reason);
    // Under createOnly, EEXIST means another file already holds the name.
    return error == 0 ? NewFile::Written : error == EEXIST ? NewFile::NameTaken : NewFile::Failed;
}

std::optional<QByteArray> readWholeFile(const QString& path, QString* reason)
{
    const auto failed = [&](int error) -> std::optional<QByteArray> {
        if (reason)
            *reason = systemReason(error);
        return std::nullopt;
    };
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return failed(errno);
    QByteArray bytes;
    struct stat st;
    // A directory can be opened read-only, so it is reported as EISDIR rather than read.
    int error = ::fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
    // Only a regular file's size is used to reserve room.
    if (!error && S_ISREG(st.st_mode))
        bytes.reserve(qsizetype(st.st_size));
    char buffer[64 * 1024];
    while (!error) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0) {
            // A read cut by a signal is tried again; any other errno ends the loop.
            if (errno != EINTR)
                error = errno;
            continue;
        }
        bytes.append(buffer, n);
    }
    ::close(fd);
    if (error)
        return failed(error);
    return bytes;
}

} // namespace settings
