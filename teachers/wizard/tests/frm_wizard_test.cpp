// The wizard's window: its two steps, its buttons, the checks of Save and what it leaves
// in the main window and the file.
#include "platform/shell/help.h"
#include "platform/shell/recording_shell.h"
#include "teachers/wizard/gauge.h"
#include "teachers/wizard/tests/wizard_fixture.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>

using teachers_test::chosen;
using teachers_test::items;
using teachers_test::WizardTest;
using namespace teachers;

namespace {

// Day numbers as the wizard's grid uses them, from 2 for Monday to 7 for Saturday (jourlabel[7]
// reads Saturday below).
constexpr int kMonday = 2;
constexpr int kTuesday = 3;

class FrmWizardTest : public WizardTest {
protected:
    // Controls that only step 1 shows; classControls lists those only step 2 shows, so expectStep
    // checks each set against the other.
    std::vector<QWidget*> timePickControls() const
    {
        return {static_cast<QWidget*>(wizard->Image1), wizard->Progress, wizard->PctLeft, wizard->LblHDebut};
    }
    std::vector<QWidget*> classControls() const
    {
        return {static_cast<QWidget*>(wizard->ImgSched), wizard->Titre, wizard->LblClasse, wizard->ImgBack,
                wizard->ComboClasse};
    }
    // Checks every sign of the current step: the Next caption, Back enabled only on step 2, which
    // control set is hidden, and the help context (4 on step 1, 9 on step 2) on the dialog and
    // both panels.
    void expectStep(int step)
    {
        const bool picks = step == 1;
        EXPECT_EQ(wizard->cmdNext->text(), picks ? QStringLiteral("&Classes>") : QStringLiteral("&Save"));
        EXPECT_EQ(wizard->cmdBack->isEnabled(), !picks);
        for (QWidget* w : timePickControls())
            EXPECT_EQ(w->isHidden(), !picks) << w->objectName().toStdString() << " in step " << step;
        for (QWidget* w : classControls())
            EXPECT_EQ(w->isHidden(), picks) << w->objectName().toStdString() << " in step " << step;
        for (QWidget* w : std::initializer_list<QWidget*>{wizard.get(), wizard->Picture1, wizard->Picture2})
            EXPECT_EQ(shell::helpContextOf(w), picks ? 4 : 9);
    }
    // A schedule "Week" with lessons of 3B and 4A, shown in the main window.
    qint64 showWeek()
    {
        // 4A on Monday from 8:00 to 9:00 and 3B on Tuesday from 9:00 to 9:50, with tooltips in the
        // form the wizard writes, blanks at both ends.
        const qint64 s = addSchedule(QStringLiteral("Week"));
        addLesson(s, QStringLiteral("4A"), kMonday, QTime(8, 0), QTime(9, 0), QStringLiteral(" 8:00am to 9:00am "));
        addLesson(s, QStringLiteral("3B"), kTuesday, QTime(9, 0), QTime(9, 50), QStringLiteral(" 9:00am to 9:50am "));
        addClass(s, QStringLiteral("4A"));
        addClass(s, QStringLiteral("3B"));
        // start and choose open the main window with Week shown, so openWizard(false) has lessons
        // to copy.
        start();
        choose(QStringLiteral("Week"));
        return s;
    }
};

} // namespace

TEST_F(FrmWizardTest, ANewScheduleStartsEmptyOnTheTimePicks)
{
    showWeek();
    openWizard(true);
    EXPECT_EQ(wizard->windowTitle(), QStringLiteral("Schedule builder wizard"));
    expectStep(1);
    EXPECT_TRUE(wizard->Titre->text().isEmpty());
    // Even with Week shown in the main window, a new schedule's grid and class list start empty.
    EXPECT_TRUE(wizard->grid().lessons().empty());
    EXPECT_EQ(wizard->ComboClasse->count(), 0);
    EXPECT_EQ(wizard->LblHour[0]->text(), QStringLiteral("8:00am"));
    EXPECT_EQ(wizard->LblHour[1]->text(), QStringLiteral("2:00pm"));
    EXPECT_EQ(wizard->HScroll1->value(), 12);
    EXPECT_TRUE(wizard->HeureOption[0]->isChecked());
    EXPECT_FALSE(wizard->PctBelow[0]->isHidden());
    EXPECT_TRUE(wizard->PctBelow[1]->isHidden());
    EXPECT_EQ(wizard->jourlabel[7]->text(), QStringLiteral("Saturday"));
    EXPECT_EQ(leftTwips(wizard->jourlabel[7]), 8120);
    EXPECT_EQ(wizard->HLabel[13]->text(), QStringLiteral("1:00"));
    // Hour rows are 480 twips apart from 495 at 8 o'clock, so the 18 o'clock shape, ten rows on,
    // sits at 495 + 4800 = 5295.
    EXPECT_EQ(topTwips(wizard->HeureShape[18]), 495 + 480 * 10);
    EXPECT_EQ(mousePointer(), 0);
}

