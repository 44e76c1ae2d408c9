/*
 * Reads and changes the schedule tables of Teacher.mdb through a db::Database the caller has
 * opened and still owns. Names, ids, lessons and classes come from read-only snapshot queries. The
 * delete and the StartSoft write each run inside a transaction, which commits only after every
 * statement before it has returned.
 */
#include "teachers/timetable/schedule_data.h"

#include "platform/db/database.h"

namespace teachers {

QStringList scheduleNames(db::Database& database)
{
    QStringList names;
    db::Recordset rs = database.openRecordset(QStringLiteral("SELECT SchedName FROM Schedule ORDER BY SchedName"),
                                              db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext())
        names << rs.value(0).toString();
    return names;
}

std::optional<qint64> findScheduleId(db::Database& database, const QString& name)
{
    // The name is passed as a parameter, so a quote as in "O'Neil's week" needs no escaping; a
    // null result means no schedule row matched.
    const db::Value id = database.scalar(QStringLiteral("SELECT IDsched FROM Schedule WHERE SchedName = ?"), {name});
    if (id.isNull())
        return std::nullopt;
    return id.toInt64();
}

ScheduleLessons readLessons(db::Database& database, qint64 schedule)
{
    ScheduleLessons out;
    db::Recordset rs
        = database.openRecordset(QStringLiteral("SELECT Caption, X, Y, H, TTT FROM Lessons WHERE IDsched = ?"),
                                 db::RecordsetType::Snapshot, {schedule});
    for (; !rs.eof(); rs.moveNext()) {
        const db::Value x = rs.value(1), y = rs.value(2), h = rs.value(3);
        // A row missing any of X, Y or H is counted in unreadable and left out, so the rest of the
        // schedule still loads.
        if (x.isNull() || y.isNull() || h.isNull()) {
            ++out.unreadable;
            continue;
        }
        week::LessonBrick b;
        b.caption = rs.value(0).toString();
        b.x = x.toInt();
        b.y = y.toInt();
        b.h = h.toInt();
        b.tooltip = rs.value(4).toString();
        // Only kept bricks add to the total: a 45-minute brick of 360 and a 50-minute brick of 400
        // give 760.
        out.totalTwips += b.h;
        out.bricks.push_back(std::move(b));
    }
    return out;
}

QStringList classNames(db::Database& database, qint64 schedule)
{
    QStringList names;
    db::Recordset rs
        = database.openRecordset(QStringLiteral("SELECT ClassName FROM Classes WHERE IDsched = ? ORDER BY ClassName"),
                                 db::RecordsetType::Snapshot, {schedule});
    for (; !rs.eof(); rs.moveNext())
        names << rs.value(0).toString();
    return names;
}

bool deleteSchedule(db::Database& database, const QString& name)
{
    db::Transaction tx(database);
    // Only Schedule rows are deleted here; per the header, lessons, classes, pupils, exams and
    // grades go with them inside this transaction. If several schedules share the name, every one
    // is deleted and the result is still true.
    const int deleted = database.execute(QStringLiteral("DELETE FROM Schedule WHERE SchedName = ?"), {name});
    // The commit is reached only when execute returned; a thrown db::Error skips it.
    tx.commit();
    return deleted > 0;
}

QString readLastSchedule(db::Database& database)
{
    // StartSoft is opened as a whole table and only its first row is read.
    db::Recordset rs = database.openRecordset(QStringLiteral("StartSoft"), db::RecordsetType::Table);
    if (rs.eof())
        return {};
    return rs.value(QStringLiteral("LastSched")).toString();
}

void storeLastSchedule(db::Database& database, const QString& name)
{
    db::Transaction tx(database);
    db::Recordset rs = database.openRecordset(QStringLiteral("StartSoft"), db::RecordsetType::Table);
    // With more than one row, all are removed and the recordset requeried, so the count below is 0
    // and one row is added: rows a, b and c end as a single row with the new name.
    if (rs.recordCount() > 1) {
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            rs.remove();
        rs.requery();
    }
    if (rs.recordCount() == 0) {
        rs.addNew();
    } else {
        rs.moveFirst();
        rs.edit();
    }
    // The name is stored as given, so closing with no schedule shown leaves an empty LastSched.
    rs[QStringLiteral("LastSched")] = name;
    rs.update();
    tx.commit();
}

} // namespace teachers
