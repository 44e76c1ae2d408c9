#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace db {
class Database;
}

// Pupils whose birthday is today. Birth dates are stored as text, month, day and year with
// dashes (05-12-1990 is 12 May 1990); a birthday is a date that begins with today's
// "mm-dd", so on 29 February only pupils born on 29 February match.
namespace teachers {

// The pattern a birth date of today's birthday matches: "05-12*".
QString birthdayPattern(const QDate& today);

// True when a pupil of the schedule has a birthday today. Throws db::Error.
bool hasBirthdayToday(db::Database& database, qint64 schedule, const QDate& today);

struct BirthdayPupil {
    QString name;      // Pupils.TTT
    QString className; // the pupil's class
    QString age;       // this year less the birth year; empty when the year cannot be read
    qint64 classId = 0;
    QString email;
};

struct BirthdayList {
    std::vector<BirthdayPupil> pupils; // in name order
    QStringList unreadableDates;       // "name: date" of pupils whose birth year is not a number
};

// Today's birthdays of a schedule's pupils with their class and age. Throws db::Error.
BirthdayList birthdaysToday(db::Database& database, qint64 schedule, const QDate& today);

} // namespace teachers
