#pragma once
#include "zentrafix/agenda/agenda_day_file.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace zentrafix {

// The notes of one day as the agenda's list shows them: items "hh:mm-note", kept sorted by
// their text (and so by hour), written to the day's file in list order.
class AgendaDay {
public:
    explicit AgendaDay(QString folder);

    // Loads a day's file, creating it empty when there is none. The result tells about a
    // file that could not be read or that holds bytes beyond its last whole record.
    AgendaDayFile::Read load(const QDate& day);
    void clear(); // no day loaded

    QDate day() const { return day_; }
    QString path() const;
    const QStringList& items() const { return items_; }

    // Adds an item for a typed hour and a note; its position in the list, or -1 (with
    // *error) when the note cannot be stored in the file's code page.
    int insert(const QString& typedHour, const QString& note, QString* error = nullptr);
    // Takes an item out of the list (not yet out of the file), giving its hour and note. One
    // inserted since the last write is forgotten: it never reaches the file.
    bool take(int index, QString* hour, QString* note);
    // Writes to the day's file what was inserted and taken out since the last write: the
    // file as it is now (another copy of the program may have changed it), with one record
    // fewer for each item taken and one more for each inserted, in list order. The list
    // then holds the day as stored. Empty on success, else what went wrong; a file that
    // cannot be read is not written, so that its notes are not lost.
    QString save();

    // A typed hour as the list holds it: "h:m" times as "hh:mm"; anything else as typed,
    // cut or padded to 5 characters so the note after it stays whole.
    static QString formatHour(const QString& typed);
    static QString itemText(const AgendaRecord& record);
    static AgendaRecord recordOfItem(const QString& item);

private:
    int insertItem(const QString& item);

    QString folder_;
    QDate day_;
    QStringList items_;
    QStringList inserted_; // since the last write
    QStringList taken_;
};

} // namespace zentrafix
