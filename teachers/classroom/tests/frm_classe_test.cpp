/*
 * Exercises the class window: how it replaces the main window when a class is picked from a
 * timetable brick or the class list, how it shows the seats, colours and grading code of the class
 * chosen, how the desk and the scroll bars move the plan, and how its menus edit, delete and mail
 * the class. ClassShownTest seeds two classes and a lesson that differs from 3B only by case, so
 * deletion can be checked by exact caption. Each test opens a class first and then acts on that
 * window.
 */
#include "teachers/classroom/tests/classroom_fixture.h"

#include "platform/forms/bound_combo.h"
#include "platform/shell/recording_shell.h"
#include "teachers/timetable/week_grid.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>

using teachers_test::chosen;
using teachers_test::ClassroomTest;
using teachers_test::items;
using namespace teachers;
using teachers::classroom::frmClasse;

using ClassWindowTest = ClassroomTest;

TEST_F(ClassWindowTest, AHighlightedBrickOpensItsClassInPlaceOfTheMainWindow)
{
    const qint64 s = addSchedule(QStringLiteral("Week"));
    addLesson(s, QStringLiteral("3B"), 2, QTime(8, 0), QTime(8, 50));
    addClass(s, QStringLiteral("4A"));
    const qint64 c3 = addClass(s, QStringLiteral("3B"));
    addSeatedPupil(s, c3, QStringLiteral("Ames"), QStringLiteral("Ann"), 0, 2040, 4075);
    start();
    main->show();
    choose(QStringLiteral("Week"));

    // Hovering brick 1 and clicking it arms Timer2; firing it by hand opens the class window on
    // the brick's class 3B.
    main->Brique_MouseMove(1);
    main->BriqueCol_Click(1);
    ASSERT_TRUE(main->Timer2->isActive());
    main->Timer2_Timer();

    frmClasse* window = frmClasse::current();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" Virtual Classroom "));
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(main->isVisible());
    // The window takes the main window's geometry, lists classes by name though 4A was added
    // first, and keeps the chosen class's ID as the session tag.
    EXPECT_EQ(window->geometry(), main->geometry());
    EXPECT_EQ(items(window->DBComboClasse), (QStringList{"3B", "4A"}));
    EXPECT_EQ(chosen(window->DBComboClasse), QStringLiteral("3B"));
    EXPECT_EQ(window->session()->DBComboClasseTag(), QString::number(c3));
    EXPECT_EQ(highlightCount(), 0);
    EXPECT_FALSE(main->Timer0->isActive());
    EXPECT_EQ(mousePointer(), 0);

    // Closing shows the main window again, restarts Timer0 and leaves its class list with no
    // choice.
    window->close();
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(main->Timer0->isActive());
    EXPECT_EQ(chosen(main->DBCombo2), QString());
}

TEST_F(ClassWindowTest, PickingAClassInTheListOpensItAfterTheEvent)
{
    const qint64 s = addSchedule(QStringLiteral("Week"));
    const qint64 c = addClass(s, QStringLiteral("3B"));
    addSeatedPupil(s, c, QStringLiteral("Ames"), QStringLiteral("Ann"), 0, 2040, 4075);
    start();
    main->show();
    choose(QStringLiteral("Week"));
    // The class window opens after the combo's change event returns, so it is still absent right
    // after and appears only once events run.
    main->DBCombo2->box()->setCurrentIndex(0);
    EXPECT_EQ(frmClasse::current(), nullptr);
    ASSERT_TRUE(waitFor([] { return frmClasse::current() != nullptr; }));
    EXPECT_EQ(chosen(frmClasse::current()->DBComboClasse), QStringLiteral("3B"));
}

