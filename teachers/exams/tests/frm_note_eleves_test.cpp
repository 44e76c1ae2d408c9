/*
 * Tests the pupil grades window that opens from the class window: the weighted average with best
 * and worst grades, switching pupils, narrowing the exams to a range of dates and printing that
 * range, editing and opening the web address, and saving open edits on close. The fixture puts a
 * class and its graded exams in the database, and openPupil opens the window for one pupil. The
 * class window stays hidden while this window is open. Each test calls the click handlers
 * directly, and each question the window asks takes its answer, in order, from `messages`.
 */
#include "teachers/exams/frm_note_eleves.h"
#include "teachers/exams/grade_screen.h"
#include "teachers/exams/tests/exams_fixture.h"

#include "platform/print/recording_surface.h"
#include "platform/shell/recording_shell.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace teachers_test {
namespace {

using teachers::classroom::frmClasse;
using teachers::exams::frmNoteEleves;

// Gives the text of every item in the box, in order, so that a whole list can be compared in one
// check. An empty box gives an empty list.
QStringList listed(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

class FrmNoteElevesTest : public ExamsTest {};

TEST_F(FrmNoteElevesTest, WeightedAverageOverTheClassExams)
{
    makeClass(1, {"Alba Ana", "Bravo Bea"});
    // Exams are added out of date order, and the grid sorts them by date. A stored "150" shows as
    // "15" because stored marks hold tenths.
    addGradedExam("Second", "20000117", 2, {"150", "NEW"});
    addGradedExam("First", "20000110", 1, {"120", "Abs."});
    addGradedExam("Late", "20000203", 1, {QString(), "90"}); // Ana has no grade row
    frmNoteEleves* p = openPupil("Alba Ana");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(frmClasse::current()->isHidden());
    // Dates show as month-day-year with a trailing blank, and the rows follow date order, not the
    // order of insertion.
    EXPECT_EQ(column(p->MSFlexGrid1, 0), QStringList({"01-10-2000 ", "01-17-2000 ", "02-03-2000 "}));
    EXPECT_EQ(column(p->MSFlexGrid1, 1), QStringList({"12", "15", ""}));
    EXPECT_EQ(column(p->MSFlexGrid1, 3), QStringList({"1", "2", "1"}));
    // The average is (12×1 + 15×2) / (1 + 2) = 42 / 3 = 14. The "Late" exam has no grade row for
    // Ana, so its cell is empty and it is not counted.
    EXPECT_EQ(p->LblAverValue->text(), "14");
    EXPECT_EQ(p->PctScreen->bestLine(), "Best grade : 15");
    EXPECT_EQ(p->PctScreen->worstLine(), "Worst grade : 12");
    EXPECT_EQ(p->PctScreen->LblAbs->text(), "Absent from 0 exam(s)");
    EXPECT_EQ(p->LblClassName->shownText(), "3B");
    EXPECT_EQ(p->windowTitle(), "Alba Ana's grades");

    // Choosing index 1 (Bravo Bea) refills the grid. Neither "Abs." nor "NEW" counts toward the
    // average, so only the 9 is left, yet both are counted as absences.
    p->DBComboPupil->box()->setCurrentIndex(1);
    EXPECT_EQ(column(p->MSFlexGrid1, 1), QStringList({"Abs.", "NEW", "9"}));
    EXPECT_EQ(p->LblAverValue->text(), "9");
    EXPECT_EQ(p->PctScreen->LblAbs->text(), "Absent from 2 exam(s)");

    p->close();
    EXPECT_TRUE(frmClasse::current()->isVisible());
    // Closing the window shows the class window again and clears the session's pupil tag.
    EXPECT_TRUE(frmClasse::current()->session()->DBComboElisteTag().isEmpty());
}

// A file of an older version may hold a coefficient no entry accepts now.
TEST_F(FrmNoteElevesTest, AHugeStoredCoefficientStillGivesAnAverage)
{
    makeClass(1, {"Alba Ana"});
    // With a coefficient of 9e99, (12×9e99 + 20×1) / (9e99 + 1) rounds to 12 in double, because
    // the 1 is lost next to 9e99. The best grade is still 20.
    addGradedExam("Huge", "20000110", 9e99, {"120"});
    addGradedExam("Small", "20000117", 1, {"200"});
    frmNoteEleves* p = openPupil("Alba Ana");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->LblAverValue->text(), "12");
    EXPECT_EQ(p->PctScreen->bestLine(), "Best grade : 20");
    p->close();
}

TEST_F(FrmNoteElevesTest, ARangeOfDatesNarrowsTheExamsAndTheirStatistics)
{
    makeClass(4, {"Alba Ana"});
    addGradedExam("A", "20000110", 1, {"80%"});
    addGradedExam("B", "20000117", 1, {"85%"});
    addGradedExam("C", "20000117", 3, {"70%"});
    addGradedExam("D", "20000203", 1, {"Abs."});
    frmNoteEleves* p = openPupil("Alba Ana");
    // Each combo lists the distinct exam dates, so the 01-17 date appears once. The start combo
    // leaves out the earliest date and the end combo leaves out the latest.
    EXPECT_EQ(listed(p->ComboStart), QStringList({"01-17-2000 ", "02-03-2000 "}));
    EXPECT_EQ(listed(p->ComboEnd), QStringList({"01-10-2000 ", "01-17-2000 "}));
    EXPECT_FALSE(p->CmdShowAll->isEnabled());

    p->ComboStart->setCurrentIndex(0);
    // Setting the index does not call the handler, so the test calls it itself. A start of 01-17
    // keeps exams B, C and D.
    p->ComboStart_Click();
    EXPECT_EQ(column(p->MSFlexGrid1, 2), QStringList({"B", "C", "D"}));
    EXPECT_TRUE(p->ComboEnd->isEnabled());
    EXPECT_TRUE(p->CmdShowAll->isEnabled());
    EXPECT_TRUE(p->ButtonShow->isVisible());
    p->ComboEnd->setCurrentIndex(0);
    // An end of 01-17 keeps B and C. Once both ends are chosen, the start combo is locked.
    p->ComboEnd_Click();
    EXPECT_EQ(column(p->MSFlexGrid1, 2), QStringList({"B", "C"}));
    EXPECT_FALSE(p->ComboStart->isEnabled());
    // The weighted average is (85×1 + 70×3) / 4 = 295 / 4 = 73.75.
    EXPECT_EQ(p->LblAverValue->text(), "73.75%");
    EXPECT_EQ(p->PctScreen->bestLine(), "Best grade : 85%");
    EXPECT_EQ(p->PctScreen->LblAbs->text(), "Absent from 1 exam(s)") << "absences count outside the range";

    auto rec = std::make_shared<print::RecordingSurface>();
    // The printed sheet holds only the exams in range, so exam A and its 80% are not on it.
    p->PrintPupilGrades(rec);
    const QString printed = rec->recording().endedDocuments().at(0).textLines().join(u'\n');
    EXPECT_TRUE(printed.contains("\tAverage grade:\t73.75%\t\t\t\n")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("\t01-17-2000 \t3\t70%\tC"));
    EXPECT_FALSE(printed.contains("\tA\r") || printed.contains("80%"));

    // Showing all exams brings back all four rows and resets the range controls.
    p->ShowAllExams();
    EXPECT_EQ(column(p->MSFlexGrid1, 2), QStringList({"A", "B", "C", "D"}));
    EXPECT_FALSE(p->CmdShowAll->isEnabled());
    EXPECT_FALSE(p->ButtonShow->isVisible());
    EXPECT_TRUE(p->ComboStart->isEnabled());
}

TEST_F(FrmNoteElevesTest, WebAddressEditAndGo)
{
    makeClass(1, {"Alba Ana"});
    addGradedExam("A", "20000110", 1, {"80"});
    // Every pupil gets the same incomplete stored address and an empty note. While that address is
    // stored, the Go button stays hidden.
    open().execute("UPDATE Pupils SET Web = 'http://www.', Misc = ''");
    shell::RecordingShell shell;
    frmNoteEleves* p = openPupil("Alba Ana");
    EXPECT_TRUE(p->CmdGo->isHidden());

    // The first click starts the edit: Go becomes Cancel and the pupil combo is locked. The second
    // click saves the address to the database.
    p->CmdEditW_Click();
    EXPECT_EQ(p->CmdGo->text(), "&Cancel");
    EXPECT_FALSE(p->DBComboPupil->box()->isEnabled());
    p->TxtWeb->setText("https://school.example.org/alba");
    p->CmdEditW_Click();
    EXPECT_EQ(p->CmdGo->text(), "&Go !");
    EXPECT_FALSE(p->CmdGo->isHidden());
    EXPECT_TRUE(p->DBComboPupil->box()->isEnabled());
    EXPECT_EQ(open().scalar("SELECT Web FROM Pupils").toString(), "https://school.example.org/alba");
    p->CmdGo_Click();
    ASSERT_EQ(shell.calls().size(), 1u);
    EXPECT_EQ(shell.calls()[0].url, QUrl("https://school.example.org/alba"));

    // An edit cancelled brings the stored address back, the note untouched.
    p->CmdEditW_Click();
    p->TxtWeb->clear();
    p->TxtMisc->setText("kept");
    // During an edit, Go acts as Cancel: the stored address returns, the note keeps its new text,
    // and the shell is not called.
    p->CmdGo_Click();
    EXPECT_EQ(p->TxtWeb->text(), "https://school.example.org/alba");
    EXPECT_EQ(p->TxtMisc->text(), "kept");
    EXPECT_EQ(shell.calls().size(), 1u);

    // Anything but a web address stays closed.
    p->TxtWeb->setText("file:///etc/passwd");
    // An address whose scheme is not a web one gets a prompt instead of a shell call.
    p->CmdGo_Click();
    EXPECT_EQ(shell.calls().size(), 1u);
    EXPECT_TRUE(messages.lastPrompt().startsWith("Only web addresses"));
}

TEST_F(FrmNoteElevesTest, ClosingWithEditsOpenAsksForEach)
{
    makeClass(1, {"Alba Ana"});
    addGradedExam("A", "20000110", 1, {"80"});
    open().execute("UPDATE Pupils SET Web = 'http://www.', Misc = ''");
    frmNoteEleves* p = openPupil("Alba Ana");
    p->CmdEditM_Click();
    // The text is 101 characters, one over the limit. The save is refused with a prompt, and one
    // character is left selected.
    p->TxtMisc->setText(QString(101, u'x'));
    p->CmdEditM_Click();
    EXPECT_EQ(messages.lastPrompt(), "Max length for a text in the miscellaneous field is 100 characters !");
    EXPECT_EQ(p->TxtMisc->selectedText().size(), 1);
    p->TxtMisc->setText("Note");
    p->CmdEditW_Click();
    p->TxtWeb->setText("www.example.org");

    messages.clear();
    messages.answer(forms::vbNo);
    // The answers are taken in order: No for the note question, then Cancel for the next question.
    // The close is refused and the address box stays in editing, with its button still reading
    // Save.
    messages.answer(forms::vbCancel);
    EXPECT_FALSE(p->close());
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[0].title, "Save miscellaneous field's new content ?");
    EXPECT_EQ(messages.shown()[1].title, "Beware !");
    EXPECT_EQ(p->CmdEditW->text(), "&Save");

    messages.answer(forms::vbYes);
    messages.answer(forms::vbNo);
    // Answering Yes to the note question saves both boxes, so the close goes through.
    EXPECT_TRUE(p->close());
    EXPECT_EQ(open().scalar("SELECT Misc FROM Pupils").toString(), "Note");
    EXPECT_EQ(open().scalar("SELECT Web FROM Pupils").toString(), "www.example.org") << "a save writes both boxes";
}

} // namespace
} // namespace teachers_test
