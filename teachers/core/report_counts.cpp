/*
 * Computes the Report menu's counts. countAllSchedules counts whole tables and subtracts the
 * grades not given, which it finds through the Grade index. countSchedule limits each count to one
 * schedule with subqueries and leaves out "Abs." and "NEW" grades in SQL.
 */
#include "teachers/core/report_counts.h"

#include "platform/db/condition.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

namespace teachers {
namespace {

qint64 count(db::Database& database, const QString& sql, const db::ValueList& params = {})
{
    return database.scalar(sql, params).toInt64();
}

// A row with a null Grade fails both comparisons in SQL as well, so this condition also leaves out
// empty grades.
const QString kGiven = QStringLiteral("Grade <> 'Abs.' AND Grade <> 'NEW'");

// The grades that are not given: empty, "Abs." or "NEW", each found through the Grade index.
qint64 notGiven(db::Database& database)
{
    const QString grade = QStringLiteral("Grade");
    qint64 n = 0;
    // Three index lookups instead of one OR. The conditions cannot overlap, so no grade is
    // subtracted twice.
    for (const db::Condition& c :
         {db::isNull(grade), db::eq(grade, QStringLiteral("Abs.")), db::eq(grade, QStringLiteral("NEW"))})
        n += database.openRecordset(QStringLiteral("Grades"), c).recordCount();
    return n;
}

} // namespace

ReportCounts countAllSchedules(db::Database& database)
{
    ReportCounts c;
    c.classes = count(database, QStringLiteral("SELECT count(*) FROM Classes"));
    c.pupils = count(database, QStringLiteral("SELECT count(*) FROM Pupils"));
    c.exams = count(database, QStringLiteral("SELECT count(*) FROM Exams"));
    // Every grade less those not given: no row is read (a filter over every row took 0.1 s
    // on 1,200,000 grades).
    c.grades = count(database, QStringLiteral("SELECT count(*) FROM Grades")) - notGiven(database);
    return c;
}

ReportCounts countSchedule(db::Database& database, qint64 schedule)
{
    ReportCounts c;
    const db::ValueList id{schedule};
    // Classes and pupils carry IDsched themselves; exams and grades reach the schedule through
    // their class and pupil.
    c.classes = count(database, QStringLiteral("SELECT count(*) FROM Classes WHERE IDsched = ?"), id);
    c.pupils = count(database, QStringLiteral("SELECT count(*) FROM Pupils WHERE IDsched = ?"), id);
    c.exams = count(database,
                    QStringLiteral("SELECT count(*) FROM Exams WHERE IDClass IN "
                                   "(SELECT IDClass FROM Classes WHERE IDsched = ?)"),
                    id);
    c.grades = count(database,
                     QStringLiteral("SELECT count(*) FROM Grades WHERE IDPupil IN "
                                    "(SELECT IDPupil FROM Pupils WHERE IDsched = ?) AND ")
                         + kGiven,
                     id);
    return c;
}

} // namespace teachers
