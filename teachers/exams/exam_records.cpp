/*
 * Gives the exam windows their reads and writes to the Exams, Grades, Pupils and Classes tables,
 * one function per query. Each read opens a snapshot recordset with bound parameters and copies
 * the rows into plain structs or maps keyed by ID. The records therefore outlive the database
 * handle the caller passes in. Each write is a single parameterised statement.
 */
#include "teachers/exams/exam_records.h"

#include "platform/db/database.h"

namespace teachers::exams {

namespace {

db::Recordset snapshot(db::Database& database, const QString& sql, const db::ValueList& params)
{
    return database.openRecordset(sql, db::RecordsetType::Snapshot, params);
}

ExamRecord examOf(const db::Recordset& rows)
{
    ExamRecord e;
    e.id = rows.value("IDExam").toInt64();
    e.name = rows.value("ExamName").toString();
    e.note = rows.value("MiscEx").toString();
    const db::Value coeff = rows.value("Coeff");
    // A null coefficient reads as 1, the same value saveExam stores for an empty entry.
    e.coefficient = coeff.isNull() ? 1 : coeff.toDouble();
    e.date = rows.value("Date").toString();
    return e;
}

// The map is keyed by the column named in key. If that key appears twice, emplace keeps the first
// grade read.
std::map<qint64, QString> gradesBy(db::Database& database, const QString& sql, const char* key, qint64 id)
{
    std::map<qint64, QString> out;
    db::Recordset rows = snapshot(database, sql, {id});
    for (; !rows.eof(); rows.moveNext())
        out.emplace(rows.value(key).toInt64(), rows.value("Grade").toString());
    return out;
}

} // namespace

std::vector<ClassPupil> classPupils(db::Database& database, qint64 classId)
{
    std::vector<ClassPupil> out;
    db::Recordset rows = snapshot(
        database, QStringLiteral("SELECT IDPupil, TTT FROM Pupils WHERE IDClass = ? ORDER BY TTT"), {classId});
    for (; !rows.eof(); rows.moveNext())
        out.push_back({rows.value("IDPupil").toInt64(), rows.value("TTT").toString()});
    return out;
}

std::vector<ExamRecord> classExams(db::Database& database, qint64 classId)
{
    std::vector<ExamRecord> out;
    db::Recordset rows
        = snapshot(database, QStringLiteral("SELECT * FROM Exams WHERE IDClass = ? ORDER BY Date"), {classId});
    for (; !rows.eof(); rows.moveNext())
        out.push_back(examOf(rows));
    return out;
}

std::optional<ExamRecord> readExam(db::Database& database, qint64 examId)
{
    db::Recordset rows = snapshot(database, QStringLiteral("SELECT * FROM Exams WHERE IDExam = ?"), {examId});
    if (rows.eof())
        return std::nullopt;
    return examOf(rows);
}

std::map<qint64, QString> examGrades(db::Database& database, qint64 examId)
{
    return gradesBy(database, QStringLiteral("SELECT IDPupil, Grade FROM Grades WHERE IDExam = ?"), "IDPupil", examId);
}

std::map<qint64, QString> pupilGrades(db::Database& database, qint64 pupilId)
{
    return gradesBy(database, QStringLiteral("SELECT IDExam, Grade FROM Grades WHERE IDPupil = ?"), "IDExam", pupilId);
}

namespace {
// keyField is spliced into the SQL text and only the ID is bound. The two callers pass the fixed
// names IDExam and IDPupil.
int absences(db::Database& database, const QString& keyField, qint64 id)
{
    // Both "Abs." and "NEW" count as absences.
    return int(database
                   .scalar(QStringLiteral("SELECT count(*) FROM Grades WHERE ") + keyField
                               + QStringLiteral(" = ? AND (Grade = 'Abs.' OR Grade = 'NEW')"),
                           {id})
                   .toInt64());
}
} // namespace

int examAbsences(db::Database& database, qint64 examId) { return absences(database, QStringLiteral("IDExam"), examId); }

int pupilAbsences(db::Database& database, qint64 pupilId)
{
    return absences(database, QStringLiteral("IDPupil"), pupilId);
}

bool examNameTaken(db::Database& database, qint64 classId, const QString& name, std::optional<qint64> except)
{
    // Both the wanted name and each stored name are trimmed and lower-cased, so "Quiz 1 " and
    // "quiz 1" collide.
    const QString wanted = name.trimmed().toLower();
    db::Recordset rows
        = snapshot(database, QStringLiteral("SELECT IDExam, ExamName FROM Exams WHERE IDClass = ?"), {classId});
    for (; !rows.eof(); rows.moveNext()) {
        if (rows.value("ExamName").toString().trimmed().toLower() != wanted)
            continue;
        // A match is ignored only when its ID equals except, so a modified exam may keep its own
        // name.
        if (!except || rows.value("IDExam").toInt64() != *except)
            return true;
    }
    return false;
}

void setGradingSystem(db::Database& database, qint64 classId, int gradSys)
{
    database.execute(QStringLiteral("UPDATE Classes SET GradSys = ? WHERE IDClass = ?"), {gradSys, classId});
}

void deleteExam(db::Database& database, qint64 examId)
{
    database.execute(QStringLiteral("DELETE FROM Exams WHERE IDExam = ?"), {examId});
}

void saveExamNote(db::Database& database, qint64 examId, const QString& note)
{
    database.execute(QStringLiteral("UPDATE Exams SET MiscEx = ? WHERE IDExam = ?"), {note, examId});
}

std::optional<PupilNotes> readPupilNotes(db::Database& database, qint64 pupilId)
{
    db::Recordset rows
        = snapshot(database, QStringLiteral("SELECT Web, Misc FROM Pupils WHERE IDPupil = ?"), {pupilId});
    if (rows.eof())
        return std::nullopt;
    return PupilNotes{rows.value("Web").toString(), rows.value("Misc").toString()};
}

void savePupilNotes(db::Database& database, qint64 pupilId, const PupilNotes& notes)
{
    database.execute(QStringLiteral("UPDATE Pupils SET Web = ?, Misc = ? WHERE IDPupil = ?"),
                     {notes.web, notes.misc, pupilId});
}

QString shownDate(const QString& stored)
{
    // Characters 4-5 (month), 6-7 (day), then 0-3 (year), joined by dashes, turn yyyymmdd into
    // mm-dd-yyyy.
    return stored.mid(4, 2) + QLatin1Char('-') + stored.mid(6, 2) + QLatin1Char('-') + stored.left(4);
}

} // namespace teachers::exams
