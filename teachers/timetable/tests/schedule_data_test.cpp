/*
 * Tests the schedule data functions against the fixture's database. The first test covers looking
 * up a schedule by a name with a quote in it, case-insensitively. It also reads that schedule's
 * lessons as bricks and sums their heights. The second test checks that a row without a height is
 * skipped and counted. The delete tests check that removing a schedule by name takes its classes,
 * pupils, exams, grades and lessons with it, or on failure leaves everything in place. The last
 * test checks that StartSoft is kept to one row holding the last schedule's name.
 */
#include "platform/db/error.h"
#include "teachers/timetable/schedule_data.h"
#include "teachers/core/tests/fixture.h"

using teachers_test::TeachersTest;
using namespace teachers;

TEST_F(TeachersTest, ScheduleWithAQuoteInItsNameIsFoundAndRead)
{
    const qint64 oneil = addSchedule(QStringLiteral("O'Neil's week"));
    const qint64 other = addSchedule(QStringLiteral("A term"));
    // Monday (2) from 8:00 to 8:45 gives x = 1095, y = 480 and h = 45 × 8 = 360, which the checks
    // on bricks[0] expect.
    addLesson(oneil, QStringLiteral("3B"), 2, QTime(8, 0), QTime(8, 45), QStringLiteral(" 8:00 to 8:45am "));
    // 50 minutes at 8 twips each is 400, so the total is 360 + 400 = 760.
    addLesson(oneil, QStringLiteral("4A"), 4, QTime(14, 5), QTime(14, 55));
    addLesson(other, QStringLiteral("5C"), 3, QTime(9, 0), QTime(10, 0));
    addClass(oneil, QStringLiteral("4A"));
    addClass(oneil, QStringLiteral("3B"));
    addClass(other, QStringLiteral("5C"));

    db::Database d = open();
    // The names come back ordered by name, not in the order the schedules were added.
    EXPECT_EQ(scheduleNames(d), (QStringList{"A term", "O'Neil's week"}));
    ASSERT_EQ(findScheduleId(d, QStringLiteral("O'Neil's week")), oneil);
    // The lookup ignores case.
    EXPECT_EQ(findScheduleId(d, QStringLiteral("o'neil's WEEK")), oneil);
    // The quotes are compared as part of the name, so this longer text matches no schedule.
    EXPECT_EQ(findScheduleId(d, QStringLiteral("O'Neil's week' OR '1'='1")), std::nullopt);

    const ScheduleLessons lessons = readLessons(d, oneil);
    ASSERT_EQ(lessons.bricks.size(), 2u);
    EXPECT_EQ(lessons.bricks[0].caption, QStringLiteral("3B"));
    EXPECT_EQ(lessons.bricks[0].x, 1095);
    EXPECT_EQ(lessons.bricks[0].y, 480);
    EXPECT_EQ(lessons.bricks[0].h, 360);
    EXPECT_EQ(lessons.bricks[0].tooltip, QStringLiteral(" 8:00 to 8:45am "));
    // 760 twips is 1 hour (480) plus 280 × 5 / 40 = 35 minutes.
    EXPECT_EQ(lessons.totalTwips, 760);
    EXPECT_EQ(week::workTimeCaption(lessons.totalTwips), QStringLiteral("1h35'"));
    // The classes were added as 4A then 3B but are listed by name.
    EXPECT_EQ(classNames(d, oneil), (QStringList{"3B", "4A"}));
}

TEST_F(TeachersTest, LessonsWithoutAPlaceAreLeftOutAndCounted)
{
    const qint64 s = addSchedule(QStringLiteral("Week"));
    addLesson(s, QStringLiteral("3B"), 2, QTime(8, 0), QTime(8, 50));
    // This row is written without H, so readLessons leaves it out and counts it in unreadable.
    open().execute(QStringLiteral("INSERT INTO Lessons (IDsched, Caption, X, Y) VALUES (?, 'broken', 1095, 480)"), {s});
    db::Database d = open();
    const ScheduleLessons lessons = readLessons(d, s);
    EXPECT_EQ(lessons.bricks.size(), 1u);
    EXPECT_EQ(lessons.unreadable, 1);
    // Only the 8:00 to 8:50 lesson counts: 50 minutes × 8 = 400.
    EXPECT_EQ(lessons.totalTwips, 400);
}

TEST_F(TeachersTest, DeletingAScheduleByNameTakesItsRowsWithIt)
{
    const qint64 s = addSchedule(QStringLiteral("O'Neil's week"));
    const qint64 c = addClass(s, QStringLiteral("3B"));
    const qint64 p = addPupil(s, c, QStringLiteral("Adams Ann"), QStringLiteral("05-12-1990"));
    // The grade depends on both the exam and the pupil, so all six tables must be emptied for the
    // delete to succeed.
    addGrade(addExam(c, QStringLiteral("Algebra")), p, QStringLiteral("Abs."));
    addLesson(s, QStringLiteral("3B"), 2, QTime(8, 0), QTime(8, 50));
    db::Database d = open();
    // An unknown name deletes nothing and reports false.
    EXPECT_FALSE(deleteSchedule(d, QStringLiteral("Someone else's")));
    EXPECT_TRUE(deleteSchedule(d, QStringLiteral("O'Neil's week")));
    for (const char* table : {"Schedule", "Lessons", "Classes", "Pupils", "Exams", "Grades"})
        EXPECT_EQ(count(QString::fromLatin1(table)), 0) << table;
}

TEST_F(TeachersTest, AFailedDeleteLeavesEverythingInPlace)
{
    const qint64 s = addSchedule(QStringLiteral("Week"));
    addClass(s, QStringLiteral("3B"));
    db::Database d = open();
    // A trigger stands in for a failure half-way through the cascade.
    d.execute(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON Classes BEGIN SELECT RAISE(ABORT, 'no'); END"));
    // The trigger aborts the Classes step, and the error reaches the caller as db::Error.
    EXPECT_THROW(deleteSchedule(d, QStringLiteral("Week")), db::Error);
    // The schedule row is still there, so the rows deleted before the abort were rolled back as
    // well.
    EXPECT_EQ(count("Schedule"), 1);
    EXPECT_EQ(count("Classes"), 1);
}

TEST_F(TeachersTest, StartSoftIsReducedToOneRow)
{
    db::Database d = open();
    EXPECT_EQ(readLastSchedule(d), QString());
    storeLastSchedule(d, QStringLiteral("Week"));
    EXPECT_EQ(count("StartSoft"), 1);
    EXPECT_EQ(readLastSchedule(d), QStringLiteral("Week"));

    for (const char* name : {"a", "b"})
        d.execute(QStringLiteral("INSERT INTO StartSoft (LastSched) VALUES (?)"), {QString::fromLatin1(name)});
    // Two extra rows are written directly, so the next store has to reduce three rows to one.
    ASSERT_EQ(count("StartSoft"), 3);
    storeLastSchedule(d, QStringLiteral("O'Neil's week"));
    EXPECT_EQ(count("StartSoft"), 1);
    EXPECT_EQ(readLastSchedule(d), QStringLiteral("O'Neil's week"));

    // Storing an empty name still leaves exactly one row.
    storeLastSchedule(d, QString());
    EXPECT_EQ(count("StartSoft"), 1);
    EXPECT_EQ(readLastSchedule(d), QString());
}
