/*
 * Builds a test picture whose colours are computed from x and y, and a fixed-size window that
 * paints it from its top-left corner, so a grab of the client area can be compared with pattern().
 */
#include "platform/capture/testing/pattern_window.h"

#include <QPainter>

namespace capture::testing {

QImage patternImage(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x * 5 + y) & 0xff, (y * 3 + 40) & 0xff, (x * 7 + y * 11) & 0xff));
    return image;
}

PatternWindow::PatternWindow(const QSize& size, QWidget* parent) : QWidget(parent), pattern_(patternImage(size))
{
    setFixedSize(size);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowTitle(QStringLiteral("Patrón"));
}

void PatternWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, pattern_);
}

} // namespace capture::testing
