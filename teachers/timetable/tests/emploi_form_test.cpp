/*
 * Checks the main window's week grid through the EmploiTest fixture. It covers the hour rows and
 * day columns laid out in twips, and the clock that marks the current hour and weekday. It also
 * covers the lesson bricks, with their total teaching time, elided captions and class
 * highlighting. Each test seeds a fresh database with addSchedule, addLesson and addClass, opens
 * the window with start(), picks a schedule with choose(), then reads positions and texts back.
 * Tests that never call setNow run on Saturday, May 12, 2001, with the clock at 10:07.
 */
#include "teachers/timetable/tests/window_fixture.h"
#include "teachers/timetable/week_grid.h"
#include "teachers/windows/frm_birthday.h"

#include "platform/forms/twips.h"

#include <QLabel>
#include <QPushButton>

using teachers_test::chosen;
using teachers_test::EmploiTest;
using teachers_test::items;
using namespace teachers;

namespace {
const QColor kBlue = vbColor(0xFF0000);
const QColor kYellow = vbColor(0x00FFFF);
const QColor kGreen = vbColor(0x00FF00);
const QColor kBlack = vbColor(0x000000);
} // namespace

TEST_F(EmploiTest, LoadBuildsTheWeekGrid)
{
    start();
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Lumendo"));
    // Eleven hour rows, keyed by the hour itself from 8 to 18, so HeureShape[8] is the first.
    ASSERT_EQ(main->HeureShape.size(), 11u);
    ASSERT_EQ(main->HLabel.size(), 11u);
    for (int h = 8; h <= 18; ++h) {
        // Rows are 480 twips apart from 495: hour 8 sits at 495 and hour 18 at 495 + 480 * 10 =
        // 5295, and each hour's Monday line shares that top.
        EXPECT_EQ(topTwips(main->HeureShape[h]), 495 + 480 * (h - 8)) << h;
        EXPECT_EQ(main->LundLine[h]->Y1(), 495 + 480 * (h - 8)) << h;
    }
    EXPECT_EQ(topTwips(main->HLabel[8]), 510);
    EXPECT_EQ(topTwips(main->HLabel[9]), 975 + 20); // 20 below its box
    EXPECT_EQ(main->HLabel[9]->text(), QStringLiteral("9:00"));
    EXPECT_EQ(main->HLabel[12]->text(), QStringLiteral("12:00"));
    // Hour captions use a 12-hour clock without am or pm, so 13 reads 1:00 and 18 reads 6:00.
    EXPECT_EQ(main->HLabel[13]->text(), QStringLiteral("1:00"));
    EXPECT_EQ(main->HLabel[18]->text(), QStringLiteral("6:00"));

    const QStringList days{"Monday", "Tuesday", "Wednesd.", "Thursday", "Friday", "Saturday"};
    // Day controls are keyed 2 to 7 for Monday to Saturday, 1405 twips apart: Saturday's label is
    // at 1095 + 1405 * 5 = 8120.
    for (int d = 2; d <= 7; ++d) {
        EXPECT_EQ(main->jourlabel[d]->text(), days[d - 2]);
        EXPECT_EQ(leftTwips(main->jourlabel[d]), 1095 + 1405 * (d - 2));
        EXPECT_EQ(leftTwips(main->JourShape[d]), 1080 + 1405 * (d - 2));
    }
    EXPECT_EQ(main->TickLine[2]->X1(), 840);
    // TickLine[3] starts 135 twips further right than one column step from TickLine[2].
    EXPECT_EQ(main->TickLine[3]->X1(), 840 + 135 + 1405);
    EXPECT_EQ(main->TickLine[3]->X2(), 1030 + 1405);
    // Index 0 of the brick and highlight arrays stays hidden; loaded bricks start at index 1.
    EXPECT_TRUE(main->Brique[0]->isHidden());
    EXPECT_TRUE(main->BriqueCol[0]->isHidden());
    EXPECT_TRUE(main->ImageBirth->isHidden());
    EXPECT_EQ(main->ImageBirth->toolTip(), QStringLiteral("Whose birthday is it today?"));
    // The class list stays disabled until a schedule is chosen.
    EXPECT_FALSE(main->DBCombo2->box()->isEnabled());
    // The clock timer runs from the start and ticks every 400 ms.
    EXPECT_TRUE(main->Timer0->isActive());
    EXPECT_EQ(main->Timer0->interval(), 400);
    EXPECT_EQ(Program::instance().helpFile(), Program::shippedHelpBook());
}