namespace {

class ClassShownTest : public ClassroomTest {
protected:
    ClassShownTest()
    {
        sched = addSchedule(QStringLiteral("Week"));
        addLesson(sched, QStringLiteral("3B"), 2, QTime(8, 0), QTime(8, 50));
        // The lesson "3b" differs from class 3B only by case; deleting 3B must leave it.
        addLesson(sched, QStringLiteral("3b"), 3, QTime(8, 0), QTime(8, 50));
        addLesson(sched, QStringLiteral("4A"), 4, QTime(8, 0), QTime(8, 50));
        cls = addClass(sched, QStringLiteral("3B"));
        other = addClass(sched, QStringLiteral("4A"));
        // GradSys 2 shows as Num10; 7 is a value with no label of its own.
        open().execute(QStringLiteral("UPDATE Classes SET GradSys = 2 WHERE IDClass = ?"), {cls});
        open().execute(QStringLiteral("UPDATE Classes SET GradSys = 7 WHERE IDClass = ?"), {other});
        ann = addSeatedPupil(sched, cls, QStringLiteral("Ames"), QStringLiteral("Ann"), 0, 2040, 4075,
                             QStringLiteral("ann@school.org"));
        // Bob's e-mail "none" has no "@", so mail to him is off.
        bob = addSeatedPupil(sched, cls, QStringLiteral("Bell"), QStringLiteral("Bob"), 1, 0, 3565,
                             QStringLiteral("none"));
        addSeatedPupil(sched, other, QStringLiteral("Zed"), QStringLiteral("Zoe"), 0, 1020, 4075);
    }
    qint64 sched = 0, cls = 0, other = 0, ann = 0, bob = 0;
};

} // namespace

TEST_F(ClassShownTest, LoadingShowsSeatsColoursAndTheGradingCode)
{
    frmClasse* w = openClass(QStringLiteral("3B"));
    EXPECT_EQ(w->CmdPupils->text(), QStringLiteral("2 pupils"));
    EXPECT_EQ(w->session()->LblNotation(), QStringLiteral("Num10"));
    // Stored at (2040, 4075), Ann's button shows 10 right and 30 up; its text is the last name and
    // its tooltip the full TTT.
    EXPECT_DOUBLE_EQ(w->BtnEleve[1]->Left(), 2050);
    EXPECT_DOUBLE_EQ(w->BtnEleve[1]->Top(), 4045);
    EXPECT_EQ(w->BtnEleve[1]->text(), QStringLiteral("Ames"));
    EXPECT_EQ(w->BtnEleve[1]->toolTip(), QStringLiteral("Ames Ann"));
    EXPECT_EQ(w->BtnEleve[1]->BackColor(), classroom::kGirlColor);
    EXPECT_EQ(w->BtnEleve[2]->BackColor(), classroom::kBoyColor);
    // With no exams both lists are disabled, though the pupil list is still filled in name order.
    EXPECT_FALSE(w->DBComboExam->box()->isEnabled());
    EXPECT_FALSE(w->DBComboEliste->box()->isEnabled());
    EXPECT_EQ(items(w->DBComboEliste), (QStringList{"Ames Ann", "Bell Bob"}));

    // Without exams a pupil click says so and opens nothing.
    w->BtnEleve_Click(1);
    EXPECT_EQ(messages.shown().back().title, QStringLiteral("No grades available !"));
    EXPECT_FALSE(w->Timer1->isActive());

    // Another class while the plan is scrolled: shown at rest, an unknown grading code kept.
    w->HScroll1->setValue(0);
    w->DBComboClasse->setBoundValue(QStringLiteral("4A"));
    EXPECT_EQ(w->BtnEleveUBound(), 1);
    EXPECT_DOUBLE_EQ(w->BtnEleve[1]->Left(), 1030);
    EXPECT_EQ(w->loupeLeft(), 180);
    EXPECT_EQ(w->HScroll1->value(), 0);
    EXPECT_EQ(w->session()->LblNotation(), QStringLiteral("Num10"));
}

// Older files hold NULL for a class without a grading system: it shows none, not the
// system of the class shown before.
TEST_F(ClassShownTest, AClassWithoutAGradingSystemShowsNone)
{
    // 5C is added without setting GradSys.
    addClass(sched, QStringLiteral("5C"));
    frmClasse* w = openClass(QStringLiteral("3B"));
    EXPECT_EQ(w->session()->LblNotation(), QStringLiteral("Num10"));
    w->DBComboClasse->setBoundValue(QStringLiteral("5C"));
    EXPECT_EQ(
        w->session()->DBComboClasseTag(),
        QString::number(open().scalar(QStringLiteral("SELECT IDClass FROM Classes WHERE ClassName = '5C'")).toInt64()));
    EXPECT_EQ(w->session()->LblNotation(), QStringLiteral("Rien"));
}