// The "Menu" frame's title lies inside its border, above the buttons.
TEST_F(FrmWizardTest, TheMenuTitleIsInsideItsFrame)
{
    showWeek();
    openWizard(true);
    // The option is filled as the group box would fill it for painting, so subControlRect returns
    // the frame and title rectangles the style uses.
    QStyleOptionGroupBox option;
    option.initFrom(wizard->Frame1);
    option.text = wizard->Frame1->title();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.lineWidth = 1;
    QStyle* style = wizard->Frame1->style();
    const QRect frame = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, wizard->Frame1);
    const QRect title = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, wizard->Frame1);
    EXPECT_TRUE(frame.contains(title)) << title.y() << " in " << frame.y();
    EXPECT_TRUE(wizard->Frame1->rect().contains(title));
    // The border runs along the frame's top edge, above the title.
    const QImage drawn = wizard->Frame1->grab().toImage();
    // The middle pixel of the top row is the border grey, so the border lies on the frame's edge
    // and the title, whose top is above 0, lies below it.
    EXPECT_EQ(QColor(drawn.pixel(drawn.width() / 2, 0)), vbColor(0x808080));
    EXPECT_GT(title.top(), 0);
    // "Menu" has no descenders: its letters end at the baseline, above the buttons.
    EXPECT_LE(title.top() + wizard->Frame1->fontMetrics().ascent(), wizard->cmdBack->geometry().top() + 1);
}

TEST_F(FrmWizardTest, ModifyStartsFromTheScheduleShown)
{
    showWeek();
    openWizard(false);
    EXPECT_EQ(wizard->Titre->text(), QStringLiteral("Week"));
    QStringList bricks;
    // Lesson 0 is the hidden template and is skipped; each lesson reads
    // caption|left|top|height|tooltip, in twips.
    for (const auto& [i, b] : wizard->Brique)
        if (i > 0)
            bricks << QStringLiteral("%1|%2|%3|%4|%5")
                          .arg(b->text())
                          .arg(leftTwips(b))
                          .arg(topTwips(b))
                          .arg(heightTwips(b))
                          .arg(b->toolTip());
    // At 480 twips an hour, 8:00 is top 480 and 9:00 is top 960; 3B's 50 minutes give a height of
    // 50 × 8 = 400.
    EXPECT_EQ(bricks, (QStringList{"4A|1095|480|480| 8:00am to 9:00am ", "3B|2500|960|400| 9:00am to 9:50am "}));
    QStringList classes;
    for (int i = 0; i < wizard->ComboClasse->count(); ++i)
        classes << wizard->ComboClasse->itemText(i);
    // The classes come out ordered 3B, 4A, though they were added 4A first.
    EXPECT_EQ(classes, (QStringList{"3B", "4A"}));

    // A schedule without lessons opens as a new one would.
    wizard.reset();
    main.reset();
    addSchedule(QStringLiteral("Empty"));
    start();
    choose(QStringLiteral("Empty"));
    openWizard(false);
    EXPECT_TRUE(wizard->Titre->text().isEmpty());
    EXPECT_EQ(wizard->ComboClasse->count(), 0);
}

