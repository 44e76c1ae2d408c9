#pragma once
#include "teachers/timetable/week_geometry.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace db {
class Database;
}

// The schedules of Teacher.mdb as the main window reads and changes them. Every function
// throws db::Error when the file cannot be read or written.
namespace teachers {

// Names of every schedule, in ascending order.
QStringList scheduleNames(db::Database& database);

// The IDsched of the schedule of that name; nullopt when there is none.
std::optional<qint64> findScheduleId(db::Database& database, const QString& name);

struct ScheduleLessons {
    std::vector<week::LessonBrick> bricks; // in the order the file gives them
    qint64 totalTwips = 0;                 // the sum of the bricks' heights
    int unreadable = 0;                    // rows without a position or a length, left out
};

// The lessons of a schedule.
ScheduleLessons readLessons(db::Database& database, qint64 schedule);

// The names of a schedule's classes, in ascending order.
QStringList classNames(db::Database& database, qint64 schedule);

// Deletes the schedule of that name and, with it, its lessons, classes, pupils, exams and
// grades, in one transaction. False when no schedule has that name.
bool deleteSchedule(db::Database& database, const QString& name);

// The schedule shown when the program last closed: LastSched of the first StartSoft row;
// empty when there is no row or no name.
QString readLastSchedule(db::Database& database);

// Keeps exactly one StartSoft row, holding the name given (possibly empty).
void storeLastSchedule(db::Database& database, const QString& name);

} // namespace teachers
