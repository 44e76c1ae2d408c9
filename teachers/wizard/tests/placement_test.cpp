// Placing lessons on the wizard's grid with the pointer, giving them classes and deleting
// them, as the teacher does it: pointer moves and clicks.
#include "teachers/timetable/schedule_data.h"
#include "teachers/wizard/tests/wizard_fixture.h"
#include "teachers/wizard/time_picks.h"
#include "teachers/wizard/wizard_pictures.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>

using teachers_test::WizardTest;
using namespace teachers;
using wizard::kAllDays;
using wizard::TimePicks;

namespace {

// Day numbers as the grid uses them, 2 for Monday.
constexpr int kMonday = 2;
constexpr int kTuesday = 3;
constexpr int kWednesday = 4;

// A start slot's X on its bar.
double slotX(int slot) { return slot * TimePicks::kSlotTwips; }

// Drives the wizard as the teacher would, through the fixture's pointer helpers, and reads lessons
// back from the grid and their labels, in twips.
class PlacementTest : public WizardTest {
protected:
    // Picks a start and a length as the teacher does, on the live bar.
    void pick(bool morning, int slot, int steps)
    {
        // Sets the option first, so the chosen bar is shown, then the start from a pointer
        // position on that bar. The length goes through the scroll bar last, so its change handler
        // runs.
        QTest::mouseClick(wizard->HeureOption.at(morning ? 0 : 1), Qt::LeftButton);
        pickAt(morning ? 0 : 1, slotX(slot));
        wizard->HScroll1->setValue(steps);
    }
    // Each lesson as "X Y H tooltip caption".
    QStringList bricks() const
    {
        // The tooltip carries its own blanks at both ends, so it separates height and caption, as
        // in '2500 480 480 8:00am to 9:00am Math'.
        QStringList out;
        for (const auto& [i, b] : wizard->Brique)
            if (i > 0)
                out << QStringLiteral("%1 %2 %3%4%5")
                           .arg(leftTwips(b))
                           .arg(topTwips(b))
                           .arg(heightTwips(b))
                           .arg(b->toolTip())
                           .arg(b->text());
        return out;
    }
    int lessonCount() const { return int(wizard->grid().lessons().size()); }
    QImage cursorOn(QWidget* w) const { return w->cursor().pixmap().toImage(); }
};

} // namespace

TEST_F(PlacementTest, EightOClockForAnHourOnTuesdayIsSavedAsItsBrick)
{
    openWizard(true);
    EXPECT_EQ(wizard->LblHour[0]->text(), QStringLiteral("8:00am"));
    // Hovering the column arms the placement with the bulb cursor. The click drops the default
    // pick, 8:00 for 12 steps, at Tuesday's X 2500, top 480 and height 480.
    hover(wizard->jourlabel[kTuesday], onDay(kTuesday));
    EXPECT_EQ(cursorOn(wizard->jourlabel[kTuesday]), wizard::pictures::bulb().toImage());
    QTest::mouseClick(wizard->jourlabel[kTuesday], Qt::LeftButton, {}, onDay(kTuesday));
    EXPECT_EQ(bricks(), QStringList{"2500 480 480 8:00am to 9:00am "});

    wizard->cmdNext_Click();
    paint(1, QStringLiteral("Math"));
    wizard->Titre->setText(QStringLiteral("Week"));
    wizard->cmdNext_Click();
    EXPECT_TRUE(messages.shown().empty()) << messages.lastPrompt().toStdString();

    // The row is read from the file itself: one lesson, in twips, with the class painted in step 2
    // as its caption.
    db::Database d = open();
    db::Recordset rs
        = d.openRecordset(QStringLiteral("SELECT Caption, X, Y, H, TTT FROM Lessons"), db::RecordsetType::Snapshot);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value(0).toString(), QStringLiteral("Math"));
    EXPECT_EQ(rs.value(1).toInt(), 2500);
    EXPECT_EQ(rs.value(2).toInt(), 480);
    EXPECT_EQ(rs.value(3).toInt(), 480);
    EXPECT_EQ(rs.value(4).toString(), QStringLiteral(" 8:00am to 9:00am "));
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(teachers_test::chosen(main->DBComboSched), QStringLiteral("Week"));
    EXPECT_EQ(brickCaptions(), QStringList{"Math"});
}