TEST_F(ClassShownTest, TheDeskBringsTheScrolledPlanBackToRest)
{
    frmClasse* w = openClass(QStringLiteral("3B"));
    expectDeskOverBars(w->CmdBureau, w->HScroll1, w->VScroll1);
    // Bars below rest shift the plan right and down: 180 - 90 is one 1020 column and 300 - 75 is
    // three 510 rows.
    w->HScroll1->setValue(90);
    w->VScroll1->setValue(75);
    EXPECT_DOUBLE_EQ(w->BtnEleve[1]->Left(), 2050 + 1020);
    EXPECT_DOUBLE_EQ(w->BtnEleve[1]->Top(), 4045 + 1530);
    w->CmdBureau_Click();
    EXPECT_DOUBLE_EQ(w->BtnEleve[1]->Left(), 2050);
    EXPECT_DOUBLE_EQ(w->BtnEleve[1]->Top(), 4045);
    EXPECT_EQ(w->loupeLeft(), 180);
    EXPECT_EQ(w->loupeTop(), 300);
}

TEST_F(ClassShownTest, APupilClickWithExamsChoosesThePupil)
{
    // One exam enables the pupil list; a pupil click then picks that pupil there and starts Timer1
    // tagged "Eliste".
    addExam(cls, QStringLiteral("Maths"));
    frmClasse* w = openClass(QStringLiteral("3B"));
    EXPECT_TRUE(w->DBComboEliste->box()->isEnabled());
    w->BtnEleve_Click(2);
    EXPECT_EQ(chosen(w->DBComboEliste), QStringLiteral("Bell Bob"));
    EXPECT_EQ(w->Timer1->Tag, QStringLiteral("Eliste"));
    EXPECT_TRUE(w->Timer1->isActive());
}

TEST_F(ClassShownTest, MenusFollowTheClassShown)
{
    frmClasse* w = openClass(QStringLiteral("3B"));
    // Each menu handler runs before its items are checked, as when the menu opens; with no class
    // chosen, editing, deleting and both adding items are off.
    w->MenuClasse_Click();
    w->MenuExam_Click();
    EXPECT_TRUE(w->MenuModifier->isEnabled());
    EXPECT_TRUE(w->MenuSuppr->isEnabled());
    EXPECT_TRUE(w->MenuAddNew->isEnabled());
    w->DBComboClasse->setBoundValue(db::Value());
    w->MenuClasse_Click();
    w->MenuExam_Click();
    w->MenuProf_Click();
    EXPECT_FALSE(w->MenuModifier->isEnabled());
    EXPECT_FALSE(w->MenuSuppr->isEnabled());
    EXPECT_FALSE(w->MenuAddNew->isEnabled());
    EXPECT_FALSE(w->MenuAddNote->isEnabled());
}

TEST_F(ClassShownTest, DeletingTheClassLeavesNothingBehindAndShowsNoClass)
{
    const qint64 exam = addExam(cls, QStringLiteral("Maths"));
    addGrade(exam, ann, QStringLiteral("150"));
    frmClasse* w = openClass(QStringLiteral("3B"));

    // A No deletes nothing; the warning for a class with pupils offers Yes, No and Cancel with the
    // exclamation icon.
    messages.answer(forms::vbNo);
    w->MenuSuppr_Click();
    EXPECT_EQ(messages.shown().back().style, forms::vbYesNoCancel + forms::vbExclamation);
    EXPECT_EQ(messages.shown().back().title, QStringLiteral("You are about to delete 3B !"));
    EXPECT_EQ(count(QStringLiteral("Classes")), 2);

    messages.answer(forms::vbYes);
    // Yes removes the class with its pupils, exams, grades and its lesson matched by exact case,
    // so Zoe and the "3b" lesson remain.
    w->MenuSuppr_Click();
    EXPECT_EQ(count(QStringLiteral("Classes")), 1);
    EXPECT_EQ(count(QStringLiteral("Pupils")), 1);
    EXPECT_EQ(count(QStringLiteral("Exams")), 0);
    EXPECT_EQ(count(QStringLiteral("Grades")), 0);
    EXPECT_EQ(
        open().scalar(QStringLiteral("SELECT count(*) FROM Lessons WHERE Caption = '3b' COLLATE BINARY")).toInt64(), 1);
    EXPECT_EQ(brickCaptions(), (QStringList{"3b", "4A"}));
    EXPECT_EQ(items(w->DBComboClasse), QStringList{"4A"});
    EXPECT_EQ(items(main->DBCombo2), QStringList{"4A"});

    // The window is left showing no class: no buttons, empty labels and tags, and empty, disabled
    // exam and pupil lists.
    EXPECT_EQ(chosen(w->DBComboClasse), QString());
    EXPECT_EQ(w->BtnEleveUBound(), 0);
    EXPECT_EQ(w->CmdPupils->text(), QString());
    EXPECT_EQ(w->session()->DBComboClasseTag(), QString());
    EXPECT_EQ(w->session()->LblNotation(), QString());
    EXPECT_EQ(w->DBComboExam->count(), 0);
    EXPECT_EQ(w->DBComboEliste->count(), 0);
    EXPECT_FALSE(w->DBComboExam->box()->isEnabled());
    EXPECT_FALSE(w->DBComboEliste->box()->isEnabled());

    // An empty class asks the other question.
    w->DBComboClasse->setBoundValue(QStringLiteral("4A"));
    // Clearing and choosing 4A again reloads it without pupils; Timer1 is stopped so the wizard an
    // empty class arms does not open.
    open().execute(QStringLiteral("DELETE FROM Pupils"));
    w->DBComboClasse->setBoundValue(db::Value());
    w->DBComboClasse->setBoundValue(QStringLiteral("4A"));
    w->Timer1->stop();
    // An empty class gets a plain question with the question icon instead of the warning.
    messages.answer(forms::vbCancel);
    w->MenuSuppr_Click();
    EXPECT_EQ(messages.shown().back().prompt, QStringLiteral("Do you wish to delete this empty class named 4A ?"));
    EXPECT_EQ(messages.shown().back().style, forms::vbYesNoCancel + forms::vbQuestion);
}

