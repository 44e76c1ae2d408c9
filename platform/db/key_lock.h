#pragma once
#include <QString>
#include <QtGlobal>
#include <set>

namespace db {

// Keys of a table that several processes fill and clear (lines under edit, say), each held
// by one holder at a time: a holder takes a key before it puts rows under it and keeps it
// while it uses them; whoever clears rows takes their key first, and leaves them when
// somebody holds it. A key is an open-file-description lock on its own byte of a lock file
// beside the database, ".<database's name>.<table>.lock", which nothing writes: every
// KeyLock sees every other, in this process or another, and the kernel drops a process's
// locks however it ends, killed too, so no key stays held by a holder that is gone.
class KeyLock {
public:
    KeyLock(const QString& databasePath, const QString& table);
    ~KeyLock(); // lets every key go
    KeyLock(const KeyLock&) = delete;
    KeyLock& operator=(const KeyLock&) = delete;

    QString path() const { return path_; }

    // Takes key (above 0) besides the keys held, when no other KeyLock holds it: false, and
    // nothing taken, when one does. Throws Error when the lock file cannot be made or opened.
    bool take(qint64 key);
    void release(qint64 key);
    bool holds(qint64 key) const { return keys_.contains(key); }

private:
    int descriptor();

    QString databasePath_;
    QString path_;
    int fd_ = -1;
    std::set<qint64> keys_;
};

} // namespace db
