/*
 * Creates Teacher.mdb and brings older files up to date. createTeacherSchema builds every table
 * under one transaction, in an order where each relation's target table already exists.
 * ensureTeacherDatabase only adds missing indexes when the file exists and is writable. Otherwise
 * it builds a new file next to the path and moves it into place, removing the half-built file on
 * any failure. addMissingIndexes and the schema share gradeIndex, so new and upgraded files get
 * the same Grade index.
 */
#include "teachers/core/teacher_database.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/settings/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace teachers {
namespace {

using db::FieldDef;
using db::FieldType;
using db::IndexDef;
using db::RelationDef;
using db::TableDef;

// Links a field to the field of the same name in the given table; rows here are deleted when that
// row is deleted.
RelationDef cascadeTo(const QString& field, const QString& table)
{
    RelationDef r;
    r.fields = {field};
    r.foreignTable = table;
    r.foreignFields = {field};
    r.cascadeDelete = true;
    return r;
}

// Indexes are not unique unless asked.
IndexDef index(const QString& name, const QStringList& fields, bool unique = false) { return {name, fields, unique}; }

// The report counts the grades not given through it.
IndexDef gradeIndex() { return index(QStringLiteral("Grade"), {QStringLiteral("Grade")}); }

// What later versions added to the file's indexes, made in a file from before.
void addMissingIndexes(const QString& path)
{
    // Opens its own connection and returns before writing anything when the Grade index is already
    // there.
    db::Database database = db::Database::open(path);
    if (database.tableDef(QStringLiteral("Grades")).index(QStringLiteral("Grade")))
        return;
    // The index is created under a transaction that commits only after createIndex returns.
    db::Transaction tx(database);
    database.createIndex(QStringLiteral("Grades"), gradeIndex());
    tx.commit();
}

} // namespace