TEST_F(EmploiTest, ClockAtSevenPastTenOnAWednesday)
{
    // May 9, 2001 is a Wednesday, which is weekday 4 in the grid's numbering.
    setNow(QDateTime(QDate(2001, 5, 9), QTime(10, 7)));
    start();
    for (int h = 8; h <= 18; ++h) {
        if (h == 10)
            continue;
        // Every hour except the current one keeps a yellow caption on a transparent background
        // inside a black box.
        EXPECT_EQ(main->HLabel[h]->foreColor(), kYellow) << h;
        EXPECT_FALSE(main->HLabel[h]->backOpaque()) << h;
        EXPECT_EQ(main->HeureShape[h]->borderColor(), kBlack) << h;
    }
    EXPECT_EQ(main->HLabel[8]->text(), QStringLiteral("8:00"));
    EXPECT_EQ(main->HLabel[12]->text(), QStringLiteral("12:00"));
    EXPECT_EQ(main->HLabel[13]->text(), QStringLiteral("1:00"));
    EXPECT_EQ(main->HLabel[18]->text(), QStringLiteral("6:00"));
    // Only the current hour's label shows the time to the minute.
    EXPECT_EQ(main->HLabel[10]->text(), QStringLiteral("10:07"));
    EXPECT_EQ(main->HLabel[10]->foreColor(), kBlue);
    EXPECT_TRUE(main->HLabel[10]->backOpaque());
    EXPECT_EQ(main->HeureShape[10]->borderColor(), kGreen);
    for (int d = 2; d <= 7; ++d) {
        EXPECT_EQ(main->JourShape[d]->borderColor(), d == 4 ? kGreen : kBlack) << d;
        // Tick lines show on every day up to today and are hidden on the days after it.
        EXPECT_EQ(main->TickLine[d]->isHidden(), d > 4) << d;
    }
    for (int d = 2; d <= 4; ++d) {
        EXPECT_EQ(main->TickLine[d]->Y1(), 1495);
        EXPECT_EQ(main->TickLine[d]->Y2(), 1495);
    }
    // The grid's own record of the now line agrees with the widgets.
    EXPECT_EQ(main->grid().nowLine().y, 1495);
    EXPECT_EQ(main->grid().nowLine().weekday, 4);

    // Five minutes on the line moves 40 twips; the day after it reaches Thursday.
    setNow(QDateTime(QDate(2001, 5, 9), QTime(10, 12)));
    main->Timer0_Timer();
    EXPECT_EQ(main->TickLine[2]->Y1(), 1535);
    EXPECT_EQ(main->HLabel[10]->text(), QStringLiteral("10:12"));
    setNow(QDateTime(QDate(2001, 5, 10), QTime(10, 12)));
    main->Timer0_Timer();
    // On Thursday (5), its tick line appears and its box turns green while Wednesday's turns
    // black.
    EXPECT_FALSE(main->TickLine[5]->isHidden());
    EXPECT_EQ(main->JourShape[5]->borderColor(), kGreen);
    EXPECT_EQ(main->JourShape[4]->borderColor(), kBlack);
}

TEST_F(EmploiTest, NoNowLineOutsideTheDayOrOnSunday)
{
    setNow(QDateTime(QDate(2001, 5, 9), QTime(10, 7)));
    start();
    // 19:30 is after the last row and 7:59 before the first; in both, every tick line hides and no
    // hour turns blue, yet Wednesday's box stays green.
    for (const QTime t : {QTime(19, 30), QTime(7, 59)}) {
        setNow(QDateTime(QDate(2001, 5, 9), t));
        main->RefreshClock();
        for (int d = 2; d <= 7; ++d)
            EXPECT_TRUE(main->TickLine[d]->isHidden()) << d;
        for (int h = 8; h <= 18; ++h)
            EXPECT_NE(main->HLabel[h]->foreColor(), kBlue) << h;
        EXPECT_EQ(main->JourShape[4]->borderColor(), kGreen);
    }
    setNow(QDateTime(QDate(2001, 5, 13), QTime(10, 7))); // a Sunday
    main->RefreshClock();
    // Sunday has no column, so no tick line shows and no day box is green.
    for (int d = 2; d <= 7; ++d) {
        EXPECT_TRUE(main->TickLine[d]->isHidden()) << d;
        EXPECT_EQ(main->JourShape[d]->borderColor(), kBlack) << d;
    }
}