TEST_F(FrmWizardTest, NextAndBackSwitchTheStepsAndHelpFollows)
{
    // RecordingShell records help requests rather than showing help; the two CmdHelp_Click calls
    // must come out with the context of the step shown at each.
    shell::RecordingShell shell;
    Program::instance().setHelpFile(Program::shippedHelpBook());
    openWizard(true);
    wizard->CmdHelp_Click();
    QTest::mouseClick(wizard->cmdNext, Qt::LeftButton);
    expectStep(2);
    EXPECT_TRUE(wizard->PctBelow[0]->isHidden());
    EXPECT_TRUE(wizard->PctBelow[1]->isHidden());
    wizard->CmdHelp_Click();
    QTest::mouseClick(wizard->cmdBack, Qt::LeftButton);
    expectStep(1);
    // Back from step 2 puts the start label at 630 twips with the morning bar chosen; with the
    // afternoon one it is at 460, as checked below.
    EXPECT_EQ(topTwips(wizard->LblHDebut), 630);
    EXPECT_FALSE(wizard->PctBelow[0]->isHidden());

    QTest::mouseClick(wizard->HeureOption[1], Qt::LeftButton);
    // The afternoon choice outlives a trip to step 2 and back: its bar alone is shown again.
    wizard->cmdNext_Click();
    wizard->cmdBack_Click();
    EXPECT_EQ(topTwips(wizard->LblHDebut), 460);
    EXPECT_FALSE(wizard->PctBelow[1]->isHidden());
    EXPECT_TRUE(wizard->PctBelow[0]->isHidden());

    const auto calls = shell.callsOf(shell::RecordingShell::Call::Help);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].context, 4);
    EXPECT_EQ(calls[1].context, 9);
}

TEST_F(FrmWizardTest, SaveRefusesWhatCannotBeStored)
{
    addSchedule(QStringLiteral("Monday week"));
    openWizard(true);
    struct Case {
        const char* what;
        QString name;
        bool lesson;
        QString className;
        const char* title;
    };
    // Names are compared trimmed and case-blind, so '  monday WEEK' collides with 'Monday week';
    // 41 characters are refused and the 40 below are accepted.
    const Case cases[] = {
        {"blank name", QStringLiteral("   "), true, QStringLiteral("Math"), "This schedule has no name !"},
        {"41 characters", QString(41, QLatin1Char('w')), true, QStringLiteral("Math"), "Use a shorter schedule name"},
        {"a bar", QStringLiteral("A|B"), true, QStringLiteral("Math"), "Rename"},
        {"no lesson", QStringLiteral("Week"), false, QString(), "Empty schedule !"},
        {"a lesson without class", QStringLiteral("Week"), true, QStringLiteral("  "), "Empty lessons !"},
        {"a name in use", QStringLiteral("  monday WEEK"), true, QStringLiteral("Math"), "Name already used !"},
    };
    // Each case opens a fresh wizard, drops and paints one lesson if asked, names the schedule and
    // presses Save. Every refusal shows one message, stays on step 2 with Back enabled, keeps the
    // result 0 and adds no Schedule row.
    for (const Case& c : cases) {
        wizard.reset();
        openWizard(true);
        if (c.lesson) {
            drop(kTuesday);
            ASSERT_EQ(wizard->grid().lessons().size(), 1u);
        }
        wizard->cmdNext_Click();
        if (c.lesson)
            paint(1, c.className);
        wizard->Titre->setText(c.name);
        messages.clear();
        wizard->cmdNext_Click();
        ASSERT_EQ(messages.shown().size(), 1u) << c.what;
        EXPECT_EQ(messages.shown()[0].title, QString::fromLatin1(c.title)) << c.what;
        EXPECT_EQ(wizard->cmdNext->text(), QStringLiteral("&Save"));
        EXPECT_TRUE(wizard->cmdBack->isEnabled());
        EXPECT_EQ(wizard->result(), 0) << c.what;
        EXPECT_EQ(count("Schedule"), 1) << c.what;
    }
    // Only the last case's message is left; it quotes the name as typed, blanks kept, and the name
    // field is selected whole.
    EXPECT_EQ(messages.shown()[0].prompt,
              QStringLiteral("A schedule titled   monday WEEK already exists.\nYou must choose another name."));
    EXPECT_EQ(wizard->Titre->selectedText(), QStringLiteral("  monday WEEK"));

    // Forty characters are enough.
    wizard->Titre->setText(QString(40, QLatin1Char('w')));
    messages.clear();
    wizard->cmdNext_Click();
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(count("Schedule"), 2);
    EXPECT_EQ(chosen(main->DBComboSched), QString(40, QLatin1Char('w')));
}

