#pragma once
#include <QtGlobal>

namespace db {
class Database;
}

namespace teachers {

// The statistics of the Report menu. Grades "Abs." (absent) and "NEW" (not yet given) are
// not counted.
struct ReportCounts {
    qint64 classes = 0;
    qint64 pupils = 0;
    qint64 exams = 0;
    qint64 grades = 0;
};

// Every row of the file, also rows of schedules that no longer exist. Throws db::Error.
ReportCounts countAllSchedules(db::Database& database);

// The classes and pupils of one schedule, the exams of its classes and the grades of its
// pupils. Throws db::Error.
ReportCounts countSchedule(db::Database& database, qint64 schedule);

} // namespace teachers
