/*
 * Tests WeekGrid's rules. place refuses a same-day overlap, while load accepts anything. Lesson
 * numbers fill by count until one is taken, then go above the highest. Selecting a lesson selects
 * every lesson of its class by trimmed, lowercased caption. Clearing emits one signal per lesson.
 * An armed brick follows moves and drops only where it fits. An all-days placement takes six
 * numbers or none. Caption edits change which lessons count as one class.
 */
#include "teachers/timetable/week_grid.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace teachers;
using week::encodeLesson;

namespace {

// Weekdays count from Sunday = 1, so 3 is Tuesday and 4 is Wednesday.
constexpr int kTuesday = 3;
constexpr int kWednesday = 4;

week::LessonBrick lesson(int weekday, QTime start, QTime end, const QString& caption = QStringLiteral("3B"))
{
    return encodeLesson(weekday, start, end, caption);
}

} // namespace

TEST(WeekGrid, PlacingRefusesOnlyAnOverlapOnTheSameDay)
{
    struct Case {
        const char* what;
        week::LessonBrick brick;
        bool refused;
    };
    // 30 twips right of Tuesday's label still rounds to Tuesday's column, so 9:15 to 9:45 counts
    // as the same day and overlaps.
    week::LessonBrick offColumn = lesson(kTuesday, QTime(9, 15), QTime(9, 45));
    offColumn.x += 30;
    // A zero-height brick overlaps only because it starts at the same y as the existing lesson.
    week::LessonBrick noLength = lesson(kTuesday, QTime(9, 0), QTime(9, 0));
    // Touching cases: 8:00 to 9:00 has y + h = 480 + 480 = 960, which equals the existing y, so it
    // does not overlap.
    const Case cases[] = {
        {"ends where it starts", lesson(kTuesday, QTime(8, 0), QTime(9, 0)), false},
        {"starts where it ends", lesson(kTuesday, QTime(10, 0), QTime(10, 30)), false},
        {"same start, shorter", lesson(kTuesday, QTime(9, 0), QTime(9, 30)), true},
        {"same start, no length", noLength, true},
        {"inside", lesson(kTuesday, QTime(9, 30), QTime(9, 45)), true},
        {"one minute into its start", lesson(kTuesday, QTime(8, 30), QTime(9, 1)), true},
        {"one minute before its end", lesson(kTuesday, QTime(9, 59), QTime(10, 30)), true},
        {"around it", lesson(kTuesday, QTime(8, 0), QTime(11, 0)), true},
        {"a few twips off the column", offColumn, true},
        {"same time, next day", lesson(kWednesday, QTime(9, 0), QTime(10, 0)), false},
    };
    for (const Case& c : cases) {
        WeekGrid grid;
        // Each case starts on a fresh grid holding only Tuesday 9:00 to 10:00.
        grid.load(lesson(kTuesday, QTime(9, 0), QTime(10, 0)));
        EXPECT_EQ(grid.collides(c.brick), c.refused) << c.what;
        const std::optional<int> placed = grid.place(c.brick);
        EXPECT_EQ(placed.has_value(), !c.refused) << c.what;
        // A refused placement leaves the grid with just its one loaded lesson.
        EXPECT_EQ(grid.lessons().size(), c.refused ? 1u : 2u) << c.what;
    }
}

TEST(WeekGrid, LessonsAreNumberedAsTheBrickArrayAndLoadedWhateverTheyOverlap)
{
    WeekGrid grid;
    QSignalSpy added(&grid, &WeekGrid::lessonAdded);
    QSignalSpy removed(&grid, &WeekGrid::lessonRemoved);
    EXPECT_EQ(grid.load(lesson(kTuesday, QTime(8, 0), QTime(9, 0))), 1);
    // Unlike place, load accepts an exact duplicate.
    EXPECT_EQ(grid.load(lesson(kTuesday, QTime(8, 0), QTime(9, 0))), 2); // as the file holds it
    EXPECT_EQ(grid.load(lesson(kTuesday, QTime(9, 0), QTime(9, 45))), 3);
    // One hour is 480 twips twice, and 45 minutes is 360.
    EXPECT_EQ(grid.totalTwips(), 480 + 480 + 360);

    // This leaves lessons 1 and 3, a gap in the numbering.
    grid.remove(2);
    EXPECT_EQ(grid.lesson(2), nullptr);
    // The count plus one is taken: the next above the last.
    EXPECT_EQ(grid.load(lesson(kWednesday, QTime(8, 0), QTime(9, 0))), 4);
    // One lessonAdded for each of the four loads.
    EXPECT_EQ(added.count(), 4);
    ASSERT_EQ(removed.count(), 1);
    // The removed signal carries the number of the lesson taken away.
    EXPECT_EQ(removed.at(0).at(0).toInt(), 2);

    const week::LessonBrick* fourth = grid.lesson(4);
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(fourth->x, week::lessonX(kWednesday));
    EXPECT_EQ(fourth->y, 480);
    EXPECT_EQ(fourth->h, 480);
}