void createTeacherSchema(db::Database& database)
{
    // One transaction for the whole schema, committed after the last table.
    db::Transaction tx(database);

    TableDef schedule;
    schedule.name = QStringLiteral("Schedule");
    schedule.fields
        = {FieldDef::autoNumber(QStringLiteral("IDsched")), FieldDef(QStringLiteral("SchedName"), FieldType::Text, 50)};
    // Schedule names must be unique.
    schedule.indexes = {index(QStringLiteral("SchedName"), {QStringLiteral("SchedName")}, true)};
    database.createTable(schedule);

    TableDef lessons;
    lessons.name = QStringLiteral("Lessons");
    lessons.fields = {
        FieldDef(QStringLiteral("IDsched"), FieldType::Long), FieldDef(QStringLiteral("Caption"), FieldType::Text, 50),
        FieldDef(QStringLiteral("X"), FieldType::Long),       FieldDef(QStringLiteral("Y"), FieldType::Long),
        FieldDef(QStringLiteral("H"), FieldType::Long),       FieldDef(QStringLiteral("TTT"), FieldType::Text, 50)};
    lessons.indexes = {index(QStringLiteral("IDsched"), {QStringLiteral("IDsched")})};
    lessons.relations = {cascadeTo(QStringLiteral("IDsched"), schedule.name)};
    database.createTable(lessons);

    TableDef classes;
    classes.name = QStringLiteral("Classes");
    classes.fields
        = {FieldDef::autoNumber(QStringLiteral("IDClass")), FieldDef(QStringLiteral("IDsched"), FieldType::Long),
           FieldDef(QStringLiteral("ClassName"), FieldType::Text, 50),
           FieldDef(QStringLiteral("GradSys"), FieldType::Integer)};
    classes.indexes = {index(QStringLiteral("IDsched"), {QStringLiteral("IDsched")})};
    classes.relations = {cascadeTo(QStringLiteral("IDsched"), schedule.name)};
    database.createTable(classes);

    TableDef pupils;
    pupils.name = QStringLiteral("Pupils");
    pupils.fields = {FieldDef::autoNumber(QStringLiteral("IDPupil")),
                     FieldDef(QStringLiteral("IDsched"), FieldType::Long),
                     FieldDef(QStringLiteral("IDClass"), FieldType::Long),
                     FieldDef(QStringLiteral("Last name"), FieldType::Text, 50),
                     FieldDef(QStringLiteral("First name"), FieldType::Text, 50),
                     FieldDef(QStringLiteral("TTT"), FieldType::Text, 101),
                     FieldDef(QStringLiteral("Birth date"), FieldType::Text, 10),
                     FieldDef(QStringLiteral("Email"), FieldType::Text, 60),
                     FieldDef(QStringLiteral("Sex"), FieldType::Integer),
                     FieldDef(QStringLiteral("Left"), FieldType::Single),
                     FieldDef(QStringLiteral("Top"), FieldType::Single),
                     FieldDef(QStringLiteral("Web"), FieldType::Text, 255),
                     FieldDef(QStringLiteral("Misc"), FieldType::Text, 255)};
    pupils.indexes = {index(QStringLiteral("IDsched"), {QStringLiteral("IDsched")}),
                      index(QStringLiteral("IDClass"), {QStringLiteral("IDClass")}),
                      index(QStringLiteral("TTT"), {QStringLiteral("TTT")})};
    pupils.relations
        = {cascadeTo(QStringLiteral("IDsched"), schedule.name), cascadeTo(QStringLiteral("IDClass"), classes.name)};
    database.createTable(pupils);

    TableDef exams;
    exams.name = QStringLiteral("Exams");
    exams.fields = {FieldDef::autoNumber(QStringLiteral("IDExam")),
                    FieldDef(QStringLiteral("IDClass"), FieldType::Long),
                    FieldDef(QStringLiteral("ExamName"), FieldType::Text, 50),
                    FieldDef(QStringLiteral("MiscEx"), FieldType::Text, 255),
                    FieldDef(QStringLiteral("Path"), FieldType::Text, 255),
                    FieldDef(QStringLiteral("Coeff"), FieldType::Double),
                    FieldDef(QStringLiteral("Date"), FieldType::Text, 8)};
    exams.indexes = {index(QStringLiteral("IDClass"), {QStringLiteral("IDClass")})};
    exams.relations = {cascadeTo(QStringLiteral("IDClass"), classes.name)};
    database.createTable(exams);

    TableDef grades;
    grades.name = QStringLiteral("Grades");
    grades.fields
        = {FieldDef(QStringLiteral("IDExam"), FieldType::Long), FieldDef(QStringLiteral("IDPupil"), FieldType::Long),
           FieldDef(QStringLiteral("Grade"), FieldType::Text, 20)};
    grades.indexes = {index(QStringLiteral("IDExam"), {QStringLiteral("IDExam")}),
                      index(QStringLiteral("IDPupil"), {QStringLiteral("IDPupil")}), gradeIndex()};
    grades.relations
        = {cascadeTo(QStringLiteral("IDExam"), exams.name), cascadeTo(QStringLiteral("IDPupil"), pupils.name)};
    database.createTable(grades);

    TableDef startSoft;
    startSoft.name = QStringLiteral("StartSoft");
    startSoft.fields = {FieldDef(QStringLiteral("LastSched"), FieldType::Text, 50)};
    // StartSoft has a single field and no relation.
    database.createTable(startSoft);

    tx.commit();
}

void ensureTeacherDatabase(const QString& path)
{
    // An existing file that is read-only is left as it is.
    if (QFileInfo::exists(path)) {
        if (QFileInfo(path).isWritable())
            addMissingIndexes(path);
        return;
    }
    // The file is built under another name, so a failure never leaves a half-built Teacher.mdb at
    // the path itself.
    const QString building = path + QStringLiteral(".new");
    // Clears a leftover from an earlier failed attempt.
    QFile::remove(building);
    try {
        db::Database database = db::Database::create(building);
        createTeacherSchema(database);
        // Closed before it is moved into place.
        database.close();
    } catch (...) {
        QFile::remove(building);
        throw;
    }
    QString reason;
    // When the move fails, the new file is removed and the failure is raised as a file error
    // naming the native path and the reason.
    if (!settings::putInPlace(building, path, &reason, settings::WriteOptions::createOnly())) {
        QFile::remove(building);
        db::raiseFileFailure(QDir::toNativeSeparators(path), reason);
    }
}

} // namespace teachers