TEST_F(PlacementTest, TouchingLessonsAreAllowedAndTheSameStartRefused)
{
    openWizard(true);
    struct Step {
        int slot; // on the morning bar
        int steps;
        bool placed;
    };
    // Morning slots are five minutes apart from 7:40: slot 4 is 8:00, slot 16 is 9:00, and 12
    // steps last an hour. A start equal to or inside another lesson is refused, while touching
    // ends are accepted.
    const Step steps[] = {
        {16, 12, true}, // 9:00 to 10:00
        {4, 12, true},  // 8:00 to 9:00: ends where the first starts
        {28, 12, true}, // 10:00 to 11:00: starts where the first ends
        {16, 8, false}, // 9:00, shorter: the same start
        {22, 8, false}, // 9:30: inside
        {40, 12, true}, // 11:00 to 12:00
    };
    int expected = 0;
    for (const Step& s : steps) {
        pick(true, s.slot, s.steps);
        hover(wizard->jourlabel[kTuesday], onDay(kTuesday));
        // The cursor foretells the click: the bulb where the lesson would fit, the no-entry sign
        // where it would be refused.
        EXPECT_EQ(cursorOn(wizard->jourlabel[kTuesday]),
                  (s.placed ? wizard::pictures::bulb() : wizard::pictures::noEntry()).toImage())
            << s.slot;
        messages.clear();
        QTest::mouseClick(wizard->jourlabel[kTuesday], Qt::LeftButton, {}, onDay(kTuesday));
        expected += s.placed ? 1 : 0;
        EXPECT_EQ(lessonCount(), expected) << s.slot;
        if (s.placed) {
            EXPECT_TRUE(messages.shown().empty()) << s.slot;
        } else {
            ASSERT_EQ(messages.shown().size(), 1u) << s.slot;
            EXPECT_EQ(messages.shown()[0].title, QStringLiteral("Teaching hours crossing !"));
            EXPECT_EQ(messages.shown()[0].prompt, QStringLiteral("You can't be in two places at the same time"));
            EXPECT_EQ(messages.shown()[0].style, forms::vbExclamation);
        }
    }
    // Another day is free at the same time.
    pick(true, 16, 8);
    drop(kWednesday);
    EXPECT_EQ(lessonCount(), expected + 1);
}

TEST_F(PlacementTest, AnAllDaysDropIsRefusedOnAnyOverlapAndElsePlacesSixLessons)
{
    openWizard(true);
    pick(true, 4, 12);
    drop(kWednesday);   // 8:00 to 9:00 on Wednesday
    // Slot 10 is 8:30, inside Wednesday's 8:00 to 9:00, so the all-days drop is refused whole,
    // though five days are free.
    pick(true, 10, 12); // 8:30: overlaps Wednesday's lesson only
    hover(wizard->Image1, QPoint(16, 16));
    EXPECT_EQ(cursorOn(wizard->Image1), wizard::pictures::noEntry().toImage());
    QTest::mouseClick(wizard->Image1, Qt::LeftButton, {}, QPoint(16, 16));
    EXPECT_EQ(lessonCount(), 1);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, QStringLiteral("Teaching hours crossing !"));

    // At 9:00 the lesson only touches Wednesday's, so the drop places six lessons numbered 2 to 7
    // in day order. lesson(d) is day d's, with top 960 for 9:00 and height 480 for an hour.
    pick(true, 16, 12); // 9:00, touching
    drop(kAllDays);
    ASSERT_EQ(lessonCount(), 7);
    for (int d = kMonday; d <= 7; ++d) {
        const week::LessonBrick* b = wizard->grid().lesson(d); // numbers 2 to 7
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->x, week::lessonX(d));
        EXPECT_EQ(b->y, 960);
        EXPECT_EQ(b->h, 480);
        EXPECT_EQ(b->tooltip, QStringLiteral(" 9:00am to 10:00am "));
    }
}

