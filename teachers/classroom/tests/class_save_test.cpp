/*
 * Tests saveClass and deleteClass against a fixture database. The fixture holds one schedule,
 * class 3B, two pupils and three exams, with a grade for each pupil in each exam. Each test starts
 * from changes(), which leaves the class unchanged, and adds pupils, deletions, modifications or a
 * new name. It then saves through a fresh connection and checks the tables with counting queries.
 * The cases cover grades for new pupils, deletion limited to the class, columns a save keeps,
 * renaming with its clash check and lesson captions, a failing save that writes nothing, and
 * deleting a whole class.
 */
#include "teachers/classroom/class_records.h"
#include "teachers/classroom/class_save.h"
#include "teachers/core/tests/fixture.h"

using namespace teachers;
using namespace teachers::classroom;

namespace {

// A class of two stored pupils with three graded exams.
class ClassSaveTest : public teachers_test::TeachersTest {
protected:
    ClassSaveTest()
    {
        sched = addSchedule(QStringLiteral("Week"));
        cls = addClass(sched, QStringLiteral("3B"));
        ann = addPupil(sched, cls, QStringLiteral("Ames Ann"), QString());
        bob = addPupil(sched, cls, QStringLiteral("Bell Bob"), QString());
        // Ann gets 150 and Bob 120 in every exam, six grades in all.
        for (const char* name : {"Maths", "French", "History"}) {
            const qint64 exam = addExam(cls, QString::fromLatin1(name));
            exams.push_back(exam);
            addGrade(exam, ann, QStringLiteral("150"));
            addGrade(exam, bob, QStringLiteral("120"));
        }
    }

    // The old and new names are equal, so a save from this baseline does not rename.
    ClassChanges changes() const
    {
        ClassChanges c;
        c.classId = cls;
        c.schedule = sched;
        c.oldName = c.newName = QStringLiteral("3B");
        return c;
    }

    static SeatedPupil newPupil(const QString& last, const QString& first, double left, double top)
    {
        SeatedPupil p;
        // The tag is a name, not a stored IDPupil, so the save treats the pupil as new. The birth
        // date is given in its shown mm-dd-yyyy form.
        p.tag = last + QLatin1Char(' ') + first + QStringLiteral(" A");
        p.left = left;
        p.top = top;
        p.displayName = last + QLatin1Char(' ') + first;
        p.lastName = last;
        p.sex = 1;
        p.row = ListedPupil{last, first, QStringLiteral("12-31-1999"), first.toLower() + QStringLiteral("@school.org")};
        return p;
    }

    SaveOutcome save(const ClassChanges& c)
    {
        // Each save runs on a connection of its own.
        db::Database d = open();
        return saveClass(d, c);
    }

    qint64 countWhere(const QString& sql, const db::ValueList& params = {})
    {
        return open().scalar(sql, params).toInt64();
    }

    qint64 sched = 0, cls = 0, ann = 0, bob = 0;
    std::vector<qint64> exams;
};

} // namespace

TEST_F(ClassSaveTest, NewPupilsGetANewGradeForEveryExamAndOthersKeepTheirs)
{
    ClassChanges c = changes();
    c.pupils = {newPupil(QStringLiteral("Cole"), QStringLiteral("Cy"), 2040, 4075),
                newPupil(QStringLiteral("Dunn"), QStringLiteral("Di"), 3060, 3565)};
    EXPECT_EQ(save(c), SaveOutcome::Saved);

    // Two new pupils times three exams give six NEW grades. The stored pupils keep their three
    // grades each.
    EXPECT_EQ(countWhere(QStringLiteral("SELECT count(*) FROM Grades WHERE Grade = 'NEW'")), 6);
    EXPECT_EQ(countWhere(QStringLiteral("SELECT count(*) FROM Grades WHERE IDPupil = ? AND Grade = '150'"), {ann}), 3);
    EXPECT_EQ(countWhere(QStringLiteral("SELECT count(*) FROM Grades WHERE IDPupil = ? AND Grade = '120'"), {bob}), 3);
    db::Database d = open();
    db::Recordset cy = d.openRecordset(QStringLiteral("SELECT * FROM Pupils WHERE TTT = 'Cole Cy'"));
    ASSERT_FALSE(cy.eof());
    EXPECT_EQ(cy.value("IDClass").toInt64(), cls);
    EXPECT_EQ(cy.value("IDsched").toInt64(), sched);
    EXPECT_DOUBLE_EQ(cy.value("Left").toDouble(), 2040);
    EXPECT_DOUBLE_EQ(cy.value("Top").toDouble(), 4075);
    EXPECT_EQ(cy.value("First name").toString(), QStringLiteral("Cy"));
    EXPECT_EQ(cy.value("Birth date").toString(), QStringLiteral("12-31-1999"));
    EXPECT_EQ(cy.value("Email").toString(), QStringLiteral("cy@school.org"));
    EXPECT_EQ(cy.value("Web").toString(), QStringLiteral("http://www."));
    EXPECT_EQ(cy.value("Sex").toInt(), 1);
}

