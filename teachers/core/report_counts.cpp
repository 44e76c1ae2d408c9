#include "teachers/core/report_counts.h"

#include "platform/db/database.h"

namespace teachers {
namespace {

qint64 count(db::Database& database, const QString& sql, const db::ValueList& params = {})
{
    return database.scalar(sql, params).toInt64();
}

const QString kGiven = QStringLiteral("Grade <> 'Abs.' AND Grade <> 'NEW'");

} // namespace

ReportCounts countAllSchedules(db::Database& database)
{
    ReportCounts c;
    c.classes = count(database, QStringLiteral("SELECT count(*) FROM Classes"));
    c.pupils = count(database, QStringLiteral("SELECT count(*) FROM Pupils"));
    c.exams = count(database, QStringLiteral("SELECT count(*) FROM Exams"));
    c.grades = count(database, QStringLiteral("SELECT count(*) FROM Grades WHERE ") + kGiven);
    return c;
}

ReportCounts countSchedule(db::Database& database, qint64 schedule)
{
    ReportCounts c;
    const db::ValueList id{schedule};
    c.classes = count(database, QStringLiteral("SELECT count(*) FROM Classes WHERE IDsched = ?"), id);
    c.pupils = count(database, QStringLiteral("SELECT count(*) FROM Pupils WHERE IDsched = ?"), id);
    c.exams = count(database,
                    QStringLiteral("SELECT count(*) FROM Exams WHERE IDClass IN "
                                   "(SELECT IDClass FROM Classes WHERE IDsched = ?)"),
                    id);
    c.grades = count(database,
                     QStringLiteral("SELECT count(*) FROM Grades WHERE IDPupil IN "
                                    "(SELECT IDPupil FROM Pupils WHERE IDsched = ?) AND ") + kGiven,
                     id);
    return c;
}

} // namespace teachers