TEST_F(FrmWizardTest, AModifyThatOnlyChangesLettersRenamesTheSchedule)
{
    const qint64 s = showWeek();
    openWizard(false);
    // Step 1 is left unchanged. The new name differs from Week only in case, and Save accepts it
    // rather than reporting the name in use.
    wizard->cmdNext_Click();
    wizard->Titre->setText(QStringLiteral("WEEK"));
    wizard->cmdNext_Click();
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(open().scalar(QStringLiteral("SELECT SchedName FROM Schedule WHERE IDsched = ?"), {s}).toString(),
              QStringLiteral("WEEK"));
    // The lessons are written again and the classes stay, two of each. The main window lists the
    // schedule under its new name, treats it as an existing one and runs Timer0 again.
    EXPECT_EQ(count("Lessons"), 2);
    EXPECT_EQ(count("Classes"), 2);
    EXPECT_EQ(chosen(main->DBComboSched), QStringLiteral("WEEK"));
    EXPECT_EQ(items(main->DBComboSched), QStringList{"WEEK"});
    EXPECT_FALSE(main->grid().newSchedule());
    EXPECT_TRUE(main->Timer0->isActive());
}

TEST_F(FrmWizardTest, CancelWritesNothingAndAFailedSaveSaysSo)
{
    showWeek();
    // Timer0 is stopped before the wizard opens, so the check after Cancel shows the wizard
    // restarts it.
    main->Timer0->setEnabled(false); // as the menu leaves it
    openWizard(false);
    drop(kTuesday); // 8:00 on Tuesday
    wizard->cmdCancel_Click();
    EXPECT_EQ(count("Lessons"), 2);
    // The main window still shows its two lessons; the lesson dropped in the wizard is gone.
    EXPECT_EQ(brickCaptions(), (QStringList{"4A", "3B"}));
    EXPECT_TRUE(main->Timer0->isActive());

    // The lessons table refuses new rows: the save fails after the old lessons went.
    open().execute(
        QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Lessons BEGIN SELECT RAISE(ABORT, 'full'); END"));
    openWizard(false);
    drop(kTuesday);
    wizard->cmdNext_Click();
    // Lesson 3 is the one just dropped; 1 and 2 were copied from Week.
    paint(3, QStringLiteral("Music"));
    wizard->Titre->setText(QStringLiteral("Renamed"));
    wizard->cmdNext_Click();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].prompt.startsWith(
        QStringLiteral("The schedule \"Renamed\" could not be saved; it is left as it was.")));
    EXPECT_EQ(wizard->result(), 0);
    EXPECT_EQ(wizard->cmdNext->text(), QStringLiteral("&Save"));
    EXPECT_EQ(count("Lessons"), 2);
    EXPECT_EQ(count("Classes"), 2);
    EXPECT_EQ(open().scalar(QStringLiteral("SELECT SchedName FROM Schedule")).toString(), QStringLiteral("Week"));
    EXPECT_EQ(chosen(main->DBComboSched), QStringLiteral("Week"));
}

TEST_F(FrmWizardTest, TheScheduleMenuOpensTheWizardOverTheMainWindow)
{
    showWeek();
    wizard::installScheduleWizard();
    QString title;
    int lessons = -1;
    // The callback runs while the wizard is shown modally. It reads the wizard and closes it so
    // that MenuModifier_Click can return, and Timer0 must be stopped meanwhile.
    whenModal([&](QWidget* modal) {
        auto* opened = qobject_cast<wizard::frmWizard*>(modal);
        ASSERT_NE(opened, nullptr);
        title = opened->windowTitle();
        lessons = int(opened->grid().lessons().size());
        EXPECT_FALSE(main->Timer0->isActive());
        opened->cmdCancel_Click();
    });
    main->MenuModifier_Click();
    EXPECT_EQ(title, QStringLiteral("Schedule builder wizard"));
    EXPECT_EQ(lessons, 2);
    EXPECT_TRUE(main->Timer0->isActive());

    whenModal([&](QWidget* modal) {
        auto* opened = qobject_cast<wizard::frmWizard*>(modal);
        ASSERT_NE(opened, nullptr);
        lessons = int(opened->grid().lessons().size());
        // Closing by reject after MenuNew_Click opened an empty grid leaves the main window out of
        // new-schedule mode.
        opened->reject();
    });
    main->MenuNew_Click();
    EXPECT_EQ(lessons, 0);
    EXPECT_FALSE(main->grid().newSchedule());
}
