#pragma once
// What the class window reads from and deletes in Teacher.mdb.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace db {
class Database;
}

namespace teachers::classroom {

// A pupil as the seating plan shows it: Left and Top are the seat on the plan at rest.
struct StoredPupil {
    qint64 id = 0;
    QString lastName;
    QString firstName;
    QVariant sex; // null when empty
    double left = 0;
    double top = 0;
};

struct ClassRecord {
    qint64 id = 0;
    QVariant gradSys;
    std::vector<StoredPupil> pupils; // in the database's order
};

// The class of that name (exactly) in the schedule; nullopt when there is none.
std::optional<ClassRecord> readClass(db::Database& database, qint64 schedule, const QString& name);

// The grading code of a GradSys value, or an empty text outside 0 to 4.
QString gradingCode(const QVariant& gradSys);

// Deletes the class, its lessons in the schedule (captions equal to its name, letter case
// counting) and, through the relations, its pupils, exams and grades: all or nothing.
void deleteClass(db::Database& database, qint64 schedule, qint64 classId, const QString& name);

// The address of a pupil when it holds "@", else an empty text.
QString pupilAddress(db::Database& database, qint64 pupilId);
// The addresses of the class's pupils in the database's order.
QStringList classAddresses(db::Database& database, qint64 classId);

} // namespace teachers::classroom
