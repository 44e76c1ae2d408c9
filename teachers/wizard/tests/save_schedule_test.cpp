/*
 * Tests wizard::saveSchedule, scheduleNameTaken and scheduleHasClass against the fixture's teacher
 * database. Each test builds a ScheduleSave, saves it through one connection and reads the
 * Schedule, Lessons and Classes tables back through fresh connections with the helpers below. The
 * cases cover a new schedule, a rewritten existing schedule whose old classes stay, a save that
 * fails on its last write and must leave every table as it was, and the name and class lookups the
 * wizard makes. Lessons are built with week::encodeLesson, so the X, Y and H read back are the
 * grid's twips for a weekday and time.
 */
#include "teachers/core/tests/fixture.h"
#include "teachers/wizard/save_schedule.h"

using teachers_test::TeachersTest;
using namespace teachers;
using wizard::ScheduleSave;

namespace {

// Weekday numbers as week::encodeLesson takes them: Monday is 2 and Tuesday 3.
constexpr int kMonday = 2;
constexpr int kTuesday = 3;

// A one-hour lesson with the tooltip " lesson ", which comes back in the TTT column. For example,
// Monday at 8:00 reads back as X 1095, Y 480 and H 480, and 9:00 as Y 960.
week::LessonBrick lesson(int weekday, QTime start, const QString& caption)
{
    return week::encodeLesson(weekday, start, start.addSecs(3600), caption, QStringLiteral(" lesson "));
}

class SaveScheduleTest : public TeachersTest {
protected:
    // Class names of a schedule ordered by IDClass, so they come back in the order the save
    // inserted them.
    QStringList classesOf(qint64 schedule)
    {
        QStringList out;
        // Each helper opens its own connection, so it sees only what the save has written to the
        // database.
        db::Database d = open();
        db::Recordset rs
            = d.openRecordset(QStringLiteral("SELECT ClassName FROM Classes WHERE IDsched = ? ORDER BY IDClass"),
                              db::RecordsetType::Snapshot, {schedule});
        for (; !rs.eof(); rs.moveNext())
            out << rs.value(0).toString();
        return out;
    }
    // The lessons of a schedule as "caption X Y H TTT", in the order written.
    QStringList lessonsOf(qint64 schedule)
    {
        QStringList out;
        db::Database d = open();
        db::Recordset rs
            = d.openRecordset(QStringLiteral("SELECT Caption, X, Y, H, TTT FROM Lessons WHERE IDsched = ?"),
                              db::RecordsetType::Snapshot, {schedule});
        for (; !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(rs.value(0).toString())
                       .arg(rs.value(1).toInt())
                       .arg(rs.value(2).toInt())
                       .arg(rs.value(3).toInt())
                       .arg(rs.value(4).toString());
        return out;
    }
    // The name as stored, untrimmed, so that a test can see whether blanks were kept.
    QString nameOf(qint64 schedule)
    {
        return open().scalar(QStringLiteral("SELECT SchedName FROM Schedule WHERE IDsched = ?"), {schedule}).toString();
    }
};

} // namespace

TEST_F(SaveScheduleTest, ANewScheduleTakesTheClassOfItsHighestLessonFirst)
{
    // An unrelated schedule, so that the count of 2 shows exactly one row was added.
    addSchedule(QStringLiteral("Other"));
    ScheduleSave save;
    // The trailing blanks check that the name is written exactly as given.
    save.name = QStringLiteral("Week A  ");
    save.lessons
        = {lesson(kMonday, QTime(8, 0), QStringLiteral("Math")), lesson(kMonday, QTime(9, 0), QStringLiteral("Art")),
           lesson(kTuesday, QTime(8, 0), QStringLiteral("Math"))};
    db::Database d = open();
    // newSchedule is left at its default, so the save inserts a row and returns its id.
    const qint64 id = wizard::saveSchedule(d, save);

    EXPECT_EQ(nameOf(id), QStringLiteral("Week A  ")); // blanks kept
    EXPECT_EQ(count("Schedule"), 2);
    // Tuesday's X is 2500, 1405 twips right of Monday's 1095. Art at 9:00 sits one hour (480
    // twips) below Math at 8:00.
    EXPECT_EQ(lessonsOf(id),
              (QStringList{"Math 1095 480 480  lesson ", "Art 1095 960 480  lesson ", "Math 2500 480 480  lesson "}));
    // Math has two lessons but only one class row. Classes come in the order their first lessons
    // appear.
    EXPECT_EQ(classesOf(id), (QStringList{"Math", "Art"}));
    EXPECT_EQ(count("Lessons"), 3);
    EXPECT_EQ(count("Classes"), 2);
    // No grading system yet: 0, as the grading-system dialog and the class window read it.
    EXPECT_EQ(open().scalar(QStringLiteral("SELECT count(*) FROM Classes WHERE GradSys = 0")).toInt(), 2);
}

TEST_F(SaveScheduleTest, AChangedScheduleIsRenamedAndItsLessonsWrittenAgain)
{
    const qint64 id = addSchedule(QStringLiteral("monday week"));
    const qint64 other = addSchedule(QStringLiteral("Other"));
    addLesson(id, QStringLiteral("Math"), kMonday, QTime(8, 0), QTime(9, 0));
    addLesson(id, QStringLiteral("Art"), kMonday, QTime(9, 0), QTime(10, 0));
    // The other schedule also has an Art lesson, so the test can see that rewriting this schedule
    // does not touch it.
    addLesson(other, QStringLiteral("Art"), kMonday, QTime(9, 0), QTime(10, 0));
    addClass(id, QStringLiteral("Math"));
    addClass(id, QStringLiteral("Art"));

    ScheduleSave save;
    // With newSchedule false, the save updates the row given by schedule instead of inserting one.
    save.newSchedule = false;
    save.schedule = id;
    save.name = QStringLiteral("Monday Week");
    // Art's lesson was deleted; a lesson of a new class and one of an old class in other
    // letters and with a blank were added.
    save.lessons
        = {lesson(kMonday, QTime(8, 0), QStringLiteral("Math")), lesson(kTuesday, QTime(8, 0), QStringLiteral("Music")),
           lesson(kTuesday, QTime(10, 0), QStringLiteral("MATH "))};
    db::Database d = open();
    EXPECT_EQ(wizard::saveSchedule(d, save), id);

    EXPECT_EQ(nameOf(id), QStringLiteral("Monday Week"));
    EXPECT_EQ(nameOf(other), QStringLiteral("Other"));
    // All the old lessons are replaced by the new list. "MATH " keeps its case and blank in the
    // Caption column.
    EXPECT_EQ(
        lessonsOf(id),
        (QStringList{"Math 1095 480 480  lesson ", "Music 2500 480 480  lesson ", "MATH  2500 1440 480  lesson "}));
    // "MATH " adds no class because it is matched to Math. Music is appended after the existing
    // rows.
    EXPECT_EQ(classesOf(id), (QStringList{"Math", "Art", "Music"})); // Art stays
    EXPECT_EQ(lessonsOf(other).size(), 1);
}

TEST_F(SaveScheduleTest, AFailedSaveLeavesTheScheduleAsItWas)
{
    const qint64 id = addSchedule(QStringLiteral("Week"));
    addLesson(id, QStringLiteral("Math"), kMonday, QTime(8, 0), QTime(9, 0));
    addClass(id, QStringLiteral("Math"));
    const QStringList lessonsBefore = lessonsOf(id);
    // The class table refuses every new row: the last write of a save fails.
    open().execute(
        QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Classes BEGIN SELECT RAISE(ABORT, 'full'); END"));

    ScheduleSave changed;
    changed.newSchedule = false;
    changed.schedule = id;
    changed.name = QStringLiteral("Renamed");
    changed.lessons = {lesson(kTuesday, QTime(8, 0), QStringLiteral("Music"))};
    ScheduleSave added;
    added.name = QStringLiteral("New");
    added.lessons = changed.lessons;
    // A copy of the changed save that points at a missing schedule and names a class that schedule
    // does not have, so it also reaches the refused insert.
    ScheduleSave gone = changed;
    gone.schedule = id + 100; // no longer in the file
    gone.lessons = {lesson(kTuesday, QTime(8, 0), QStringLiteral("Math"))};

    // The changed save adds the Music class, the new one inserts a schedule first, and the gone
    // one has no classes. For all three, the writes made before the refused class insert must be
    // undone: the name, lessons, classes and row counts stay as set up.
    for (const ScheduleSave* save : {&changed, &added, &gone}) {
        db::Database d = open();
        // The save's name is streamed into any failure message, so it shows which of the three
        // saves failed.
        EXPECT_THROW(wizard::saveSchedule(d, *save), db::Error) << save->name.toStdString();
        EXPECT_EQ(nameOf(id), QStringLiteral("Week"));
        EXPECT_EQ(lessonsOf(id), lessonsBefore);
        EXPECT_EQ(classesOf(id), QStringList{"Math"});
        EXPECT_EQ(count("Schedule"), 1);
        EXPECT_EQ(count("Lessons"), 1);
    }
}

TEST_F(SaveScheduleTest, NamesAndClassesAreLookedUpAsTheWizardAsks)
{
    const qint64 id = addSchedule(QStringLiteral("Monday week"));
    addClass(id, QStringLiteral("O'Neil's"));
    db::Database d = open();
    for (const auto& [name, taken] :
         {std::pair{"  monday WEEK", true}, {"Monday week", true}, {"Monday weeks", false}, {"", false}}) {
        // The names are plain ASCII literals, so fromLatin1 converts them exactly.
        EXPECT_EQ(wizard::scheduleNameTaken(d, QString::fromLatin1(name)), taken) << name;
    }
    // A name with apostrophes is found as written.
    EXPECT_TRUE(wizard::scheduleHasClass(d, id, QStringLiteral("O'Neil's")));
    EXPECT_FALSE(wizard::scheduleHasClass(d, id, QStringLiteral("Math")));
    // The same class name under another schedule id is not found: the lookup is per schedule.
    EXPECT_FALSE(wizard::scheduleHasClass(d, id + 1, QStringLiteral("O'Neil's")));
}
