/*
 * Produces the status window's 32-pixel printer picture. It uses the desktop theme's print icon
 * when the theme has one. Otherwise it paints its own on a transparent pixmap: paper going in at
 * the top, a grey body with a dark slot, a printed sheet coming out below, and a green lamp.
 */
#include "printora/printer_icon.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace printora {

QPixmap printerIcon()
{
    const QIcon themed = QIcon::fromTheme(QStringLiteral("document-print"));
    if (!themed.isNull())
        return themed.pixmap(32, 32);

    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    // paper going in
    p.setBrush(Qt::white);
    // The coordinates end in .5, so one-pixel antialiased outlines sit on pixel centres and stay
    // sharp instead of smearing over two pixels.
    p.drawRect(QRectF(9.5, 2.5, 13, 10));
    // body
    p.setBrush(QColor(150, 150, 150));
    p.drawRoundedRect(QRectF(2.5, 11.5, 27, 12), 2, 2);
    p.setBrush(QColor(90, 90, 90));
    p.drawRect(QRectF(6.5, 19.5, 19, 3));
    // paper coming out, with lines of print
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8.5, 21.5, 15, 8));
    p.setPen(QPen(QColor(60, 60, 160), 1));
    p.drawLine(QPointF(10.5, 24.5), QPointF(21.5, 24.5));
    p.drawLine(QPointF(10.5, 27), QPointF(18.5, 27));
    // lamp
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 180, 60));
    p.drawEllipse(QPointF(25.5, 15.5), 1.5, 1.5);
    return pixmap;
}

} // namespace printora
