/*
 * Builds the names of card pictures and meaning files, joins a draw's meaning files into the work
 * file fenix.txt in the program folder, and rewrites that file from the text box before printing.
 * assembleReading and writeWorkFileForPrint both write the whole file and then read it back, so
 * what they return is what the file holds, decoded from the 8-bit code page. Files keep CR LF line
 * ends, and toBoxText turns them into LF for the text box. A failing step fills *error with a
 * Spanish message for the user and returns false or nothing.
 */
#include "arcanilla/reading.h"

#include "platform/forms/data_folder.h"
#include "platform/runtime/cp1252.h"
#include "platform/settings/text_lines.h"
#include "platform/settings/whole_file.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <memory>
#include <vector>

namespace arcanilla {
namespace {

// Wraps settings::writeWholeFile and turns its failure reason into the user message, with the path
// in native separators.
bool writeWhole(const QString& path, const QByteArray& bytes, QString* error)
{
    QString reason;
    if (!settings::writeWholeFile(path, bytes, &reason)) {
        *error = QStringLiteral("No se pudo escribir el archivo %1: %2").arg(QDir::toNativeSeparators(path), reason);
        return false;
    }
    return true;
}

// Existence is checked first so that a missing file gets the fileNotFound message rather than the
// open-failure one; any other read failure carries the reason from readWholeFile.
std::optional<QByteArray> readWhole(const QString& path, QString* error)
{
    if (!QFile::exists(path)) {
        *error = fileNotFound(path);
        return std::nullopt;
    }
    QString reason;
    std::optional<QByteArray> bytes = settings::readWholeFile(path, &reason);
    if (!bytes)
        *error = QStringLiteral("No se pudo abrir el archivo %1: %2").arg(QDir::toNativeSeparators(path), reason);
    return bytes;
}

} // namespace

QString cardPictureName(ValorCarta value) { return QString::number(value) + QStringLiteral(".bmp"); }

// Example: Cruz, card 4, value 8 gives "c" + "8" + "e" + ".txt", that is "c8e.txt".
QString meaningFileName(Spread spread, int card, ValorCarta value)
{
    return prefixOf(spread) + QString::number(value) + positionLetter(card) + QStringLiteral(".txt");
}

// Only the first cardCount(spread) values of the draw are used; for Deseo, names come from
// cartas[0..3] and the rest of the array is ignored.
QStringList meaningFilesOf(Spread spread, const std::array<ValorCarta, kCardsDrawn>& cartas)
{
    QStringList names;
    for (int card = 0; card < cardCount(spread); ++card)
        names << meaningFileName(spread, card, cartas[static_cast<std::size_t>(card)]);
    return names;
}

QString readingHeading(const QDate& date, const QLocale& locale)
{
    return QStringLiteral("Consulta realizada el ") + locale.toString(date, QStringLiteral("dddd, dd-MMMM-yyyy"))
        + QStringLiteral(".\r\n");
}

QLocale userLocale()
{
    // A default-constructed QLocale is the system locale; when that is the C locale, Spain's
    // Spanish is used so the heading gets Spanish day and month names.
    const QLocale locale;
    return locale.language() == QLocale::C ? QLocale(QLocale::Spanish, QLocale::Spain) : locale;
}

QByteArray withCrLf(const QByteArray& bytes)
{
    QByteArray out;
    out.reserve(bytes.size() + 64);
    // Whatever line end each line had becomes CR LF, so "a\nb" gives "a\r\nb\r\n".
    for (const QByteArrayView line : settings::splitLines(bytes)) {
        out += line;
        out += "\r\n";
    }
    return out;
}

std::optional<QString> assembleReading(const QString& folder, Spread spread,
                                       const std::array<ValorCarta, kCardsDrawn>& cartas, QString* error)
{
    // All the meaning files are opened before any is copied.
    std::vector<std::unique_ptr<QFile>> opened;
    // Every file is opened up front, so a missing or unreadable one stops the reading before
    // fenix.txt is touched; the QFile objects are owned by opened and closed on destruction when
    // an early return leaves them open.
    for (const QString& name : meaningFilesOf(spread, cartas)) {
        // findFileNoCase lets the name match a file whose letters differ in case.
        auto file = std::make_unique<QFile>(forms::findFileNoCase(folder, name));
        if (!file->exists()) {
            *error = fileNotFound(file->fileName());
            return std::nullopt;
        }
        if (!file->open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("No se pudo abrir el archivo %1: %2")
                         .arg(QDir::toNativeSeparators(file->fileName()), file->errorString());
            return std::nullopt;
        }
        opened.push_back(std::move(file));
    }
    QByteArray joined;
    for (auto& file : opened) {
        // Each file is normalized to CR LF lines before joining, so a file without a final line
        // end does not run into the next one.
        joined += withCrLf(file->readAll());
        file->close();
    }

    // The joined bytes are written to fenix.txt and read back, so the reading returned is the
    // file's content rather than the in-memory join.
    const QString workFile = QDir(folder).filePath(QString::fromLatin1(kWorkFile));
    if (!writeWhole(workFile, joined, error))
        return std::nullopt;
    const auto content = readWhole(workFile, error);
    if (!content)
        return std::nullopt;
    return runtime::fromCp1252(*content);
}

bool truncateWorkFile(const QString& folder, QString* error)
{
    const QString path = QDir(folder).filePath(QString::fromLatin1(kWorkFile));
    QString reason;
    // Writing an empty array empties an existing file or creates a new one, which is why the
    // message says "crear" in both cases.
    if (!settings::writeWholeFile(path, {}, &reason)) {
        *error = QStringLiteral("No se pudo crear el archivo %1: %2").arg(QDir::toNativeSeparators(path), reason);
        return false;
    }
    return true;
}

std::optional<QStringList> writeWorkFileForPrint(const QString& folder, const QString& text, QString* error)
{
    QString fileText = text;
    // Line ends are normalized in three passes: CR LF and lone CR first become LF, then each LF
    // becomes CR LF. Doing CR LF first keeps it from turning into two line ends. Example:
    // "a\rb\r\nc" becomes "a\nb\nc", then "a\r\nb\r\nc\r\n" once the end is added.
    fileText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    fileText.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    fileText.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    fileText += QStringLiteral("\r\n");

    // toCp1252 fails when a character has no place in the code page; bad then holds that character
    // for the message.
    QChar bad;
    const auto bytes = runtime::toCp1252(fileText, &bad);
    if (!bytes) {
        *error = QStringLiteral("El texto contiene el carácter «%1», que no se puede guardar en %2.")
                     .arg(bad, QString::fromLatin1(kWorkFile));
        return std::nullopt;
    }
    const QString workFile = QDir(folder).filePath(QString::fromLatin1(kWorkFile));
    if (!writeWhole(workFile, *bytes, error))
        return std::nullopt;
    const auto content = readWhole(workFile, error);
    if (!content)
        return std::nullopt;
    // The lines come from the file as it was re-read, split by splitLines and decoded one by one.
    QStringList lines;
    for (const QByteArrayView line : settings::splitLines(*content))
        lines << runtime::fromCp1252(line);
    return lines;
}

QString toBoxText(const QString& fileText)
{
    QString text = fileText;
    // Example: "x\r\ny\rz" becomes "x\ny\nz".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString fileNotFound(const QString& path)
{
    return QStringLiteral("No se encontró el archivo: %1").arg(QDir::toNativeSeparators(path));
}

} // namespace arcanilla
