#pragma once
// The seating plan that the class window and the classroom wizard share: pupil buttons on
// a plan larger than its box, an overview marker, and two scroll bars that move the view.
#include <QPushButton>
#include <map>

class QScrollBar;

namespace teachers::classroom {

// Colours of the pupil buttons (0x00BBGGRR): a boy, a girl, and the template's colour.
inline constexpr unsigned kBoyColor = 0xFFFF00;
inline constexpr unsigned kGirlColor = 0xFFC0FF;
inline constexpr unsigned kTemplateColor = 0xE0E0E0;
inline constexpr unsigned kCrossColor = 0x80C0FF;

// Size of a pupil button and of a table cross, in twips.
inline constexpr int kSeatWidth = 1005;
inline constexpr int kSeatHeight = 495;

// The plan at rest: the marker and the bars' values when a window opens.
inline constexpr int kRestH = 180;
inline constexpr int kRestV = 300;

// Twips the plan moves for a scroll of (h, v) units away from rest.
double scrollShiftLeft(int h);
double scrollShiftTop(int v);

// The back colour of a pupil button for a stored Sex value: 1 a boy, 0 a girl, the
// template's colour otherwise.
unsigned colorOfSex(const QVariant& sex);

// A button on the plan placed in fractional twips (a scroll of 2 units moves it 22.67
// twips, and scrolling back puts it exactly where it was).
class PlanButton : public QPushButton {
    Q_OBJECT
public:
    explicit PlanButton(QWidget* parent = nullptr);

    double Left() const { return left_; }
    double Top() const { return top_; }
    void place(double left, double top);

    unsigned BackColor() const { return color_; }
    void setBackColor(unsigned colorRef);

    // The pupil's IDPupil as text, or the wizard's mark of a pupil added in this run.
    QString Tag;

    // The caption as drawn: a name wider than the seat ends in "…" (the tool tip holds the
    // whole name).
    QString shownText() const;

signals:
    void rightPressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    double left_ = 0;
    double top_ = 0;
    unsigned color_ = kTemplateColor;
};

// The controls of a seating plan, named as on both windows. The marker's place is the
// scroll position the plan was last moved to.
struct SeatingPlan {
    QWidget* PctTables = nullptr;
    QWidget* PctLoupe = nullptr;
    QWidget* ImgLoupe = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QString VScroll1Tag;                 // the vertical bar's resting top, in twips
    std::map<int, PlanButton*> BtnEleve; // pupils from 1; 0 is the hidden template
    std::map<int, PlanButton*> BtnTable; // the wizard's table crosses from 1; they scroll too

    int loupeLeft() const;
    int loupeTop() const;
    void setLoupe(int left, int top);

    // The highest index of the pupil buttons (0 when there are none).
    int BtnEleveUBound() const;
    // Scrolls back to rest unless the plan stands there (the desk buttons).
    void backToRest();

    // A place shown in the scrolled plan as the place in the plan at rest, and back.
    QPointF restPlace(double shownLeft, double shownTop) const;
    QPointF shownPlace(double restLeft, double restTop) const;

    // Builds the overview, its marker and the two bars in parent at the given twips and
    // connects the bars to the scrolling. The bars start at rest.
    void build(QWidget* parent, QRect loupe, QRect hBar, QRect vBar);
};

// Scrolls the plan to the bars' values: reshapes the bar at the ends of its range, moves
// the pupils placed on the plan (and the table crosses with them, so that a seat is taken
// where the user sees it) and moves the marker.
void ScrollPlanH(SeatingPlan& plan);
void ScrollPlanV(SeatingPlan& plan);

} // namespace teachers::classroom
