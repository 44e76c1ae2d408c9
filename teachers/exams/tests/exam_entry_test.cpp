/*
 * Tests the exam entry rules and the save that follows them. Each case builds an ExamEntry and
 * passes it to checkEntry, which returns no refusal or an EntryRefusal naming the first failed
 * check, with its message, title and text selection. The save cases open the fixture's database,
 * call saveExam with no exam id to create an exam or with an existing id to modify one, and read
 * the result back through readExam, storedGrade and examNameTaken.
 */
#include "teachers/exams/exam_entry.h"
#include "teachers/exams/exam_records.h"
#include "teachers/exams/tests/exams_fixture.h"

#include <gtest/gtest.h>

namespace teachers_test {
namespace {

using namespace teachers::exams;

// Builds an entry whose rows pair each grade with pupil ids 1, 2, 3 and so on. The default single
// grade "12" lets the grade checks pass, and an empty list gives an entry with no rows at all.
ExamEntry entry(const QString& name, const QString& date, const QString& coeff,
                const QStringList& grades = {QStringLiteral("12")})
{
    ExamEntry e{name, date, coeff, {}};
    qint64 id = 1;
    for (const QString& g : grades)
        e.rows.push_back({g, id++});
    return e;
}

// Each entry fails the first check in the order the Save button makes them.
TEST(ExamEntryTest, ChecksInTheirOrder)
{
    // Sets the default locale to US English for this scope, so "15.5" and "2.5" parse with a
    // decimal point.
    EnglishNumbers numbers;
    const QString ok = QStringLiteral("Test 1");
    // Check is the index of the first refusing check, read from the table. With no grade rows,
    // even a good name and date stop at check 0. Dates are MMDDYYYY: "13011999" and "00011999"
    // fail on the month, "12321999" on the day, and "02301999" passes. Exponent coefficients are
    // range-checked: "1e-3" (0.001) and "1e4" pass, "1e-4" and "1e5" fail check 11. The plain
    // "123456" reaches check 12 instead.
    const struct {
        ExamEntry e;
        int check; // -1: passes
    } cases[] = {
        {entry(ok, "12311999", "", {}), 0},
        {entry("", "", "abc", {""}), 1},
        {entry(ok, "", "abc", {"15.5", ""}), 2},
        {entry(QString(41, u'x'), "", "", {"Abs."}), 3},
        {entry("a|b", "", ""), 4},
        {entry(ok, "", "abc"), 5},
        {entry(ok, "1231199", ""), 6},
        {entry(ok, "12311999 ", ""), 6},
        {entry(ok, "13011999", ""), 7},
        {entry(ok, "00011999", ""), 7},
        {entry(ok, "12321999", ""), 8},
        {entry(ok, "1x011999", ""), 9},
        {entry(ok, "0101199a", ""), 9},
        {entry(ok, "01011999", "abc"), 10},
        {entry(ok, "01011999", "0"), 11},
        {entry(ok, "01011999", "0.0"), 11},
        {entry(ok, "01011999", "-2"), 11},
        {entry(ok, "01011999", ".0001"), 11},
        {entry(ok, "01011999", "123456"), 12},
        {entry(ok, "01011999", "1e9"), 11},
        {entry(ok, "01011999", "9e99"), 11},
        {entry(ok, "01011999", "1e5"), 11},
        {entry(ok, "01011999", "1e-4"), 11},
        {entry(ok, "01011999", "1e-3"), -1},
        {entry(ok, "01011999", "1e4"), -1},
        {entry(ok, "12311999", ""), -1},
        {entry(ok, "02301999", "2.5", {"NEW", "Abs.", "A-"}), -1},
        {entry(QString(40, u'x'), "01011999", "99999"), -1},
    };
    // No refusal counts as -1, and the streamed fields identify the failing case.
    for (const auto& c : cases) {
        const std::optional<EntryRefusal> r = checkEntry(c.e);
        EXPECT_EQ(r ? r->check : -1, c.check)
            << c.e.name.toStdString() << " " << c.e.date.toStdString() << " " << c.e.coefficient.toStdString();
    }
}

TEST(ExamEntryTest, MessagesOfTheChecks)
{
    EnglishNumbers numbers;
    // The selection starts at 0 with length 2, which covers the month digits "13" of the MMDDYYYY
    // date.
    const std::optional<EntryRefusal> month = checkEntry(entry("T", "13011999", ""));
    ASSERT_TRUE(month);
    EXPECT_EQ(month->prompt, "You entered an unsuitable month value !\nA month value ranges from 01 to 12");
    EXPECT_EQ(month->title, "Unsuitable month value");
    EXPECT_EQ(month->selectFrom, 0);
    EXPECT_EQ(month->selectLength, 2);

    const std::optional<EntryRefusal> zero = checkEntry(entry("T", "01011999", "0"));
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->prompt, "A coefficient can't have a zero value !\nA coefficient value ranges from 0.001 to 99999");
    EXPECT_EQ(zero->title, "Unsuitable coefficient value");
    const std::optional<EntryRefusal> tiny = checkEntry(entry("T", "01011999", ".0001"));
    ASSERT_TRUE(tiny);
    EXPECT_EQ(tiny->title, "Unsuitable coefficient value");
    EXPECT_TRUE(tiny->prompt.endsWith("A coefficient value ranges from 0.001 to 99999"));

