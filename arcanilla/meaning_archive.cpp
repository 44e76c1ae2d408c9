/*
 * Recognises meaning-file names and unpacks such files from an archive with libarchive.
 * extractMeaningArchive reads the entries in order, checks each name with meaningFileNameOf and
 * skips anything else. Each accepted entry is streamed into the folder through a FileWriter, which
 * is committed once the entry is fully written. The first error stops the unpacking with complete
 * left false; files committed before it stay in the folder.
 */
#include "arcanilla/meaning_archive.h"

#include "platform/settings/file_writer.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <archive.h>
#include <archive_entry.h>
#include <memory>

namespace arcanilla {
namespace {

// Lets unique_ptr free the reader on every return path.
struct ArchiveCloser {
    void operator()(archive* a) const { archive_read_free(a); }
};

QString entryNameOf(archive_entry* entry)
{
    // The UTF-8 name is preferred; a raw name is read in the local 8-bit encoding, and an entry
    // with neither gets an empty name.
    if (const char* utf8 = archive_entry_pathname_utf8(entry))
        return QString::fromUtf8(utf8);
    if (const char* raw = archive_entry_pathname(entry))
        return QString::fromLocal8Bit(raw);
    return {};
}

QString archiveError(archive* a)
{
    const char* text = archive_error_string(a);
    return text ? QString::fromLocal8Bit(text) : QStringLiteral("error desconocido");
}

} // namespace

std::optional<QString> meaningFileNameOf(const QString& entryName)
{
    // The anchors, and the absence of a slash in the pattern, refuse any name with a folder part.
    // The number allows 1 to 99 without a leading zero, so "h07a.txt" is refused.
    static const QRegularExpression pattern(QStringLiteral("^([hcd])([1-9][0-9]?)([a-g])\\.txt$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const auto match = pattern.match(entryName);
    if (!match.hasMatch())
        return std::nullopt;
    const QString prefix = match.captured(1).toLower();
    const int value = match.captured(2).toInt();
    const QChar letter = match.captured(3).toLower().at(0);
    // Each prefix has its own last position letter: h goes up to g (seven), c up to e (five) and d
    // up to d (four). So "d12e.txt" is refused, while "C8E.TXT" becomes "c8e.txt".
    const QChar lastLetter = prefix == u"h" ? u'g' : prefix == u"c" ? u'e' : u'd';
    if (value < 1 || value > 44 || letter > lastLetter)
        return std::nullopt;
    return prefix + QString::number(value) + letter + QStringLiteral(".txt");
}

ExtractResult extractMeaningArchive(const QString& archivePath, const QString& folder)
{
    ExtractResult result;
    std::unique_ptr<archive, ArchiveCloser> reader(archive_read_new());
    archive_read_support_format_all(reader.get());
    archive_read_support_filter_all(reader.get());
    const QByteArray path = QFile::encodeName(archivePath);
    // 64 KiB is the block size in which libarchive reads the file.
    if (archive_read_open_filename(reader.get(), path.constData(), 64 * 1024) != ARCHIVE_OK) {
        result.error = QStringLiteral("No se pudo abrir el archivo %1: %2")
                           .arg(QDir::toNativeSeparators(archivePath), archiveError(reader.get()));
        return result;
    }

    const QDir target(folder);
    for (;;) {
        archive_entry* entry = nullptr;
        const int status = archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF)
            break;
        // ARCHIVE_OK and ARCHIVE_WARN go on; only ARCHIVE_FAILED or ARCHIVE_FATAL stop the
        // unpacking.
        if (status < ARCHIVE_WARN) {
            result.error = QStringLiteral("El archivo %1 está dañado: %2")
                               .arg(QDir::toNativeSeparators(archivePath), archiveError(reader.get()));
            return result;
        }
        const QString entryName = entryNameOf(entry);
        // Only regular files are considered, so directories and links are refused whatever their
        // name.
        const auto name = archive_entry_filetype(entry) == AE_IFREG ? meaningFileNameOf(entryName) : std::nullopt;
        if (!name) {
            result.refused << entryName;
            // Skipping a refused entry's data moves the reader on to the next header.
            archive_read_data_skip(reader.get());
            continue;
        }

        settings::FileWriter out(target.filePath(*name));
        if (!out.open()) {
            result.error = QStringLiteral("No se pudo escribir el archivo %1: %2")
                               .arg(QDir::toNativeSeparators(out.fileName()), out.errorString());
            return result;
        }
        char buffer[16 * 1024];
        bool written = true;
        for (;;) {
            // Reads the entry in 16 KiB pieces. A count of zero marks the end of the entry, and a
            // negative count is an error.
            const la_ssize_t got = archive_read_data(reader.get(), buffer, sizeof buffer);
            if (got == 0)
                break;
            if (got < 0) {
                result.error = QStringLiteral("No se pudo extraer %1 de %2: %3")
                                   .arg(entryName, QDir::toNativeSeparators(archivePath), archiveError(reader.get()));
                return result;
            }
            if (out.write(buffer, got) != got) {
                written = false;
                break;
            }
        }
        // A short write or a failed commit is reported with the writer's error string.
        if (!written || !out.commit()) {
            result.error = QStringLiteral("No se pudo escribir el archivo %1: %2")
                               .arg(QDir::toNativeSeparators(out.fileName()), out.errorString());
            return result;
        }
        result.written << *name;
    }
    result.complete = true;
    return result;
}

} // namespace arcanilla
