/*
 * Checks an exam entry before it is saved and writes it to the database. checkEntry runs the
 * checks in a fixed order and returns only the first failure as an EntryRefusal. The window then
 * shows that refusal's message or runs the shared box check. nameTakenRefusal is the last check,
 * made against the database once checkEntry passes. saveExam converts the coefficient and date to
 * their stored forms, then inserts a new exam or updates a modified one inside one transaction.
 */
#include "teachers/exams/exam_entry.h"

#include "teachers/exams/grading.h"

#include "platform/db/database.h"
#include "platform/runtime/regional_number.h"
#include "platform/runtime/val.h"

namespace teachers::exams {

namespace {

using Box = EntryRefusal::Box;

// Builds a refusal whose message the window shows itself; from and length pick the characters to
// select in the box, and from -1 only gives focus.
EntryRefusal message(int check, const QString& prompt, const QString& title, Box box, bool beep = false, int from = -1,
                     int length = 0)
{
    EntryRefusal r;
    r.check = check;
    r.prompt = prompt;
    r.title = title;
    r.box = box;
    r.beep = beep;
    r.selectFrom = from;
    r.selectLength = length;
    return r;
}

// Builds a refusal that hands the box to a shared length or bar check, with no prompt or title of
// its own.
EntryRefusal shared(int check, EntryRefusal::Kind kind, Box box, int maxLength, const QString& article,
                    const QString& subject)
{
    EntryRefusal r;
    r.check = check;
    r.kind = kind;
    r.box = box;
    r.maxLength = maxLength;
    r.article = article;
    r.subject = subject;
    return r;
}

QString coefficientRange()
{
    // The lower bound text comes from statisticText, so it follows the same number formatting as
    // the window's statistics.
    return QStringLiteral("A coefficient value ranges from ") + statisticText(1.0 / 1000) + QStringLiteral(" to 99999");
}

std::optional<EntryRefusal> checkDate(const QString& date)
{
    if (date.isEmpty())
        return message(5, QStringLiteral("You forgot to give this exam a date before saving !"),
                       QStringLiteral("This exam has no date !"), Box::Date, true);
    // A date that is too long gets its characters from position 8 on selected. For a shorter date
    // the length is 0, so only the caret moves to the end.
    if (date.size() != 8)
        return message(6, QStringLiteral("Length for an exam's date is 8 characters !"),
                       QStringLiteral("Incorrect exam's date"), Box::Date, true, 8, qMax(0, int(date.size()) - 8));
    // Month and day are checked before the characters, so "13" in the first two places fails as a
    // month even when the rest holds a letter.
    const double month = runtime::Val(date.left(2));
    if (month == 0 || month > 12)
        return message(7, QStringLiteral("You entered an unsuitable month value !\nA month value ranges from 01 to 12"),
                       QStringLiteral("Unsuitable month value"), Box::Date, false, 0, 2);
    const double day = runtime::Val(date.mid(2, 2));
    if (day == 0 || day > 31)
        return message(8, QStringLiteral("You entered an unsuitable day value !\nA day value ranges from 01 to 31"),
                       QStringLiteral("Unsuitable day value"), Box::Date, false, 2, 2);
    // Reached only when month and day parse; the first non-digit, such as a letter in the last
    // place, is selected alone.
    for (int i = 0; i < date.size(); ++i)
        if (date.at(i) < u'0' || date.at(i) > u'9')
            return message(9,
                           QStringLiteral("For an exam's date, you can't use any other character than:\n"
                                          "0 1 2 3 4 5 6 7 8 9"),
                           QStringLiteral("Rename"), Box::Date, true, i, 1);
    return std::nullopt;
}

std::optional<EntryRefusal> checkCoefficient(const QString& coefficient)
{
    // An empty coefficient passes here; storedCoefficient saves it as 1.
    if (coefficient.isEmpty())
        return std::nullopt;
    const std::optional<double> value = runtime::CDbl(coefficient);
    if (!value)
        return message(10, QStringLiteral("You entered an unsuitable coefficient format !\n") + coefficientRange(),
                       QStringLiteral("Unsuitable coefficient format"), Box::Coefficient, false, 0, 5);
    if (*value == 0)
        return message(11, QStringLiteral("A coefficient can't have a zero value !\n") + coefficientRange(),
                       QStringLiteral("Unsuitable coefficient value"), Box::Coefficient, false, 0, 5);
    // Averages divide by the sum of coefficients: nothing outside the range the message gives.
    const auto outOfRange = [] {
        return message(11, QStringLiteral("You entered an unsuitable coefficient value !\n") + coefficientRange(),
                       QStringLiteral("Unsuitable coefficient value"), Box::Coefficient, false, 0, 5);
    };
    // This also catches negative values, which the zero check lets through.
    if (*value < 0.001)
        return outOfRange();
    // The range is checked before the length, so "0.0001" (6 characters) fails as out of range
    // (11), not as too long (12).
    if (coefficient.size() > 5)
        return shared(12, EntryRefusal::Kind::MaxLength, Box::Coefficient, 5, QStringLiteral("n"),
                      QStringLiteral(" exam coefficient"));
    // Five characters hold more than 99999 only with an exponent (1e9, 9e99).
    if (*value > 99999)
        return outOfRange();
    return std::nullopt;
}

} // namespace

// The order sets which refusal appears: no pupils, no name, a missing grade, name length, bar in
// name, date (5-9), then coefficient (10-12).
std::optional<EntryRefusal> checkEntry(const ExamEntry& entry)
{
    if (entry.rows.empty())
        return message(0, QStringLiteral("This class has no pupil to give a grade to !"), QStringLiteral("No pupils !"),
                       Box::None);
    if (entry.name.isEmpty())
        return message(1, QStringLiteral("You forgot to give this exam a name before saving !"),
                       QStringLiteral("This exam has no name !"), Box::Name);
    // Any one empty grade refuses the whole entry; absent pupils must carry a grade value set by
    // the absent button.
    for (const EntryRow& row : entry.rows)
        if (row.grade.isEmpty())
            return message(
                2, QStringLiteral("Give each pupil a grade or if someone was absent, click the absent button !"),
                QStringLiteral("Some grades are missing !"), Box::None);
    if (entry.name.size() > 40)
        return shared(3, EntryRefusal::Kind::MaxLength, Box::Name, 40, QStringLiteral("n"),
                      QStringLiteral(" exam name"));
    // A bar in the name is refused by the shared bar check.
    if (entry.name.contains(QLatin1Char('|')))
        return shared(4, EntryRefusal::Kind::PipeChar, Box::Name, 0, {}, QStringLiteral("an exam name !"));
    if (std::optional<EntryRefusal> r = checkDate(entry.date))
        return r;
    return checkCoefficient(entry.coefficient);
}

EntryRefusal nameTakenRefusal(bool newExam)
{
    // For a new exam the refusal selects from 0 over 1000 characters, which covers any name up to
    // the 40 allowed. For a modified exam it only gives focus.
    return message(13, QStringLiteral("This name is already used for another Exam. You must choose another name."),
                   QStringLiteral("Name already used !"), Box::Name, false, newExam ? 0 : -1, newExam ? 1000 : 0);
}

double storedCoefficient(const QString& coefficient)
{
    if (coefficient.isEmpty())
        return 1;
    // A coefficient that fails to convert is also stored as 1. checkEntry refuses such text first,
    // so this fallback applies only to entries saved without it.
    return runtime::CDbl(coefficient).value_or(1);
}

// Characters 4-7 (year) come first, then 0-1 (month) and 2-3 (day), so mmddyyyy becomes yyyymmdd
// and sorts by date as text.
QString storedDate(const QString& mmddyyyy) { return mmddyyyy.mid(4, 4) + mmddyyyy.left(2) + mmddyyyy.mid(2, 2); }

// Nothing is committed until every statement has run. An exception from any write leaves tx
// uncommitted before it reaches the caller.
qint64 saveExam(db::Database& database, qint64 classId, std::optional<qint64> modified, const ExamEntry& entry)
{
    db::Transaction tx(database);
    const double coeff = storedCoefficient(entry.coefficient);
    const QString date = storedDate(entry.date);
    qint64 examId = 0;
    if (modified) {
        examId = *modified;
        database.execute(QStringLiteral("UPDATE Exams SET ExamName = ?, Coeff = ?, Date = ? WHERE IDExam = ?"),
                         {entry.name, coeff, date, examId});
        for (const EntryRow& row : entry.rows) {
            const QString grade = storedForm(row.grade);
            // An update that touches no row means the pupil had no grade for this exam yet, such
            // as a pupil added after the exam was created, so one is inserted.
            if (database.execute(QStringLiteral("UPDATE Grades SET Grade = ? WHERE IDExam = ? AND IDPupil = ?"),
                                 {grade, examId, row.pupilId})
                == 0)
                database.execute(QStringLiteral("INSERT INTO Grades (IDExam, IDPupil, Grade) VALUES (?, ?, ?)"),
                                 {examId, row.pupilId, grade});
        }
    } else {
        // A new exam is written through a table recordset so that IDExam can be read after addNew
        // and used for its grade rows.
        db::Recordset exams = database.openRecordset(QStringLiteral("Exams"), db::RecordsetType::Table);
        exams.addNew();
        examId = exams.value("IDExam").toInt64();
        exams["ExamName"] = entry.name;
        // MiscEx and Path start as empty strings, not null.
        exams["MiscEx"] = QStringLiteral("");
        exams["Path"] = QStringLiteral("");
        exams["Coeff"] = coeff;
        exams["IDClass"] = classId;
        exams["Date"] = date;
        exams.update();
        for (const EntryRow& row : entry.rows)
            database.execute(QStringLiteral("INSERT INTO Grades (IDExam, IDPupil, Grade) VALUES (?, ?, ?)"),
                             {examId, row.pupilId, storedForm(row.grade)});
    }
    // Reached only when every write succeeded; the ID returned is the one the exam's grade rows
    // were written with.
    tx.commit();
    return examId;
}

} // namespace teachers::exams
