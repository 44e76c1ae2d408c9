/*
 * Checks the main window's menus and what they start. It covers which Schedule and Report items
 * are enabled, and deleting a schedule together with its dependent rows. It also checks that
 * closing keeps the shown schedule in one StartSoft row. Further tests cover database failures,
 * lessons that cannot be placed, the birthday icon and list, the report dialog and the help pages.
 * Tests seed the file through the fixture or raw SQL via open(), and answer message boxes ahead of
 * time with messages.answer. They read modal dialogs in a whenModal callback, which must close the
 * dialog so the click that opened it can return.
 */
#include "platform/db/database.h"
#include "platform/shell/recording_shell.h"
#include "teachers/timetable/schedule_data.h"
#include "teachers/timetable/tests/window_fixture.h"
#include "teachers/timetable/week_grid.h"
#include "teachers/windows/frm_birthday.h"
#include "teachers/windows/frm_report.h"

#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

using teachers_test::chosen;
using teachers_test::EmploiTest;
using teachers_test::items;
using namespace teachers;

TEST_F(EmploiTest, MenusOfferWhatTheShownScheduleAllows)
{
    addSchedule(QStringLiteral("Week"));
    start();
    // MenuET_Click sets the Schedule items' state before they are read, as MenuReport_Click does
    // for Report.
    main->MenuET_Click();
    EXPECT_TRUE(main->MenuNew->isEnabled());
    // With no schedule shown, Modify and Delete are off while New and Quit stay on.
    EXPECT_FALSE(main->MenuModifier->isEnabled());
    EXPECT_FALSE(main->MenuSuppr->isEnabled());
    EXPECT_TRUE(main->MenuQuitter->isEnabled());
    main->MenuReport_Click();
    EXPECT_FALSE(main->MenuRepThis->isEnabled());
    EXPECT_FALSE(main->MenuRepAll->isEnabled());

    choose(QStringLiteral("Week"));
    main->MenuET_Click();
    EXPECT_TRUE(main->MenuModifier->isEnabled());
    EXPECT_TRUE(main->MenuSuppr->isEnabled());
    main->MenuReport_Click();
    EXPECT_TRUE(main->MenuRepThis->isEnabled());
    // All schedules needs more than one schedule in the file, so with only Week it stays off.
    EXPECT_FALSE(main->MenuRepAll->isEnabled());

    // The window is rebuilt so that the added schedule appears in its list.
    main.reset();
    addSchedule(QStringLiteral("Other"));
    start();
    choose(QStringLiteral("Week"));
    main->MenuReport_Click();
    EXPECT_TRUE(main->MenuRepThis->isEnabled());
    EXPECT_TRUE(main->MenuRepAll->isEnabled());

    const QStringList captions{"&Schedule", "&Report", "&Help"};
    EXPECT_EQ(main->MenuET->title(), captions[0]);
    EXPECT_EQ(main->MenuReport->title(), captions[1]);
    EXPECT_EQ(main->MenuAide->title(), captions[2]);
    EXPECT_EQ(main->MenuSuppr->text(), QStringLiteral("&Delete"));
    EXPECT_EQ(main->MenuRepAll->text(), QStringLiteral("&All schedules"));
    EXPECT_EQ(main->MenuHelpOn->text(), QStringLiteral("&Search for help on..."));
    EXPECT_TRUE(main->Separateur1->isSeparator());
}

TEST_F(EmploiTest, WithoutTheEditorNewAndModifyDoNothing)
{
    addSchedule(QStringLiteral("Week"));
    start();
    choose(QStringLiteral("Week"));
    main->MenuNew_Click();
    main->MenuModifier_Click();
    // With no wizard opener registered, New and Modify leave the clock running and flag no new
    // schedule.
    EXPECT_TRUE(main->Timer0->isActive());
    EXPECT_FALSE(main->grid().newSchedule());

    bool opened = false;
    // The opener finds the grid already flagged as new and the clock stopped, so both happen
    // before the wizard is opened.
    Program::instance().scheduleWizardOpener = [&] {
        opened = true;
        EXPECT_TRUE(main->grid().newSchedule());
        EXPECT_FALSE(main->Timer0->isActive());
    };
    main->MenuNew_Click();
    EXPECT_TRUE(opened);
    // Sets the mouse pointer back to 0 after the wizard path.
    setMousePointer(0);
}

