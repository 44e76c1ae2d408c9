#include "platform/db/key_lock.h"

#include "platform/db/error.h"
#include "platform/db/file_lock.h"

#include <cerrno>
#include <fcntl.h>

namespace db {

namespace {

constexpr long long kKeysStart = 1LL << 62;
constexpr int kSpanBits = 46;

// Where a table's keys start: a span of its own, by its name as SQLite knows it (any case).
long long spanOf(const QString& table)
{
    quint32 hash = 2166136261u; // FNV-1a
    for (const char c : table.toUpper().toUtf8()) {
        hash ^= quint8(c);
        hash *= 16777619u;
    }
    return kKeysStart + ((long long)(hash & 0xFFFF) << kSpanBits);
}

// Sets or lets go the lock on bytes from..to of the description: false when another
// description holds one of them.
bool lockBytes(int fd, short type, long long from, long long to, const QString& path)
{
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = off_t(from);
    fl.l_len = off_t(to - from + 1);
    if (::fcntl(fd, F_OFD_SETLK, &fl) == 0)
        return true;
    if (errno == EAGAIN || errno == EACCES)
        return false;
    raiseNotMade(errno, path);
}

} // namespace

KeyLock::KeyLock(const QString& databasePath, const QString& table) : databasePath_(databasePath), base_(spanOf(table))
{}

KeyLock::~KeyLock() = default; // the description lets its locks go

int KeyLock::descriptor()
{
    if (!file_)
        file_ = detail::FileDescription::open(databasePath_);
    return file_->fd();
}

bool KeyLock::take(qint64 key)
{
    if (key <= 0 || key > kLastKey)
        raise(InvalidArgument);
    if (!lockBytes(descriptor(), F_WRLCK, offset(key), offset(key), databasePath_))
        return false;
    keys_.insert(key);
    return true;
}

void KeyLock::release(qint64 key)
{
    if (!keys_.erase(key))
        return;
    lockBytes(file_->fd(), F_UNLCK, offset(key), offset(key), databasePath_);
}

} // namespace db
