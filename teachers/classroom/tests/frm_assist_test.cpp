/*
 * Drives the pupil wizard opened over a class window through both its steps: the pupil list, where
 * cards are added, edited and deleted, and the seating plan, where pupils are seated on a
 * nine-by-nine grid of crosses and Finish saves. Each test seeds schedule "Week" with a lesson and
 * an empty class 3B, opens it through openClass, then builds the wizard by hand on that window.
 * Results are read back from the Pupils, Grades, Lessons and Classes tables and from the class
 * window, which reloads the class once the wizard is accepted.
 */
#include "teachers/classroom/tests/classroom_fixture.h"

#include "platform/forms/bound_combo.h"

#include <QHeaderView>

using namespace teachers;
using namespace teachers::classroom;
using teachers_test::chosen;
using teachers_test::ClassroomTest;

namespace {

class WizardTest : public ClassroomTest {
protected:
    // The lesson gives the timetable a brick captioned 3B, so renaming the class can be seen on
    // the bricks and in Lessons.
    WizardTest()
    {
        sched = addSchedule(QStringLiteral("Week"));
        addLesson(sched, QStringLiteral("3B"), 2, QTime(8, 0), QTime(8, 50));
        cls = addClass(sched, QStringLiteral("3B"));
    }
    qint64 sched = 0, cls = 0;
};

} // namespace

