#include "platform/settings/work_files.h"

#include "platform/settings/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace settings {
namespace {

constexpr int kDigits = 8;
// The numbers every writer looks at for stopped work, whichever it takes.
constexpr quint32 kLookedAt = 4;
// How many times a writer makes its work file again after a sweep took it.
constexpr int kRemakes = 100;

QByteArray native(const QString& path) { return QFile::encodeName(path); }

QString prefixOf(const QFileInfo& target) { return QLatin1Char('.') + target.fileName() + QLatin1Char('.'); }

std::string_view view(const QByteArray& bytes) { return {bytes.constData(), size_t(bytes.size())}; }

// Whether name is prefix, eight hex digits and ending.
bool isWorkName(std::string_view name, std::string_view prefix, std::string_view ending)
{
    if (name.size() != prefix.size() + kDigits + ending.size() || !name.starts_with(prefix) || !name.ends_with(ending))
        return false;
    return std::all_of(name.begin() + qsizetype(prefix.size()), name.end() - qsizetype(ending.size()),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Whether name is the work file of any target: ".<target>.<eight hex digits><ending>".
bool isAnyWorkName(std::string_view name, std::string_view ending)
{
    if (name.size() < 3 + kDigits + ending.size() || name.front() != '.')
        return false;
    const size_t digits = name.size() - ending.size() - kDigits;
    return name[digits - 1] == '.' && isWorkName(name, name.substr(0, digits), ending);
}

bool lockNow(int fd, int how)
{
    while (::flock(fd, how) != 0)
        if (errno != EINTR)
            return false;
    return true;
}

// Removes a work file, named in the folder at, when nobody holds it; its companions go
// with it.
bool removeUnheld(int at, const QByteArray& name, const QStringList& companions)
{
    struct stat held, named;
    // Nothing but a file is opened: opening a pipe or a device may wait, or do something.
    if (::fstatat(at, name.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode))
        return false;
    int fd = ::openat(at, name.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == EACCES)
        fd = ::openat(at, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool removed = false;
    // Still the file that was locked, under its name: nobody made another since.
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && lockNow(fd, LOCK_EX | LOCK_NB)
        && ::fstatat(at, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == held.st_dev
        && named.st_ino == held.st_ino) {
        for (const QString& companion : companions)
            ::unlinkat(at, (name + native(companion)).constData(), 0);
        removed = ::unlinkat(at, name.constData(), 0) == 0;
    }
    ::close(fd);
    return removed;
}

bool removeUnheld(const QString& path, const QStringList& companions)
{
    return removeUnheld(AT_FDCWD, native(path), companions);
}

// Makes a new file under name, in the folder at, and holds it. -1, with errno set, when it
// cannot be made; EAGAIN: a sweep took it between its making and its lock.
int makeHeld(int at, const QByteArray& name, unsigned mode)
{
    const int fd = ::openat(at, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode_t(mode));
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
bool freeCompanions(int at, const QByteArray& work, const QStringList& companions)
{
    for (const QString& companion : companions)
        if (::unlinkat(at, (work + native(companion)).constData(), 0) != 0 && errno != ENOENT)
            return false;
    return true;
}

// Removes the unheld work files in folder whose names isWork takes, with their companions,
// and the companions whose work file is gone. How many work files it removed.
int sweep(const QString& folder, const std::function<bool(std::string_view)>& isWork, const QStringList& companions)
{
    DIR* listing = ::opendir(native(folder).constData());
    if (!listing)
        return 0;
    const int at = ::dirfd(listing);
    std::vector<QByteArray> endings;
    for (const QString& companion : companions)
        endings.push_back(native(companion));
    // Listed first, removed after: a folder changed while it is listed may list a name twice.
    std::vector<QByteArray> work, leftOwners;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (isWork(name)) {
            work.emplace_back(name.data(), qsizetype(name.size()));
            continue;
        }
        for (const QByteArray& ending : endings) {
            if (name.size() <= size_t(ending.size()) || !name.ends_with(view(ending)))
                continue;
            const std::string_view owner = name.substr(0, name.size() - size_t(ending.size()));
            if (isWork(owner))
                leftOwners.emplace_back(owner.data(), qsizetype(owner.size()));
        }
    }
    int removed = 0;
    for (const QByteArray& name : work)
        removed += removeUnheld(at, name, companions) ? 1 : 0;
    // A companion whose work file is gone: its number is taken for the time it is removed,
    // so that a writer that takes it meanwhile keeps its own.
    for (const QByteArray& owner : leftOwners) {
        const int fd = makeHeld(at, owner, kOwnerOnly);
        if (fd < 0)
            continue;
        freeCompanions(at, owner, companions);
        ::unlinkat(at, owner.constData(), 0);
        ::close(fd);
    }
    ::closedir(listing);
    return removed;
}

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
        const int fd = makeHeld(AT_FDCWD, native(name), mode);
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
        if (!freeCompanions(AT_FDCWD, native(name), companions)) {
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
        const int fd = makeHeld(AT_FDCWD, name, mode);
        if (fd >= 0 || errno != EAGAIN)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

int removeStoppedWork(const QString& target, const QString& ending, const QStringList& companions)
{
    const QFileInfo info(target);
    const QByteArray prefix = native(prefixOf(info));
    const QByteArray end = native(ending);
    return sweep(
        info.absolutePath(), [&](std::string_view name) { return isWorkName(name, view(prefix), view(end)); },
        companions);
}

int removeStoppedWorkIn(const QString& folder)
{
    const QByteArray work = native(kWorkEnding), copy = native(kCopyEnding);
    return sweep(
        folder,
        [&](std::string_view name) { return isAnyWorkName(name, view(work)) || isAnyWorkName(name, view(copy)); },
        {kJournal});
}

} // namespace settings