TEST_F(EmploiTest, DeletingAScheduleAsksAndThenEmptiesTheWindow)
{
    const qint64 s = addSchedule(QStringLiteral("O'Neil's week"));
    addSchedule(QStringLiteral("Other"));
    addLesson(s, QStringLiteral("3B"), 2, QTime(8, 0), QTime(8, 50));
    const qint64 c = addClass(s, QStringLiteral("3B"));
    const qint64 p = addPupil(s, c, QStringLiteral("Adams Ann"), QStringLiteral("05-12-1990"));
    addGrade(addExam(c, QStringLiteral("Algebra")), p, QStringLiteral("150"));
    start();
    choose(QStringLiteral("O'Neil's week"));
    // The pupil's birthday, 05-12, is the fixture's date, so the icon shows before the delete.
    ASSERT_FALSE(main->ImageBirth->isHidden());

    // No and Cancel both keep the schedule, its brick and both Schedule rows.
    for (int answer : {forms::vbNo, forms::vbCancel}) {
        messages.answer(answer);
        main->MenuSuppr_Click();
        EXPECT_EQ(brickCaptions(), (QStringList{"3B"}));
        EXPECT_EQ(count("Schedule"), 2);
    }
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(
        messages.shown()[0].prompt,
        QStringLiteral("Deleting O'Neil's week will cascade delete all its associated classes, pupils and grades !\n"
                       "Do you wish to continue ?"));
    EXPECT_EQ(messages.shown()[0].title, QStringLiteral("You are about to delete O'Neil's week !"));
    // The box offers Yes, No and Cancel with an exclamation icon.
    EXPECT_EQ(messages.shown()[0].style, forms::vbYesNoCancel + forms::vbExclamation);

    messages.answer(forms::vbYes);
    main->MenuSuppr_Click();
    EXPECT_TRUE(brickCaptions().isEmpty());
    // After Yes the work-time caption is blank rather than 0h00', and no schedule stays chosen.
    EXPECT_EQ(main->CmdWorkTime->text(), QString());
    EXPECT_EQ(chosen(main->DBComboSched), QString());
    EXPECT_EQ(main->grid().schedule(), std::nullopt);
    EXPECT_EQ(items(main->DBComboSched), (QStringList{"Other"}));
    EXPECT_TRUE(items(main->DBCombo2).isEmpty());
    EXPECT_FALSE(main->DBCombo2->box()->isEnabled());
    EXPECT_TRUE(main->ImageBirth->isHidden());
    // Every dependent row of the deleted schedule is gone, while Other's Schedule row remains.
    for (const char* table : {"Lessons", "Classes", "Pupils", "Exams", "Grades"})
        EXPECT_EQ(count(QString::fromLatin1(table)), 0) << table;
    EXPECT_EQ(count("Schedule"), 1);
}