TEST_F(ClassSaveTest, AStoredPupilWithoutAGradeGetsOneAndDeletionsTakeOnlyThatPupil)
{
    // Bob's second exam grade is removed so the save has to add it again as NEW.
    open().execute(QStringLiteral("DELETE FROM Grades WHERE IDPupil = ? AND IDExam = ?"), {bob, exams[1]});
    // A pupil of another class with a key that a pattern match on "1" would also find.
    const qint64 other = addClass(sched, QStringLiteral("4A"));
    const qint64 stranger = addPupil(sched, other, QStringLiteral("Zed Zoe"), QString());
    addGrade(exams[0], stranger, QStringLiteral("99"));

    ClassChanges c = changes();
    // The stranger's key is listed with Ann's, but the stranger belongs to 4A. Only Ann and her
    // grades go; the stranger and its grade stay.
    c.deleted = {QString::number(ann), QString::number(stranger)};
    EXPECT_EQ(save(c), SaveOutcome::Saved);

    EXPECT_EQ(countWhere(QStringLiteral("SELECT count(*) FROM Pupils WHERE IDPupil = ?"), {ann}), 0);
    EXPECT_EQ(countWhere(QStringLiteral("SELECT count(*) FROM Grades WHERE IDPupil = ?"), {ann}), 0);
    EXPECT_EQ(countWhere(QStringLiteral("SELECT count(*) FROM Pupils WHERE IDPupil = ?"), {stranger}), 1);
    EXPECT_EQ(countWhere(QStringLiteral("SELECT count(*) FROM Grades WHERE IDPupil = ?"), {stranger}), 1);
    EXPECT_EQ(open()
                  .scalar(QStringLiteral("SELECT Grade FROM Grades WHERE IDPupil = ? AND IDExam = ?"), {bob, exams[1]})
                  .toString(),
              QStringLiteral("NEW"));
    EXPECT_EQ(countWhere(QStringLiteral("SELECT count(*) FROM Grades WHERE IDPupil = ?"), {bob}), 3);
}

TEST_F(ClassSaveTest, AChangedPupilKeepsItsNoteAndWebAddress)
{
    // Web and Misc are set before the save. The save rewrites name, sex and place but keeps these
    // two columns.
    open().execute(QStringLiteral("UPDATE Pupils SET Web = 'http://ann.example', Misc = 'note' WHERE IDPupil = ?"),
                   {ann});
    ClassChanges c = changes();
    SeatedPupil p = newPupil(QStringLiteral("Ames"), QStringLiteral("Anna"), 1020, 3565);
    // Ann's own key marks the card as a stored pupil, and listing it in modified rewrites her row.
    p.tag = QString::number(ann);
    p.sex = 0;
    c.pupils = {p};
    c.modified = {p.tag};
    EXPECT_EQ(save(c), SaveOutcome::Saved);
    db::Database d = open();
    db::Recordset row
        = d.openRecordset(QStringLiteral("SELECT * FROM Pupils WHERE IDPupil = ?"), db::RecordsetType::Snapshot, {ann});
    EXPECT_EQ(row.value("TTT").toString(), QStringLiteral("Ames Anna"));
    EXPECT_EQ(row.value("First name").toString(), QStringLiteral("Anna"));
    EXPECT_EQ(row.value("Sex").toInt(), 0);
    EXPECT_DOUBLE_EQ(row.value("Left").toDouble(), 1020);
    EXPECT_EQ(row.value("Web").toString(), QStringLiteral("http://ann.example"));
    EXPECT_EQ(row.value("Misc").toString(), QStringLiteral("note"));
}

