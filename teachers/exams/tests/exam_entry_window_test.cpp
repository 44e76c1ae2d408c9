/*
 * Tests the grade meter and the exam entry window. The first part maps meter levels from 0 (top)
 * to 4000 (bottom) to grades for each grading code, then sends mouse events to a GradeMeter. The
 * rest opens the entry window from the class window or from the results window by calling their
 * slots directly. whenModalNamed is registered before the click that opens a modal window, because
 * that window's event loop blocks the click; the callback then drives the window from inside.
 * Outcomes are read back from the database, the windows and the class window's session.
 */
#include "teachers/exams/frm_notes_new.h"
#include "teachers/exams/grade_meter.h"
#include "teachers/exams/new_exam.h"
#include "teachers/exams/tests/exams_fixture.h"

#include "platform/forms/twips.h"

#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>

namespace teachers_test {
namespace {

using teachers::classroom::frmClasse;
using teachers::exams::FrmMarks;
using teachers::exams::FrmNotation;
using teachers::exams::frmNotesNew;
using teachers::exams::meterGrade;

// Examples from the table: for Num20, level 100 gives 20 - 100/200 = 19.5 and level 900 gives
// 15.5. For "%", level 2000 gives 50%. For Num10, levels 49 and 50 both give "10". The codes
// "Rien" and "" give no meter.
TEST(GradeMeterTest, GradeOfEachLevel)
{
    EnglishNumbers numbers;
    const struct {
        const char* code;
        int level;
        const char* grade; // nullptr: no meter
    } cases[] = {{"%", 0, "100%"},     {"%", 4000, "0%"},      {"%", 2000, "50%"},     {"%", 41, "98%"},
                 {"Num20", 0, "20"},   {"Num20", 100, "19.5"}, {"Num20", 900, "15.5"}, {"Num20", 2000, "10"},
                 {"Num20", 4000, "0"}, {"Num10", 0, "10"},     {"Num10", 49, "10"},    {"Num10", 50, "10"},
                 {"Num10", 2000, "5"}, {"Num10", 4000, "0"},   {"US", 0, "A+"},        {"US", 2000, "B-"},
                 {"US", 4000, "E"},    {"Rien", 0, nullptr},   {"", 2000, nullptr}};
    for (const auto& c : cases) {
        const std::optional<QString> g = meterGrade(QString::fromLatin1(c.code), c.level);
        if (c.grade)
            EXPECT_EQ(g.value_or("<none>"), QString::fromLatin1(c.grade)) << c.code << " " << c.level;
        else
            EXPECT_FALSE(g.has_value()) << c.code;
    }
    // Both results stay within 0..4000, and 750 twips is the scale's top offset used throughout
    // these tests.
    EXPECT_EQ(teachers::exams::meterLevel(0), 0);
    EXPECT_EQ(teachers::exams::meterLevel(750 + 4500), 4000);
    // The scale lists grades from lowest to highest, and Num20 has 21 of them.
    EXPECT_EQ(teachers::exams::meterScale("US").first(), "E");
    EXPECT_EQ(teachers::exams::meterScale("%").last(), "100");
    EXPECT_EQ(teachers::exams::meterScale("Num20").size(), 21);
}

// The pointer over the scale sets the grade; over the marker it only shrinks the marker;
// beside the scale it does nothing.
TEST(GradeMeterTest, PointerOverScaleMarkerAndCaption)
{
    EnglishNumbers numbers;
    teachers::exams::GradeMeter meter("Num20");
    // The size is given in twips and converted to the pixel size the widget uses.
    meter.resize(forms::twipsToPixels(2685, 4950));
    int releases = 0;
    QObject::connect(&meter, &teachers::exams::GradeMeter::released, [&releases] { ++releases; });
    // Moves carry no pressed button, and other event types carry the given button.
    const auto send = [&meter](QEvent::Type type, int xTwips, int yTwips, Qt::MouseButton button) {
        const QPointF at(forms::twipsToPixels(xTwips), forms::twipsToPixels(yTwips));
        QMouseEvent event(type, at, meter.mapToGlobal(at), button, type == QEvent::MouseMove ? Qt::NoButton : button,
                          Qt::NoModifier);
        QApplication::sendEvent(&meter, &event);
    };
    // A fresh Num20 meter starts at "10", half way down the scale.
    EXPECT_EQ(meter.grade(), "10");
    // A pointer height of 750 + 900 twips is level 900, which gives "15.5".
    send(QEvent::MouseMove, 600, 750 + 900, Qt::NoButton);
    EXPECT_EQ(meter.grade(), "15.5");
    EXPECT_EQ(meter.level(), 900);
    // Over the marker the level follows the pointer to 305, but the grade keeps its previous
    // value.
    send(QEvent::MouseMove, 1500, 730 + 305, Qt::NoButton); // whole pixels
    EXPECT_EQ(meter.level(), 305);
    EXPECT_EQ(meter.grade(), "15.5");
    // A release beside the scale emits nothing. A right-button release over the scale still emits
    // released.
    send(QEvent::MouseButtonRelease, 2200, 2000, Qt::LeftButton);
    EXPECT_EQ(releases, 0);
    send(QEvent::MouseButtonRelease, 600, 2000, Qt::RightButton);
    EXPECT_EQ(releases, 1);
}

class ExamEntryWindowTest : public ExamsTest {
protected:
    // Grades the pupils in order with the meter at those heights (twips); a negative height
    // marks the pupil absent.
    static void grade(frmNotesNew* entry, const std::vector<int>& heights)
    {
        for (int y : heights) {
            if (y < 0) {
                entry->CmdAbs_Click();
                continue;
            }
            // The grades land on successive pupils, so recording one also moves the entry on to
            // the next pupil.
            entry->Picture1->pointAt(y);
            entry->RecordGrade(Qt::LeftButton);
        }
    }
};

TEST_F(ExamEntryWindowTest, ANewExamFromTheClassWindowIsStoredAndListed)
{
    makeClass(1, {"Alba Ana", "Bravo Bea", "Cruz Carl"});
    // An existing exam lets the class go straight to the entry window, without choosing a grading
    // system.
    addGradedExam("First", "20000105", 1, {"100", "100", "100"});
    frmClasse* w = openClass("3B");
    bool seen = false;
    whenModalNamed("frmNotesNew", [&](QWidget* modal) {
        auto* entry = static_cast<frmNotesNew*>(modal);
        seen = true;
        // The date field and the stored "20010512" show that the window uses MMDDYYYY and the
        // database YYYYMMDD.
        EXPECT_EQ(entry->TxtDate->text(), "05122001");
        EXPECT_EQ(entry->LblClassName->text(), "3B");
        EXPECT_EQ(entry->PctName->text(), "Alba Ana");
        // The saves walk through the refusals in order: no name, missing grades, name length,
        // month, a name already used, then coefficient.
        entry->CmdSave_Click();
        EXPECT_EQ(messages.shown().back().title, "This exam has no name !");
        entry->TxtExam->setText("Quiz");
        entry->CmdSave_Click();
        EXPECT_EQ(messages.shown().back().title, "Some grades are missing !");
        // The heights 750 + 900 and 750 give 15.5 and 20, and -1 marks the third pupil absent.
        grade(entry, {750 + 900, 750, -1});
        EXPECT_EQ(entry->MSFlexGrid1->item(2, 0)->text(), "Abs.");
        entry->TxtExam->setText(QString(41, u'q'));
        entry->CmdSave_Click();
        EXPECT_EQ(messages.lastPrompt(), "Max length for an exam name is 40 characters !");
        // After the length refusal only the 41st character, the one past the limit, is selected.
        EXPECT_EQ(entry->TxtExam->selectedText(), "q");
        entry->TxtExam->setText("Quiz");
        entry->TxtDate->setText("13011999");
        entry->CmdSave_Click();
        EXPECT_EQ(messages.shown().back().title, "Unsuitable month value");
        EXPECT_EQ(entry->TxtDate->selectedText(), "13");
        entry->TxtDate->setText("05122001");
        // " first " collides with the existing "First" because case and outer spaces are ignored.
        entry->TxtExam->setText(" first ");
        entry->CmdSave_Click();
        EXPECT_EQ(messages.shown().back().title, "Name already used !");
        entry->TxtExam->setText("Quiz");
        entry->TxtCoeff->setText("0");
        entry->CmdSave_Click();
        EXPECT_EQ(messages.shown().back().title, "Unsuitable coefficient value");
        for (const char* exponent : {"1e9", "9e99"}) {
            entry->TxtCoeff->setText(exponent);
            entry->CmdSave_Click();
            EXPECT_EQ(messages.shown().back().title, "Unsuitable coefficient value") << exponent;
            EXPECT_TRUE(messages.lastPrompt().endsWith("A coefficient value ranges from 0.001 to 99999")) << exponent;
            // The Exams count stays 1 (only "First") after each refused exponent.
            EXPECT_EQ(count("Exams"), 1) << exponent;
        }
        // An empty coefficient is accepted, and this save closes the window.
        entry->TxtCoeff->clear();
        entry->CmdSave_Click();
    });
    w->MenuAddNew_Click();
    ASSERT_TRUE(seen);
    const qint64 exam = open().scalar("SELECT IDExam FROM Exams WHERE ExamName = 'Quiz'").toInt64();
    EXPECT_EQ(storedGrade(exam, pupilIds[0]), "155");
    EXPECT_EQ(storedGrade(exam, pupilIds[1]), "200");
    EXPECT_EQ(storedGrade(exam, pupilIds[2]), "Abs.");
    EXPECT_EQ(open().scalar("SELECT Date FROM Exams WHERE IDExam = ?", {exam}).toString(), "20010512");
    // The class window lists the new exam after "First", re-enables its pupil list and clears its
    // session tags.
    EXPECT_EQ(items(w->DBComboExam), QStringList({"First", "Quiz"}));
    EXPECT_TRUE(w->DBComboEliste->box()->isEnabled());
    EXPECT_TRUE(w->session()->LblShowFrmClasse().isEmpty());
    EXPECT_TRUE(w->session()->DBComboExamTag().isEmpty());
}

TEST_F(ExamEntryWindowTest, ALongClassNameEndsInAnEllipsis)
{
    className = QStringLiteral("3B Mathematiques avancees du jeudi");
    makeClass(1, {"Alba Ana"});
    addGradedExam("First", "20000105", 1, {"100"});
    frmClasse* w = openClass(className);
    bool seen = false;
    whenModalNamed("frmNotesNew", [&](QWidget* modal) {
        seen = true;
        expectNameShortened(static_cast<frmNotesNew*>(modal)->LblClassName, className);
        // Closes the window without saving.
        modal->close();
    });
    w->MenuAddNew_Click();
    EXPECT_TRUE(seen);
}

TEST_F(ExamEntryWindowTest, AClassWithoutExamsChoosesItsGradingSystemFirst)
{
    // Grading system 0 and no exams make the class window open FrmNotation before the entry
    // window.
    makeClass(0, {"Alba Ana", "Bravo Bea"});
    frmClasse* w = openClass("3B");
    QString meterStart;
    whenModalNamed("FrmNotation", [&](QWidget* modal) {
        auto* dialog = static_cast<FrmNotation*>(modal);
        // Option 3 is preselected, and the test switches to option 2.
        EXPECT_TRUE(dialog->OptionNotation[3]->isChecked());
        dialog->OptionNotation[2]->setChecked(true);
        // Registered inside the dialog's callback so that it catches the entry window which OK
        // opens.
        whenModalNamed("frmNotesNew", [&](QWidget* entry) {
            meterStart = static_cast<frmNotesNew*>(entry)->Note();
            entry->close();
        });
        dialog->OKButton_Click();
    });
    w->MenuAddNew_Click();
    // The choice is stored as GradSys 2 and shown as "Num10" before any exam exists. The meter
    // then starts at "5", half of 10.
    EXPECT_EQ(open().scalar("SELECT GradSys FROM Classes WHERE IDClass = ?", {cls}).toInt(), 2);
    EXPECT_EQ(w->session()->LblNotation(), "Num10");
    EXPECT_EQ(meterStart, "5");
    EXPECT_EQ(count("Exams"), 0) << "cancelling the entry keeps the choice and writes no exam";
    EXPECT_TRUE(w->session()->ImgLoupeTag().isEmpty());

    // Cancel writes nothing and opens nothing.
    int slides = 0;
    int expected = 0;
    whenModalNamed("FrmNotation", [&](QWidget* modal) {
        auto* dialog = static_cast<FrmNotation*>(modal);
        const int left = forms::pixelsToTwips(dialog->x());
        const int width = forms::pixelsToTwips(dialog->screen()->geometry().width());
        // Twips left between the dialog's left edge and the screen's right edge, divided into
        // 460-twip steps, plus one. For example, a width of 19200 and a left of 5000 give 14200 /
        // 460 = 30, so 31 slides.
        expected = (width - left) / 460 + 1;
        dialog->OptionNotation[4]->setChecked(true);
        dialog->CancelButton_Click();
        // finished is connected only after the cancel click, so the expected count relies on the
        // dialog finishing later than that call.
        QObject::connect(dialog, &QDialog::finished, [&slides, dialog] { slides = dialog->slides; });
    });
    w->MenuAddNew_Click();
    EXPECT_GT(expected, 1);
    EXPECT_EQ(slides, expected);
    // The option 4 chosen before Cancel is not stored.
    EXPECT_EQ(open().scalar("SELECT GradSys FROM Classes WHERE IDClass = ?", {cls}).toInt(), 2);
    EXPECT_TRUE(w->session()->LblShowFrmClasse().isEmpty());
}

TEST_F(ExamEntryWindowTest, ModifyingFromTheResultsWindowShowsTheExamAgain)
{
    makeClass(1, {"Alba Ana", "Bravo Bea", "Cruz Carl"});
    const qint64 exam = addGradedExam("Quiz", "20001231", 2.5, {"155", "NEW", "Abs."});
    FrmMarks* m = openMarks("Quiz");
    whenModalNamed("frmNotesNew", [&](QWidget* modal) {
        auto* entry = static_cast<frmNotesNew*>(modal);
        EXPECT_EQ(entry->TxtExam->text(), "Quiz");
        // "20001231" from the database is shown as "12312000", and the stored "155" is shown as
        // "15.5" in the grid.
        EXPECT_EQ(entry->TxtDate->text(), "12312000");
        EXPECT_EQ(entry->TxtCoeff->text(), "2.5");
        EXPECT_EQ(entry->MSFlexGrid1->item(0, 0)->text(), "15.5");
        EXPECT_EQ(entry->MSFlexGrid1->item(1, 0)->text(), "NEW");
        // Making row 2 current grades the third pupil. Height 750 + 100 is level 100, which gives
        // 19.5, stored as "195".
        entry->MSFlexGrid1->setCurrentCell(2, 0);
        entry->Picture1->pointAt(750 + 100);
        entry->RecordGrade(Qt::LeftButton);
        entry->TxtExam->setText("Quiz (resit)");
        entry->CmdSave_Click();
    });
    m->MenuModif_Click();
    EXPECT_EQ(storedGrade(exam, pupilIds[0]), "155");
    EXPECT_EQ(storedGrade(exam, pupilIds[1]), "NEW");
    EXPECT_EQ(storedGrade(exam, pupilIds[2]), "195");
    EXPECT_EQ(count("Exams"), 1);
    // The results window shows the new name and grade, and its exam list selects the renamed exam.
    EXPECT_EQ(m->LblExamName->text(), "Quiz (resit)");
    EXPECT_EQ(m->MSFlexGrid1->item(2, 0)->text(), "19.5");
    EXPECT_EQ(chosen(m->DBComboExam), "Quiz (resit)");
    EXPECT_TRUE(frmClasse::current()->session()->LblModif().isEmpty());
    // The class session keeps the exam's id as the exam tag.
    EXPECT_EQ(frmClasse::current()->session()->DBComboExamTag(), QString::number(exam));
}

// After its last exam is deleted the results window starts the next one through the
// choice of a grading system, and shows the exam once it is saved.
TEST_F(ExamEntryWindowTest, ANewExamAfterTheLastWasDeletedShowsInTheResultsWindow)
{
    makeClass(1, {"Alba Ana"});
    addGradedExam("Quiz", "20000110", 1, {"100"});
    FrmMarks* m = openMarks("Quiz");
    // The Yes answer makes DeleteExam go ahead, and deleting the only exam disables the exam list.
    messages.answer(forms::vbYes);
    m->DeleteExam();
    ASSERT_FALSE(m->DBComboExam->box()->isEnabled());
    whenModalNamed("FrmNotation", [&](QWidget* modal) {
        // Registered before OK so that it catches the entry window which OK opens.
        whenModalNamed("frmNotesNew", [&](QWidget* entry) {
            auto* e = static_cast<frmNotesNew*>(entry);
            EXPECT_EQ(e->Note(), "B-") << "letters preselected, the meter half way";
            // Height 0 is the top of the letter scale, which gives "A+".
            e->Picture1->pointAt(0);
            e->RecordGrade(Qt::LeftButton);
            e->TxtExam->setText("Retake");
            e->CmdSave_Click();
        });
        auto* dialog = static_cast<FrmNotation*>(modal);
        // OK is pressed without changing the option, and the grading system becomes "US".
        dialog->OKButton_Click();
    });
    m->MenuNew_Click();
    EXPECT_EQ(frmClasse::current()->session()->LblNotation(), "US");
    EXPECT_TRUE(m->DBComboExam->box()->isEnabled());
    EXPECT_EQ(chosen(m->DBComboExam), "Retake");
    EXPECT_EQ(column(m->MSFlexGrid1, 0), QStringList({"A+"}));
    // The average shows the letter's value, "4" for A+, and not the letter itself.
    EXPECT_EQ(m->LblAverValue->text(), "4");
    EXPECT_TRUE(m->MenuSuppr->isEnabled());
}

} // namespace
} // namespace teachers_test
