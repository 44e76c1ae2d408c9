#include "platform/settings/work_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace settings {
namespace {

constexpr int kDigits = 8;
// The numbers every writer looks at for stopped work, whichever it takes.
constexpr quint32 kLookedAt = 4;

QByteArray native(const QString& path) { return QFile::encodeName(path); }

QString prefixOf(const QFileInfo& target) { return QLatin1Char('.') + target.fileName() + QLatin1Char('.'); }

// Whether name is prefix, eight hex digits and ending.
bool isWorkName(QStringView name, const QString& prefix, const QString& ending)
{
    if (name.size() != prefix.size() + kDigits + ending.size() || !name.startsWith(prefix) || !name.endsWith(ending))
        return false;
    for (const QChar c : name.mid(prefix.size(), kDigits))
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return false;
    return true;
}

bool lockNow(int fd, int how)
{
    while (::flock(fd, how) != 0)
        if (errno != EINTR)
            return false;
    return true;
}

// Removes a work file when nobody holds it; its companions go with it.
bool removeUnheld(const QString& path, const QStringList& companions)
{
    const QByteArray name = native(path);
    int fd = ::open(name.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == EACCES)
        fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat held, named;
    bool removed = false;
    // Still the file that was locked, under its name: nobody made another since.
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && lockNow(fd, LOCK_EX | LOCK_NB)
        && ::lstat(name.constData(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino) {
        for (const QString& companion : companions)
            ::unlink(native(path + companion).constData());
        removed = ::unlink(name.constData()) == 0;
    }
    ::close(fd);
    return removed;
}

// Makes a new file under name and holds it. -1, with errno set, when it cannot be made;
// EAGAIN: a sweep took it between its making and its lock.
int makeHeld(const QByteArray& name, unsigned mode)
{
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode_t(mode));
    if (fd < 0)
        return -1;
    // Where the folder knows no locks, no sweep can take the file either.
    lockNow(fd, LOCK_EX);
    // A sweep that took the file between its making and the lock has removed it.
    struct stat st;
    if (::fstat(fd, &st) == 0 && st.st_nlink > 0)
        return fd;
    ::close(fd);
    errno = EAGAIN;
    return -1;
}

// Frees the names of a new work file's companions of what a stopped writer left there; false
// when one is taken by what cannot be removed (a folder).
bool freeCompanions(const QString& work, const QStringList& companions)
{
    for (const QString& companion : companions)
        if (::unlink(native(work + companion).constData()) != 0 && errno != ENOENT)
            return false;
    return true;
}

// How many times a writer makes its work file again after a sweep took it.
constexpr int kRemakes = 100;

} // namespace

int createWorkFile(const QString& target, const QString& ending, unsigned mode, QString* path,
                   const QStringList& companions)
{
    const QFileInfo info(target);
    const QString stem = info.absoluteDir().filePath(prefixOf(info));
    int held = -1;
    quint32 last = kLookedAt - 1;
    int swept = 0;
    for (quint32 number = 0; number <= last;) {
        const QString name = stem + QStringLiteral("%1").arg(number, kDigits, 16, QLatin1Char('0')) + ending;
        if (held >= 0) {
            removeUnheld(name, companions);
            ++number;
            continue;
        }
        *path = name;
        const int fd = makeHeld(native(name), mode);
        if (fd < 0 && errno == EAGAIN) {
            if (++swept == kRemakes) {
                errno = EEXIST;
                return -1;
            }
            continue;
        }
        if (fd < 0) {
            if (errno != EEXIST)
                return -1;
            // A running writer's, or stopped work, which goes; its number is not taken this
            // time all the same: companions the caller does not name may be left under it.
            removeUnheld(name, companions);
            last = std::max(last, number + 2);
            ++number;
            continue;
        }
        if (!freeCompanions(name, companions)) {
            ::unlink(native(name).constData());
            ::close(fd);
            last = std::max(last, number + 2);
            ++number;
            continue;
        }
        held = fd;
        ++number;
    }
    return held;
}

int createNamedWorkFile(const QString& path, unsigned mode)
{
    const QByteArray name = native(path);
    struct stat st;
    if (::lstat(name.constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            errno = S_ISDIR(st.st_mode) ? EISDIR : EEXIST;
            return -1;
        }
        removeUnheld(path, {});
    }
    for (int made = 0; made < kRemakes; ++made) {
        const int fd = makeHeld(name, mode);
        if (fd >= 0 || errno != EAGAIN)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

int removeStoppedWork(const QString& target, const QString& ending, const QStringList& companions)
{
    const QFileInfo info(target);
    const QDir folder = info.absoluteDir();
    const QString prefix = prefixOf(info);
    int removed = 0;
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QString& name : names) {
        if (!name.startsWith(prefix))
            continue;
        if (isWorkName(name, prefix, ending)) {
            removed += removeUnheld(folder.filePath(name), companions) ? 1 : 0;
            continue;
        }
        // A companion whose work file is gone already.
        for (const QString& companion : companions) {
            if (!name.endsWith(companion))
                continue;
            const QString work = name.chopped(companion.size());
            struct stat st;
            if (isWorkName(work, prefix, ending) && ::lstat(native(folder.filePath(work)).constData(), &st) != 0
                && errno == ENOENT)
                ::unlink(native(folder.filePath(name)).constData());
        }
    }
    return removed;
}

} // namespace settings