TEST_F(EmploiTest, AFailedDeleteSaysSoAndKeepsTheSchedule)
{
    const qint64 s = addSchedule(QStringLiteral("Week"));
    addLesson(s, QStringLiteral("3B"), 2, QTime(8, 0), QTime(8, 50));
    addClass(s, QStringLiteral("3B"));
    // The trigger makes any delete from Classes fail, so the cascade from Schedule aborts partway.
    open().execute(
        QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON Classes BEGIN SELECT RAISE(ABORT, 'no'); END"));
    start();
    choose(QStringLiteral("Week"));
    messages.answer(forms::vbYes);
    main->MenuSuppr_Click();
    // The first message is the confirmation and the second reports the failure.
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_TRUE(messages.shown()[1].prompt.startsWith(
        QStringLiteral("The schedule \"Week\" could not be deleted; nothing of it was removed.")));
    EXPECT_EQ(chosen(main->DBComboSched), QStringLiteral("Week"));
    EXPECT_EQ(brickCaptions(), (QStringList{"3B"}));
    // The Schedule and Classes rows are as they were, and the window still shows the schedule.
    EXPECT_EQ(count("Schedule"), 1);
    EXPECT_EQ(count("Classes"), 1);
}

TEST_F(EmploiTest, ClosingKeepsTheShownScheduleInOneStartSoftRow)
{
    addSchedule(QStringLiteral("Week"));
    // The file starts with three StartSoft rows, more than storeLastSchedule keeps.
    for (const char* name : {"a", "b", "c"})
        open().execute(QStringLiteral("INSERT INTO StartSoft (LastSched) VALUES (?)"), {QString::fromLatin1(name)});
    start();
    choose(QStringLiteral("Week"));
    main->close();
    EXPECT_FALSE(main->Timer0->isActive());
    // The three rows become one row holding Week.
    EXPECT_EQ(count("StartSoft"), 1);
    db::Database d = open();
    EXPECT_EQ(readLastSchedule(d), QStringLiteral("Week"));

    main.reset();
    start();
    main->close();
    EXPECT_EQ(count("StartSoft"), 1);
    // A window closed with no schedule chosen stores an empty name in that single row.
    EXPECT_EQ(readLastSchedule(d), QString());
}

TEST_F(EmploiTest, ADatabaseFailureIsShownAndTheWindowGoesOn)
{
    const qint64 s = addSchedule(QStringLiteral("Week"));
    addLesson(s, QStringLiteral("3B"), 2, QTime(8, 0), QTime(8, 50));
    start();
    // Removing the file after start makes the next open fail while the window is up.
    ASSERT_TRUE(QFile::remove(Program::instance().databasePath()));
    choose(QStringLiteral("Week"));
    ASSERT_GE(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].prompt.startsWith(QStringLiteral("The schedule \"Week\" could not be loaded.")));
    EXPECT_TRUE(messages.shown()[0].prompt.contains(QStringLiteral("Error:3024 Could not find file '")))
        << messages.shown()[0].prompt.toStdString(); // the engine's text in the program's language
    // Nothing is drawn, and the clock keeps working after the failure.
    EXPECT_TRUE(brickCaptions().isEmpty());
    main->RefreshClock();
    EXPECT_TRUE(main->Timer0->isActive());
}

TEST_F(EmploiTest, LessonsWithoutAPlaceAreReportedAndTheRestShown)
{
    const qint64 s = addSchedule(QStringLiteral("Week"));
    addLesson(s, QStringLiteral("3B"), 2, QTime(8, 0), QTime(8, 50));
    // A lesson with only a caption has no X, Y or H, so readLessons counts it as unreadable.
    open().execute(QStringLiteral("INSERT INTO Lessons (IDsched, Caption) VALUES (?, 'lost')"), {s});
    start();
    choose(QStringLiteral("Week"));
    EXPECT_EQ(brickCaptions(), (QStringList{"3B"}));
    EXPECT_EQ(messages.lastPrompt(),
              QStringLiteral("1 lesson(s) of \"Week\" have no place in the week and are not shown."));
}