TEST_F(WizardTest, ANewClassIsFilledSeatedWhereTheUserSeesItAndSaved)
{
    frmClasse* window = openClass(QStringLiteral("3B"));
    frmAssist wizard(window);
    // 3B has no pupils yet, so the wizard starts as a new class, and Modify stays off until the
    // list has a row.
    EXPECT_TRUE(wizard.NewClass);
    EXPECT_FALSE(wizard.CmdModif->isEnabled());
    EXPECT_EQ(wizard.BtnTable.size(), 81u);
    // Crosses run 1020 apart to the right and 510 apart upwards from Top 4075, so cross 81 sits at
    // Left 8 * 1020 = 8160 and Top 4075 - 4080 = -5.
    EXPECT_EQ(wizard.BtnTable[crossAt(1, 1)]->Left(), 0);
    EXPECT_EQ(wizard.BtnTable[crossAt(1, 1)]->Top(), 4075);
    EXPECT_EQ(wizard.BtnTable[crossAt(9, 9)]->Left(), 8160);
    EXPECT_EQ(wizard.BtnTable[crossAt(9, 9)]->Top(), 4075 - 8 * 510);

    // The birth date is typed as eight digits, month, day and year, and the list shows it as
    // 03-14-1990.
    addToList(wizard, QStringLiteral("Ames"), QStringLiteral("Ann"), false, QStringLiteral("03141990"),
              QStringLiteral("ann@school.org"));
    addToList(wizard, QStringLiteral("Bell"), QStringLiteral("Bob"), true);
    addToList(wizard, QStringLiteral("Cole"), QStringLiteral("Cy"), true);
    EXPECT_EQ(gridRow(wizard, 0), (QStringList{"Ames", "Ann", "03-14-1990", "ann@school.org", "0"}));
    EXPECT_EQ(wizard.LblTotal->text(), QStringLiteral("3 pupils"));
    EXPECT_EQ(wizard.LblUnplaced->text(), QStringLiteral("  You have 3 pupil(s)\n   left to place"));
    EXPECT_TRUE(wizard.CmdModif->isEnabled());

    wizard.cmdNext_Click();
    ASSERT_TRUE(wizard.cmdBack->isEnabled());
    EXPECT_EQ(wizard.cmdNext->text(), QStringLiteral("&Finish"));
    EXPECT_EQ(wizard.helpContext(), 15);
    expectDeskOverBars(wizard.Command1, wizard.HScroll1, wizard.VScroll1);

    // Finish refuses while pupils wait to be seated.
    wizard.cmdNext_Click();
    EXPECT_EQ(messages.lastPrompt(), QStringLiteral("You still have 3 pupil(s) left to place before saving !"));

    // The last added is seated first; the plan scrolled two columns to the right.
    wizard.HScroll1->setValue(360);
    wizard.BtnTable_Click(crossAt(1, 3));
    EXPECT_EQ(wizard.BtnEleve[3]->parentWidget(), wizard.PctTables);
    EXPECT_DOUBLE_EQ(wizard.BtnEleve[3]->Left(), wizard.BtnTable[crossAt(1, 3)]->Left());
    // Clicking the desk brings the plan back to rest before the next seat.
    wizard.Command1_Click(); // back to rest
    wizard.BtnTable_Click(crossAt(2, 4));
    wizard.VScroll1->setValue(225);
    // With Ames, Bell and Cole added in that order, Cole takes row 1 column 3, Bell row 2 column 4
    // at (3060, 3565) and Ames row 3 column 1 at (0, 3055).
    wizard.BtnTable_Click(crossAt(3, 1));
    wizard.BtnTable_Click(crossAt(3, 2)); // nobody left: nothing happens
    EXPECT_TRUE(wizard.ListTables.empty());

    // With nobody left to seat, Finish saves and accepts the dialog.
    wizard.cmdNext_Click();
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_EQ(
        seats(cls),
        (std::map<QString, QPointF>{{"Cole Cy", {2040, 4075}}, {"Bell Bob", {3060, 3565}}, {"Ames Ann", {0, 3055}}}));
    db::Database d = open();
    db::Recordset ann = d.openRecordset(QStringLiteral("SELECT * FROM Pupils WHERE TTT = 'Ames Ann'"));
    // The birth date is stored in its shown form, not as the eight typed digits.
    EXPECT_EQ(ann.value("Birth date").toString(), QStringLiteral("03-14-1990"));
    EXPECT_EQ(ann.value("Email").toString(), QStringLiteral("ann@school.org"));
    EXPECT_EQ(ann.value("Sex").toInt(), 0);

    // The class window shows the saved class at rest.
    EXPECT_EQ(window->CmdPupils->text(), QStringLiteral("3 pupils"));
    // The reloaded class has three pupil buttons besides index 0, which the loop skips.
    ASSERT_EQ(window->BtnEleveUBound(), 3);
    std::map<QString, QPointF> shown;
    for (const auto& [i, b] : window->BtnEleve)
        if (i > 0)
            shown[b->toolTip()] = QPointF(b->Left(), b->Top());
    // At rest the class window draws each button 10 to the right of and 30 above its stored seat,
    // e.g. (2040, 4075) shows at (2050, 4045).
    EXPECT_EQ(
        shown,
        (std::map<QString, QPointF>{{"Cole Cy", {2050, 4045}}, {"Bell Bob", {3070, 3535}}, {"Ames Ann", {10, 3025}}}));
    // Button 1 must carry the girl colour, which here only Ames Ann can.
    EXPECT_EQ(window->BtnEleve[1]->BackColor(), kGirlColor);
}

// Titles, dates and addresses show whole in the pupil list (it scrolls); the design's widths
// stay the least.
TEST_F(WizardTest, ThePupilListShowsTitlesAndValuesWhole)
{
    frmClasse* window = openClass(QStringLiteral("3B"));
    frmAssist wizard(window);
    addToList(wizard, QStringLiteral("Dunn"), QStringLiteral("Di"), false, QStringLiteral("12311999"),
              QStringLiteral("diana.dunn.of.the.long.address@secondary-school.example.org"));
    const QAbstractItemView* grid = wizard.MSFlexGrid1;
    // Design widths, divided by 15 to compare with pixel widths, e.g. 900 / 15 = 60.
    const int designWidths[] = {1500, 1400, 900, 5930, 1000};
    for (int c = 0; c < 5; ++c) {
        // Each column must be at least as wide as its header title, its widest value and its
        // design width.
        EXPECT_GE(wizard.MSFlexGrid1->columnWidth(c), wizard.MSFlexGrid1->horizontalHeader()->sectionSizeHint(c)) << c;
        EXPECT_GE(wizard.MSFlexGrid1->columnWidth(c), grid->sizeHintForColumn(c)) << c;
        EXPECT_GE(wizard.MSFlexGrid1->columnWidth(c), designWidths[c] / 15) << c;
    }
    // The date column must grow past its design width of 60 to show the whole date.
    EXPECT_GT(wizard.MSFlexGrid1->columnWidth(2), 900 / 15);
}

