/*
 * Paints the control's 32 x 32 toolbox picture with QPainter on an opaque RGB32 image filled light
 * grey, so no pixel is transparent. Every shape gets the black pen outline around its fill.
 */
#include "captura/wnd_captura.h"

#include <QPainter>

namespace captura {

// A small camera over a screen.
QImage wndCaptura::toolboxBitmap()
{
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192));
    QPainter p(&image);
    p.setPen(QColor(0, 0, 0));
    p.setBrush(QColor(0, 0, 128));
    p.drawRect(2, 3, 27, 19);
    p.setBrush(QColor(128, 128, 128));
    p.drawRect(12, 23, 7, 3);
    p.drawRect(7, 27, 17, 2);
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(9, 8, 14, 10);
    p.drawRect(13, 6, 6, 2);
    p.setBrush(QColor(0, 0, 0));
    p.drawEllipse(13, 10, 6, 6);
    return image;
}

} // namespace captura
