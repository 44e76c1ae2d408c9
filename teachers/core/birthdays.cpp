/*
 * Finds a schedule's pupils whose stored birth-date text begins with today's "MM-dd". Both queries
 * share one condition: the schedule id plus a LIKE on the birth date. birthdaysToday first reads
 * the schedule's class names into a hash. It then walks the matching pupils in TTT order, filling
 * in the name, class, e-mail and an age taken from the last four characters of the date.
 */
#include "teachers/core/birthdays.h"

#include "platform/db/database.h"

#include <QHash>
#include <algorithm>

namespace teachers {
namespace {

db::Condition birthdaysOf(qint64 schedule, const QDate& today)
{
    return db::eq(QStringLiteral("IDsched"), schedule)
        && db::like(QStringLiteral("Birth date"), birthdayPattern(today));
}

} // namespace

// The "*" after "MM-dd" stands for the rest of the stored date, the year.
QString birthdayPattern(const QDate& today) { return today.toString(QStringLiteral("MM-dd")) + QLatin1Char('*'); }

bool hasBirthdayToday(db::Database& database, qint64 schedule, const QDate& today)
{
    db::Recordset rs = database.openRecordset(QStringLiteral("Pupils"), birthdaysOf(schedule, today));
    // Only the existence of a first matching row is checked, and no row is read.
    return !rs.eof();
}

BirthdayList birthdaysToday(db::Database& database, qint64 schedule, const QDate& today)
{
    BirthdayList out;
    // Class names are loaded once, so each pupil needs no query of its own. A class id missing
    // from the hash gives an empty class name.
    QHash<qint64, QString> classes;
    {
        db::Recordset rs
            = database.openRecordset(QStringLiteral("SELECT IDClass, ClassName FROM Classes WHERE IDsched = ?"),
                                     db::RecordsetType::Snapshot, {schedule});
        for (; !rs.eof(); rs.moveNext())
            classes.insert(rs.value(0).toInt64(), rs.value(1).toString());
    }
    db::Recordset rs = database.openRecordset(QStringLiteral("Pupils"), birthdaysOf(schedule, today),
                                              {db::Sort{QStringLiteral("TTT")}});
    for (; !rs.eof(); rs.moveNext()) {
        BirthdayPupil p;
        p.name = rs.value(QStringLiteral("TTT")).toString();
        p.classId = rs.value(QStringLiteral("IDClass")).toInt64();
        p.className = classes.value(p.classId);
        p.email = rs.value(QStringLiteral("Email")).toString();
        const QString birth = rs.value(QStringLiteral("Birth date")).toString().trimmed();
        const QString year = birth.right(4);
        // The year is read only when the last four characters are all digits. Because the birthday
        // is today, the year difference is the exact age.
        const bool digits = year.size() == 4 && std::all_of(year.begin(), year.end(), [](QChar c) {
                                return c >= QLatin1Char('0') && c <= QLatin1Char('9');
                            });
        if (digits)
            p.age = QString::number(today.year() - year.toInt());
        else
            out.unreadableDates << p.name + QStringLiteral(": ") + birth;
        // A pupil whose year cannot be read is still listed, with an empty age.
        out.pupils.push_back(std::move(p));
    }
    return out;
}

} // namespace teachers
