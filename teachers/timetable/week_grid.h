#pragma once
#include "teachers/timetable/week_geometry.h"

#include <QObject>
#include <map>
#include <optional>
#include <vector>

namespace teachers {

// The state of the main window's week grid, which the window draws: the schedule shown and
// its lessons, numbered from 1 as the brick array numbers them; a placement armed to follow
// the mouse; the lessons of the class selected; whether the schedule editor makes a new
// schedule; and where the now-line was last drawn.
class WeekGrid : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The IDsched of the schedule shown.
    std::optional<qint64> schedule() const { return schedule_; }
    void setSchedule(std::optional<qint64> id) { schedule_ = id; }

    const std::map<int, week::LessonBrick>& lessons() const { return lessons_; }
    const week::LessonBrick* lesson(int index) const;
    // The sum of the lessons' heights.
    qint64 totalTwips() const;

    // Adds a lesson as the file holds it, whatever it overlaps, and returns its number: the
    // count of lessons plus one, or the next above the last when that one is taken.
    int load(const week::LessonBrick& brick);
    // True when the brick overlaps a lesson of its day. Lessons may touch; two lessons never
    // start at the same time.
    bool collides(const week::LessonBrick& brick) const;
    // Adds the brick unless it collides: its number, or nullopt.
    std::optional<int> place(const week::LessonBrick& brick);
    void remove(int index);
    // Removes every lesson and the selection.
    void clear();

    // The placement that follows the mouse until it is dropped or given up.
    const std::optional<week::LessonBrick>& armed() const { return armed_; }
    void arm(const week::LessonBrick& brick);
    void moveArmed(int x, int y);
    // Places the armed brick where it is and disarms: its number, or nullopt (still armed)
    // when it collides or nothing is armed.
    std::optional<int> dropArmed();
    void disarm();

    // The lessons of the class of one lesson, its caption compared trimmed and without regard
    // to case, in the order of their numbers.
    const std::vector<int>& selection() const { return selection_; }
    void select(int index);
    void clearSelection();

    // Set when the schedule editor opens to make a new schedule.
    bool newSchedule() const { return newSchedule_; }
    void setNewSchedule(bool on) { newSchedule_ = on; }

    // The Y of the now-line and the weekday it reached when last drawn.
    struct NowLine {
        int y = 0;
        int weekday = 0;
    };
    NowLine nowLine() const { return nowLine_; }
    void setNowLine(NowLine line) { nowLine_ = line; }

signals:
    void lessonAdded(int index);
    void lessonRemoved(int index);
    void armedChanged();
    void selectionChanged();

private:
    std::optional<qint64> schedule_;
    std::map<int, week::LessonBrick> lessons_;
    std::optional<week::LessonBrick> armed_;
    std::vector<int> selection_;
    bool newSchedule_ = false;
    NowLine nowLine_;
};

} // namespace teachers
