#include "teachers/timetable/week_grid.h"

#include <algorithm>

namespace teachers {

namespace {

QString classKey(const QString& caption) { return caption.trimmed().toLower(); }

bool sameDay(const week::LessonBrick& a, const week::LessonBrick& b)
{
    const std::optional<int> da = week::weekdayOfX(a.x);
    const std::optional<int> db = week::weekdayOfX(b.x);
    return da && db ? *da == *db : a.x == b.x;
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
    int index = int(lessons_.size()) + 1;
    if (lessons_.count(index))
        index = lessons_.rbegin()->first + 1;
    lessons_[index] = brick;
    emit lessonAdded(index);
    return index;
}

bool WeekGrid::collides(const week::LessonBrick& brick) const
{
    return std::any_of(lessons_.begin(), lessons_.end(), [&](const auto& entry) {
        const week::LessonBrick& other = entry.second;
        if (!sameDay(brick, other))
            return false;
        return brick.y == other.y || (brick.y < other.y + other.h && other.y < brick.y + brick.h);
    });
}

std::optional<int> WeekGrid::place(const week::LessonBrick& brick)
{
    if (collides(brick))
        return std::nullopt;
    return load(brick);
}

void WeekGrid::remove(int index)
{
    if (!lessons_.count(index))
        return;
    const auto selected = std::find(selection_.begin(), selection_.end(), index);
    if (selected != selection_.end()) {
        selection_.erase(selected);
        emit selectionChanged();
    }
    lessons_.erase(index);
    emit lessonRemoved(index);
}

void WeekGrid::clear()
{
    clearSelection();
    while (!lessons_.empty()) {
        const int index = lessons_.begin()->first;
        lessons_.erase(lessons_.begin());
        emit lessonRemoved(index);
    }
}

void WeekGrid::arm(const week::LessonBrick& brick)
{
    armed_ = brick;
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

std::optional<int> WeekGrid::dropArmed()
{
    if (!armed_)
        return std::nullopt;
    const std::optional<int> index = place(*armed_);
    if (index)
        disarm();
    return index;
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
    selection_.clear();
    if (const week::LessonBrick* chosen = lesson(index)) {
        const QString wanted = classKey(chosen->caption);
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