TEST_F(EmploiTest, BirthdayIconFollowsTheScheduleAndTheDay)
{
    const qint64 s = addSchedule(QStringLiteral("Week"));
    const qint64 o = addSchedule(QStringLiteral("Other"));
    const qint64 c = addClass(s, QStringLiteral("3B"));
    addPupil(s, c, QStringLiteral("Adams Ann"), QStringLiteral("05-12-1990"));
    addPupil(s, c, QStringLiteral("Baker Bob"), QStringLiteral("05-12-1991"));
    addClass(o, QStringLiteral("4A"));
    start();
    EXPECT_EQ(Program::instance().birthdayForm()->LblDate->text(), QStringLiteral("Saturday, May 12, 2001"));
    choose(QStringLiteral("Week"));
    EXPECT_FALSE(main->ImageBirth->isHidden());
    choose(QStringLiteral("Other"));
    // Other's only class has no pupils, so the icon hides.
    EXPECT_TRUE(main->ImageBirth->isHidden());
    choose(QStringLiteral("Week"));
    EXPECT_FALSE(main->ImageBirth->isHidden());

    // Midnight: the next clock step finds the new date and looks again.
    setNow(QDateTime(QDate(2001, 5, 13), QTime(0, 0, 1)));
    // The first clock step after midnight moves the date to the 13th, when nobody has a birthday.
    main->Timer0_Timer();
    EXPECT_EQ(Program::instance().birthdayForm()->LblDate->text(), QStringLiteral("Sunday, May 13, 2001"));
    EXPECT_TRUE(main->ImageBirth->isHidden());
}

TEST_F(EmploiTest, BirthdayIconOpensTheListOfTodaysPupils)
{
    const qint64 s = addSchedule(QStringLiteral("Week"));
    const qint64 c3 = addClass(s, QStringLiteral("3B"));
    const qint64 c4 = addClass(s, QStringLiteral("4A"));
    addPupil(s, c4, QStringLiteral("Young Yann"), QStringLiteral("05-12-1991"));
    addPupil(s, c3, QStringLiteral("Adams Ann"), QStringLiteral("05-12-1990"));
    addPupil(s, c3, QStringLiteral("Baker Bob"), QStringLiteral("05-12-1992"));
    start();
    choose(QStringLiteral("Week"));
    FrmBirthday* window = Program::instance().birthdayForm();
    QStringList rows;
    bool mailEnabled = true;
    // The list is modal; the callback reads every cell and then presses Hide so the click returns.
    whenModal([&](QWidget* modal) {
        EXPECT_EQ(modal, window);
        for (int r = 0; r < window->MSFlexGrid1->rowCount(); ++r) {
            QStringList cells;
            for (int col = 0; col < 5; ++col)
                cells << window->MSFlexGrid1->item(r, col)->text();
            rows << cells.join(QLatin1Char('|'));
        }
        mailEnabled = window->CmdEmail->isEnabled();
        window->CmdHide->click();
    });
    main->ImageBirth_Click();
    // Ages on May 12, 2001 are 11, 9 and 10 for the 1990, 1992 and 1991 births. Rows are not in
    // insertion order, the fourth column holds the class id and the fifth is empty.
    EXPECT_EQ(rows,
              (QStringList{QStringLiteral("Adams Ann|3B|11|%1|").arg(c3), QStringLiteral("Baker Bob|3B|9|%1|").arg(c3),
                           QStringLiteral("Young Yann|4A|10|%1|").arg(c4)}));
    // None of these pupils has an e-mail address, so mail stays off.
    EXPECT_FALSE(mailEnabled);
    EXPECT_TRUE(window->isHidden());
}

TEST_F(EmploiTest, BirthdayIconAfterMidnightWithoutBirthdaysJustDisappears)
{
    const qint64 s = addSchedule(QStringLiteral("Week"));
    addPupil(s, addClass(s, QStringLiteral("3B")), QStringLiteral("Adams Ann"), QStringLiteral("05-12-1990"));
    start();
    choose(QStringLiteral("Week"));
    ASSERT_FALSE(main->ImageBirth->isHidden());
    setNow(QDateTime(QDate(2001, 5, 13), QTime(0, 0, 1)));
    // The click checks the date itself, finds no birthday and hides the icon without opening the
    // list.
    main->ImageBirth_Click(); // before the clock noticed the new day
    EXPECT_TRUE(main->ImageBirth->isHidden());
    EXPECT_TRUE(Program::instance().birthdayForm()->isHidden());
}

