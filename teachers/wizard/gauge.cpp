/*
 * Paints the duration gauge. The picture is stretched over the widget, then a black mask runs from
 * TimePicks::gaugeMaskLeft(steps) to a fixed right edge. TimePicks::gaugeText(steps) is drawn in
 * bold white, centred on a fixed point. Each setter stores its value and schedules a repaint, so
 * paintEvent always draws the latest steps.
 */
#include "teachers/wizard/gauge.h"

#include "platform/forms/twips.h"
#include "teachers/wizard/time_picks.h"

#include <QPainter>

namespace teachers::wizard {

namespace {
constexpr double kTextCentre = 7030;
constexpr double kTextTop = 20;
constexpr double kMaskTop = 70;
constexpr double kMaskBottom = 130;
constexpr double kMaskRight = 6650;

// Converts twips to pixels with the platform ratio; every layout constant above is in twips.
double px(double twips) { return twips / forms::kTwipsPerPixel; }
} // namespace

Gauge::Gauge(QWidget* parent) : QWidget(parent) {}

void Gauge::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    update();
}

void Gauge::setSteps(int steps)
{
    steps_ = steps;
    update();
}

void Gauge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(rect(), picture_);
    const double left = TimePicks::gaugeMaskLeft(steps_);
    p.fillRect(QRectF(px(left), px(kMaskTop), px(kMaskRight - left), px(kMaskBottom - kMaskTop)), Qt::black);
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    const QString text = TimePicks::gaugeText(steps_);
    const double width = p.fontMetrics().horizontalAdvance(text);
    p.drawText(QPointF(px(kTextCentre) - width / 2, px(kTextTop) + p.fontMetrics().ascent()), text);
}

} // namespace teachers::wizard
