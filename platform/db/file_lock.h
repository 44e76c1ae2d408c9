#pragma once
// Internal: the shared or exclusive claim a Database holds on its file, as the old engine's
// shared and exclusive opens did, and the descriptors of the file this process keeps. The
// claim is an open-file-description lock on one byte past the ranges SQLite locks, so it is
// seen by other processes and other connections of this process alike, and never disturbs
// SQLite's own locks.
#include <QString>
#include <memory>

namespace db::detail {

inline constexpr long long kOpenLockOffset = 0x50000000LL;
// The byte a VACUUM of the main file holds while a table stands by for it (connection_autonumber.cpp).
inline constexpr long long kVacuumLockOffset = kOpenLockOffset + 1;

class FileLock {
public:
    // Throws Error FileInUse when the claim conflicts with another opener's. The file is
    // opened for reading only when readOnly is asked or when it cannot be written (a shared
    // claim needs no more); an exclusive claim on a file that cannot be written is ReadOnly.
    static std::unique_ptr<FileLock> acquire(const QString& path, bool exclusive, bool readOnly = false);
    ~FileLock();
    // Whether the file was opened for reading only.
    bool readOnly() const { return readOnly_; }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    FileLock(unsigned long long dev, unsigned long long ino, int fd, bool readOnly)
        : dev_(dev), ino_(ino), fd_(fd), readOnly_(readOnly)
    {}
    unsigned long long dev_, ino_;
    int fd_;
    bool readOnly_;
};

// An open file description of a file, for reading and writing, that no other holds: its
// open-file-description locks conflict with those of every other, in this process too. Its
// descriptor counts as a FileLock's does, so that no descriptor of the file is closed while
// a Database of this process uses it; one let go serves the next user of the same file.
class FileDescription {
public:
    // Throws Error FileNotFound, ReadOnly (the file cannot be written) or DiskOrNetworkError.
    static std::unique_ptr<FileDescription> open(const QString& path);
    ~FileDescription(); // lets go every lock taken through it
    int fd() const { return fd_; }
    FileDescription(const FileDescription&) = delete;
    FileDescription& operator=(const FileDescription&) = delete;

private:
    FileDescription(unsigned long long dev, unsigned long long ino, int fd, int owner)
        : dev_(dev), ino_(ino), fd_(fd), owner_(owner)
    {}
    unsigned long long dev_, ino_;
    int fd_;
    int owner_; // the process that opened it
};

} // namespace db::detail