TEST_F(EmploiTest, AMalformedBirthYearIsShownAndTheListStillOpens)
{
    const qint64 s = addSchedule(QStringLiteral("Week"));
    const qint64 c = addClass(s, QStringLiteral("3B"));
    // The fifth argument is the pupil's e-mail address, which turns mail on in the list.
    addPupil(s, c, QStringLiteral("Odd Olga"), QStringLiteral("05-12-19x0"), QStringLiteral("olga@school.org"));
    start();
    choose(QStringLiteral("Week"));
    FrmBirthday* window = Program::instance().birthdayForm();
    QString age = QStringLiteral("?");
    whenModal([&](QWidget*) {
        age = window->MSFlexGrid1->item(0, 2)->text();
        EXPECT_TRUE(window->CmdEmail->isEnabled());
        window->hide();
    });
    main->ImageBirth_Click();
    // The unreadable year leaves the age cell empty, and a message names the pupil with the raw
    // date.
    EXPECT_EQ(age, QString());
    EXPECT_EQ(messages.lastPrompt(),
              QStringLiteral(
                  "The birth year of these pupils cannot be read, so their age is not shown:\nOdd Olga: 05-12-19x0"));
}

TEST_F(EmploiTest, ReportOfThisScheduleAndOfAll)
{
    const qint64 s = addSchedule(QStringLiteral("O'Neil's week"));
    const qint64 o = addSchedule(QStringLiteral("Other"));
    const qint64 c = addClass(s, QStringLiteral("3B"));
    const qint64 p = addPupil(s, c, QStringLiteral("Adams Ann"), {});
    const qint64 e = addExam(c, QStringLiteral("Algebra"));
    addGrade(e, p, QStringLiteral("150"));
    // Three grade rows for the same exam and pupil count as one grade in this report.
    addGrade(e, p, QStringLiteral("Abs."));
    addGrade(e, p, QStringLiteral("NEW"));
    const qint64 co = addClass(o, QStringLiteral("4A"));
    const qint64 po = addPupil(o, co, QStringLiteral("Baker Bob"), {});
    addGrade(addExam(co, QStringLiteral("Poems")), po, QStringLiteral("B+"));
    start();
    choose(QStringLiteral("O'Neil's week"));

    QStringList seen;
    const auto read = [&](QWidget* modal) {
        auto* report = qobject_cast<frmReport*>(modal);
        ASSERT_NE(report, nullptr);
        // Each report is recorded as its title, the four counts joined by spaces, the edition date
        // and caption 3.
        seen << report->windowTitle()
             << QStringList{report->LblClasses->text(), report->LblPupils->text(), report->LblExams->text(),
                            report->LblGrades->text()}
                    .join(QLatin1Char(' '))
             << report->LblDate->text() << report->LblCap[3]->text();
        report->reject();
    };
    whenModal(read);
    main->MenuRepThis_Click();
    EXPECT_EQ(seen, (QStringList{"O'Neil's week's report", "1 1 1 1", "May 12, 2001 edition", "Number of grades :"}));
    // The mouse pointer is back to 0 once the report has closed.
    EXPECT_EQ(mousePointer(), 0);

    seen.clear();
    whenModal(read);
    main->MenuRepAll_Click();
    // All schedules covers both schedules, giving 2 of each count.
    EXPECT_EQ(seen, (QStringList{"All schedules' report", "2 2 2 2", "May 12, 2001 edition", "Number of grades :"}));
}

TEST_F(EmploiTest, HelpMenusOpenTheShippedPages)
{
    shell::RecordingShell shell;
    start();
    main->MenuHelpContents_Click();
    main->MenuHelpOn_Click();
    const auto calls = shell.callsOf(shell::RecordingShell::Call::Help);
    // Contents and Search each call the help once, with context 0 and then 1; the first goes to
    // the shipped book.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].book, Program::shippedHelpBook());
    EXPECT_EQ(calls[0].context, 0);
    EXPECT_EQ(calls[1].context, 1);
    // Opening help shows no message box.
    EXPECT_TRUE(messages.shown().empty());
}
