#pragma once
// What the marks windows read from and write to Teacher.mdb.
#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace db {
class Database;
}

namespace teachers::exams {

struct ClassPupil {
    qint64 id = 0;
    QString name; // TTT
};

struct ExamRecord {
    qint64 id = 0;
    QString name;
    QString note; // MiscEx, empty when null
    double coefficient = 1;
    QString date; // yyyymmdd
};

struct PupilNotes {
    QString web; // empty when null
    QString misc;
};

// The pupils of a class in the order of their display names.
std::vector<ClassPupil> classPupils(db::Database& database, qint64 classId);
// The exams of a class in date order.
std::vector<ExamRecord> classExams(db::Database& database, qint64 classId);
std::optional<ExamRecord> readExam(db::Database& database, qint64 examId);

// Grades of one exam by IDPupil, and of one pupil by IDExam.
std::map<qint64, QString> examGrades(db::Database& database, qint64 examId);
std::map<qint64, QString> pupilGrades(db::Database& database, qint64 pupilId);
// "Abs." and "NEW" grades of one exam, and of one pupil over all exams.
int examAbsences(db::Database& database, qint64 examId);
int pupilAbsences(db::Database& database, qint64 pupilId);

// Whether another exam of the class has the name, whatever the case and surrounding blanks;
// `except` is the exam being modified.
bool examNameTaken(db::Database& database, qint64 classId, const QString& name, std::optional<qint64> except);

// Writes the class's grading system (1 to 4).
void setGradingSystem(db::Database& database, qint64 classId, int gradSys);
// Deletes the exam and, through the relations, its grades.
void deleteExam(db::Database& database, qint64 examId);
void saveExamNote(db::Database& database, qint64 examId, const QString& note);

std::optional<PupilNotes> readPupilNotes(db::Database& database, qint64 pupilId);
void savePupilNotes(db::Database& database, qint64 pupilId, const PupilNotes& notes);

// yyyymmdd as the windows show it: mm-dd-yyyy.
QString shownDate(const QString& stored);

} // namespace teachers::exams
