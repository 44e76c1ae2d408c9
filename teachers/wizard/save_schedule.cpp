/*
 * Reads and writes the wizard's schedules through db::Database. saveSchedule opens a
 * db::Transaction and writes the Schedule row: a new one through addSchedule, or a new name
 * through renameSchedule. It then replaces the schedule's lessons, adds the missing classes
 * through addClasses and commits last, so every write comes before the commit. scheduleNameTaken
 * and scheduleHasClass only read.
 */
#include "teachers/wizard/save_schedule.h"

#include "platform/db/database.h"
#include "platform/db/error.h"

#include <QSet>

namespace teachers::wizard {

namespace {

// Key for name comparisons: '  monday WEEK' and 'Monday week' both give 'monday week'.
QString key(const QString& name) { return name.trimmed().toLower(); }

qint64 addSchedule(db::Database& database, const QString& name)
{
    db::Recordset rs = database.openRecordset(QStringLiteral("Schedule"), db::RecordsetType::Table);
    rs.addNew();
    // The id is read from the new row between addNew and update, and is returned as the schedule's
    // id.
    const qint64 id = rs.value(QStringLiteral("IDsched")).toInt64();
    rs[QStringLiteral("SchedName")] = name;
    rs.update();
    return id;
}

void renameSchedule(db::Database& database, qint64 id, const QString& name)
{
    // No row changed means the id is gone from Schedule; the throw means the transaction is never
    // committed.
    if (database.execute(QStringLiteral("UPDATE Schedule SET SchedName = ? WHERE IDsched = ?"), {name, id}) == 0)
        throw db::Error(db::NoCurrentRecord, QStringLiteral("The schedule is not in Teacher.mdb any more."));
}

void addClasses(db::Database& database, qint64 id, const std::vector<QString>& captions)
{
    // Keys of the schedule's classes, grown with each insert, so the captions 'Math' and ' math '
    // give one row between them.
    QSet<QString> known;
    db::Recordset rs = database.openRecordset(QStringLiteral("SELECT ClassName FROM Classes WHERE IDsched = ?"),
                                              db::RecordsetType::Snapshot, {id});
    for (; !rs.eof(); rs.moveNext())
        known.insert(key(rs.value(0).toString()));
    for (const QString& caption : captions) {
        if (known.contains(key(caption)))
            continue;
        // A new class has no grading system yet: GradSys 0, never NULL.
        database.execute(QStringLiteral("INSERT INTO Classes (IDsched, ClassName, GradSys) VALUES (?, ?, 0)"),
                         {id, caption});
        known.insert(key(caption));
    }
}

} // namespace

qint64 saveSchedule(db::Database& database, const ScheduleSave& save)
{
    db::Transaction tx(database);
    qint64 id = 0;
    if (save.newSchedule) {
        id = addSchedule(database, save.name);
    } else {
        if (!save.schedule)
            throw db::Error(db::NoCurrentRecord, QStringLiteral("No schedule is shown to be changed."));
        id = *save.schedule;
        renameSchedule(database, id, save.name);
        // A changed schedule keeps its id; its lessons are deleted and written again from
        // save.lessons.
        database.execute(QStringLiteral("DELETE FROM Lessons WHERE IDsched = ?"), {id});
    }
    for (const week::LessonBrick& b : save.lessons)
        database.execute(
            QStringLiteral("INSERT INTO Lessons (IDsched, Caption, X, Y, H, TTT) VALUES (?, ?, ?, ?, ?, ?)"),
            {id, b.caption, b.x, b.y, b.h, b.tooltip});

    std::vector<QString> captions;
    // For a new schedule the last lesson's class is inserted first; when the loop below meets it
    // again, the known set skips it.
    if (save.newSchedule && !save.lessons.empty())
        captions.push_back(save.lessons.back().caption);
    for (const week::LessonBrick& b : save.lessons)
        captions.push_back(b.caption);
    addClasses(database, id, captions);
    tx.commit();
    return id;
}

bool scheduleNameTaken(db::Database& database, const QString& name)
{
    const QString wanted = key(name);
    db::Recordset rs
        = database.openRecordset(QStringLiteral("SELECT SchedName FROM Schedule"), db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext())
        if (key(rs.value(0).toString()) == wanted)
            return true;
    return false;
}

bool scheduleHasClass(db::Database& database, qint64 schedule, const QString& className)
{
    return !database
                .scalar(QStringLiteral("SELECT ClassName FROM Classes WHERE IDsched = ? AND ClassName = ?"),
                        {schedule, className})
                .isNull();
}

} // namespace teachers::wizard
