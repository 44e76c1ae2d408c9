/*
 * Draws a sunken panel that is filled from the left up to a stored fraction of its width, rounded
 * to whole pixels. fillTo stores the new fraction and asks for a repaint only when the pixel count
 * changes, so many small progress steps cause few repaints.
 */
#include "printora/progress_picture.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace printora {

ProgressPicture::ProgressPicture(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAutoFillBackground(true);
}

int ProgressPicture::filledPixels() const { return int(std::lround(contentsRect().width() * fraction_)); }

void ProgressPicture::fillTo(qint64 done, qint64 total)
{
    // For example, 3 of 4 gives 0.75. A count past the total is clamped to 1, and a total of 0 or
    // less gives 0 instead of dividing.
    const double fraction = total > 0 ? std::clamp(double(done) / double(total), 0.0, 1.0) : 0.0;
    const int before = filledPixels();
    fraction_ = fraction;
    if (filledPixels() != before)
        update();
}

void ProgressPicture::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    const int width = filledPixels();
    if (width <= 0)
        return;
    QPainter painter(this);
    const QRect area = contentsRect();
    painter.fillRect(QRect(area.left(), area.top(), width, area.height()), palette().color(QPalette::Highlight));
}

} // namespace printora
