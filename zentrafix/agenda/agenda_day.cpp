/*
 * Keeps one day's notes as the sorted "hh:mm-note" items the agenda's list shows, and merges them
 * into the day's file. load replaces everything with the file's records. insert and take change
 * only the list, and note each change in inserted_ or taken_. save rereads the file, replays those
 * changes onto what it finds, encodes the result and clears both lists, so notes stored meanwhile
 * by another copy of the program are kept.
 */
#include "zentrafix/agenda/agenda_day.h"

#include "platform/runtime/cp1252.h"
#include "platform/settings/shared_file.h"

#include <QDir>
#include <QRegularExpression>
#include <algorithm>

namespace zentrafix {

AgendaDay::AgendaDay(QString folder) : folder_(std::move(folder)) {}

QString AgendaDay::path() const
{
    // With no day or no folder the path is empty; read reports that as an error, and save checks
    // both before getting here.
    if (!day_.isValid() || folder_.isEmpty())
        return {};
    return QDir(folder_).filePath(AgendaDayFile::fileName(day_));
}

AgendaDayFile::Read AgendaDay::load(const QDate& day)
{
    // Clearing first drops the previous day's pending changes, so none of them can reach another
    // day's file.
    clear();
    day_ = day;
    // True creates a missing day file empty; the Read, errors included, goes back to the caller
    // unchanged.
    AgendaDayFile::Read read = AgendaDayFile::read(path(), true);
    for (const AgendaRecord& record : read.records)
        insertItem(itemText(record));
    return read;
}

void AgendaDay::clear()
{
    day_ = QDate();
    items_.clear();
    inserted_.clear();
    taken_.clear();
}

QString AgendaDay::formatHour(const QString& typed)
{
    static const QRegularExpression time(QStringLiteral("^\\s*(\\d{1,2}):(\\d{1,2})\\s*$"));
    const auto m = time.match(typed);
    // Both parts must be in range. " 9:5 " gives "09:05", but "25:00" fails the 24-hour check and
    // falls through to the raw text, cut or padded to 5 characters; "abc" gives "abc  ".
    if (m.hasMatch() && m.captured(1).toInt() < 24 && m.captured(2).toInt() < 60)
        return QStringLiteral("%1:%2")
            .arg(m.captured(1).toInt(), 2, 10, QChar(u'0'))
            .arg(m.captured(2).toInt(), 2, 10, QChar(u'0'));
    return typed.left(AgendaDayFile::kHourSize).leftJustified(AgendaDayFile::kHourSize, u' ');
}

QString AgendaDay::itemText(const AgendaRecord& record) { return formatHour(record.hour) + u'-' + record.note; }

AgendaRecord AgendaDay::recordOfItem(const QString& item)
{
    // Splits at fixed positions, not at the dash: "09:05-Visita" gives hour "09:05" and note
    // "Visita". This needs the 5-character hour that formatHour always returns.
    return {item.left(AgendaDayFile::kHourSize), item.mid(AgendaDayFile::kHourSize + 1)};
}

int AgendaDay::insertItem(const QString& item)
{
    // After any equal item, as a sorted list box adds it.
    const auto at = std::upper_bound(items_.begin(), items_.end(), item, [](const QString& a, const QString& b) {
        // Case is ignored, so "09:00-cita" and "09:00-Cita" count as equal and the new one goes
        // after the one already there.
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    const int index = int(at - items_.begin());
    items_.insert(index, item);
    return index;
}

int AgendaDay::insert(const QString& typedHour, const QString& note, QString* error)
{
    QString text = note;
    // CRLF is first collapsed to LF so it is not doubled, then every LF becomes CRLF, the line end
    // the day files hold.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
    const QString item = formatHour(typedHour) + u'-' + text;
    QChar bad;
    // Checked before the item joins any list, so a note that cannot be stored leaves the day
    // unchanged.
    if (!runtime::toCp1252(item, &bad)) {
        if (error)
            *error
                = QStringLiteral("La nota contiene el carácter \"%1\", que no se puede guardar en la agenda.").arg(bad);
        return -1;
    }
    // Kept as pending so save can add it to whatever the file then holds.
    inserted_.append(item);
    return insertItem(item);
}

bool AgendaDay::take(int index, QString* hour, QString* note)
{
    if (index < 0 || index >= items_.size())
        return false;
    // After takeAt, the text either cancels a pending insertion with the same text, or is queued
    // in taken_ so that save removes one matching record from the file.
    const QString item = items_.takeAt(index);
    // A note not stored yet (its write failed) is simply not stored.
    if (!inserted_.removeOne(item))
        taken_.append(item);
    if (hour)
        *hour = item.left(AgendaDayFile::kHourSize);
    if (note)
        *note = item.mid(AgendaDayFile::kHourSize + 1);
    return true;
}

QString AgendaDay::save()
{
    if (!day_.isValid())
        return QStringLiteral("No hay ningún día elegido.");
    if (folder_.isEmpty())
        return QStringLiteral("No se puede crear la carpeta de datos del programa.");
    // The list as shown, put back if the write fails, so unsaved changes stay visible and pending
    // for a retry.
    const QStringList shown = items_;
    // Set when the change step runs; still false after a failure means the existing file was never
    // read.
    bool read = false;
    std::optional<QByteArray> stored;
    const auto change = [&](const std::optional<QByteArray>& current, QString* error) {
        read = true;
        // Rebuilt from the file's current bytes (empty when there are none). Then one item goes
        // for each taken entry and each inserted one is added; a taken note no longer in the file
        // removes nothing.
        items_.clear();
        for (const AgendaRecord& record : AgendaDayFile::decode(current.value_or(QByteArray())))
            insertItem(itemText(record));
        for (const QString& item : std::as_const(taken_))
            items_.removeOne(item);
        for (const QString& item : std::as_const(inserted_))
            insertItem(item);
        std::vector<AgendaRecord> records;
        records.reserve(std::size_t(items_.size()));
        for (const QString& item : std::as_const(items_))
            records.push_back(recordOfItem(item));
        // stored keeps the encoded bytes for the rebuild after success; nullopt, with *error set,
        // marks an item that cannot be written.
        stored = AgendaDayFile::encode(records, error);
        return stored;
    };
    QString error;
    if (!settings::changeWholeFile(path(), change, &error)) {
        items_ = shown;
        // The change step never ran, so the existing notes could not be read; the message says
        // they would be lost, and nothing is written.
        if (!read)
            return QStringLiteral("las notas que ya tenía este día no se pudieron leer (%1) y se perderían").arg(error);
        return error;
    }
    // The list holds the notes as the file does (without the blanks that end them), so that
    // the next write finds what the user chooses.
    items_.clear();
    for (const AgendaRecord& record : AgendaDayFile::decode(*stored))
        items_.append(itemText(record));
    // Both change lists are emptied only on success; after a failure they stay, and a later save
    // replays them.
    inserted_.clear();
    taken_.clear();
    return {};
}

} // namespace zentrafix