TEST_F(PlacementTest, PointerMovesOnTheBarsPickTheStart)
{
    openWizard(true);
    // A start falls in a slot by its own X: 348 twips is slot 4 (8:00) and 347 is still slot 3
    // (7:55). The picked part's width follows the pointer to the twip.
    pickAt(0, 347);
    EXPECT_EQ(wizard->LblHour[0]->text(), QStringLiteral("7:55am"));
    EXPECT_EQ(widthTwips(wizard->PctAbove[0]), 347);
    pickAt(0, 348);
    EXPECT_EQ(wizard->LblHour[0]->text(), QStringLiteral("8:00am"));
    // Over the picked part too, and over the whole bar with real pointer moves.
    QTest::mouseMove(wizard->AMPM[0], QPoint(10, 5)); // 150 twips
    EXPECT_EQ(wizard->LblHour[0]->text(), QStringLiteral("7:45am"));
    QTest::mouseMove(wizard->ImgBelow[0], QPoint(302, 5)); // 4530 twips
    EXPECT_EQ(wizard->LblHour[0]->text(), QStringLiteral("12:00pm"));

    QTest::mouseClick(wizard->HeureOption[1], Qt::LeftButton);
    EXPECT_TRUE(wizard->PctBelow[0]->isHidden());
    EXPECT_FALSE(wizard->PctBelow[1]->isHidden());
    // Switching bars shows only the chosen one and moves the start label: 430 twips for the
    // afternoon, 650 for the morning.
    EXPECT_EQ(topTwips(wizard->LblHDebut), 430);
    // Afternoon slots start at 13:00, so 1050 twips (slot 12) is 2:00pm.
    QTest::mouseMove(wizard->ImgBelow[1], QPoint(70, 5)); // 1050 twips
    EXPECT_EQ(wizard->LblHour[1]->text(), QStringLiteral("2:00pm"));
    QTest::mouseClick(wizard->HeureOption[0], Qt::LeftButton);
    EXPECT_EQ(topTwips(wizard->LblHDebut), 650);
    EXPECT_EQ(wizard->LblHour[0]->text(), QStringLiteral("12:00pm")); // each bar keeps its pick
    // The morning pick of 12:00 is four hours after 8:00, so its top is 480 + 4 × 480 = 2400.
    EXPECT_EQ(wizard->picks().top(), 2400);

    // A length of 2 steps is raised to 8, so the shortest lesson lasts 40 minutes.
    wizard->HScroll1->setValue(2);
    EXPECT_EQ(wizard->HScroll1->value(), 8);
    EXPECT_EQ(wizard->picks().steps(), 8);
}

TEST_F(PlacementTest, ALateLessonAsksAndCancelRemovesWhatWasJustPlaced)
{
    openWizard(true);
    pick(true, 4, 12);
    drop(kMonday); // an earlier lesson, which stays

    struct Case {
        int slot; // on the afternoon bar
        int target;
        int answer;
        bool asked;
        int added;
    };
    // Afternoon slot 54 is 17:30 and ends at 18:30 after an hour, so it asks; slot 53 ends at
    // 18:25 and does not. One question covers an all-days drop, and Cancel removes all six lessons
    // it just added.
    const Case cases[] = {
        {54, kAllDays, forms::vbCancel, true, 0}, // ends 18:30: the six just placed go
        {53, kTuesday, 0, false, 1},              // ends 18:25
        {54, kWednesday, forms::vbOK, true, 1},
        {54, 5, forms::vbCancel, true, 0},
    };
    for (const Case& c : cases) {
        pick(false, c.slot, 12);
        messages.clear();
        if (c.answer)
            messages.answer(c.answer);
        const int before = lessonCount();
        drop(c.target);
        ASSERT_EQ(messages.shown().size(), c.asked ? 1u : 0u) << c.slot;
        if (c.asked) {
            EXPECT_EQ(messages.shown()[0].title, QStringLiteral("Caution !"));
            EXPECT_EQ(messages.shown()[0].prompt, QStringLiteral("You work too much !!!"));
            EXPECT_EQ(messages.shown()[0].style, forms::vbOKCancel + forms::vbExclamation);
        }
        EXPECT_EQ(lessonCount(), before + c.added) << c.slot;
    }
    // The Monday lesson placed before the cases stays through every Cancel.
    EXPECT_NE(wizard->grid().lesson(1), nullptr);
    // New lessons still take the number after the highest.
    pick(true, 40, 12);
    drop(kMonday);
    // Lessons 1 to 3 remain after the cancels, so the next takes 4: the numbers of cancelled
    // lessons are given out again.
    EXPECT_EQ(wizard->grid().lessons().rbegin()->first, 4);
}