TEST(WeekGrid, SelectingALessonSelectsItsWholeClass)
{
    WeekGrid grid;
    // "3B" and " 3b " share the key "3b". "" and "  " both trim to an empty key.
    for (const char* caption : {"3B", " 3b ", "4A", "", "  "})
        grid.load(lesson(kTuesday, QTime(8, 0), QTime(8, 50), QString::fromLatin1(caption)));
    QSignalSpy changed(&grid, &WeekGrid::selectionChanged);

    // The selection lists the class's lessons in ascending number, including the one clicked.
    grid.select(2);
    EXPECT_EQ(grid.selection(), (std::vector<int>{1, 2}));
    grid.select(4); // empty captions are one class
    EXPECT_EQ(grid.selection(), (std::vector<int>{4, 5}));
    grid.select(3);
    EXPECT_EQ(grid.selection(), (std::vector<int>{3}));
    // An unknown number empties the selection, and select still emits, so there is one signal for
    // each of the four calls.
    grid.select(99);
    EXPECT_TRUE(grid.selection().empty());
    EXPECT_EQ(changed.count(), 4);

    grid.select(1);
    // Removing a selected lesson takes it out of the selection.
    grid.remove(2);
    EXPECT_EQ(grid.selection(), (std::vector<int>{1}));
    grid.clearSelection();
    EXPECT_TRUE(grid.selection().empty());
    const int before = changed.count();
    grid.clearSelection(); // nothing to redraw
    EXPECT_EQ(changed.count(), before);
}

TEST(WeekGrid, ClearingRemovesEveryLessonAndTheSelection)
{
    WeekGrid grid;
    grid.load(lesson(kTuesday, QTime(8, 0), QTime(9, 0)));
    grid.load(lesson(kWednesday, QTime(8, 0), QTime(9, 0)));
    grid.select(1);
    QSignalSpy removed(&grid, &WeekGrid::lessonRemoved);
    QSignalSpy selection(&grid, &WeekGrid::selectionChanged);
    // clear drops the selection once and then removes both lessons.
    grid.clear();
    EXPECT_TRUE(grid.lessons().empty());
    EXPECT_TRUE(grid.selection().empty());
    EXPECT_EQ(removed.count(), 2);
    EXPECT_EQ(selection.count(), 1);
    EXPECT_EQ(grid.totalTwips(), 0);
    // With the grid empty, count plus one is 1 again.
    EXPECT_EQ(grid.load(lesson(kTuesday, QTime(8, 0), QTime(9, 0))), 1); // numbering starts afresh
}

TEST(WeekGrid, AnArmedPlacementDropsOnlyWhereItFits)
{
    WeekGrid grid;
    grid.load(lesson(kTuesday, QTime(9, 0), QTime(10, 0)));
    EXPECT_TRUE(grid.dropArmed().empty()); // nothing armed

    QSignalSpy armed(&grid, &WeekGrid::armedChanged);
    // The armed brick keeps its 480-twip height and caption, and moveArmed only changes x and y.
    grid.arm(lesson(kTuesday, QTime(8, 0), QTime(9, 0), QStringLiteral("Math")));
    // A 9:30 start falls inside the loaded 9:00 to 10:00 lesson.
    grid.moveArmed(week::lessonX(kTuesday), week::lessonY(QTime(9, 30)));
    EXPECT_TRUE(grid.armedCollides());
    // A refused drop keeps the brick armed for another move.
    EXPECT_TRUE(grid.dropArmed().empty());
    ASSERT_TRUE(grid.armed());
    EXPECT_EQ(grid.lessons().size(), 1u);

    grid.moveArmed(week::lessonX(kTuesday), week::lessonY(QTime(10, 0)));
    EXPECT_FALSE(grid.armedCollides());
    // Starting at 10:00 only touches the existing lesson, so the brick lands as number 2.
    ASSERT_EQ(grid.dropArmed(), std::vector<int>{2});
    EXPECT_FALSE(grid.armed());
    const week::LessonBrick* placed = grid.lesson(2);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->caption, QStringLiteral("Math"));
    EXPECT_EQ(placed->y, week::lessonY(QTime(10, 0)));
    EXPECT_EQ(placed->h, 480);
    // The drop disarms, which is the fourth armedChanged.
    EXPECT_EQ(armed.count(), 4); // armed, two moves, dropped

    grid.arm(lesson(kTuesday, QTime(12, 0), QTime(13, 0)));
    grid.disarm();
    EXPECT_FALSE(grid.armed());
    // Disarming places nothing.
    EXPECT_EQ(grid.lessons().size(), 2u);
}