TEST_F(EmploiTest, ChoosingAScheduleLoadsItsBricksTotalAndClasses)
{
    // The apostrophe checks that the schedule name survives the SQL queries that look it up.
    const qint64 oneil = addSchedule(QStringLiteral("O'Neil's week"));
    const qint64 other = addSchedule(QStringLiteral("Other"));
    // Day 2 is Monday, and the last argument becomes the brick's tool tip.
    addLesson(oneil, QStringLiteral("3B"), 2, QTime(8, 0), QTime(8, 45), QStringLiteral(" 8:00 to 8:45am "));
    addLesson(oneil, QStringLiteral("4A"), 7, QTime(14, 5), QTime(14, 55));
    addClass(oneil, QStringLiteral("4A"));
    addClass(oneil, QStringLiteral("3B"));
    addLesson(other, QStringLiteral("5C"), 3, QTime(9, 0), QTime(9, 59));
    start();
    // The schedule list is sorted by name.
    EXPECT_EQ(items(main->DBComboSched), (QStringList{"O'Neil's week", "Other"}));

    choose(QStringLiteral("O'Neil's week"));
    EXPECT_EQ(main->grid().schedule(), oneil);
    // Only the chosen schedule's lessons appear; Other's 5C lesson is not loaded.
    EXPECT_EQ(brickCaptions(), (QStringList{"3B", "4A"}));
    const Label* first = main->Brique[1];
    EXPECT_EQ(leftTwips(first), 1095);
    EXPECT_EQ(topTwips(first), 480);
    // An 8:00 lesson's brick starts at 480, and 45 minutes at 8 twips each make a height of 360.
    EXPECT_EQ(heightTwips(first), 360);
    EXPECT_EQ(widthTwips(first), 1215);
    EXPECT_EQ(first->toolTip(), QStringLiteral(" 8:00 to 8:45am "));
    EXPECT_FALSE(first->isHidden());
    // The Saturday brick sits at 1095 + 1405 * 5 = 8120.
    EXPECT_EQ(leftTwips(main->Brique[2]), 8120);
    // 45 + 50 minutes make 95, shown as 1h35'.
    EXPECT_EQ(main->CmdWorkTime->text(), QStringLiteral("1h35'"));
    EXPECT_TRUE(main->DBCombo2->box()->isEnabled());
    // Classes come in name order, so 3B comes before 4A even though it was added after it.
    EXPECT_EQ(items(main->DBCombo2), (QStringList{"3B", "4A"}));
    EXPECT_TRUE(messages.shown().empty());

    choose(QStringLiteral("Other"));
    EXPECT_EQ(brickCaptions(), (QStringList{"5C"}));
    // Choosing another schedule replaces the bricks and classes instead of adding to them; 9:00 to
    // 9:59 is 59 minutes.
    EXPECT_EQ(main->CmdWorkTime->text(), QStringLiteral("0h59'"));
    EXPECT_TRUE(items(main->DBCombo2).isEmpty());
}

// A class name wider than its brick ends in "…" (not cut on both sides); the tool tip then
// starts with the whole name. The brick's caption stays the whole name.
TEST_F(EmploiTest, ALongClassNameEndsInAnEllipsisWithTheWholeNameInTheToolTip)
{
    const qint64 week = addSchedule(QStringLiteral("Week"));
    addLesson(week, QStringLiteral("3B"), 2, QTime(8, 0), QTime(8, 45), QStringLiteral(" 8:00 to 8:45am "));
    addLesson(week, QStringLiteral("Mathematics advanced 4A"), 3, QTime(8, 0), QTime(8, 45),
              QStringLiteral(" 8:00 to 8:45am "));
    start();
    choose(QStringLiteral("Week"));
    const Label* shortName = main->Brique[1];
    const Label* longName = main->Brique[2];
    EXPECT_EQ(shortName->shownText(), QStringLiteral("3B"));
    EXPECT_EQ(shortName->shownToolTip(), QStringLiteral(" 8:00 to 8:45am "));
    // text() keeps the whole caption; only the shown text is elided.
    EXPECT_EQ(longName->text(), QStringLiteral("Mathematics advanced 4A"));
    EXPECT_TRUE(longName->shownText().startsWith(QStringLiteral("Math"))) << longName->shownText().toStdString();
    EXPECT_TRUE(longName->shownText().endsWith(QChar(0x2026))) << longName->shownText().toStdString();
    // The elided text fits within the label's content width.
    EXPECT_LE(longName->fontMetrics().horizontalAdvance(longName->shownText()), longName->contentsRect().width());
    EXPECT_EQ(longName->shownToolTip(), QStringLiteral("Mathematics advanced 4A\n 8:00 to 8:45am "));
}

