/*
 * Checks how ensureTeacherDatabase makes and keeps Teacher.mdb. A first start creates every table
 * and field with owner-only modes. The stock sqlite3 shell reads the file without the program's
 * collations. A later start keeps the rows and adds back a missing index. Schedule names are
 * unique whatever their case, and deletes cascade from a schedule.
 */
#include "platform/db/error.h"
#include "platform/testing/files.h"
#include "platform/testing/stock_reader.h"
#include "platform/testing/temp_home.h"
#include "teachers/core/tests/fixture.h"

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

using teachers_test::TeachersTest;

TEST_F(TeachersTest, FirstStartCreatesEveryTable)
{
    const QString path = teachers::Program::instance().databasePath();
    EXPECT_TRUE(path.endsWith(QStringLiteral("/Teacher.mdb")));
    EXPECT_TRUE(QFileInfo::exists(path));
    // The file is built under this name beside the target and then moved into place, so none may
    // be left over.
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".new")));
    db::Database d = open();
    for (const char* table : {"Schedule", "Lessons", "Classes", "Pupils", "Exams", "Grades", "StartSoft"})
        EXPECT_TRUE(d.hasTable(QString::fromLatin1(table))) << table;
    const db::TableDef pupils = d.tableDef(QStringLiteral("Pupils"));
    for (const char* field : {"IDPupil", "IDsched", "IDClass", "Last name", "First name", "TTT", "Birth date", "Email",
                              "Sex", "Left", "Top", "Web", "Misc"})
        EXPECT_NE(pupils.field(QString::fromLatin1(field)), nullptr) << field;
    EXPECT_NE(d.tableDef(QStringLiteral("Classes")).field(QStringLiteral("GradSys")), nullptr);
    const db::TableDef exams = d.tableDef(QStringLiteral("Exams"));
    for (const char* field : {"IDExam", "IDClass", "ExamName", "MiscEx", "Path", "Coeff", "Date"})
        EXPECT_NE(exams.field(QString::fromLatin1(field)), nullptr) << field;
    // Schedule and StartSoft start with no rows.
    EXPECT_EQ(count("Schedule"), 0);
    EXPECT_EQ(count("StartSoft"), 0);
}

// The pupils' data is the teacher's alone: on a first start the data folder and Teacher.mdb
// are made for the owner only.
TEST(TeacherDatabase, AFirstStartMakesTheFolderAndTheDatabaseOwnerOnly)
{
    testing_support::TempHome home("teachers");
    const QString folder = home.file("first/teachers");
    qputenv("TEACHERS_HOME", QFile::encodeName(folder));
    // With umask 022, default modes would be 0755 and 0644, so 0700 and 0600 show the code narrows
    // them itself.
    const mode_t mask = ::umask(022);
    teachers::Program::instance().reset();
    const QString path = teachers::Program::instance().databasePath();
    teachers::ensureTeacherDatabase(path);
    ::umask(mask);
    using testing_support::fileMode;
    EXPECT_EQ(path, folder + QStringLiteral("/Teacher.mdb"));
    EXPECT_EQ(fileMode(folder), 0700u);
    EXPECT_EQ(fileMode(path), 0600u);
    // Reset so the next test does not go on using this folder.
    teachers::Program::instance().reset();
}

TEST_F(TeachersTest, TheStockSqliteShellCountsAndSortsEveryTable)
{
    // Teacher.mdb as the first start made it, read without any collation of ours.
    const QString path = teachers::Program::instance().databasePath();
    // An empty joined text means the shell read and sorted every table with no failure.
    EXPECT_EQ(testing_support::stockReadFailures(path).join('\n').toStdString(), "");
    // With a schedule on file, the stock shell finds it by name and cannot write beside our indexes.
    addSchedule(QString::fromUtf8("Año 2º, Señora Núñez"));
    EXPECT_EQ(testing_support::stockReadFailures(path).join('\n').toStdString(), "");
    EXPECT_EQ(testing_support::stockKeyedIndexProblems(path).join('\n').toStdString(), "");
    // SQLite's own check of every table and index after the shell's reads.
    EXPECT_EQ(open().scalar("PRAGMA integrity_check").toString(), "ok");
}

TEST_F(TeachersTest, AnExistingFileIsKept)
{
    addSchedule(QStringLiteral("Term 1"));
    teachers::ensureTeacherDatabase(teachers::Program::instance().databasePath());
    // The second call found the file and kept its one row.
    EXPECT_EQ(count("Schedule"), 1);
}

// A file from before the Grade index gets it at the next start, its rows kept.
TEST_F(TeachersTest, AnOlderFileGetsTheGradeIndex)
{
    const QString path = teachers::Program::instance().databasePath();
    const auto hasIndex
        = [&] { return open().tableDef(QStringLiteral("Grades")).index(QStringLiteral("Grade")) != nullptr; };
    ASSERT_TRUE(hasIndex());
    // The Grade index of Grades is stored as Grades$Grade; dropping it makes the file look like
    // one from before.
    open().execute(QStringLiteral("DROP INDEX \"Grades$Grade\""));
    ASSERT_FALSE(hasIndex());

    addSchedule(QStringLiteral("Term 1"));
    teachers::ensureTeacherDatabase(path);
    EXPECT_EQ(count("Schedule"), 1);
    EXPECT_TRUE(hasIndex());
}

TEST_F(TeachersTest, ScheduleNamesAreUniqueWhateverTheirCase)
{
    addSchedule(QStringLiteral("Monday week"));
    // Only the case differs, yet the insert fails with db::Error.
    EXPECT_THROW(addSchedule(QStringLiteral("MONDAY WEEK")), db::Error);
}

TEST_F(TeachersTest, DeletingAScheduleCascadesToEverythingBelowIt)
{
    const qint64 gone = addSchedule(QStringLiteral("O'Neil's week"));
    const qint64 kept = addSchedule(QStringLiteral("Other"));
    addLesson(gone, QStringLiteral("3B"), 2, QTime(8, 0), QTime(8, 50));
    addLesson(kept, QStringLiteral("4A"), 3, QTime(9, 0), QTime(9, 50));
    const qint64 c1 = addClass(gone, QStringLiteral("3B"));
    const qint64 c2 = addClass(kept, QStringLiteral("4A"));
    const qint64 p1 = addPupil(gone, c1, QStringLiteral("Adams Ann"), QStringLiteral("05-12-1990"));
    const qint64 p2 = addPupil(kept, c2, QStringLiteral("Baker Bob"), QStringLiteral("01-02-1991"));
    const qint64 e1 = addExam(c1, QStringLiteral("Algebra"));
    const qint64 e2 = addExam(c2, QStringLiteral("Poems"));
    addGrade(e1, p1, QStringLiteral("155"));
    addGrade(e2, p2, QStringLiteral("120"));

    // Only the Schedule row is deleted here; its lessons, classes, pupils, exams and grades go
    // through the file's relations.
    open().execute(QStringLiteral("DELETE FROM Schedule WHERE IDsched = ?"), {gone});

    EXPECT_EQ(count("Schedule"), 1);
    EXPECT_EQ(count("Lessons"), 1);
    EXPECT_EQ(count("Classes"), 1);
    EXPECT_EQ(count("Pupils"), 1);
    EXPECT_EQ(count("Exams"), 1);
    EXPECT_EQ(count("Grades"), 1);
    // The grade left belongs to the kept schedule, so the cascade took only what hung under the
    // deleted one.
    EXPECT_EQ(open().scalar(QStringLiteral("SELECT Grade FROM Grades")).toString(), QStringLiteral("120"));
}
