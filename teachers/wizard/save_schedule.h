#pragma once
#include "teachers/timetable/week_geometry.h"

#include <QString>
#include <optional>
#include <vector>

namespace db {
class Database;
}

// What the schedule wizard reads and writes in Teacher.mdb. Every function throws db::Error
// when the file cannot be read or written.
namespace teachers::wizard {

struct ScheduleSave {
    bool newSchedule = true;
    QString name;                           // as typed, blanks kept
    std::optional<qint64> schedule;         // the schedule changed (not for a new one)
    std::vector<week::LessonBrick> lessons; // in the order of their numbers
};

// Writes a schedule in one transaction: a new Schedule row, or the changed schedule's new
// name and its lessons written again; one Lessons row per lesson; and a Classes row for each
// class the schedule does not have yet (names compared trimmed and without regard to case;
// a new schedule takes first the class of its highest lesson). Returns the IDsched. On a
// failure nothing is written and the schedule stays as it was; a changed schedule that is
// no longer in the file is such a failure.
qint64 saveSchedule(db::Database& database, const ScheduleSave& save);

// True when a schedule has this name, compared trimmed and without regard to case.
bool scheduleNameTaken(db::Database& database, const QString& name);

// True when the schedule has a class of exactly this name.
bool scheduleHasClass(db::Database& database, qint64 schedule, const QString& className);

} // namespace teachers::wizard
