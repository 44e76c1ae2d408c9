#pragma once
#include <QString>
#include <QtGlobal>
#include <set>

namespace db {

// Keys of a table that several processes fill and clear (lines under edit, say), as each
// holder uses them. A holder shares a key while it keeps rows under it; whoever clears rows
// takes their key alone for the time of the clearing, and only when nobody holds it. A key
// is an open-file-description lock on its own byte of a lock file beside the database,
// ".<database's name>.<table>.lock", which nothing writes: every KeyLock sees every other,
// in this process or another, and the kernel drops a process's locks however it ends,
// killed too, so no key stays held by a holder that is gone.
class KeyLock {
public:
    KeyLock(const QString& databasePath, const QString& table);
    ~KeyLock();
    KeyLock(const KeyLock&) = delete;
    KeyLock& operator=(const KeyLock&) = delete;

    QString path() const { return path_; }

    // Shares key (above 0) besides the keys held, waiting while another KeyLock has it alone
    // (a clearing: a moment). Throws Error: the lock file cannot be made or opened, or the
    // key stays taken (RecordLocked).
    void share(qint64 key);
    // Takes key (above 0) alone when no other KeyLock holds it: false, and nothing taken,
    // when one does. Throws Error as share.
    bool takeAlone(qint64 key);
    // Lets key go, shared or alone.
    void release(qint64 key);
    bool holds(qint64 key) const { return keys_.contains(key); }

private:
    int descriptor();
    bool lock(qint64 key, short type);

    QString databasePath_;
    QString path_;
    int fd_ = -1;
    std::set<qint64> keys_;
};

} // namespace db
