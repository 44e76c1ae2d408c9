#pragma once
#include <QString>
#include <QStringList>
#include <optional>

namespace arcanilla {

// True for a meaning-file name standing alone, such as "h27a.txt" or "C8E.TXT": a spread
// prefix, a card value from 1 to 44 and a position letter of that spread. Gives the name in
// the form the program opens it (lower case).
std::optional<QString> meaningFileNameOf(const QString& entryName);

struct ExtractResult {
    bool complete = false; // every entry read and every accepted file written
    QString error;         // why not, when not complete
    QStringList written;   // names written into the folder
    QStringList refused;   // entries that are no meaning file (folders, paths, other names, links)
};

// Unpacks an archive of meaning files into the folder, overwriting files that exist. Any
// format libarchive reads is accepted (the shipped one is RAR). Only plain files named as
// meaning files are written, each whole (temporary file, then rename); nothing is written
// outside the folder.
ExtractResult extractMeaningArchive(const QString& archivePath, const QString& folder);

} // namespace arcanilla
