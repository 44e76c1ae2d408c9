/*
 * Checks countSchedule and countAllSchedules. Classes, pupils and exams are counted by schedule. A
 * grade counts only when it is given, not when it is an absence, the NEW marker or empty.
 */
#include "teachers/core/report_counts.h"
#include "teachers/core/tests/fixture.h"

using teachers_test::TeachersTest;
using namespace teachers;

TEST_F(TeachersTest, ReportCountsLeaveOutAbsentAndNewGrades)
{
    const qint64 s = addSchedule(QStringLiteral("Week"));
    const qint64 o = addSchedule(QStringLiteral("Other"));
    const qint64 c1 = addClass(s, QStringLiteral("3B"));
    const qint64 c2 = addClass(s, QStringLiteral("4A"));
    const qint64 co = addClass(o, QStringLiteral("5C"));
    const qint64 p1 = addPupil(s, c1, QStringLiteral("Adams Ann"), {});
    const qint64 p2 = addPupil(s, c2, QStringLiteral("Baker Bob"), {});
    const qint64 po = addPupil(o, co, QStringLiteral("Other Otto"), {});
    const qint64 e1 = addExam(c1, QStringLiteral("Algebra"));
    const qint64 e2 = addExam(c2, QStringLiteral("Poems"));
    const qint64 e3 = addExam(c2, QStringLiteral("Essay"));
    const qint64 eo = addExam(co, QStringLiteral("Other"));
    addGrade(e1, p1, QStringLiteral("155"));
    addGrade(e2, p2, QStringLiteral("Abs."));
    addGrade(e3, p2, QStringLiteral("NEW"));
    addGrade(e3, p2, QStringLiteral("B+"));
    addGrade(eo, po, QStringLiteral("75%"));
    addGrade(eo, po, QStringLiteral("NEW"));
    // Empty grades are not given either, and the markers count in any case.
    addGrade(e1, p1, QStringLiteral("abs."));
    // A real NULL grade, written by hand because addGrade always binds a string.
    open().execute(QStringLiteral("INSERT INTO Grades (IDExam, IDPupil, Grade) VALUES (?, ?, NULL)"), {eo, po});
    addGrade(e3, p2, QStringLiteral("new"));

    db::Database d = open();
    // Of this schedule's six grades only "155" and "B+" count; "Abs.", "abs.", "NEW" and "new" do
    // not.
    const ReportCounts mine = countSchedule(d, s);
    EXPECT_EQ(mine.classes, 2);
    EXPECT_EQ(mine.pupils, 2);
    EXPECT_EQ(mine.exams, 3);
    EXPECT_EQ(mine.grades, 2);

    // The other schedule adds 5C, Otto and one exam, and of its three grades only "75%" counts,
    // not NEW or NULL.
    const ReportCounts all = countAllSchedules(d);
    EXPECT_EQ(all.classes, 3);
    EXPECT_EQ(all.pupils, 3);
    EXPECT_EQ(all.exams, 4);
    EXPECT_EQ(all.grades, 3);
}

TEST_F(TeachersTest, AScheduleWithoutClassesCountsNothing)
{
    const qint64 s = addSchedule(QStringLiteral("Empty"));
    addSchedule(QStringLiteral("Other"));
    db::Database d = open();
    const ReportCounts c = countSchedule(d, s);
    // A schedule with no classes has nothing below it, even with another schedule on file.
    EXPECT_EQ(c.classes + c.pupils + c.exams + c.grades, 0);
}
