/*
 * Keeps pupil buttons in fractional twips and draws them at 15 twips per pixel. The overview
 * marker's position stores the scroll values the plan was last moved to. When a bar's value
 * changes, ScrollPlanH or ScrollPlanV reshapes the bar, shifts every placed button by the gap
 * between the new value and the marker, and then moves the marker. The marker must move after the
 * shift, or the next gap would be wrong. restPlace and shownPlace convert between scrolled and
 * resting coordinates by reading the marker's current place.
 */
#include "teachers/classroom/seating_plan.h"

#include "teachers/classroom/plan_pictures.h"
#include "teachers/windows/controls.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <cmath>

namespace teachers::classroom {

// 90 horizontal units make 1020 twips, and 75 vertical units make 510. So h = 270 gives 1020, and
// v = 225 gives -510.
double scrollShiftLeft(int h) { return (h - kRestH) / 90.0 * 1020; }
double scrollShiftTop(int v) { return (v - kRestV) / 75.0 * 510; }

unsigned colorOfSex(const QVariant& sex)
{
    bool ok = false;
    const int value = sex.toInt(&ok);
    // A null or non-numeric Sex gives the template colour. So does any number other than 0 or 1.
    if (!ok || sex.isNull())
        return kTemplateColor;
    return value == 1 ? kBoyColor : value == 0 ? kGirlColor : kTemplateColor;
}

PlanButton::PlanButton(QWidget* parent) : QPushButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setBackColor(kTemplateColor);
    place(0, 0);
}

void PlanButton::place(double left, double top)
{
    left_ = left;
    top_ = top;
    // Only the pixel geometry is rounded; left_ and top_ keep the fractions, so repeated scrolls
    // add no rounding drift. A left of 2040 twips is drawn at 136 pixels, and every seat is 67 by
    // 33 pixels.
    setGeometry(int(std::lround(left / 15)), int(std::lround(top / 15)), int(std::lround(kSeatWidth / 15.0)),
                int(std::lround(kSeatHeight / 15.0)));
}

void PlanButton::setBackColor(unsigned colorRef)
{
    // The colour is kept so BackColor returns it. It is also shown through a style sheet.
    color_ = colorRef;
    setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid #404040; padding: 0; }"
                                 "QPushButton:disabled { color: #606060; }")
                      .arg(vbColor(colorRef).name()));
}

void PlanButton::mousePressEvent(QMouseEvent* event)
{
    // A right press only emits rightPressed; it is not passed on. So it never presses or clicks
    // the button.
    if (event->button() == Qt::RightButton) {
        emit rightPressed();
        return;
    }
    QPushButton::mousePressEvent(event);
}

QString PlanButton::shownText() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    // The space for the caption is the contents rectangle less 2 pixels.
    const int room = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).width() - 2;
    return fontMetrics().elidedText(text(), Qt::ElideRight, room);
}

void PlanButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Only the painted text is elided; text() keeps the whole caption.
    option.text = shownText();
    painter.drawControl(QStyle::CE_PushButton, option);
}

int SeatingPlan::loupeLeft() const { return leftTwips(ImgLoupe); }
int SeatingPlan::loupeTop() const { return topTwips(ImgLoupe); }

// The marker is 900 by 450 twips, which is 60 by 30 pixels, the magnifier's size.
void SeatingPlan::setLoupe(int left, int top) { setTwipsGeometry(ImgLoupe, left, top, 900, 450); }

// The map is ordered by key, so its last entry holds the highest index.
int SeatingPlan::BtnEleveUBound() const { return BtnEleve.empty() ? 0 : BtnEleve.rbegin()->first; }

void SeatingPlan::backToRest()
{
    if (loupeLeft() == kRestH && loupeTop() == kRestV)
        return;
    // Setting the values emits valueChanged. The connected scroll functions then move the buttons
    // back and place the marker at rest.
    HScroll1->setValue(kRestH);
    VScroll1->setValue(kRestV);
}

QPointF SeatingPlan::restPlace(double shownLeft, double shownTop) const
{
    // With the marker at (270, 300), a button shown at left 500 stands at 1520 in the plan at
    // rest.
    return {shownLeft + scrollShiftLeft(loupeLeft()), shownTop + scrollShiftTop(loupeTop())};
}

QPointF SeatingPlan::shownPlace(double restLeft, double restTop) const
{
    return {restLeft - scrollShiftLeft(loupeLeft()), restTop - scrollShiftTop(loupeTop())};
}