TEST_F(WizardTest, ModifyingAScrolledClassAddsNewGradesRenamesAndKeepsSeats)
{
    // Ann sits at row 1 column 3 and Bob at row 2 column 1; each exam gives Ann 150 and Bob Abs.,
    // so three grades of each exist before the wizard runs.
    const qint64 ann = addSeatedPupil(sched, cls, QStringLiteral("Ames"), QStringLiteral("Ann"), 0, 2040, 4075);
    const qint64 bob = addSeatedPupil(sched, cls, QStringLiteral("Bell"), QStringLiteral("Bob"), 1, 0, 3565);
    for (const char* name : {"Maths", "French", "History"}) {
        const qint64 exam = addExam(cls, QString::fromLatin1(name));
        addGrade(exam, ann, QStringLiteral("150"));
        addGrade(exam, bob, QStringLiteral("Abs."));
    }

    frmClasse* window = openClass(QStringLiteral("3B"));
    // With exams present the class window enables its exam list.
    EXPECT_TRUE(window->DBComboExam->box()->isEnabled());
    // From rest values 180 and 300, 90 horizontal steps move the plan one 1020 column and 75
    // vertical steps one 510 row: 270 shifts Ann one column left and 225 one row down.
    window->HScroll1->setValue(270);
    window->VScroll1->setValue(225);
    EXPECT_DOUBLE_EQ(window->BtnEleve[1]->Left(), 2050 - 1020);
    EXPECT_DOUBLE_EQ(window->BtnEleve[1]->Top(), 4045 + 510);

    // The wizard reads the stored seats, not the scrolled ones, so Ann's button stands at (2040,
    // 4075).
    frmAssist wizard(window);
    EXPECT_FALSE(wizard.NewClass);
    // Pupils added straight into the table have no birth date or e-mail, so those cells read
    // empty.
    EXPECT_EQ(gridRow(wizard, 0), (QStringList{"Ames", "Ann", "", "", "0"}));
    EXPECT_DOUBLE_EQ(wizard.BtnEleve[1]->Left(), 2040);
    EXPECT_DOUBLE_EQ(wizard.BtnEleve[1]->Top(), 4075);

    addToList(wizard, QStringLiteral("Cole"), QStringLiteral("Cy"), true);
    addToList(wizard, QStringLiteral("Dunn"), QStringLiteral("Di"), false);
    // The new name must reach Lessons, the timetable bricks and the class list once saved.
    wizard.TxtClasse->setText(QStringLiteral("3C"));
    wizard.cmdNext_Click();
    // The last added, Dunn, is seated first, at row 5 column 5, which is (4080, 4075 - 2040); Cole
    // takes row 5 column 6.
    wizard.BtnTable_Click(crossAt(5, 5));
    wizard.BtnTable_Click(crossAt(5, 6));
    wizard.cmdNext_Click();
    ASSERT_EQ(wizard.result(), QDialog::Accepted) << messages.lastPrompt().toStdString();

    // Each of the two new pupils gets a NEW grade in each of the three exams, 2 × 3 = 6, while the
    // existing grades stay as they were.
    EXPECT_EQ(open().scalar(QStringLiteral("SELECT count(*) FROM Grades WHERE Grade = 'NEW'")).toInt64(), 6);
    EXPECT_EQ(open().scalar(QStringLiteral("SELECT count(*) FROM Grades WHERE Grade = '150'")).toInt64(), 3);
    EXPECT_EQ(open().scalar(QStringLiteral("SELECT count(*) FROM Grades WHERE Grade = 'Abs.'")).toInt64(), 3);
    const auto stored = seats(cls);
    EXPECT_EQ(stored.at(QStringLiteral("Ames Ann")), QPointF(2040, 4075));
    EXPECT_EQ(stored.at(QStringLiteral("Dunn Di")), QPointF(4080, 4075 - 4 * 510));
    EXPECT_EQ(open().scalar(QStringLiteral("SELECT Caption FROM Lessons")).toString(), QStringLiteral("3C"));
    EXPECT_EQ(brickCaptions(), QStringList{"3C"});
    EXPECT_EQ(chosen(window->DBComboClasse), QStringLiteral("3C"));
    EXPECT_EQ(window->CmdPupils->text(), QStringLiteral("4 pupils"));
    // The reloaded class stands at rest whatever the bars say.
    EXPECT_EQ(window->loupeLeft(), 180);
    EXPECT_EQ(window->loupeTop(), 300);
}

