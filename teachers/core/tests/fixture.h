/*
 * Gives each test its own data folder with a fresh Teacher.mdb, English texts, a fixed clock and
 * recorded message boxes. Helpers insert schedules, lessons, classes, pupils, exams and grades,
 * and count rows. Each helper opens its own connection through openTeacherDatabase, the same way
 * the code under test reaches the file.
 */
#pragma once
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/runtime/program_language.h"
#include "platform/forms/messages.h"
#include "platform/testing/temp_home.h"
#include "teachers/core/program.h"
#include "teachers/core/teacher_database.h"
#include "teachers/timetable/week_geometry.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace teachers_test {

// A fresh data folder with an empty Teacher.mdb, a fixed clock and scripted message boxes.
class TeachersTest : public ::testing::Test {
protected:
    // The members, home among them, are built before this body runs. Program is reset before its
    // database path is read and the file is made there.
    TeachersTest()
    {
        runtime::setProgramLanguage(runtime::Language::English); // as the program's main sets it
        teachers::Program::instance().reset();
        teachers::ensureTeacherDatabase(teachers::Program::instance().databasePath());
        setNow(QDateTime(QDate(2001, 5, 12), QTime(10, 7)));
    }
    // The clock set in setNow captures this fixture, so Program is reset again before the fixture
    // goes.
    ~TeachersTest() override { teachers::Program::instance().reset(); }

    void setNow(const QDateTime& now)
    {
        now_ = now;
        // The clock reads now_ on every call, so it returns whatever setNow stored last.
        teachers::Program::instance().setClock([this] { return now_; });
    }

    db::Database open() { return teachers::openTeacherDatabase(); }

    qint64 addSchedule(const QString& name)
    {
        db::Database d = open();
        db::Recordset rs = d.openRecordset(QStringLiteral("Schedule"), db::RecordsetType::Table);
        rs.addNew();
        // The new row's IDsched can already be read after addNew, before update writes the row.
        const qint64 id = rs.value("IDsched").toInt64();
        rs["SchedName"] = name;
        rs.update();
        return id;
    }

    void addLesson(qint64 sched, const QString& caption, int weekday, QTime start, QTime end,
                   const QString& tooltip = {})
    {
        // encodeLesson turns the weekday and times into the brick's X, Y and H, which are stored
        // as they come.
        const teachers::week::LessonBrick b = teachers::week::encodeLesson(weekday, start, end, caption, tooltip);
        open().execute(QStringLiteral("INSERT INTO Lessons (IDsched, Caption, X, Y, H, TTT) VALUES (?, ?, ?, ?, ?, ?)"),
                       {sched, b.caption, b.x, b.y, b.h, b.tooltip});
    }

    qint64 addClass(qint64 sched, const QString& name)
    {
        db::Database d = open();
        d.execute(QStringLiteral("INSERT INTO Classes (IDsched, ClassName) VALUES (?, ?)"), {sched, name});
        // The highest IDClass is taken as the new row's id, as in addPupil and addExam. This holds
        // while ids only grow and nothing else inserts in between.
        return d.scalar(QStringLiteral("SELECT max(IDClass) FROM Classes")).toInt64();
    }

    qint64 addPupil(qint64 sched, qint64 cls, const QString& name, const QString& birth, const QString& email = {})
    {
        db::Database d = open();
        d.execute(
            QStringLiteral("INSERT INTO Pupils (IDsched, IDClass, TTT, [Birth date], Email) VALUES (?, ?, ?, ?, ?)"),
            {sched, cls, name, birth, email});
        return d.scalar(QStringLiteral("SELECT max(IDPupil) FROM Pupils")).toInt64();
    }

    qint64 addExam(qint64 cls, const QString& name)
    {
        db::Database d = open();
        d.execute(QStringLiteral("INSERT INTO Exams (IDClass, ExamName) VALUES (?, ?)"), {cls, name});
        return d.scalar(QStringLiteral("SELECT max(IDExam) FROM Exams")).toInt64();
    }

    void addGrade(qint64 exam, qint64 pupil, const QString& grade)
    {
        open().execute(QStringLiteral("INSERT INTO Grades (IDExam, IDPupil, Grade) VALUES (?, ?, ?)"),
                       {exam, pupil, grade});
    }

    qint64 count(const QString& table)
    {
        // The table name is pasted into the SQL, so only the fixed names the tests pass belong
        // here.
        return open().scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt64();
    }

    testing_support::TempHome home{QStringLiteral("teachers")};
    forms::MessageScript messages;
    // Read by the clock set in setNow; it starts at 12 May 2001, 10:07.
    QDateTime now_;
};

} // namespace teachers_test