void SeatingPlan::build(QWidget* parent, QRect loupe, QRect hBar, QRect vBar)
{
    PctLoupe = new QWidget(parent);
    PctLoupe->setObjectName(QStringLiteral("PctLoupe"));
    PctLoupe->setFocusPolicy(Qt::StrongFocus);
    PctLoupe->setAutoFillBackground(true);
    QPalette back = PctLoupe->palette();
    back.setColor(QPalette::Window, vbColor(0x0080C0FF));
    PctLoupe->setPalette(back);
    setTwipsGeometry(PctLoupe, loupe.x(), loupe.y(), loupe.width(), loupe.height());
    auto* marker = new Picture(PctLoupe);
    marker->setObjectName(QStringLiteral("ImgLoupe"));
    marker->setPicture(pictures::magnifier());
    // The marker lets clicks fall through to the overview behind it.
    marker->setAttribute(Qt::WA_TransparentForMouseEvents);
    ImgLoupe = marker;
    // The marker starts at rest before the bars exist, so the first scroll's gap is measured from
    // rest.
    setLoupe(kRestH, kRestV);

    HScroll1 = new QScrollBar(Qt::Horizontal, parent);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    // One small horizontal step of 2 units moves the plan 22.67 twips. A vertical step equals its
    // page of 75 units, or 510 twips.
    HScroll1->setRange(0, 360);
    HScroll1->setPageStep(90);
    HScroll1->setSingleStep(2);
    HScroll1->setValue(kRestH);
    setTwipsGeometry(HScroll1, hBar.x(), hBar.y(), hBar.width(), hBar.height());

    VScroll1 = new QScrollBar(Qt::Vertical, parent);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setRange(0, 300);
    VScroll1->setPageStep(75);
    VScroll1->setSingleStep(75);
    VScroll1->setValue(kRestV);
    setTwipsGeometry(VScroll1, vBar.x(), vBar.y(), vBar.width(), vBar.height());
    // The vertical bar's starting top is kept as text so ScrollPlanV can measure from it.
    VScroll1Tag = QString::number(vBar.y());

    // The bar is the connection's context, so the connection ends when the bar is destroyed.
    QObject::connect(HScroll1, &QScrollBar::valueChanged, HScroll1, [this] { ScrollPlanH(*this); });
    QObject::connect(VScroll1, &QScrollBar::valueChanged, VScroll1, [this] { ScrollPlanV(*this); });
}

namespace {

// Moves every placed pupil, and the crosses under them, by the shift in twips.
void shiftPlan(SeatingPlan& plan, double dx, double dy)
{
    auto shift = [&](const std::map<int, PlanButton*>& buttons) {
        for (const auto& [index, b] : buttons) {
            // The template at index 0 is skipped. So are null entries, buttons whose Left is
            // exactly 1, and buttons that are not children of PctTables.
            if (index < 1 || !b || b->Left() == 1 || b->parentWidget() != plan.PctTables)
                continue;
            // The shift is subtracted, so scrolling right or down moves the buttons left or up.
            b->place(b->Left() - dx, b->Top() - dy);
        }
    };
    shift(plan.BtnEleve);
    shift(plan.BtnTable);
}

} // namespace

void ScrollPlanH(SeatingPlan& plan)
{
    QScrollBar* bar = plan.HScroll1;
    const int v = bar->value();
    const int top = topTwips(bar);
    const int height = heightTwips(bar);
    // At 360 the bar keeps its current left. At 0 it moves to 3920. Between the ends it is wider
    // and starts at 3740.
    if (v == 360)
        setTwipsGeometry(bar, leftTwips(bar), top, 1650, height);
    else if (v == 0)
        setTwipsGeometry(bar, 3920, top, 1650, height);
    else
        setTwipsGeometry(bar, 3740, top, 1830, height);
    // The gap runs from the marker's stored value to the bar's new value. Going from 180 to 182
    // shifts the plan 22.67 twips.
    const auto delta = qint16(v - plan.loupeLeft());
    shiftPlan(plan, delta / 90.0 * 1020, 0);
    plan.setLoupe(v, plan.loupeTop());
}

void ScrollPlanV(SeatingPlan& plan)
{
    QScrollBar* bar = plan.VScroll1;
    const int v = bar->value();
    // The resting top comes from the tag set in build.
    const int base = plan.VScroll1Tag.toInt();
    const int left = leftTwips(bar);
    const int width = widthTwips(bar);
    if (v == 300)
        setTwipsGeometry(bar, left, base, width, 790);
    else if (v == 0)
        setTwipsGeometry(bar, left, base + 180, width, 790);
    else
        setTwipsGeometry(bar, left, base, width, 975);
    const auto delta = qint16(v - plan.loupeTop());
    // Going from 300 to 225 gives a gap of -75, or -510 twips, so every placed button moves 510
    // twips down.
    shiftPlan(plan, 0, delta / 75.0 * 510);
    plan.setLoupe(plan.loupeLeft(), v);
}

} // namespace teachers::classroom
