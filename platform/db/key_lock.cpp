#include "platform/db/key_lock.h"

#include "platform/db/error.h"
#include "platform/db/file_lock.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <utility>
#include <vector>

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

void KeyLock::forEachFreeRun(qint64 first, qint64 last, const std::function<void(qint64, qint64)>& use)
{
    if (first <= 0 || last > kLastKey)
        raise(InvalidArgument);
    if (first > last)
        return;
    const int fd = descriptor();
    // Runs still to try, the lowest last; the keys held here split them as others' do.
    std::vector<std::pair<qint64, qint64>> runs;
    qint64 from = first;
    for (auto it = keys_.lower_bound(first); it != keys_.end() && *it <= last; ++it) {
        if (*it > from)
            runs.emplace_back(from, *it - 1);
        from = *it + 1;
    }
    if (from <= last)
        runs.emplace_back(from, last);
    std::reverse(runs.begin(), runs.end());

    while (!runs.empty()) {
        const auto [low, high] = runs.back();
        runs.pop_back();
        if (lockBytes(fd, F_WRLCK, offset(low), offset(high), databasePath_)) {
            try {
                use(low, high);
            } catch (...) {
                lockBytes(fd, F_UNLCK, offset(low), offset(high), databasePath_);
                throw;
            }
            lockBytes(fd, F_UNLCK, offset(low), offset(high), databasePath_);
            continue;
        }
        // One of the locks in the way (not necessarily the lowest): the run goes on either side.
        struct flock fl {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = off_t(offset(low));
        fl.l_len = off_t(high - low + 1);
        if (::fcntl(fd, F_OFD_GETLK, &fl) != 0)
            raiseNotMade(errno, databasePath_);
        if (fl.l_type == F_UNLCK) { // let go meanwhile
            runs.emplace_back(low, high);
            continue;
        }
        const qint64 heldFrom = std::max<qint64>(low, qint64(fl.l_start - base_));
        const qint64 heldTo = fl.l_len == 0 ? high : std::min<qint64>(high, qint64(fl.l_start + fl.l_len - 1 - base_));
        if (heldTo < high)
            runs.emplace_back(heldTo + 1, high);
        if (heldFrom > low)
            runs.emplace_back(low, heldFrom - 1);
    }
}

} // namespace db
