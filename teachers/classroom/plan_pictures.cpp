/*
 * Draws the pictures of the class window and the wizard in code, each as a new pixmap of fixed
 * size on every call. The pictures are a wood floor texture, the overview's magnifier marker, a
 * handheld frame and a table cross. The functions share no state.
 */
#include "teachers/classroom/plan_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

namespace teachers::classroom::pictures {

QPixmap woodTexture()
{
    QPixmap pixmap(256, 128);
    pixmap.fill(QColor(226, 196, 148));
    QPainter p(&pixmap);
    // A fixed seed makes the grain identical on every call.
    QRandomGenerator grain(7); // the same floor every time
    // Every second row gets a line whose shade is random from 0 to 23. The shade raises red and
    // green by half and blue by a third; a shade of 20 gives (216, 182, 126). The line's end
    // drifts by -1, 0 or +1 pixels.
    for (int y = 0; y < pixmap.height(); y += 2) {
        const int shade = int(grain.bounded(24));
        p.setPen(QColor(206 + shade / 2, 172 + shade / 2, 120 + shade / 3));
        p.drawLine(0, y, pixmap.width(), y + int(grain.bounded(3)) - 1);
    }
    // Translucent darker lines every 32 rows divide the 128-pixel height into 4 planks.
    p.setPen(QColor(170, 130, 80, 90));
    for (int y = 0; y < pixmap.height(); y += 32)
        p.drawLine(0, y, pixmap.width(), y);
    return pixmap;
}

QPixmap magnifier()
{
    QPixmap pixmap(60, 30);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.setBrush(QColor(200, 230, 255, 160));
    // The lens is a 22-pixel circle near the left. The handle runs from its lower right towards
    // the right edge of the 60 by 30 pixmap.
    p.drawEllipse(QRectF(4, 3, 22, 22));
    p.setPen(QPen(QColor(90, 50, 20), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(24, 22), QPointF(40, 27));
    return pixmap;
}

QPixmap handheldFrame()
{
    QPixmap pixmap(320, 220);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient shell(0, 0, 0, pixmap.height());
    shell.setColorAt(0, QColor(90, 96, 110));
    shell.setColorAt(1, QColor(40, 44, 52));
    p.setBrush(shell);
    p.setPen(QPen(Qt::black, 2));
    // The body is inset 2 pixels from the 320 by 220 pixmap. It holds a 272 by 160 screen, with a
    // red button centred at x 160, half the width.
    p.drawRoundedRect(QRectF(2, 2, 316, 216), 24, 24);
    p.setBrush(QColor(196, 214, 188));
    p.drawRect(QRectF(24, 22, 272, 160));
    p.setBrush(QColor(160, 40, 40));
    p.drawEllipse(QRectF(150, 190, 20, 20));
    return pixmap;
}

QPixmap tableCross()
{
    QPixmap pixmap(67, 33);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 60, 20), 3, Qt::SolidLine, Qt::RoundCap));
    // The pixmap is 67 by 33 pixels, the size of a seat at 15 twips per pixel. The two diagonals
    // cross near its centre.
    p.drawLine(QPointF(26, 8), QPointF(41, 25));
    p.drawLine(QPointF(41, 8), QPointF(26, 25));
    return pixmap;
}

} // namespace teachers::classroom::pictures
