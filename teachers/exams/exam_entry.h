#pragma once
// An exam as the entry window holds it, the checks its Save button makes, in their order,
// and the save itself.
#include <QString>
#include <optional>
#include <vector>

namespace db {
class Database;
}

namespace teachers::exams {

struct EntryRow {
    QString grade; // as entered: a meter grade in the user's number format, a letter, "Abs."...
    qint64 pupilId = 0;
};

struct ExamEntry {
    QString name;
    QString date; // mmddyyyy
    QString coefficient;
    std::vector<EntryRow> rows;
};

// The first check an entry fails. Checks 3, 4 and 12 are the shared length and bar checks
// of a box (CheckMaxLength, CheckPipeChar), which show their own messages; the others carry
// the message to show (style 48), whether to beep first, and what to select in which box.
struct EntryRefusal {
    enum class Box { None, Name, Date, Coefficient };
    enum class Kind { Message, MaxLength, PipeChar };
    int check = 0; // 0: the class has no pupil; 1 ... 13 in the order they are made
    Kind kind = Kind::Message;
    QString prompt;
    QString title;
    bool beep = false;
    Box box = Box::None;
    int selectFrom = -1; // -1: focus only
    int selectLength = 0;
    // MaxLength and PipeChar: the arguments of the shared check.
    int maxLength = 0;
    QString article;
    QString subject;
};

// Checks 0 to 12: everything but the name's use by another exam of the class.
std::optional<EntryRefusal> checkEntry(const ExamEntry& entry);
// Check 13, made when the others pass.
EntryRefusal nameTakenRefusal(bool newExam);

// The values Exams receives: 1 for an empty coefficient, the date as yyyymmdd.
double storedCoefficient(const QString& coefficient);
QString storedDate(const QString& mmddyyyy);

// Writes a checked entry in one transaction: a new exam of the class with one grade per
// row, or (modified set) the exam's name, coefficient and date and its rows' grades, adding
// a grade a pupil lacks. Grades are written in their stored form. Returns the IDExam.
// Throws db::Error and writes nothing on failure.
qint64 saveExam(db::Database& database, qint64 classId, std::optional<qint64> modified, const ExamEntry& entry);

} // namespace teachers::exams
