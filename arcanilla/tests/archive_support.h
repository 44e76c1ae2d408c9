#pragma once
#include <QByteArray>
#include <QString>
#include <string>
#include <vector>

// Writes small archives for the tests through libarchive (which writes zip, 7z and tar, but
// not RAR; the program reads them all through the same format-agnostic reader).
struct ArchiveEntry {
    std::string name;
    QByteArray data;
    bool symlink = false;
    bool directory = false;
};

enum class ArchiveFormat { Zip, SevenZip, Tar };

bool writeArchive(const QString& path, ArchiveFormat format, const std::vector<ArchiveEntry>& entries);
