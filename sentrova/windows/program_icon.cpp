/*
 * Draws the program's icon with QPainter at five square sizes and gathers them into one QIcon, so
 * each size is painted from the same shapes instead of being scaled from a single bitmap.
 */
#include "sentrova/windows/program_icon.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace sentrova {

namespace {

QPixmap drawIcon(int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Every shape is laid out on a 64-unit grid and multiplied by u, so a unit is 0.25 pixels at
    // side 16 and 2 pixels at side 128.
    const qreal u = side / 64.0;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(32, 52, 92));
    p.drawRoundedRect(QRectF(2 * u, 10 * u, 60 * u, 44 * u), 8 * u, 8 * u);
    p.setBrush(QColor(230, 236, 245));
    p.drawEllipse(QPointF(30 * u, 32 * u), 17 * u, 17 * u);
    p.setBrush(QColor(20, 30, 50));
    p.drawEllipse(QPointF(30 * u, 32 * u), 9 * u, 9 * u);
    p.setBrush(QColor(220, 40, 40));
    p.drawEllipse(QPointF(54 * u, 18 * u), 4 * u, 4 * u);
    return pixmap;
}

} // namespace

QIcon programIcon()
{
    QIcon icon;
    for (int side : {16, 32, 48, 64, 128})
        icon.addPixmap(drawIcon(side));
    return icon;
}

} // namespace sentrova