TEST_F(WizardTest, CardRefusalsAndChangesInTheList)
{
    frmClasse* window = openClass(QStringLiteral("3B"));
    frmAssist wizard(window);
    // Both cards make the same TTT "Jo Ann Smith", so the second is refused as a duplicate.
    addToList(wizard, QStringLiteral("Jo Ann"), QStringLiteral("Smith"), false);
    addToList(wizard, QStringLiteral("Jo"), QStringLiteral("Ann Smith"), false);
    EXPECT_EQ(messages.shown().back().title, QStringLiteral("Beware !"));
    // The match ignores case and surrounding spaces, so " jo ann" with "SMITH " is refused too.
    addToList(wizard, QStringLiteral(" jo ann"), QStringLiteral("SMITH "), true);
    EXPECT_EQ(messages.shown().back().title, QStringLiteral("Beware !"));
    EXPECT_EQ(wizard.MSFlexGrid1->rowCount(), 1);
    EXPECT_EQ(wizard.TxtNom->text(), QStringLiteral(" jo ann")); // the card keeps its text

    // The birth digits are month, day and year, so 13 is refused as a month and selected on the
    // card for correction.
    addToList(wizard, QStringLiteral("Bell"), QStringLiteral("Bob"), true, QStringLiteral("13011990"));
    EXPECT_EQ(messages.shown().back().title, QStringLiteral("Unsuitable month value"));
    EXPECT_EQ(wizard.TxtBirth->selectedText(), QStringLiteral("13"));
    addToList(wizard, QStringLiteral("Bell"), QStringLiteral("Bob"), true);
    ASSERT_EQ(wizard.MSFlexGrid1->rowCount(), 2);

    // Renaming Bob to Ann's name is refused; changing his e-mail only is accepted.
    wizard.MSFlexGrid1->setCurrentCell(1, 0);
    // Modify loads Bob's row back into the card, with the male option checked, and turns Add into
    // Apply changes.
    wizard.CmdModif_Click();
    EXPECT_EQ(wizard.CmdAdd->text(), QStringLiteral("&Apply changes"));
    EXPECT_TRUE(wizard.OptionSex[0]->isChecked());
    wizard.TxtNom->setText(QStringLiteral("Jo Ann"));
    wizard.TxtPrenom->setText(QStringLiteral("Smith"));
    // A refused change keeps the card in edit mode.
    wizard.CmdAdd_Click();
    EXPECT_EQ(messages.shown().back().title, QStringLiteral("Beware !"));
    EXPECT_EQ(wizard.CmdAdd->text(), QStringLiteral("&Apply changes"));
    wizard.TxtNom->setText(QStringLiteral("Bell"));
    wizard.TxtPrenom->setText(QStringLiteral("Bobby"));
    wizard.TxtEmail->setText(QStringLiteral("bob@school.org"));
    wizard.CmdAdd_Click();
    EXPECT_EQ(gridRow(wizard, 1), (QStringList{"Bell", "Bobby", "", "bob@school.org", "1"}));
    // buttonOf finds the plan button by full name, 0 meaning none; after the rename both that
    // button's Tag and the waiting-seat list carry the new name.
    const int bob = wizard.buttonOf(QStringLiteral("Bell Bobby"));
    ASSERT_NE(bob, 0);
    EXPECT_EQ(wizard.BtnEleve[bob]->Tag, QStringLiteral("Bell Bobby A"));
    EXPECT_EQ(wizard.ListTables.back().first, QStringLiteral("Bell Bobby A"));

    // Deleting every row empties the list and the plan.
    messages.answer(forms::vbYes);
    messages.answer(forms::vbYes);
    wizard.MSFlexGrid1->setCurrentCell(0, 0);
    wizard.CmdSuppr_Click();
    wizard.MSFlexGrid1->setCurrentCell(0, 0);
    wizard.CmdSuppr_Click();
    EXPECT_EQ(wizard.MSFlexGrid1->rowCount(), 0);
    EXPECT_FALSE(wizard.CmdSuppr->isEnabled());
    EXPECT_TRUE(wizard.ListTables.empty());
    // With an empty list Next still reaches the plan, but Finish refuses the empty class.
    wizard.cmdNext_Click();
    wizard.cmdNext_Click();
    EXPECT_EQ(messages.shown().back().title, QStringLiteral("Empty classroom"));
}

