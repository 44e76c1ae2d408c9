/*
 * Tests how the seating plan's scroll bars move the pupil and table buttons on the plan, how the
 * bars change shape at the ends of their range, and how a place shown on screen converts back to
 * the place that is stored. The fixture builds the plan inside a window from three rectangles and
 * puts BtnEleve[0] at (0, 510). The pupil helper places further buttons and registers them in
 * BtnEleve, so scrolling affects them. In these tests, horizontal value 180 and vertical value 300
 * are where the buttons sit on their stored places.
 */
#include "teachers/classroom/seating_plan.h"
#include "teachers/windows/controls.h"

#include <QScrollBar>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace teachers;
using namespace teachers::classroom;

namespace {

// A plan as the class window builds it, with pupils on the plan and one parked outside.
struct PlanFixture : ::testing::Test {
    PlanFixture()
    {
        PctTables = new QWidget(&window);
        plan.PctTables = PctTables;
        plan.build(&window, {1200, 4770, 1310, 810}, {3740, 4950, 1830, 495}, {4395, 4710, 525, 790});
        // BtnEleve[0] stays at the plan's left edge, and the horizontal test checks that scrolling
        // never moves it.
        plan.BtnEleve[0] = new PlanButton(PctTables);
        plan.BtnEleve[0]->place(0, 510);
    }
    // Creates a button on the table panel unless another parent is given, and stores it at the
    // index in BtnEleve so the plan's scrolling reaches it.
    PlanButton* pupil(int index, double left, double top, QWidget* parent = nullptr)
    {
        auto* b = new PlanButton(parent ? parent : PctTables);
        b->place(left, top);
        plan.BtnEleve[index] = b;
        return b;
    }

    QWidget window;
    QWidget* PctTables = nullptr;
    SeatingPlan plan;
};

} // namespace

TEST_F(PlanFixture, HorizontalScrollMovesPlacedPupilsAndBringsThemBackExactly)
{
    PlanButton* a = pupil(1, 2050, 4045);
    PlanButton* stuck = pupil(2, 1, 1000);
    QWidget parking(&window);
    PlanButton* parked = pupil(4, 8200, 520, &parking);

    // Going from 180 to 270 is 90 units, which moves placed pupils 1020 twips to the left and
    // leaves their top unchanged.
    plan.HScroll1->setValue(270);
    EXPECT_DOUBLE_EQ(a->Left(), 2050 - 1020);
    EXPECT_DOUBLE_EQ(a->Top(), 4045);
    EXPECT_EQ(plan.loupeLeft(), 270);
    // A button at left 1, a button whose parent is outside the table panel, and BtnEleve[0] at 0
    // all stay where they are.
    EXPECT_DOUBLE_EQ(stuck->Left(), 1);
    EXPECT_DOUBLE_EQ(parked->Left(), 8200);
    EXPECT_DOUBLE_EQ(plan.BtnEleve[0]->Left(), 0);

    plan.HScroll1->setValue(272);
    // The shift is proportional: 2 more units add 2 × 1020 / 90 ≈ 22.67 twips.
    EXPECT_NEAR(a->Left(), 2050 - 1020 - 22.67, 0.01);
    plan.HScroll1->setValue(180);
    // Back at 180 the original left returns exactly, with no rounding left over from the steps
    // taken.
    EXPECT_DOUBLE_EQ(a->Left(), 2050);
}

TEST_F(PlanFixture, VerticalScrollMovesPupilsByRowsAndLeavesOthersAlone)
{
    PlanButton* a = pupil(1, 1020, 4075);
    PlanButton* stuck = pupil(3, 1, 4075);
    // 225 is 75 units, one row, below 300, so placed pupils move 510 twips down and keep their
    // left.
    plan.VScroll1->setValue(225);
    EXPECT_DOUBLE_EQ(a->Top(), 4075 + 510);
    EXPECT_DOUBLE_EQ(a->Left(), 1020);
    EXPECT_DOUBLE_EQ(stuck->Top(), 4075);
    plan.VScroll1->setValue(300);
    EXPECT_DOUBLE_EQ(a->Top(), 4075);
}

