#pragma once
#include "teachers/timetable/week_geometry.h"

#include <QObject>
#include <map>
#include <optional>
#include <vector>

namespace teachers {

// The state of a week grid, which a window draws (the main window's, and the schedule
// wizard's copy): the schedule shown and its lessons, numbered from 1 as the brick array
// numbers them; a placement armed to follow the mouse; the lessons of the class selected;
// whether the schedule wizard makes a new schedule; and where the now-line was last drawn.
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
    // The same against the lessons of every day, whatever the brick's column.
    bool collidesAnyDay(const week::LessonBrick& brick) const;
    // Adds the brick unless it collides: its number, the one after the highest in use, or
    // nullopt.
    std::optional<int> place(const week::LessonBrick& brick);
    // Adds the brick to every day from Monday to Saturday, in that order, unless it collides
    // with a lesson of any day: the six numbers, or none at all.
    std::vector<int> placeAllDays(const week::LessonBrick& brick);
    void remove(int index);
    // Gives a lesson its class.
    void setCaption(int index, const QString& caption);
    // True when a lesson other than this one has its class (captions compared trimmed and
    // without regard to case; lessons without a class count for none).
    bool classHasOtherLesson(int index) const;
    // Removes every lesson and the selection.
    void clear();

    // The placement that follows the mouse until it is dropped or given up: on the day of
    // its column, or on all six days at once.
    enum class Reach { OneDay, AllDays };
    const std::optional<week::LessonBrick>& armed() const { return armed_; }
    Reach armedReach() const { return reach_; }
    void arm(const week::LessonBrick& brick, Reach reach = Reach::OneDay);
    void moveArmed(int x, int y);
    // True when the armed brick would overlap a lesson where it is.
    bool armedCollides() const;
    // Places the armed brick where it is and disarms: the numbers of the lessons added, or
    // none (still armed) when it collides or nothing is armed.
    std::vector<int> dropArmed();
    void disarm();

    // The lessons of the class of one lesson, its caption compared trimmed and without regard
    // to case, in the order of their numbers.
    const std::vector<int>& selection() const { return selection_; }
    void select(int index);
    void clearSelection();

    // Set when the schedule wizard opens to make a new schedule.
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
    void lessonChanged(int index);
    void armedChanged();
    void selectionChanged();

private:
    int append(const week::LessonBrick& brick);

    std::optional<qint64> schedule_;
    std::map<int, week::LessonBrick> lessons_;
    std::optional<week::LessonBrick> armed_;
    Reach reach_ = Reach::OneDay;
    std::vector<int> selection_;
    bool newSchedule_ = false;
    NowLine nowLine_;
};

} // namespace teachers
