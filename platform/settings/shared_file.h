#pragma once
#include "platform/settings/whole_file.h"

#include <functional>

namespace settings {

// Files that two running copies of a program can share (a data folder both use) are
// changed from what they hold at the moment of the change, never from what a copy read
// earlier, and under a lock held from that read to the replace, so that one copy's change
// never drops another's. The lock is on the file's folder (flock on the folder itself):
// every such change of a file in that folder, in this process or any other, waits for it,
// so it is held only for the read, the change and the write. A folder that may be written
// but not listed cannot be opened to be locked: a stand-in in the user's runtime folder is
// locked in its place, which keeps the copies of that user apart.
class SharedFileLock {
public:
    // Waits until it holds the lock on the folder of file.
    explicit SharedFileLock(const QString& file);
    ~SharedFileLock();
    SharedFileLock(const SharedFileLock&) = delete;
    SharedFileLock& operator=(const SharedFileLock&) = delete;

    // False, with the system's reason, when the folder could not be opened or locked.
    bool held() const { return fd_ >= 0; }
    QString reason() const { return reason_; }

private:
    int fd_ = -1;
    QString reason_;
};

// Makes the new content of a file from what it holds now: nothing when the file is
// missing. Returning nothing, with *reason, writes nothing.
using WholeFileChange
    = std::function<std::optional<QByteArray>(const std::optional<QByteArray>& current, QString* reason)>;

// Under the file's SharedFileLock: reads it, asks change for the new content and writes it
// whole (writeWholeFile). A file that is there but cannot be read is left as it is. False,
// with the reason, when nothing was written.
[[nodiscard]] bool changeWholeFile(const QString& path, const WholeFileChange& change, QString* reason,
                                   const WriteOptions& options = {});

} // namespace settings