    // Index 7 is the stray 'a' at the end of "0101199a".
    const std::optional<EntryRefusal> digit = checkEntry(entry("T", "0101199a", ""));
    ASSERT_TRUE(digit);
    EXPECT_EQ(digit->prompt, "For an exam's date, you can't use any other character than:\n0 1 2 3 4 5 6 7 8 9");
    EXPECT_EQ(digit->selectFrom, 7);
    EXPECT_TRUE(digit->beep);

    // The length refusal carries its limit and the words that are put together into the message.
    const std::optional<EntryRefusal> name = checkEntry(entry(QString(41, u'x'), "01011999", ""));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->kind, EntryRefusal::Kind::MaxLength);
    EXPECT_EQ(name->maxLength, 40);
    EXPECT_EQ("Max length for a" + name->article + name->subject, "Max length for an exam name");
}

class ExamSaveTest : public ExamsTest {};

TEST_F(ExamSaveTest, NewExamStoresItsGradesInTheirStoredForm)
{
    makeClass(1, {"Alba Ana", "Bravo Bea", "Cruz Carl"});
    // The name keeps its spaces, and the MMDDYYYY date is stored as YYYYMMDD. The empty
    // coefficient is stored as 1, and grades are stored as tenths without a point ("15.5" becomes
    // "155", "20" becomes "200"), while "Abs." is kept as is.
    ExamEntry e{" Test ", "12311999", "", {{"15.5", pupilIds[0]}, {"20", pupilIds[1]}, {"Abs.", pupilIds[2]}}};
    db::Database d = open();
    const qint64 exam = saveExam(d, cls, std::nullopt, e);
    const std::optional<ExamRecord> stored = readExam(d, exam);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->name, " Test ");
    EXPECT_EQ(stored->date, "19991231");
    EXPECT_EQ(stored->coefficient, 1);
    EXPECT_EQ(stored->note, "");
    EXPECT_EQ(storedGrade(exam, pupilIds[0]), "155");
    EXPECT_EQ(storedGrade(exam, pupilIds[1]), "200");
    EXPECT_EQ(storedGrade(exam, pupilIds[2]), "Abs.");

    // " Test " is reported as taken by "test", so the lookup ignores case and the outer spaces.
    // Passing the exam's own id excludes that exam.
    EXPECT_TRUE(examNameTaken(d, cls, "test", std::nullopt));
    EXPECT_FALSE(examNameTaken(d, cls, "test", exam));
    EXPECT_FALSE(examNameTaken(d, cls, "test 2", std::nullopt));
}

TEST_F(ExamSaveTest, ModifyRewritesGradesAndAddsAMissingOne)
{
    makeClass(1, {"Alba Ana", "Bravo Bea", "Cruz Carl"});
    // The null third grade writes no row, so that pupil starts without a grade.
    const qint64 exam = addGradedExam("Quiz", "20000110", 1, {"155", "NEW", QString()});
    ExamEntry e{"Quiz 2", "02032000", "2.5", {{"15.5", pupilIds[0]}, {"NEW", pupilIds[1]}, {"9", pupilIds[2]}}};
    db::Database d = open();
    // Modifying returns the same id. It rewrites existing rows and inserts the missing one ("9"
    // becomes "90"), which brings the Grades count to 3.
    EXPECT_EQ(saveExam(d, cls, exam, e), exam);
    EXPECT_EQ(storedGrade(exam, pupilIds[0]), "155");
    EXPECT_EQ(storedGrade(exam, pupilIds[1]), "NEW");
    EXPECT_EQ(storedGrade(exam, pupilIds[2]), "90");
    EXPECT_EQ(count("Grades"), 3);
    const ExamRecord r = *readExam(d, exam);
    EXPECT_EQ(r.name, "Quiz 2");
    EXPECT_EQ(r.date, "20000203");
    EXPECT_EQ(r.coefficient, 2.5);
}

TEST_F(ExamSaveTest, AFailingSaveWritesNothing)
{
    makeClass(1, {"Alba Ana"});
    db::Database d = open();
    // Without the Grades table the grade writes throw db::Error. An Exams count of 0 shows that
    // the exam insert did not remain either.
    d.execute("DROP TABLE Grades");
    ExamEntry e{"Quiz", "01012000", "", {{"12", pupilIds[0]}}};
    EXPECT_THROW(saveExam(d, cls, std::nullopt, e), db::Error);
    EXPECT_EQ(count("Exams"), 0);
}

} // namespace
} // namespace teachers_test
