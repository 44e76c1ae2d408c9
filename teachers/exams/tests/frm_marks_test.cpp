/*
 * Tests FrmMarks, the exam results window. openMarks picks an exam in the class window's list and
 * fires its timer, which opens FrmMarks and hides the class window; closing FrmMarks shows the
 * class window again. While an exam is shown, the class session holds its tag. The tests check the
 * grid, the statistics, long names, letter grades, deleting, the editable note and printing.
 */
#include "teachers/exams/frm_marks.h"
#include "teachers/exams/grade_screen.h"
#include "teachers/exams/grade_sheets.h"
#include "teachers/exams/tests/exams_fixture.h"

#include "platform/print/recording_surface.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace teachers_test {
namespace {

using teachers::classroom::frmClasse;
using teachers::exams::FrmMarks;
using teachers::exams::frmNoteEleves;

class FrmMarksTest : public ExamsTest {};

TEST_F(FrmMarksTest, ShowsTheExamWithItsStatistics)
{
    makeClass(1, {"Alba Ana", "Bravo Bea", "Cruz Carl", "Diaz Dan"});
    // Grades are stored as tenths, so "155" is shown as 15.5 and "120" as 12. The average 13.75 =
    // (15.5 + 12) / 2 leaves out the absent pupil and the pupil without a grade. The date
    // "20000110" is shown as "01-10-2000".
    addGradedExam("Quiz", "20000110", 2, {"155", "Abs.", "120", QString()}); // Dan has no grade row
    FrmMarks* m = openMarks("Quiz");
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(frmClasse::current()->isHidden());
    EXPECT_EQ(column(m->MSFlexGrid1, 1), QStringList({"Alba Ana", "Bravo Bea", "Cruz Carl", "Diaz Dan"}));
    EXPECT_EQ(column(m->MSFlexGrid1, 0), QStringList({"15.5", "Abs.", "12", ""}));
    EXPECT_EQ(m->LblAverValue->text(), "13.75");
    EXPECT_EQ(m->PctScreen->bestLine(), "Best grade : 15.5");
    EXPECT_EQ(m->PctScreen->worstLine(), "Worst grade : 12");
    EXPECT_EQ(m->PctScreen->LblAbs->text(), "1 absent pupil(s)");
    EXPECT_EQ(m->LblDateValue->text(), "01-10-2000");
    EXPECT_EQ(m->LblCoeffValue->text(), "2");
    EXPECT_EQ(m->LblClassName->shownText(), "3B");
    EXPECT_EQ(m->windowTitle(), "Quiz's grades");
    EXPECT_FALSE(frmClasse::current()->session()->DBComboExamTag().isEmpty());
    EXPECT_TRUE(m->MenuModif->isEnabled());

    // Closing gives the screen back to the class window and forgets the exam.
    m->close();
    // Closing shows the class window again and clears the exam tag.
    EXPECT_TRUE(frmClasse::current()->isVisible());
    EXPECT_TRUE(frmClasse::current()->session()->DBComboExamTag().isEmpty());
}

// The exam results window, then the pupil grades window the class window opens after it.
TEST_F(FrmMarksTest, ALongClassNameEndsInAnEllipsisOnBothMarksWindows)
{
    className = QStringLiteral("3B Mathematiques avancees du jeudi");
    makeClass(1, {"Alba Ana"});
    addGradedExam("Quiz", "20000110", 1, {"155"});
    FrmMarks* m = openMarks("Quiz");
    ASSERT_NE(m, nullptr);
    expectNameShortened(m->LblClassName, className);
    m->close();

    // After the results window closes, picking a pupil in the class window opens the pupil grades
    // window.
    frmClasse* w = frmClasse::current();
    w->DBComboEliste->setBoundValue(QStringLiteral("Alba Ana"));
    w->Timer1_Timer();
    frmNoteEleves* p = frmNoteEleves::current();
    ASSERT_NE(p, nullptr);
    expectNameShortened(p->LblClassName, className);
}

TEST_F(FrmMarksTest, ALongExamNameEndsInAnEllipsis)
{
    const QString exam = QStringLiteral("Controle de mathematiques sur les fractions");
    makeClass(1, {"Alba Ana"});
    addGradedExam(exam, "20000110", 1, {"155"});
    FrmMarks* m = openMarks(exam);
    ASSERT_NE(m, nullptr);
    expectNameShortened(m->LblExamName, exam);
}

TEST_F(FrmMarksTest, LettersAndAnExamOfAbsencesOnly)
{
    // Grading system 3 uses letters. Column 3 gives their values (A+ 4, A 4, B 3), so the average
    // is 11 / 3 = 3.666667.
    makeClass(3, {"Alba Ana", "Bravo Bea", "Cruz Carl"});
    addGradedExam("Letters", "20000110", 1, {"A+", "A", "B"});
    addGradedExam("Away", "20000111", 1, {"Abs.", "NEW", "NEW"});
    FrmMarks* m = openMarks("Letters");
    EXPECT_EQ(column(m->MSFlexGrid1, 3), QStringList({"4", "4", "3"}));
    EXPECT_EQ(m->LblAverValue->text(), "3.666667");
    EXPECT_EQ(m->PctScreen->bestLine(), "Best grade : A+");
    EXPECT_EQ(m->PctScreen->worstLine(), "Worst grade : B");

    // Changing the window's own exam list switches the exam shown.
    m->DBComboExam->box()->setCurrentIndex(1);
    EXPECT_EQ(m->LblExamName->text(), "Away");
    // "NEW" counts as absent like "Abs.", which leaves no value to average and gives 3 absent
    // pupils.
    EXPECT_EQ(m->LblAverValue->text(), "Not available");
    EXPECT_EQ(m->PctScreen->bestLine(), "Best grade : none");
    EXPECT_EQ(m->PctScreen->LblAbs->text(), "3 absent pupil(s)");
    EXPECT_EQ(column(m->MSFlexGrid1, 3), QStringList({"", "", ""}));
}

TEST_F(FrmMarksTest, DeletingTheLastExamLeavesNothingToModifyOrDelete)
{
    makeClass(1, {"Alba Ana", "Bravo Bea"});
    addGradedExam("Quiz", "20000110", 1, {"100", "120"});
    FrmMarks* m = openMarks("Quiz");
    // A No answer keeps the exam, and a Yes answer removes it with its grades.
    messages.answer(forms::vbNo);
    m->DeleteExam();
    EXPECT_EQ(count("Exams"), 1) << "only Yes deletes";
    messages.answer(forms::vbYes);
    m->DeleteExam();
    EXPECT_EQ(count("Exams"), 0);
    EXPECT_EQ(count("Grades"), 0);
    EXPECT_EQ(m->windowTitle(), "Exam results");
    // The pupil rows remain with empty grades, and both windows' exam lists become disabled.
    EXPECT_EQ(column(m->MSFlexGrid1, 0), QStringList({"", ""}));
    EXPECT_FALSE(m->MenuModif->isEnabled());
    EXPECT_FALSE(m->MenuSuppr->isEnabled());
    EXPECT_FALSE(m->DBComboExam->box()->isEnabled());
    EXPECT_FALSE(frmClasse::current()->DBComboExam->box()->isEnabled());
    // Reopening the Exam menu keeps Delete disabled.
    m->MenuExam_Click();
    EXPECT_FALSE(m->MenuSuppr->isEnabled());

    // Without an exam shown a delete asks nothing and touches nothing.
    const std::size_t asked = messages.shown().size();
    m->DeleteExam();
    m->MenuModif_Click();
    EXPECT_EQ(messages.shown().size(), asked);
}

TEST_F(FrmMarksTest, TheNoteIsCheckedSavedAndAskedForAtClosing)
{
    makeClass(1, {"Alba Ana"});
    const qint64 exam = addGradedExam("Quiz", "20000110", 1, {"100"});
    FrmMarks* m = openMarks("Quiz");
    // The same button toggles between Edit and Save, and New is disabled while the note is being
    // edited.
    m->CmdEditM_Click();
    EXPECT_EQ(m->CmdEditM->text(), "&Save");
    EXPECT_FALSE(m->MenuNew->isEnabled());
    m->TxtMisc->setText(QString(101, u'n'));
    m->CmdEditM_Click();
    EXPECT_EQ(messages.lastPrompt(), "Max length for a text in the miscellaneous field is 100 characters !");
    // A refused note keeps the window in edit mode.
    EXPECT_EQ(m->CmdEditM->text(), "&Save");
    m->TxtMisc->setText("good | bad");
    m->CmdEditM_Click();
    EXPECT_EQ(messages.lastPrompt(), "You can't use the character | for a text in the miscellaneous field !");
    m->TxtMisc->setText("Hard one");
    m->CmdEditM_Click();
    EXPECT_EQ(m->CmdEditM->text(), "E&dit...");
    EXPECT_EQ(open().scalar("SELECT MiscEx FROM Exams WHERE IDExam = ?", {exam}).toString(), "Hard one");

    m->CmdEditM_Click();
    m->TxtMisc->setText("Changed");
    // Cancel refuses the close and keeps editing, and Yes saves the note and lets the window
    // close.
    messages.answer(forms::vbCancel);
    EXPECT_FALSE(m->close());
    EXPECT_EQ(m->CmdEditM->text(), "&Save");
    messages.answer(forms::vbYes);
    EXPECT_TRUE(m->close());
    EXPECT_EQ(messages.shown().back().title, "Save miscellaneous field's new content ?");
    EXPECT_EQ(open().scalar("SELECT MiscEx FROM Exams WHERE IDExam = ?", {exam}).toString(), "Changed");
}

TEST_F(FrmMarksTest, PrintsTheSheetAsShown)
{
    makeClass(1, {"Alba Ana", "Bravo Bea"});
    addGradedExam("Quiz", "20000110", 1, {"155", "Abs."});
    FrmMarks* m = openMarks("Quiz");
    // The recording surface keeps each document that printing ends. Two identical documents show
    // that printing leaves the shown sheet unchanged.
    auto rec = std::make_shared<print::RecordingSurface>();
    m->PrintExamResults(rec);
    m->PrintExamResults(rec);
    const auto docs = rec->recording().endedDocuments();
    ASSERT_EQ(docs.size(), 2u);
    const QString printed = docs[0].textLines().join(u'\n');
    EXPECT_TRUE(printed.contains("\tExam:\tQuiz\n")) << printed.toStdString();
    // The average 15.5 counts only Alba, since Bravo is absent.
    EXPECT_TRUE(printed.contains("\tAverage grade:\t15.5\n"));
    EXPECT_TRUE(printed.contains("\t\t15.5\tAlba Ana"));
    EXPECT_TRUE(printed.contains("\t\tAbs.\tBravo Bea"));
    EXPECT_EQ(docs[1].textLines(), docs[0].textLines());
}

} // namespace
} // namespace teachers_test