TEST_F(WizardTest, UnseatingAndSeatingAgainGoesLastInFirstOut)
{
    // Both pupils start seated in row 1, Ann at column 1 and Bob at column 2.
    const qint64 ann = addSeatedPupil(sched, cls, QStringLiteral("Ames"), QStringLiteral("Ann"), 0, 0, 4075);
    const qint64 bob = addSeatedPupil(sched, cls, QStringLiteral("Bell"), QStringLiteral("Bob"), 1, 1020, 4075);
    frmClasse* window = openClass(QStringLiteral("3B"));
    frmAssist wizard(window);
    wizard.cmdNext_Click();
    // Clicking a seated pupil unseats it: its ID joins ListModif in click order and its button is
    // disabled.
    wizard.BtnEleve_Click(1);
    wizard.BtnEleve_Click(2);
    EXPECT_EQ(wizard.ListModif, (QStringList{QString::number(ann), QString::number(bob)}));
    EXPECT_FALSE(wizard.BtnEleve[1]->isEnabled());
    // Going back and forward again keeps both pupils waiting to be seated.
    wizard.cmdBack_Click();
    wizard.cmdNext_Click();
    EXPECT_EQ(wizard.ListTables.size(), 2u);
    // The last unseated, Bob, takes the first cross clicked, row 2 column 1 at (0, 3565); Ann then
    // takes column 2 at (1020, 3565).
    wizard.BtnTable_Click(crossAt(2, 1));
    wizard.BtnTable_Click(crossAt(2, 2));
    wizard.cmdNext_Click();
    ASSERT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_EQ(seats(cls), (std::map<QString, QPointF>{{"Bell Bob", {0, 3565}}, {"Ames Ann", {1020, 3565}}}));
}

