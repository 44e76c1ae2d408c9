#include "zentrafix/agenda/agenda_day_file.h"

#include "platform/runtime/cp1252.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

namespace zentrafix {
namespace {

int fullYear(int twoDigits) { return twoDigits < 30 ? 2000 + twoDigits : 1900 + twoDigits; }

QString trimEnd(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && (text.at(end - 1) == u' ' || text.at(end - 1) == QChar(0)))
        --end;
    text.truncate(end);
    return text;
}

// A field of the record: the text's bytes cut or padded with blanks to the size.
QByteArray field(const QByteArray& bytes, int size)
{
    QByteArray f = bytes.left(size);
    if (f.size() < size)
        f.append(size - f.size(), ' ');
    return f;
}

} // namespace

QString AgendaDayFile::fileName(const QDate& day)
{
    return QStringLiteral("%1-%2-%3.ag")
        .arg(day.day(), 2, 10, QChar(u'0'))
        .arg(day.month(), 2, 10, QChar(u'0'))
        .arg(day.year() % 100, 2, 10, QChar(u'0'));
}

std::optional<QDate> AgendaDayFile::dayOfFileName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{2})-(\\d{2})-(\\d{2})(\\.ag)?$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const auto m = pattern.match(name);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate day(fullYear(m.captured(3).toInt()), m.captured(2).toInt(), m.captured(1).toInt());
    return day.isValid() ? std::optional(day) : std::nullopt;
}

std::optional<QDate> AgendaDayFile::dayOfText(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})\\s*$"));
    const auto m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QString y = m.captured(3);
    const QDate day(y.size() == 2 ? fullYear(y.toInt()) : y.toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    return day.isValid() ? std::optional(day) : std::nullopt;
}

std::vector<AgendaRecord> AgendaDayFile::decode(const QByteArray& bytes)
{
    std::vector<AgendaRecord> records;
    for (qsizetype at = 0; at + kRecordSize <= bytes.size(); at += kRecordSize) {
        const QByteArrayView record(bytes.constData() + at, kRecordSize);
        records.push_back({trimEnd(runtime::fromCp1252(record.first(kHourSize))),
                           trimEnd(runtime::fromCp1252(record.sliced(kHourSize)))});
    }
    return records;
}

std::optional<QByteArray> AgendaDayFile::encode(const std::vector<AgendaRecord>& records, QString* error)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(records.size()) * kRecordSize);
    for (const AgendaRecord& r : records) {
        for (const QString* text : {&r.hour, &r.note}) {
            QChar bad;
            if (!runtime::toCp1252(*text, &bad)) {
                if (error)
                    *error = QStringLiteral("El carácter \"%1\" no se puede guardar en la agenda.").arg(bad);
                return std::nullopt;
            }
        }
        bytes += field(*runtime::toCp1252(r.hour), kHourSize);
        bytes += field(*runtime::toCp1252(r.note), kNoteSize);
    }
    return bytes;
}

AgendaDayFile::Read AgendaDayFile::read(const QString& path, bool create)
{
    Read result;
    if (path.isEmpty()) {
        result.error = QStringLiteral("No hay carpeta de datos.");
        return result;
    }
    QFile file(path);
    if (!file.exists()) {
        if (create && !file.open(QIODevice::WriteOnly))
            result.error = file.errorString();
        return result;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    const QByteArray bytes = file.readAll();
    result.size = bytes.size();
    result.strayBytes = bytes.size() % kRecordSize;
    result.records = decode(bytes);
    return result;
}

QString AgendaDayFile::write(const QString& path, const std::vector<AgendaRecord>& records)
{
    QString error;
    const std::optional<QByteArray> bytes = encode(records, &error);
    if (!bytes)
        return error;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(*bytes) != bytes->size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return why;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace zentrafix