TEST_F(PlacementTest, APlacementLeftWaitingAMinuteOrPointingAtALessonIsGivenUp)
{
    openWizard(true);
    QWidget* tuesday = wizard->jourlabel[kTuesday];
    // Hovering starts Timer1 with a minute. Cut to 5 ms, its timeout disarms the placement and
    // restores the arrow, and a click then places nothing and shows nothing.
    hover(tuesday, onDay(kTuesday));
    ASSERT_TRUE(wizard->Timer1->isActive());
    EXPECT_EQ(wizard->Timer1->interval(), 60000);
    wizard->Timer1->setInterval(5); // the minute, shortened
    ASSERT_TRUE(waitFor([&] { return !wizard->Timer1->isActive(); }));
    EXPECT_FALSE(wizard->grid().armed());
    EXPECT_EQ(tuesday->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseClick(tuesday, Qt::LeftButton, {}, onDay(kTuesday));
    EXPECT_EQ(lessonCount(), 0);
    EXPECT_TRUE(messages.shown().empty());

    // Moving on arms it again.
    wizard->Timer1->setInterval(60000);
    // A move of two pixels within the column arms it again, and the click places lesson 1.
    QTest::mouseMove(tuesday, onDay(kTuesday) + QPoint(2, 0));
    EXPECT_TRUE(wizard->grid().armed());
    QTest::mouseClick(tuesday, Qt::LeftButton, {}, onDay(kTuesday) + QPoint(2, 0));
    ASSERT_EQ(lessonCount(), 1);

    // From the column onto its lesson: given up; the lesson gets the pointer.
    QTest::mouseMove(tuesday, onDay(kTuesday));
    EXPECT_TRUE(wizard->grid().armed());
    // Moving from the column onto its lesson disarms the placement and stops Timer1.
    QTest::mouseMove(wizard->Brique[1], QPoint(5, 5));
    EXPECT_FALSE(wizard->grid().armed());
    EXPECT_FALSE(wizard->Timer1->isActive());
}

TEST_F(PlacementTest, TheClickAfterALessonsPopupMenuPlacesNothing)
{
    openWizard(true);
    drop(kTuesday);
    pick(true, 28, 12);
    // A right click on lesson 1 opens its menu and records it in ClickedBrique; the menu is then
    // closed without a choice.
    QTest::mouseClick(wizard->Brique[1], Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_TRUE(wizard->MenuVireBrique->isVisible());
    EXPECT_EQ(wizard->ClickedBrique, 1);
    wizard->MenuVireBrique->close(); // dismissed

    // The first drop after the menu is swallowed and clears PopupOpened; the next one places the
    // 10:00 lesson.
    drop(kTuesday);
    EXPECT_EQ(lessonCount(), 1);
    EXPECT_FALSE(wizard->PopupOpened);
    drop(kTuesday);
    EXPECT_EQ(lessonCount(), 2);

    // Moving over the grid's background forgets the menu.
    QTest::mouseClick(wizard->Brique[1], Qt::RightButton, {}, QPoint(5, 5));
    wizard->MenuVireBrique->close();
    // A move over the grid's background clears PopupOpened as well, so no drop is swallowed.
    QTest::mouseMove(wizard->FondImage, QPoint(70, 380));
    EXPECT_FALSE(wizard->PopupOpened);
}

TEST_F(PlacementTest, ClassNamesArePaintedInTheClassesStepOnly)
{
    openWizard(true);
    drop(kTuesday);
    // In step 1 painting changes nothing: the lesson keeps no caption and the arrow cursor.
    paint(1, QStringLiteral("Math"));
    EXPECT_EQ(wizard->Brique[1]->text(), QString());
    EXPECT_EQ(wizard->Brique[1]->cursor().shape(), Qt::ArrowCursor);
    wizard->cmdNext_Click();

    struct Case {
        QString name;
        QString caption;   // of the lesson afterwards
        const char* title; // of the refusal
        int selStart;
        int selLength;
    };
    const QString forty(40, QLatin1Char('x'));
    // A refused name leaves the caption as it was and selects the offending part of the class
    // text: the 41st character (at 40) of a long name, or the bar at 3 in 'Art|s'. Blanks are kept
    // as typed, and an empty name empties the caption without a refusal.
    const Case cases[] = {
        {QStringLiteral(" 3B "), QStringLiteral(" 3B "), nullptr, 0, 0},
        {forty + QLatin1Char('y'), QStringLiteral(" 3B "), "Use a shorter name", 40, 1},
        {QStringLiteral("Art|s"), QStringLiteral(" 3B "), "Rename", 3, 1},
        {forty, forty, nullptr, 0, 0},
        {QString(), QString(), nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        messages.clear();
        paint(1, c.name);
        EXPECT_EQ(wizard->Brique[1]->text(), c.caption) << c.name.toStdString();
        EXPECT_EQ(wizard->grid().lesson(1)->caption, c.caption);
        if (!c.title) {
            EXPECT_TRUE(messages.shown().empty());
            continue;
        }
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].title, QString::fromLatin1(c.title));
        const QLineEdit* edit = wizard->ComboClasse->lineEdit();
        EXPECT_EQ(edit->selectionStart(), c.selStart);
        EXPECT_EQ(edit->selectedText().size(), c.selLength);
    }
    EXPECT_EQ(messages.shown().size(), 0u);
    QTest::mouseMove(wizard->Brique[1], QPoint(6, 6));
    // In step 2 a lesson shows the pen cursor.
    EXPECT_EQ(wizard->Brique[1]->cursor().shape(), Qt::BitmapCursor); // the pen
}

TEST_F(PlacementTest, TheLastLessonOfAClassOfTheShownScheduleAsksBeforeItGoes)
{
    const qint64 s = addSchedule(QStringLiteral("Week"));
    for (int slot : {4, 16, 28})
        addLesson(s, QStringLiteral("O'Neil"), kTuesday, week::startOfY(40 * slot + 320),
                  week::startOfY(40 * slot + 800));
    addLesson(s, QStringLiteral("Art"), kMonday, QTime(8, 0), QTime(9, 0));
    addClass(s, QStringLiteral("O'Neil"));
    addClass(s, QStringLiteral("Art"));
    start();
    choose(QStringLiteral("Week"));
    openWizard(false);
    wizard->cmdNext_Click();
    // Lesson 2 is repainted ' o'neil ', in another case and with blanks; a drop in step 2 then
    // places nothing.
    paint(2, QStringLiteral(" o'neil ")); // the same class to the deletion
    drop(kWednesday);                     // nothing: the classes step
    EXPECT_EQ(lessonCount(), 4);
    wizard->cmdBack_Click();
    pick(true, 40, 12);
    drop(kWednesday); // a lesson without a class: 5

    // Opens the lesson's menu, closes it, and triggers Delete as if it were chosen; an answer is
    // queued only where a question is expected.
    const auto remove = [&](int index, int answer) {
        messages.clear();
        if (answer)
            messages.answer(answer);
        QTest::mouseClick(wizard->Brique.at(index), Qt::RightButton, {}, QPoint(5, 5));
        wizard->MenuVireBrique->close();
        wizard->MenuDeleteBrique->trigger();
    };
    // Lesson 5 (without a class), then lessons 1 and 2, go without a question. Lesson 3, the last
    // captioned exactly O'Neil, asks, and Cancel keeps it with PopupOpened still set.
    remove(5, 0);
    remove(1, 0);
    remove(2, 0);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(lessonCount(), 2);
    remove(3, forms::vbCancel);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, QStringLiteral(" O'Neil will be temporarily removed from this schedule !"));
    EXPECT_EQ(
        messages.shown()[0].prompt,
        QStringLiteral("The class named O'Neil will be temporarily removed from this schedule but will still be "
                       "available for a later use.\nIf you want it to be definitively deleted, you'll need to open "
                       "this class and select Delete from the menu."));
    EXPECT_EQ(messages.shown()[0].style, forms::vbOKCancel + forms::vbInformation);
    EXPECT_EQ(lessonCount(), 2);
    EXPECT_TRUE(wizard->PopupOpened);
    // OK removes it, clears PopupOpened and erases its entry from Brique.
    remove(3, forms::vbOK);
    EXPECT_EQ(lessonCount(), 1);
    EXPECT_FALSE(wizard->PopupOpened);
    EXPECT_EQ(wizard->Brique.count(3), 0u);

    // Saved: exactly the lesson left; the classes stay.
    wizard->cmdNext_Click();
    wizard->cmdNext_Click();
    EXPECT_EQ(count("Lessons"), 1);
    EXPECT_EQ(count("Classes"), 2);
    EXPECT_EQ(brickCaptions(), QStringList{"Art"});
}
