#pragma once
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <set>

namespace db {

namespace detail {
class FileDescription;
}

// Keys of a table that several processes fill and clear (lines under edit, say), each held
// by one holder at a time: a holder takes a key before it puts rows under it and keeps it
// while it uses them; whoever clears rows takes their key first, and leaves them when
// somebody holds it. Every KeyLock sees every other, in this process or another, and the
// kernel drops a process's locks however it ends, killed too, so no key stays held by a
// holder that is gone.
//
// A key is an open-file-description lock on a byte of the database file itself, one that
// nobody reads, writes or otherwise locks: from 2^62 on, far past any data and past the bytes
// SQLite and the open claim lock, each table's keys in a span of 2^46 bytes chosen by its
// name (so two tables' keys meet only if their names fall on one span, 1 in 65,536, and then
// a key merely looks held). Not a lock file beside the database: a lock file can be deleted,
// replaced (by another file, or a link to one) or planted while a holder holds its keys, and
// the next taker locks another file than the holder's; making every taker and holder check
// that the path still names the file it locked cannot help a holder that is not running a
// check at the moment. The database file is the one file every user of the table has open.
// Each KeyLock has a description of the file of its own, kept among the process's
// descriptors of the file (file_lock.h): closing a descriptor of the file would drop
// SQLite's own locks on it.
class KeyLock {
public:
    // Keys run from 1 to kLastKey.
    static constexpr qint64 kLastKey = (qint64(1) << 46) - 1;

    KeyLock(const QString& databasePath, const QString& table);
    ~KeyLock(); // lets every key go
    KeyLock(const KeyLock&) = delete;
    KeyLock& operator=(const KeyLock&) = delete;

    // Takes key besides the keys held, when no other KeyLock holds it: false, and nothing
    // taken, when one does. Throws Error InvalidArgument for a key out of range, and the
    // error of opening the database file (FileNotFound, ReadOnly...).
    bool take(qint64 key);
    void release(qint64 key);
    bool holds(qint64 key) const { return keys_.contains(key); }

    // For each run of keys from first to last that no KeyLock holds, this one included, in
    // order: takes the whole run, calls use(from, to) and lets it go, also when use throws. A
    // few calls to the kernel for a span however long, and one more for each other holder
    // met in it.
    void forEachFreeRun(qint64 first, qint64 last, const std::function<void(qint64 from, qint64 to)>& use);

private:
    int descriptor();
    long long offset(qint64 key) const { return base_ + key; }

    QString databasePath_;
    long long base_;
    std::unique_ptr<detail::FileDescription> file_;
    std::set<qint64> keys_;
};

} // namespace db