TEST_F(EmploiTest, AScheduleWithoutLessonsReadsNoTime)
{
    const qint64 s = addSchedule(QStringLiteral("Empty"));
    addClass(s, QStringLiteral("3B"));
    start();
    choose(QStringLiteral("Empty"));
    EXPECT_TRUE(brickCaptions().isEmpty());
    // With no bricks the total is zero, shown as 0h00', while the class list still fills.
    EXPECT_EQ(main->CmdWorkTime->text(), QStringLiteral("0h00'"));
    EXPECT_EQ(items(main->DBCombo2), (QStringList{"3B"}));
}

TEST_F(EmploiTest, HoveringABrickHighlightsItsClass)
{
    const qint64 s = addSchedule(QStringLiteral("Week"));
    addLesson(s, QStringLiteral("3B"), 2, QTime(8, 0), QTime(8, 50), QStringLiteral("t1"));
    addLesson(s, QStringLiteral("3b"), 3, QTime(9, 0), QTime(9, 50));
    addLesson(s, QStringLiteral(" 3B "), 4, QTime(10, 0), QTime(10, 50));
    addLesson(s, QStringLiteral("4A"), 5, QTime(11, 0), QTime(11, 50));
    addClass(s, QStringLiteral("3B"));
    addClass(s, QStringLiteral("4A"));
    start();
    choose(QStringLiteral("Week"));

    main->Brique_MouseMove(1);
    // Case and surrounding spaces are ignored when matching, so 3B, 3b and " 3B " all light up and
    // 4A does not.
    ASSERT_EQ(highlightCount(), 3);
    const Label* h1 = main->BriqueCol[1];
    EXPECT_EQ(h1->text(), QStringLiteral("3B"));
    EXPECT_EQ(h1->toolTip(), QStringLiteral("t1"));
    EXPECT_EQ(leftTwips(h1), 1095);
    EXPECT_EQ(topTwips(h1), 480);
    // The highlight copies its brick's left and top, and 8:00 to 8:50 is 50 minutes, 400 twips
    // high.
    EXPECT_EQ(heightTwips(h1), 400);
    EXPECT_EQ(widthTwips(h1), 1210);
    EXPECT_FALSE(h1->isHidden());

    // A new hover starts afresh; hovering the current hour's label clears them.
    main->Brique_MouseMove(4);
    // Only 4A's highlight is left, so the three before it are gone.
    EXPECT_EQ(highlightCount(), 1);
    main->HLabel_MouseMove(9);
    // Hovering an hour that is not the current one keeps the highlights.
    EXPECT_EQ(highlightCount(), 1);
    main->HLabel_MouseMove(10); // the clock reads 10:07
    EXPECT_EQ(highlightCount(), 0);

    // Clicking a highlight chooses its class and opens it after the event.
    main->Brique_MouseMove(2);
    main->BriqueCol_Click(2);
    EXPECT_EQ(chosen(main->DBCombo2), QStringLiteral("3B"));
    // The click stops the clock and starts Timer2 at 1 ms, which opens the class once the click
    // handler has returned.
    EXPECT_FALSE(main->Timer0->isActive());
    EXPECT_TRUE(main->Timer2->isActive());
    EXPECT_EQ(main->Timer2->interval(), 1);
}

TEST_F(EmploiTest, BricksWithEmptyCaptionsHighlightEachOther)
{
    const qint64 s = addSchedule(QStringLiteral("Week"));
    addLesson(s, QString(), 2, QTime(8, 0), QTime(8, 50));
    addLesson(s, QStringLiteral("  "), 3, QTime(8, 0), QTime(8, 50));
    addLesson(s, QStringLiteral("4A"), 4, QTime(8, 0), QTime(8, 50));
    start();
    choose(QStringLiteral("Week"));
    main->Brique_MouseMove(1);
    // An empty caption and one of only spaces match each other, since trimmed they are equal; 4A
    // stays on its own.
    EXPECT_EQ(highlightCount(), 2);
}
