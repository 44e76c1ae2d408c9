/*
 * Prints agenda visits as text lines on a print::Surface: a heading, then for each visit a rule,
 * the hour line, a dashed rule and the note. printAgendaDay uses the list's items;
 * printAgendaInterval reads the files that agendaFiles finds. Both end the document.
 */
#include "zentrafix/agenda/agenda_printout.h"

#include "zentrafix/agenda/agenda_day.h"
#include "zentrafix/agenda/agenda_day_file.h"

#include "platform/print/surface.h"
#include "platform/runtime/format_date.h"
#include "platform/runtime/spanish_names.h"

#include <QDir>
#include <algorithm>

namespace zentrafix {
namespace {

const QString kHeading = QStringLiteral("                     RELACION DE VISITAS DEL DIA: ");

QString trimEnd(QString text)
{
    qsizetype end = text.size();
    // Here any whitespace counts, so a note's trailing line breaks are dropped before printing.
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    text.truncate(end);
    return text;
}

void printVisit(print::Surface& printer, const QString& hour, const QString& note)
{
    printer.print(QString(80, u'='));
    printer.print(QStringLiteral("HORA: ") + hour + QStringLiteral("           CONCEPTO"));
    printer.print(QString(80, u'-'));
    printer.print(trimEnd(note));
}

} // namespace

void printAgendaDay(print::Surface& printer, const QDate& day, const QStringList& items)
{
    printer.print();
    printer.print();
    printer.print(kHeading + QStringLiteral("%1").arg(day.day(), 2, 10, QChar(u'0')) + QStringLiteral(" de ")
                  + runtime::spanishMonthName(day.month(), runtime::NameLength::Full, runtime::NameCase::Capitalized)
                  + QStringLiteral(" del ") + QString::number(day.year()));
    printer.print();
    for (const QString& item : items) {
        const AgendaRecord record = AgendaDay::recordOfItem(item);
        // formatHour is applied again, so every hour prints as 5 characters.
        printVisit(printer, AgendaDay::formatHour(record.hour), record.note);
    }
    printer.endDoc();
}

std::vector<AgendaFileEntry> agendaFiles(const QString& folder)
{
    std::vector<AgendaFileEntry> files;
    const QDir dir(folder);
    // dayOfFileName runs with the current date, so two-digit years use the window around today;
    // names that are not dates are skipped.
    for (const QString& name : dir.entryList({QStringLiteral("*.ag")}, QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (const std::optional<QDate> day = AgendaDayFile::dayOfFileName(name))
            files.push_back({dir.filePath(name), *day});
    // stable_sort keeps entryList's name order among names that give the same day.
    std::stable_sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.day < b.day; });
    return files;
}

int printAgendaInterval(print::Surface& printer, const QString& folder, const QDate& from, const QDate& to)
{
    printer.print();
    int days = 0;
    for (const AgendaFileEntry& file : agendaFiles(folder)) {
        if (file.day < from || file.day > to)
            continue;
        const AgendaDayFile::Read read = AgendaDayFile::read(file.path);
        // A file that cannot be read is skipped and not counted.
        if (!read.ok())
            continue;
        ++days;
        printer.print();
        printer.print(kHeading + runtime::Format(file.day, u"dd/mm/yy"));
        printer.print();
        for (const AgendaRecord& record : read.records)
            printVisit(printer, AgendaDay::formatHour(record.hour), record.note.left(200));
    }
    printer.endDoc();
    return days;
}

} // namespace zentrafix
