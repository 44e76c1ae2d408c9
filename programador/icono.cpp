/*
 * Paints the program icon at 16, 32 and 48 pixels, each drawn in a 32-unit space scaled to its
 * size.
 */
#include "programador/icono.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace programador {

QIcon iconoPrograma()
{
    QIcon icon;
    for (int size : {16, 32, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 32.0, size / 32.0);
        p.setPen(QPen(QColor(40, 40, 40), 2));
        p.setBrush(QColor(250, 250, 240));
        p.drawEllipse(QRectF(2, 2, 28, 28));
        p.setPen(QPen(QColor(200, 20, 20), 3, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Angles are in sixteenths of a degree: the arc starts at 120° and runs 300°, leaving a
        // gap at the top where the line below is drawn.
        p.drawArc(QRectF(9, 9, 14, 14), 120 * 16, 300 * 16);
        p.drawLine(QPointF(16, 6.5), QPointF(16, 15));
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace programador
