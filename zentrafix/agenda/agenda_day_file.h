#pragma once
#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

// The day files of the agenda: one file per day, named by the date as "dd-mm-yy.ag",
// holding fixed records of 405 bytes numbered from 1, with no header:
//
//   offset 0, 5 bytes     hour, "hh:mm", padded with blanks
//   offset 5, 400 bytes   note, padded with blanks
//
// Text is Windows-1252, as the files the old program wrote.
namespace zentrafix {

struct AgendaRecord {
    QString hour; // up to 5 characters
    QString note; // up to 400 bytes; trailing blanks are not part of it

    bool operator==(const AgendaRecord&) const = default;
};

class AgendaDayFile {
public:
    static constexpr int kHourSize = 5;
    static constexpr int kNoteSize = 400;
    static constexpr int kRecordSize = kHourSize + kNoteSize;

    // "05-03-01.ag" for 5 March 2001.
    static QString fileName(const QDate& day);
    // The hundred years a two-digit year stands in: from 80 years before today's year to 19
    // after it, so the current and coming years are always there.
    static int firstYear(const QDate& today);
    static int lastYear(const QDate& today);
    // The day a file name stands for ("05-03-01.ag", the extension in any case, or the
    // name without it), its two-digit year read in the hundred years around `today`.
    static std::optional<QDate> dayOfFileName(const QString& name, const QDate& today = QDate::currentDate());
    // A date typed as dd/mm/yy or dd/mm/yyyy, read with the same two-digit years.
    static std::optional<QDate> dayOfText(const QString& text, const QDate& today = QDate::currentDate());

    struct Read {
        std::vector<AgendaRecord> records;
        qint64 size = 0;       // bytes in the file
        qint64 strayBytes = 0; // bytes after the last whole record (a damaged file)
        QString error;         // the file could not be opened or created
        bool ok() const { return error.isEmpty(); }
    };
    // Reads every whole record. With create, a missing file is created empty (opening a
    // day creates its file).
    static Read read(const QString& path, bool create = false);

    // The bytes of a file holding the records; nullopt with *error when a text cannot be
    // written in Windows-1252.
    static std::optional<QByteArray> encode(const std::vector<AgendaRecord>& records, QString* error = nullptr);
    static std::vector<AgendaRecord> decode(const QByteArray& bytes);

    // Rewrites the file whole: a temporary file beside it, then renamed over it, so the
    // day's notes are either all the old ones or all the new ones. Empty on success, else
    // what went wrong.
    static QString write(const QString& path, const std::vector<AgendaRecord>& records);
};

} // namespace zentrafix
