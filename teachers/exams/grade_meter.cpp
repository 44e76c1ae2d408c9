/*
 * Turns the height of the pointer on the meter panel into a grade text for the class's grading
 * code, and draws the panel. A height in twips is clamped to a level, and the level is mapped to a
 * grade under "%", "Num20", "Num10" or "US". The same code picks the scale layout and its
 * captions. GradeMeter keeps the level and the last grade: a move over the scale goes through
 * pointAt, which sets both, repaints and emits gradeChanged, while a release emits released with
 * its button.
 */
#include "teachers/exams/grade_meter.h"

#include "teachers/exams/grading.h"

#include "platform/forms/twips.h"
#include "platform/runtime/regional_number.h"
#include "teachers/windows/controls.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace teachers::exams {

namespace {

// How each code lays its scale out: steps above tick 0, the x1 step of each tick, the
// vertical step, tick 0's height and label 0's top (twips).
struct ScaleLayout {
    int steps = 0;
    int dx = 0;
    int dy = 0;
    int tick0 = 4740;
    int label0 = 4645;
    bool bold = true;
};

ScaleLayout layoutOf(const QString& code)
{
    if (code == QLatin1String("%"))
        return {10, 90, 401};
    if (code == QLatin1String("Num10"))
        return {10, 90, 392};
    // Num20 needs 21 ticks, so they sit 198 twips apart and caption 0 is not bold.
    if (code == QLatin1String("Num20"))
        return {20, 40, 198, 4740, 4645, false};
    if (code == QLatin1String("US"))
        return {10, 80, 380, 4650, 4530};
    // Any other code gets zero steps, so meterScale returns no captions and paintEvent draws no
    // ticks.
    return {};
}

} // namespace

// Level 0 is kMeterTop twips down the panel; a pointer above it gives 0, and one below 4750 gives
// 4000.
int meterLevel(int yTwips) { return std::clamp(yTwips - kMeterTop, 0, kMeterLevels); }

std::optional<QString> meterGrade(const QString& code, int level)
{
    // Level 2000 gives floor(100 - 50) = "50%", level 0 gives "100%" and level 4000 gives "0%".
    if (code == QLatin1String("%"))
        return QString::number(int(std::floor(100 - level / 40.0))) + QLatin1Char('%');
    // The integer division makes half-point steps: level 2000 gives 6000/99 = 60, so 30 - 20 = 10;
    // level 0 gives 20 and level 4000 gives 0.
    if (code == QLatin1String("Num20"))
        return runtime::CStr(((8000 - level) / 99) / 2.0 - 20);
    // Levels under 50 would give 10.5, so they read "10"; level 2000 gives 6000/195 = 30, so 15 -
    // 10 = 5.
    if (code == QLatin1String("Num10"))
        return level < 50 ? QStringLiteral("10") : runtime::CStr(((8000 - level) / 195) / 2.0 - 10);
    // Each letter covers 380 levels, shifted by 70: level 0 gives position 0 ("A+"), level 2000
    // gives 2070/380 = 5 ("B-") and level 4000 gives 10 ("E").
    if (code == QLatin1String("US"))
        return letterAt((level + 70) / 380);
    return std::nullopt;
}

QStringList meterScale(const QString& code)
{
    QStringList out;
    const ScaleLayout l = layoutOf(code);
    // Gives steps + 1 captions from the bottom: "%" gives 0 to 100 by tens; under "US" k counts
    // down the letters, so the bottom caption is "E" and the top one "A+".
    for (int k = 0; l.steps > 0 && k <= l.steps; ++k) {
        if (code == QLatin1String("US"))
            out << letterAt(kLetterCount - 1 - k);
        else if (code == QLatin1String("%"))
            out << QString::number(k * 10);
        else
            out << QString::number(k);
    }
    return out;
}

namespace {
// The marker's place and the mouse area of the scale, in twips of the panel.
constexpr int kMarkerLeft = 1450;
constexpr int kMarkerTop = 730;
constexpr int kMarkerWidth = 130;
constexpr int kAreaWidth = 1695;
} // namespace

GradeMeter::GradeMeter(const QString& code, QWidget* parent)
    : QWidget(parent), code_(code), scale_(meterScale(code)),
      grade_(meterGrade(code, kMeterStartLevel).value_or(QString()))
{
    setObjectName(QStringLiteral("Picture1"));
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
}

void GradeMeter::pointAt(int yTwips)
{
    level_ = meterLevel(yTwips);
    // Under a code without a meter the grade stays as it was, yet gradeChanged is still emitted.
    if (const std::optional<QString> g = meterGrade(code_, level_))
        grade_ = *g;
    update();
    emit gradeChanged(grade_);
}

bool GradeMeter::overMarker(const QPoint& twips) const
{
    return twips.x() >= kMarkerLeft && twips.x() < kMarkerLeft + kMarkerWidth && twips.y() >= kMarkerTop
        && twips.y() < kMarkerTop + level_;
}

void GradeMeter::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at(forms::pixelsToTwips(int(event->position().x())), forms::pixelsToTwips(int(event->position().y())));
    if (overMarker(at)) {
        // The marker shrinks up to the pointer; the grade waits for the scale.
        level_ = at.y() - kMarkerTop;
        update();
    } else if (at.x() < kAreaWidth) {
        pointAt(at.y());
    }
}

void GradeMeter::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at(forms::pixelsToTwips(int(event->position().x())), forms::pixelsToTwips(int(event->position().y())));
    if (overMarker(at) || at.x() < kAreaWidth)
        emit released(event->button());
}

void GradeMeter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const auto px = [](int twips) { return forms::twipsToPixels(twips); };
    p.fillRect(rect(), palette().window());
    QLinearGradient bar(px(1230), 0, px(1860), 0);
    bar.setColorAt(0, QColor(40, 90, 160));
    bar.setColorAt(0.5, QColor(140, 190, 240));
    bar.setColorAt(1, QColor(40, 90, 160));
    p.fillRect(QRect(px(1230), 0, px(630), px(4950)), bar);
    // The marker's height in twips is the level itself, so at level 4000 it reaches 4730, just
    // above tick 0.
    p.fillRect(QRect(px(kMarkerLeft), px(kMarkerTop), px(kMarkerWidth), px(level_)), vbColor(0x0000C0));

    const ScaleLayout l = layoutOf(code_);
    QFont font = sansSerifFont(8.25, false);
    p.setPen(Qt::black);
    for (int k = 0; k < scale_.size(); ++k) {
        // Each higher tick is dy up and starts dx further right, so ticks shorten up the scale;
        // under "%" tick 10 lies at 4740 - 4010 = 730.
        const int y = l.tick0 - k * l.dy;
        p.drawLine(px(400 + k * l.dx), px(y), px(1340), px(y));
        font.setBold(l.bold && k == 0);
        p.setFont(font);
        p.drawText(QPoint(px(160 + k * l.dx), px(l.label0 - k * l.dy) + p.fontMetrics().ascent()), scale_[k]);
    }
    QFont meter = serifFont(12, true);
    p.setFont(meter);
    const QString title = QStringLiteral("GRADE METER");
    int y = px(300);
    // The title runs down one letter per line: a grey copy with a red one drawn 15 twips left and
    // a pixel up gives a shadow.
    for (const QChar c : title) {
        p.setPen(vbColor(0x808080));
        p.drawText(QPoint(px(2050), y), QString(c));
        p.setPen(vbColor(0xFF0000));
        p.drawText(QPoint(px(2035), y - 1), QString(c));
        y += p.fontMetrics().height();
    }
}

} // namespace teachers::exams
