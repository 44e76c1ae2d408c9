/*
 * Reads a class and its pupils by exact name, maps a grading-system number to its code, deletes a
 * class with its lessons, and reads pupils' addresses. Each function runs its own queries on the
 * database it is given. deleteClass wraps its two deletes in one transaction, and the others only
 * read.
 */
#include "teachers/classroom/class_records.h"

#include "platform/db/database.h"

namespace teachers::classroom {

std::optional<ClassRecord> readClass(db::Database& database, qint64 schedule, const QString& name)
{
    // COLLATE BINARY makes the name match letter case. ORDER BY IDClass means that when several
    // classes share the name, the one with the lowest IDClass is read, because only the first row
    // is used.
    db::Recordset found = database.openRecordset(
        QStringLiteral(
            "SELECT IDClass, GradSys FROM Classes WHERE IDsched = ? AND ClassName = ? COLLATE BINARY ORDER BY IDClass"),
        db::RecordsetType::Snapshot, {schedule, name});
    // No class of that name in the schedule gives nullopt before any pupil is read.
    if (found.eof())
        return std::nullopt;
    ClassRecord record;
    record.id = found.value("IDClass").toInt64();
    // Classes made before GradSys was written on creation hold NULL: no system chosen yet.
    const db::Value grad = found.value("GradSys");
    record.gradSys = grad.isNull() ? 0 : grad.toInt();
    // Pupils come in IDPupil order, which is the order ClassRecord::pupils keeps.
    db::Recordset rows = database.openRecordset(
        QStringLiteral(
            "SELECT IDPupil, [Last name], [First name], Sex, Left, Top FROM Pupils WHERE IDClass = ? ORDER BY IDPupil"),
        db::RecordsetType::Snapshot, {record.id});
    for (; !rows.eof(); rows.moveNext()) {
        StoredPupil p;
        p.id = rows.value("IDPupil").toInt64();
        p.lastName = rows.value("Last name").toString();
        p.firstName = rows.value("First name").toString();
        const db::Value sex = rows.value("Sex");
        // A NULL Sex leaves the QVariant null, so callers can tell an unknown sex from a stored 0.
        if (!sex.isNull())
            p.sex = sex.toInt();
        p.left = rows.value("Left").toDouble();
        p.top = rows.value("Top").toDouble();
        record.pupils.push_back(p);
    }
    return record;
}

QString gradingCode(const QVariant& gradSys)
{
    static const char* const codes[] = {"Rien", "Num20", "Num10", "US", "%"};
    bool ok = false;
    const int value = gradSys.toInt(&ok);
    // The null check comes first so that a NULL GradSys gives empty text rather than a code. For
    // example, 3 gives "US", 5 gives empty text, and text that is not a number fails ok and also
    // gives empty text.
    if (gradSys.isNull() || !ok || value < 0 || value > 4)
        return {};
    return QString::fromLatin1(codes[value]);
}

void deleteClass(db::Database& database, qint64 schedule, qint64 classId, const QString& name)
{
    // Commit comes only after both deletes, so an exception from either one skips it.
    db::Transaction tx(database);
    // The lessons are matched by a caption equal to the class name, with binary collation, so
    // "Math" leaves lessons captioned "math" in place.
    database.execute(QStringLiteral("DELETE FROM Lessons WHERE IDsched = ? AND Caption = ? COLLATE BINARY"),
                     {schedule, name});
    database.execute(QStringLiteral("DELETE FROM Classes WHERE IDClass = ?"), {classId});
    tx.commit();
}

QString pupilAddress(db::Database& database, qint64 pupilId)
{
    return database.scalar(QStringLiteral("SELECT Email FROM Pupils WHERE IDPupil = ? AND Email LIKE '*@*'"), {pupilId})
        .toString();
}

QStringList classAddresses(db::Database& database, qint64 classId)
{
    QStringList out;
    db::Recordset rows = database.openRecordset(
        QStringLiteral("SELECT Email FROM Pupils WHERE IDClass = ? AND Email LIKE '*@*' ORDER BY IDPupil"),
        db::RecordsetType::Snapshot, {classId});
    // Only rows that pass the query's LIKE filter are appended, in IDPupil order.
    for (; !rows.eof(); rows.moveNext())
        out << rows.value("Email").toString();
    return out;
}

} // namespace teachers::classroom
