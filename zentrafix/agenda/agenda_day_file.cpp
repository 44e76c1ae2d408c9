/*
 * Converts between dates and day files, and between whole files and fixed 405-byte records. File
 * names and typed dates map to QDate, with two-digit years placed in the hundred-year window that
 * starts at firstYear. read loads a file, optionally creating it empty, and decode splits it into
 * records. write encodes every record before calling the file writer, so a character that cannot
 * be encoded leaves the file as it was.
 */
#include "zentrafix/agenda/agenda_day_file.h"

#include "platform/settings/record_fields.h"
#include "platform/settings/whole_file.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace zentrafix {
namespace {

int fullYear(int twoDigits, const QDate& today)
{
    const int first = AgendaDayFile::firstYear(today);
    // Maps into firstYear to firstYear+99; the second modulo keeps the result non-negative. With
    // today in 2026, first is 1946: 45 gives (45-1946)%100 = -1, then 99, so 2045; 46 gives 0, so
    // 1946.
    return first + ((twoDigits - first) % 100 + 100) % 100;
}

QString trimEnd(QString text)
{
    qsizetype end = text.size();
    // Blanks and NUL characters both count as padding.
    while (end > 0 && (text.at(end - 1) == u' ' || text.at(end - 1) == QChar(0)))
        --end;
    text.truncate(end);
    return text;
}

} // namespace

QString AgendaDayFile::fileName(const QDate& day)
{
    // year % 100 keeps two digits, so days a hundred years apart share a name.
    return QStringLiteral("%1-%2-%3.ag")
        .arg(day.day(), 2, 10, QChar(u'0'))
        .arg(day.month(), 2, 10, QChar(u'0'))
        .arg(day.year() % 100, 2, 10, QChar(u'0'));
}

int AgendaDayFile::firstYear(const QDate& today) { return today.year() - 80; }

int AgendaDayFile::lastYear(const QDate& today) { return today.year() + 19; }

std::optional<QDate> AgendaDayFile::dayOfFileName(const QString& name, const QDate& today)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{2})-(\\d{2})-(\\d{2})(\\.ag)?$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const auto m = pattern.match(name);
    if (!m.hasMatch())
        return std::nullopt;
    // QDate rejects impossible days such as 29 February 2001, and those give nullopt.
    const QDate day(fullYear(m.captured(3).toInt(), today), m.captured(2).toInt(), m.captured(1).toInt());
    return day.isValid() ? std::optional(day) : std::nullopt;
}

std::optional<QDate> AgendaDayFile::dayOfText(const QString& text, const QDate& today)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})\\s*$"));
    const auto m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QString y = m.captured(3);
    // A four-digit year is taken as written; only two-digit years go through the window.
    const QDate day(y.size() == 2 ? fullYear(y.toInt(), today) : y.toInt(), m.captured(2).toInt(),
                    m.captured(1).toInt());
    return day.isValid() ? std::optional(day) : std::nullopt;
}

std::vector<AgendaRecord> AgendaDayFile::decode(const QByteArray& bytes)
{
    std::vector<AgendaRecord> records;
    // Only whole records are decoded: 814 bytes give 2 records, and the last 4 are left for read
    // to count as strayBytes.
    for (qsizetype at = 0; at + kRecordSize <= bytes.size(); at += kRecordSize) {
        settings::RecordReader record(QByteArrayView(bytes).sliced(at, kRecordSize));
        const QString hour = trimEnd(record.text(kHourSize));
        records.push_back({hour, trimEnd(record.text(kNoteSize))});
    }
    return records;
}

std::optional<QByteArray> AgendaDayFile::encode(const std::vector<AgendaRecord>& records, QString* error)
{
    settings::RecordWriter bytes;
    bytes.bytes().reserve(qsizetype(records.size()) * kRecordSize);
    for (const AgendaRecord& r : records) {
        // The first field that cannot be written stops everything, so no partial byte array is
        // ever returned.
        if (!bytes.text(r.hour, kHourSize) || !bytes.text(r.note, kNoteSize)) {
            if (error)
                *error = QStringLiteral("El carácter \"%1\" no se puede guardar en la agenda.").arg(bytes.refused());
            return std::nullopt;
        }
    }
    return bytes.bytes();
}

AgendaDayFile::Read AgendaDayFile::read(const QString& path, bool create)
{
    Read result;
    if (path.isEmpty()) {
        result.error = QStringLiteral("No hay carpeta de datos.");
        return result;
    }
    const QFileInfo info(path);
    // A broken symbolic link is not treated as missing: it goes to the read below instead of being
    // created over.
    if (!info.exists() && !info.isSymLink()) {
        QString reason;
        // Without create, a missing file gives no records and no error.
        if (create && !settings::writeWholeFile(path, {}, &reason, settings::WriteOptions::createOnly()))
            result.error = reason;
        return result;
    }
    const std::optional<QByteArray> bytes = settings::readWholeFile(path, &result.error);
    if (!bytes)
        return result;
    result.size = bytes->size();
    // Size and stray bytes are set only after a successful read; a failed one leaves both at 0,
    // with error set.
    result.strayBytes = bytes->size() % kRecordSize;
    result.records = decode(*bytes);
    return result;
}

QString AgendaDayFile::write(const QString& path, const std::vector<AgendaRecord>& records)
{
    QString error;
    const std::optional<QByteArray> bytes = encode(records, &error);
    if (!bytes)
        return error;
    QString reason;
    if (!settings::writeWholeFile(path, *bytes, &reason))
        return reason;
    return {};
}

} // namespace zentrafix