TEST_F(ClassSaveTest, RenamingFollowsTheLessonsOfTheScheduleAndRefusesATakenName)
{
    const qint64 other = addSchedule(QStringLiteral("Other"));
    // Lessons "3B" and "3b" belong to this schedule, and another "3B" belongs to the other
    // schedule.
    addLesson(sched, QStringLiteral("3B"), 2, QTime(8, 0), QTime(8, 50));
    addLesson(sched, QStringLiteral("3b"), 3, QTime(8, 0), QTime(8, 50));
    addLesson(other, QStringLiteral("3B"), 2, QTime(8, 0), QTime(8, 50));
    addClass(sched, QStringLiteral("4A"));
    addClass(other, QStringLiteral("5C"));

    ClassChanges c = changes();
    // " 4a " matches 4A once trimmed and without regard to case, so the save refuses it. Both "3B"
    // lessons keep their caption.
    c.newName = QStringLiteral(" 4a ");
    EXPECT_EQ(save(c), SaveOutcome::NameTaken);
    EXPECT_EQ(countWhere(QStringLiteral("SELECT count(*) FROM Lessons WHERE Caption = '3B' COLLATE BINARY")), 2);

    // 5C exists only in the other schedule, so the rename is allowed. Only the exact "3B" lesson
    // of this schedule takes the new caption; "3b" and the other schedule's lesson keep theirs.
    c.newName = QStringLiteral("5C");
    EXPECT_EQ(save(c), SaveOutcome::Renamed);
    EXPECT_EQ(
        countWhere(QStringLiteral("SELECT count(*) FROM Lessons WHERE IDsched = ? AND Caption = '5C' COLLATE BINARY"),
                   {sched}),
        1);
    EXPECT_EQ(
        countWhere(QStringLiteral("SELECT count(*) FROM Lessons WHERE IDsched = ? AND Caption = '3b' COLLATE BINARY"),
                   {sched}),
        1);
    EXPECT_EQ(
        countWhere(QStringLiteral("SELECT count(*) FROM Lessons WHERE IDsched = ? AND Caption = '3B' COLLATE BINARY"),
                   {other}),
        1);
    EXPECT_EQ(open().scalar(QStringLiteral("SELECT ClassName FROM Classes WHERE IDClass = ?"), {cls}).toString(),
              QStringLiteral("5C"));

    // Only the case and a blank change: no clash test, the name as typed.
    c.oldName = QStringLiteral("5C");
    c.newName = QStringLiteral("5c ");
    EXPECT_EQ(save(c), SaveOutcome::Renamed);
    EXPECT_EQ(open().scalar(QStringLiteral("SELECT ClassName FROM Classes WHERE IDClass = ?"), {cls}).toString(),
              QStringLiteral("5c "));
}

TEST_F(ClassSaveTest, ASaveFailingHalfwayWritesNothing)
{
    addLesson(sched, QStringLiteral("3B"), 2, QTime(8, 0), QTime(8, 50));
    // The trigger aborts every insert into Grades. The new pupil's grades then make the save fail
    // after the rename and the deletion were asked for.
    open().execute(QStringLiteral(
        "CREATE TRIGGER fail_grades BEFORE INSERT ON Grades BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    ClassChanges c = changes();
    c.newName = QStringLiteral("3C");
    c.deleted = {QString::number(bob)};
    c.pupils = {newPupil(QStringLiteral("Cole"), QStringLiteral("Cy"), 0, 4075)};
    EXPECT_THROW(save(c), db::Error);
    // Nothing of the failed save remains: two pupils, six grades, the lesson captioned 3B and the
    // class named 3B.
    EXPECT_EQ(count(QStringLiteral("Pupils")), 2);
    EXPECT_EQ(count(QStringLiteral("Grades")), 6);
    EXPECT_EQ(countWhere(QStringLiteral("SELECT count(*) FROM Lessons WHERE Caption = '3B'")), 1);
    EXPECT_EQ(open().scalar(QStringLiteral("SELECT ClassName FROM Classes WHERE IDClass = ?"), {cls}).toString(),
              QStringLiteral("3B"));
}

TEST_F(ClassSaveTest, DeletingAClassLeavesNothingBehind)
{
    addLesson(sched, QStringLiteral("3B"), 2, QTime(8, 0), QTime(8, 50));
    addLesson(sched, QStringLiteral("3b"), 3, QTime(8, 0), QTime(8, 50));
    // Class 4A, with its pupil, exam and grade, must survive the deletion of 3B.
    const qint64 other = addClass(sched, QStringLiteral("4A"));
    const qint64 kept = addPupil(sched, other, QStringLiteral("Zed Zoe"), QString());
    const qint64 keptExam = addExam(other, QStringLiteral("Maths"));
    addGrade(keptExam, kept, QStringLiteral("100"));

    db::Database d = open();
    deleteClass(d, sched, cls, QStringLiteral("3B"));
    d.close();
    // Only 4A's rows remain in Classes, Pupils, Exams and Grades. Of the lessons, only "3b" is
    // left, because only the exact caption 3B was removed.
    EXPECT_EQ(count(QStringLiteral("Classes")), 1);
    EXPECT_EQ(count(QStringLiteral("Pupils")), 1);
    EXPECT_EQ(count(QStringLiteral("Exams")), 1);
    EXPECT_EQ(count(QStringLiteral("Grades")), 1);
    EXPECT_EQ(countWhere(QStringLiteral("SELECT count(*) FROM Lessons WHERE Caption = '3b' COLLATE BINARY")), 1);
    EXPECT_EQ(count(QStringLiteral("Lessons")), 1);
}
