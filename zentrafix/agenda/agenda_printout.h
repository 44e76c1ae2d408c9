#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

namespace print {
class Surface;
}

namespace zentrafix {

// The visits of one day: the list's items ("hh:mm-note") under the day's heading; ends
// the print job.
void printAgendaDay(print::Surface& printer, const QDate& day, const QStringList& items);

// The visits of every day file in the folder whose day lies from `from` to `to`, in date
// order, each note cut to its first 200 characters; ends the print job. Returns how many
// days were printed.
int printAgendaInterval(print::Surface& printer, const QString& folder, const QDate& from, const QDate& to);

// The day files of a folder ("*.ag") with the days they stand for, in date order.
struct AgendaFileEntry {
    QString path;
    QDate day;
};
std::vector<AgendaFileEntry> agendaFiles(const QString& folder);

} // namespace zentrafix
