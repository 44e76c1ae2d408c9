/*
 * Writes what the wizard changed in a class inside one transaction: first a rename with a clash
 * check, then pupil deletes, updates and inserts, then the missing grades. Pupils are told apart
 * by their tag. A tag that parses as an integer is a stored IDPupil, and any other tag marks a
 * pupil added in the wizard. The helpers must run in the order saveClass calls them: the rename
 * first, then the pupils, and addMissingGrades last so that it sees the final set of pupils.
 */
#include "teachers/classroom/class_save.h"

#include "platform/db/database.h"

namespace teachers::classroom {

std::optional<qint64> storedPupilId(const QString& tag)
{
    bool ok = false;
    // Blanks are trimmed before parsing, so " 42 " gives 42, while "" or "new3" gives nullopt.
    const qint64 id = tag.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return id;
}

namespace {

// This is the comparison key for names: "  Class A " and "class a" both become "class a".
QString sameName(const QString& name) { return name.trimmed().toLower(); }

// The query reads every class of the schedule and compares the names here with sameName. The class
// being renamed is skipped, so it never clashes with itself.
bool nameTaken(db::Database& database, const ClassChanges& c)
{
    db::Recordset rows
        = database.openRecordset(QStringLiteral("SELECT IDClass, ClassName FROM Classes WHERE IDsched = ?"),
                                 db::RecordsetType::Snapshot, {c.schedule});
    for (; !rows.eof(); rows.moveNext())
        if (rows.value("IDClass").toInt64() != c.classId
            && sameName(rows.value("ClassName").toString()) == sameName(c.newName))
            return true;
    return false;
}

void rename(db::Database& database, const ClassChanges& c)
{
    // Lessons are renamed by exact match on the old caption (binary collation), so only captions
    // with the same letter case follow the class.
    database.execute(QStringLiteral("UPDATE Lessons SET Caption = ? WHERE IDsched = ? AND Caption = ? COLLATE BINARY"),
                     {c.newName, c.schedule, c.oldName});
    database.execute(QStringLiteral("UPDATE Classes SET ClassName = ? WHERE IDClass = ?"), {c.newName, c.classId});
}

// The pointer to member picks which text to write. When no list row matched, the column gets a
// NULL value.
db::Value optionalText(const std::optional<ListedPupil>& row, QString ListedPupil::*field)
{
    return row ? db::Value((*row).*field) : db::Value();
}

void addPupil(db::Database& database, const ClassChanges& c, const SeatedPupil& p)
{
    database.execute(
        QStringLiteral("INSERT INTO Pupils (IDsched, IDClass, Left, Top, TTT, Web, Misc, [Last name], Sex, "
                       "[First name], [Birth date], Email) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {c.schedule, c.classId, p.left, p.top, p.displayName, QStringLiteral("http://www."), QString(), p.lastName,
         p.sex ? db::Value(*p.sex) : db::Value(), optionalText(p.row, &ListedPupil::firstName),
         optionalText(p.row, &ListedPupil::birth), optionalText(p.row, &ListedPupil::email)});
}

void changePupil(db::Database& database, const ClassChanges& c, qint64 id, const SeatedPupil& p)
{
    // Sex and the list fields are added to the SET only when they are known, so an unknown colour
    // or a missing list row keeps the stored values. The IDClass condition limits the update to
    // pupils of this class.
    QString sql = QStringLiteral("UPDATE Pupils SET Left = ?, Top = ?, TTT = ?, [Last name] = ?");
    db::ValueList params{p.left, p.top, p.displayName, p.lastName};
    if (p.sex) {
        sql += QStringLiteral(", Sex = ?");
        params.push_back(*p.sex);
    }
    if (p.row) {
        sql += QStringLiteral(", [First name] = ?, [Birth date] = ?, Email = ?");
        params.push_back(p.row->firstName);
        params.push_back(p.row->birth);
        params.push_back(p.row->email);
    }
    sql += QStringLiteral(" WHERE IDPupil = ? AND IDClass = ?");
    params.push_back(id);
    params.push_back(c.classId);
    database.execute(sql, params);
}

std::vector<qint64> ids(db::Database& database, const QString& sql, qint64 classId)
{
    std::vector<qint64> out;
    db::Recordset rows = database.openRecordset(sql, db::RecordsetType::Snapshot, {classId});
    for (; !rows.eof(); rows.moveNext())
        out.push_back(rows.value(0).toInt64());
    return out;
}

// Every pupil of the class gets a "NEW" grade for each exam it has no grade for; grades
// that exist, of this pupil or any other, are left as they are.
void addMissingGrades(db::Database& database, qint64 classId)
{
    // Exams are read once, and with none the function returns before reading pupils. Each
    // pupil–exam pair then costs one count query: 30 pupils and 4 exams make 120.
    const std::vector<qint64> exams
        = ids(database, QStringLiteral("SELECT IDExam FROM Exams WHERE IDClass = ? ORDER BY IDExam"), classId);
    if (exams.empty())
        return;
    for (qint64 pupil :
         ids(database, QStringLiteral("SELECT IDPupil FROM Pupils WHERE IDClass = ? ORDER BY IDPupil"), classId))
        for (qint64 exam : exams)
            if (database
                    .scalar(QStringLiteral("SELECT count(*) FROM Grades WHERE IDExam = ? AND IDPupil = ?"),
                            {exam, pupil})
                    .toInt64()
                == 0)
                database.execute(QStringLiteral("INSERT INTO Grades (IDExam, IDPupil, Grade) VALUES (?, ?, 'NEW')"),
                                 {exam, pupil});
}

} // namespace

SaveOutcome saveClass(db::Database& database, const ClassChanges& c)
{
    db::Transaction tx(database);
    // The rename test is exact, so "class a" to "Class A" counts as a rename. The clash check,
    // however, is skipped for it because sameName gives the same key for both.
    const bool renamed = c.newName != c.oldName;
    if (renamed) {
        // Returning here leaves the database unwritten, because nameTaken only reads and rename
        // has not run yet.
        if (sameName(c.newName) != sameName(c.oldName) && nameTaken(database, c))
            return SaveOutcome::NameTaken;
        rename(database, c);
    }
    // For a new class every button is inserted, and the deleted and modified lists are not used.
    if (c.newClass) {
        for (const SeatedPupil& p : c.pupils)
            addPupil(database, c, p);
    } else {
        // Tags that do not parse are skipped. The IDClass condition keeps a delete inside this
        // class.
        for (const QString& tag : c.deleted)
            if (const std::optional<qint64> id = storedPupilId(tag))
                database.execute(QStringLiteral("DELETE FROM Pupils WHERE IDPupil = ? AND IDClass = ?"),
                                 {*id, c.classId});
        for (const QString& tag : c.modified) {
            const std::optional<qint64> id = storedPupilId(tag);
            if (!id)
                continue;
            // Every button carrying the modified tag is written, so a tag listed twice causes the
            // same update to run twice.
            for (const SeatedPupil& p : c.pupils)
                if (p.tag == tag)
                    changePupil(database, c, *id, p);
        }
        // Inserts come last and include only buttons whose tag is not a stored id.
        for (const SeatedPupil& p : c.pupils)
            if (!storedPupilId(p.tag))
                addPupil(database, c, p);
    }
    // This runs after all pupil writes, so pupils inserted just above also get their "NEW" grades.
    addMissingGrades(database, c.classId);
    tx.commit();
    // Renamed is returned even for a change of letter case only.
    return renamed ? SaveOutcome::Renamed : SaveOutcome::Saved;
}

} // namespace teachers::classroom