TEST_F(PlanFixture, BarsChangeShapeAtTheEndsOfTheirRange)
{
    struct Case {
        int value;
        int left, width;
    };
    // Arriving at 360 from 0 keeps the left edge that 0 gave.
    for (const Case c : {Case{0, 3920, 1650}, Case{90, 3740, 1830}, Case{0, 3920, 1650}, Case{360, 3920, 1650},
                         Case{180, 3740, 1830}, Case{360, 3740, 1650}}) {
        // At 0 the bar is 180 narrower and its left edge is 180 further right. At 360 it is also
        // 180 narrower but keeps the left edge it already had: 3920 after 0, 3740 after 180.
        plan.HScroll1->setValue(c.value);
        EXPECT_EQ(leftTwips(plan.HScroll1), c.left) << c.value;
        EXPECT_EQ(widthTwips(plan.HScroll1), c.width) << c.value;
    }
    struct VCase {
        int value;
        int top, height;
    };
    // At 0 the vertical bar moves 180 down and stays 790 high; at 150 it is 975 high; at 300 it is
    // back at 4710 and 790 high.
    for (const VCase c : {VCase{0, 4710 + 180, 790}, VCase{150, 4710, 975}, VCase{300, 4710, 790}}) {
        plan.VScroll1->setValue(c.value);
        EXPECT_EQ(topTwips(plan.VScroll1), c.top) << c.value;
        EXPECT_EQ(heightTwips(plan.VScroll1), c.height) << c.value;
    }
}

TEST_F(PlanFixture, TablesScrollWithThePupilsSoASeatIsStoredWhereItIsSeen)
{
    auto* cross = new PlanButton(PctTables);
    cross->place(2040, 4075);
    plan.BtnTable[3] = cross;
    plan.HScroll1->setValue(0);   // two steps to the left
    plan.VScroll1->setValue(225); // one row up
    // Tables move like pupils: 180 units to the left add 2040, and 75 units up add 510.
    EXPECT_DOUBLE_EQ(cross->Left(), 2040 + 2040);
    EXPECT_DOUBLE_EQ(cross->Top(), 4075 + 510);
    // A pupil seated on that cross now is stored on the cross's own place.
    const QPointF rest = plan.restPlace(cross->Left(), cross->Top());
    // restPlace takes the scroll offsets away and shownPlace adds them back, so each undoes the
    // other.
    EXPECT_DOUBLE_EQ(rest.x(), 2040);
    EXPECT_DOUBLE_EQ(rest.y(), 4075);
    const QPointF shown = plan.shownPlace(2040, 4075);
    EXPECT_DOUBLE_EQ(shown.x(), cross->Left());
    EXPECT_DOUBLE_EQ(shown.y(), cross->Top());
}

// A long name on a seat ends in "…" where it would be cut on both sides.
TEST_F(PlanFixture, ALongNameOnASeatEndsInAnEllipsis)
{
    PlanButton* shortName = pupil(1, 0, 510);
    shortName->setText(QStringLiteral("Bell"));
    PlanButton* longName = pupil(2, 1020, 510);
    longName->setText(QStringLiteral("Vanderbiltington-Smythe"));
    EXPECT_EQ(shortName->shownText(), QStringLiteral("Bell"));
    EXPECT_TRUE(longName->shownText().startsWith(QStringLiteral("Van"))) << longName->shownText().toStdString();
    EXPECT_TRUE(longName->shownText().endsWith(QChar(0x2026))) << longName->shownText().toStdString();
    // The shortened text must fit inside the button, while text() still returns the whole name.
    EXPECT_LT(longName->fontMetrics().horizontalAdvance(longName->shownText()), longName->width());
    EXPECT_EQ(longName->text(), QStringLiteral("Vanderbiltington-Smythe"));
}

TEST(PupilColour, FollowsTheStoredSex)
{
    // Only 1 and 0 give a sex colour; a null value and 2 both get the template colour.
    EXPECT_EQ(colorOfSex(1), kBoyColor);
    EXPECT_EQ(colorOfSex(0), kGirlColor);
    EXPECT_EQ(colorOfSex(QVariant()), kTemplateColor);
    EXPECT_EQ(colorOfSex(2), kTemplateColor);
}
