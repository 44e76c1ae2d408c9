#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace settings {

// Read and write for the owner only: the bits of every new file unless others are asked
// for (WriteOptions::newFileMode).
inline constexpr unsigned kOwnerOnly = 0600;

// How a file is written. Whatever the options, a failure leaves the old file as it was.
struct WriteOptions {
    // The permission bits of a file that did not exist; none: read and write for its
    // owner only, whatever the folder (the programs' files are their user's data). A file
    // that existed keeps its own bits.
    std::optional<unsigned> newFileMode;
    // The file gets newFileMode even when it existed with other bits.
    bool forceMode = false;
    // False: the file is made only when it does not exist yet (files made once, on a
    // first start); an existing file is left alone and reported.
    bool replace = true;
    // The work file that is written and then renamed into place; empty: a hidden name of
    // its own beside the file. One that a stopped writer left is removed first; anything
    // else under that name is refused, the reason naming it (settings/work_files.h).
    QString workFile;

    static WriteOptions newMode(unsigned mode)
    {
        WriteOptions o;
        o.newFileMode = mode;
        return o;
    }
    // Owner only, whatever the file was before: files that hold secrets.
    static WriteOptions ownerOnly()
    {
        WriteOptions o = newMode(kOwnerOnly);
        o.forceMode = true;
        return o;
    }
    static WriteOptions createOnly()
    {
        WriteOptions o;
        o.replace = false;
        return o;
    }
    static WriteOptions throughWorkFile(const QString& path)
    {
        WriteOptions o;
        o.workFile = path;
        return o;
    }
};

// Writes bytes as the file's whole content: into a work file beside it, synced to the
// disk, then renamed over it and the folder synced. A file the user may not write is left
// alone, as is one that exists when options.replace is false. False, with the system's reason in
// the program's language in *reason (settings/language.h), when the file was not replaced.
[[nodiscard]] bool writeWholeFile(const QString& path, QByteArrayView bytes, QString* reason,
                                  const WriteOptions& options = {});

// Writes bytes as a new file under path, as writeWholeFile with WriteOptions::createOnly,
// telling a name another file holds apart from every other failure (the reason in *reason).
enum class NewFile { Written, NameTaken, Failed };
[[nodiscard]] NewFile writeNewFile(const QString& path, QByteArrayView bytes, QString* reason);

// The whole content of a file; nothing, with the system's reason in *reason, when it
// cannot be read (a missing file included).
std::optional<QByteArray> readWholeFile(const QString& path, QString* reason);

// Puts a file that was finished elsewhere in the same folder (a database built under
// another name) in place of path, with the same care and rules as writeWholeFile. On
// failure the finished file stays where it was.
[[nodiscard]] bool putInPlace(const QString& finished, const QString& path, QString* reason,
                              const WriteOptions& options = {});

} // namespace settings