TEST_F(WizardTest, AFailingSaveKeepsTheWizardOpenWithTheErrorAndWritesNothing)
{
    addSeatedPupil(sched, cls, QStringLiteral("Ames"), QStringLiteral("Ann"), 0, 0, 4075);
    addExam(cls, QStringLiteral("Maths"));
    // The trigger makes every insert into Grades abort; Bob's new grade for the Maths exam hits it
    // during the save.
    open().execute(QStringLiteral(
        "CREATE TRIGGER fail_grades BEFORE INSERT ON Grades BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    frmClasse* window = openClass(QStringLiteral("3B"));
    frmAssist wizard(window);
    addToList(wizard, QStringLiteral("Bell"), QStringLiteral("Bob"), true);
    wizard.TxtClasse->setText(QStringLiteral("3C"));
    wizard.cmdNext_Click();
    wizard.BtnTable_Click(crossAt(1, 1));
    wizard.cmdNext_Click();
    // The save is undone as a whole: no new pupil, the class and the lesson keep 3B, and the mouse
    // pointer is back at 0.
    EXPECT_NE(wizard.result(), QDialog::Accepted);
    EXPECT_TRUE(messages.lastPrompt().contains(QStringLiteral("could not be saved")));
    EXPECT_EQ(count(QStringLiteral("Pupils")), 1);
    EXPECT_EQ(open().scalar(QStringLiteral("SELECT ClassName FROM Classes")).toString(), QStringLiteral("3B"));
    EXPECT_EQ(open().scalar(QStringLiteral("SELECT Caption FROM Lessons")).toString(), QStringLiteral("3B"));
    EXPECT_EQ(mousePointer(), 0);
}

TEST_F(WizardTest, AClassWithoutPupilsOpensTheWizardByItself)
{
    start();
    main->show();
    choose(QStringLiteral("Week"));
    bool opened = false;
    // The wizard comes up as a modal dialog; a timer polling every 5 ms catches it from the
    // dialog's event loop, records whether it treats the class as new and cancels it.
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* wizard = qobject_cast<frmAssist*>(QApplication::activeModalWidget())) {
            watch.stop();
            opened = wizard->NewClass;
            wizard->CmdCancel_Click();
        }
    });
    watch.start();
    Program::instance().classWindowOpener(QStringLiteral("3B"));
    ASSERT_TRUE(waitFor([&] { return opened; }));
    // After the cancel, Timer1's Tag is empty and no pupil has been written.
    EXPECT_EQ(frmClasse::current()->Timer1->Tag, QString());
    EXPECT_EQ(count(QStringLiteral("Pupils")), 0);
}

TEST_F(WizardTest, TheClassNameIsCheckedOnNextAndItsPresenceOnFinish)
{
    frmClasse* window = openClass(QStringLiteral("3B"));
    // A 41-character name and a name holding a '|' are both refused on Next.
    for (const QString& refused : {QString(41, QLatin1Char('x')), QStringLiteral("3|B")}) {
        frmAssist wizard(window);
        wizard.TxtClasse->setText(refused);
        wizard.cmdNext_Click();
        // A refused name keeps the wizard on the list step, so Back stays disabled.
        EXPECT_FALSE(wizard.cmdBack->isEnabled()) << refused.toStdString();
        EXPECT_EQ(wizard.helpContext(), 15); // already switched, as the step had begun
    }
    frmAssist wizard(window);
    addToList(wizard, QStringLiteral("Bell"), QStringLiteral("Bob"), true);
    // An empty name passes Next and is refused only on Finish.
    wizard.TxtClasse->clear();
    wizard.cmdNext_Click();
    ASSERT_TRUE(wizard.cmdBack->isEnabled());
    wizard.BtnTable_Click(crossAt(1, 1));
    wizard.cmdNext_Click();
    EXPECT_EQ(messages.shown().back().title, QStringLiteral("This class has no name !"));
    // Back returns to the list step, help context 12, with seats kept and nothing saved.
    wizard.cmdBack_Click();
    EXPECT_EQ(wizard.helpContext(), 12);
    EXPECT_TRUE(wizard.MSFlexGrid1->isVisibleTo(&wizard));
    EXPECT_EQ(wizard.BtnEleve[1]->parentWidget(), wizard.PctTables); // seats are kept
    EXPECT_EQ(count(QStringLiteral("Pupils")), 0);
}