TEST_F(ClassShownTest, MailGoesToOnePupilOrToTheWholeClass)
{
    const qint64 cy = addSeatedPupil(sched, cls, QStringLiteral("Cole"), QStringLiteral("Cy"), 1, 1020, 4075,
                                     QStringLiteral("cy@mail.org"));
    (void)cy;
    // Dunn shares Ann's address, so the class mail must not repeat it.
    addSeatedPupil(sched, cls, QStringLiteral("Dunn"), QStringLiteral("Di"), 0, 3060, 4075,
                   QStringLiteral("ann@school.org"));
    frmClasse* w = openClass(QStringLiteral("3B"));
    shell::RecordingShell desktop;

    // The pupil menu names the pupil even when its e-mail item is off.
    w->BtnEleve_MouseDown(2); // Bob: no "@"
    w->MenuEleves->hide();
    EXPECT_FALSE(w->MenuEmail->isEnabled());
    EXPECT_EQ(w->MenuEmail->text(), QStringLiteral("&Send an E-mail to Bell Bob"));
    w->BtnEleve_MouseDown(1);
    w->MenuEleves->hide();
    ASSERT_TRUE(w->MenuEmail->isEnabled());
    w->MenuEmail_Click();

    // Opening the desk menu twice rebuilds the copy list rather than adding to it: Ann's address
    // is the recipient, Dunn's repeats it and Bob's has no "@", so only Cy's is left.
    w->CmdBureau_MouseDown();
    w->CmdBureau_MouseDown();
    w->MenuProf->hide();
    ASSERT_TRUE(w->MenuEmailAll->isEnabled());
    EXPECT_EQ(w->EmailCopies, QStringLiteral("cy@mail.org;"));
    w->MenuEmailAll_Click();
    // Sending clears the copy list.
    EXPECT_EQ(w->EmailCopies, QString());

    const auto urls = desktop.callsOf(shell::RecordingShell::Call::OpenUrl);
    ASSERT_EQ(urls.size(), 2u);
    // The subject is percent-encoded into the mailto URL; the class mail adds the copies as cc.
    const QString subject = QStringLiteral("?subject=This%20is%20an%20email%20from%20one%20of%20your%20teachers");
    EXPECT_EQ(QString::fromLatin1(urls[0].url.toEncoded()), "mailto:ann@school.org" + subject);
    EXPECT_EQ(QString::fromLatin1(urls[1].url.toEncoded()), "mailto:ann@school.org" + subject + "&cc=cy@mail.org");

    // A class whose copies are too long for the message puts them on the clipboard.
    const QString longAddress = QString(390, QLatin1Char('x')) + QStringLiteral("@long.org");
    open().execute(QStringLiteral("UPDATE Pupils SET Email = ? WHERE IDPupil = ?"), {longAddress, bob});
    w->CmdBureau_MouseDown();
    w->MenuProf->hide();
    w->MenuEmailAll_Click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("cy@mail.org;") + longAddress + QLatin1Char(';'));
    EXPECT_EQ(QString::fromLatin1(desktop.calls().back().url.toEncoded()), "mailto:ann@school.org" + subject);
}
