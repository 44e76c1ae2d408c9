/*
 * WeekGrid keeps its lessons in a map ordered by number, with a selection list and an optional
 * armed brick plus its reach. load numbers lessons as a file holds them and checks nothing. place
 * and placeAllDays check for overlaps first and then append above the highest number. select
 * gathers every lesson whose caption shares the chosen one's class key, and remove keeps the
 * selection in step. arm, moveArmed and dropArmed let a pending brick follow the pointer until it
 * fits. Each change is reported by a signal.
 */
#include "teachers/timetable/week_grid.h"

#include <algorithm>

namespace teachers {

namespace {

// Trimmed and lowercased, so " 3b " and "3B" are one class, and blank captions share the empty
// key.
QString classKey(const QString& caption) { return caption.trimmed().toLower(); }

bool sameDay(const week::LessonBrick& a, const week::LessonBrick& b)
{
    const std::optional<int> da = week::weekdayOfX(a.x);
    const std::optional<int> db = week::weekdayOfX(b.x);
    // If either x falls outside the Monday to Saturday columns, the raw x values must match
    // exactly.
    return da && db ? *da == *db : a.x == b.x;
}

// Lessons that merely touch do not overlap; two that start together always do.
bool overlap(const week::LessonBrick& a, const week::LessonBrick& b)
{
    // Touching ends, where a.y + a.h == b.y, do not overlap. An equal y overlaps even with zero
    // height.
    return a.y == b.y || (a.y < b.y + b.h && b.y < a.y + a.h);
}

} // namespace

const week::LessonBrick* WeekGrid::lesson(int index) const
{
    const auto it = lessons_.find(index);
    return it == lessons_.end() ? nullptr : &it->second;
}

qint64 WeekGrid::totalTwips() const
{
    qint64 total = 0;
    for (const auto& [index, brick] : lessons_)
        total += brick.h;
    return total;
}

int WeekGrid::load(const week::LessonBrick& brick)
{
    // Count plus one, unless taken. After removing 2 from 1..3, the count is 2 and 3 is taken, so
    // the number becomes 3 + 1 = 4.
    int index = int(lessons_.size()) + 1;
    if (lessons_.count(index))
        index = lessons_.rbegin()->first + 1;
    lessons_[index] = brick;
    emit lessonAdded(index);
    return index;
}

bool WeekGrid::collides(const week::LessonBrick& brick) const
{
    return std::any_of(lessons_.begin(), lessons_.end(),
                       [&](const auto& entry) { return sameDay(brick, entry.second) && overlap(brick, entry.second); });
}

bool WeekGrid::collidesAnyDay(const week::LessonBrick& brick) const
{
    return std::any_of(lessons_.begin(), lessons_.end(),
                       [&](const auto& entry) { return overlap(brick, entry.second); });
}

int WeekGrid::append(const week::LessonBrick& brick)
{
    // Always one above the highest number, so gaps left by removals are never filled.
    const int index = lessons_.empty() ? 1 : lessons_.rbegin()->first + 1;
    lessons_[index] = brick;
    emit lessonAdded(index);
    return index;
}

std::optional<int> WeekGrid::place(const week::LessonBrick& brick)
{
    if (collides(brick))
        return std::nullopt;
    return append(brick);
}

std::vector<int> WeekGrid::placeAllDays(const week::LessonBrick& brick)
{
    // The whole check runs before anything is appended, so either all six days are added or none.
    if (collidesAnyDay(brick))
        return {};
    std::vector<int> added;
    // Only x changes per day. Caption, y, h and tooltip are copied from the given brick.
    for (int d = week::kMonday; d <= week::kSaturday; ++d) {
        week::LessonBrick onDay = brick;
        onDay.x = week::lessonX(d);
        added.push_back(append(onDay));
    }
    return added;
}

void WeekGrid::remove(int index)
{
    if (!lessons_.count(index))
        return;
    // A selected lesson leaves the selection, signalled before its removal.
    const auto selected = std::find(selection_.begin(), selection_.end(), index);
    if (selected != selection_.end()) {
        selection_.erase(selected);
        emit selectionChanged();
    }
    lessons_.erase(index);
    emit lessonRemoved(index);
}

void WeekGrid::setCaption(int index, const QString& caption)
{
    const auto it = lessons_.find(index);
    if (it == lessons_.end())
        return;
    it->second.caption = caption;
    emit lessonChanged(index);
}

bool WeekGrid::classHasOtherLesson(int index) const
{
    const week::LessonBrick* chosen = lesson(index);
    if (!chosen)
        return false;
    const QString wanted = classKey(chosen->caption);
    return std::any_of(lessons_.begin(), lessons_.end(), [&](const auto& entry) {
        // Other lessons with an empty caption never count as the same class.
        return entry.first != index && !entry.second.caption.isEmpty() && classKey(entry.second.caption) == wanted;
    });
}

void WeekGrid::clear()
{
    // Emits selectionChanged only if something was selected. Lessons then go in ascending order,
    // one lessonRemoved each.
    clearSelection();
    while (!lessons_.empty()) {
        const int index = lessons_.begin()->first;
        lessons_.erase(lessons_.begin());
        emit lessonRemoved(index);
    }
}

void WeekGrid::arm(const week::LessonBrick& brick, Reach reach)
{
    // Replaces any brick already armed, along with its reach.
    armed_ = brick;
    reach_ = reach;
    emit armedChanged();
}

void WeekGrid::moveArmed(int x, int y)
{
    if (!armed_)
        return;
    armed_->x = x;
    armed_->y = y;
    emit armedChanged();
}

bool WeekGrid::armedCollides() const
{
    if (!armed_)
        return false;
    // Reach picks the collision test that the matching drop will use.
    return reach_ == Reach::AllDays ? collidesAnyDay(*armed_) : collides(*armed_);
}

std::vector<int> WeekGrid::dropArmed()
{
    if (!armed_)
        return {};
    std::vector<int> added;
    if (reach_ == Reach::AllDays) {
        added = placeAllDays(*armed_);
    } else if (const std::optional<int> index = place(*armed_)) {
        added.push_back(*index);
    }
    // Disarms only on success, so a refused drop leaves the brick armed.
    if (!added.empty())
        disarm();
    return added;
}

void WeekGrid::disarm()
{
    if (!armed_)
        return;
    armed_.reset();
    emit armedChanged();
}

void WeekGrid::select(int index)
{
    // Always emits, even when the number is unknown and the selection stays empty.
    selection_.clear();
    if (const week::LessonBrick* chosen = lesson(index)) {
        const QString wanted = classKey(chosen->caption);
        // Includes the chosen lesson itself, and unlike classHasOtherLesson, blank captions match
        // each other here. The map order gives ascending numbers.
        for (const auto& [i, brick] : lessons_)
            if (classKey(brick.caption) == wanted)
                selection_.push_back(i);
    }
    emit selectionChanged();
}

void WeekGrid::clearSelection()
{
    if (selection_.empty())
        return;
    selection_.clear();
    emit selectionChanged();
}

} // namespace teachers