TEST(WeekGrid, AnAllDaysPlacementTakesSixNumbersOrNoneOnAnyOverlap)
{
    WeekGrid grid;
    grid.load(lesson(kWednesday, QTime(9, 0), QTime(10, 0)));
    grid.load(lesson(kTuesday, QTime(14, 0), QTime(15, 0)));
    // Only lesson 2 remains, so the next load's count plus one (2) is taken and it gets 3.
    grid.remove(1);                                           // a gap below the highest
    grid.load(lesson(kWednesday, QTime(9, 0), QTime(10, 0))); // numbered 3

    // All-days checks ignore the column, so each interval collides with a lesson on another day
    // even though the brick sits on Monday.
    for (const auto& [start, end] : {std::pair{QTime(8, 30), QTime(9, 30)}, {QTime(14, 0), QTime(14, 40)}}) {
        EXPECT_TRUE(grid.collidesAnyDay(lesson(2, start, end)));
        EXPECT_TRUE(grid.placeAllDays(lesson(2, start, end)).empty());
        grid.arm(lesson(2, start, end), WeekGrid::Reach::AllDays);
        EXPECT_TRUE(grid.armedCollides());
        EXPECT_TRUE(grid.dropArmed().empty());
    }
    EXPECT_EQ(grid.lessons().size(), 2u);

    // 10:00 only touches Wednesday's 9:00 to 10:00. The numbers start after the highest, 3, and
    // run Monday to Saturday.
    grid.arm(lesson(2, QTime(10, 0), QTime(11, 0)), WeekGrid::Reach::AllDays); // touching
    EXPECT_EQ(grid.dropArmed(), (std::vector<int>{4, 5, 6, 7, 8, 9}));
    EXPECT_FALSE(grid.armed());
    for (int d = 2; d <= 7; ++d) {
        // Weekday d lands as number d + 2: Monday (2) is 4 and Saturday (7) is 9.
        const week::LessonBrick* b = grid.lesson(d + 2);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->x, week::lessonX(d));
        EXPECT_EQ(b->y, week::lessonY(QTime(10, 0)));
    }
    // A day's placement takes the number after the highest too.
    EXPECT_EQ(grid.place(lesson(kTuesday, QTime(16, 0), QTime(17, 0))), 10);
}

TEST(WeekGrid, ALessonsClassIsPaintedAndItsLastLessonKnown)
{
    WeekGrid grid;
    for (const char* caption : {"Math", " math ", "", "Art"})
        grid.load(lesson(kTuesday, QTime(8, 0), QTime(8, 50), QString::fromLatin1(caption)));
    QSignalSpy changed(&grid, &WeekGrid::lessonChanged);
    // "Math" and " math " share the key "math", so each sees the other.
    EXPECT_TRUE(grid.classHasOtherLesson(1));
    EXPECT_TRUE(grid.classHasOtherLesson(2));
    EXPECT_FALSE(grid.classHasOtherLesson(3)); // lessons without a class are no class
    // Art is alone in its class.
    EXPECT_FALSE(grid.classHasOtherLesson(4));
    EXPECT_FALSE(grid.classHasOtherLesson(99));

    // The caption is stored as typed, but its key "art" now matches lesson 4.
    grid.setCaption(3, QStringLiteral("ART "));
    EXPECT_EQ(grid.lesson(3)->caption, QStringLiteral("ART "));
    EXPECT_TRUE(grid.classHasOtherLesson(4));
    grid.remove(1);
    // With lesson 1 gone, " math " is the last of its class.
    EXPECT_FALSE(grid.classHasOtherLesson(2));
    // Setting the caption of a removed lesson does nothing and emits nothing, so only lesson 3's
    // change was signalled.
    grid.setCaption(1, QStringLiteral("gone"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 3);
}
