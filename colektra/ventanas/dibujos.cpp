/*
 * Paints the program's pictures into transparent square pixmaps with antialiasing. Every shape is
 * laid out on a 100 by 100 grid scaled by u, so one drawing serves any size. The pieces are drawn
 * from back to front, with later ones covering earlier ones.
 */
#include "colektra/ventanas/dibujos.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace colektra {

namespace {

void moneda(QPainter& p, const QPointF& centro, double radio, const QColor& claro, const QColor& oscuro)
{
    // The highlight's centre sits a third of the radius up and to the left of the middle, so the
    // coin lightens toward its upper left.
    QRadialGradient brillo(centro - QPointF(radio / 3, radio / 3), radio * 1.4);
    brillo.setColorAt(0, claro);
    brillo.setColorAt(1, oscuro);
    // Pen widths follow the radius, so the rim and the inner ring keep their proportions at any
    // size.
    p.setPen(QPen(oscuro.darker(140), radio / 12));
    p.setBrush(brillo);
    p.drawEllipse(centro, radio, radio);
    p.setPen(QPen(oscuro.darker(120), radio / 20));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centro, radio * 0.78, radio * 0.78);
    QFont f(QStringLiteral("Times New Roman"));
    f.setBold(true);
    f.setPixelSize(int(radio * 0.9));
    p.setFont(f);
    p.setPen(oscuro.darker(160));
    p.drawText(QRectF(centro.x() - radio, centro.y() - radio, 2 * radio, 2 * radio), Qt::AlignCenter,
               QStringLiteral("C"));
}

} // namespace

QPixmap dibujoColeccion(int lado)
{
    QPixmap dibujo(lado, lado);
    dibujo.fill(Qt::transparent);
    QPainter p(&dibujo);
    p.setRenderHint(QPainter::Antialiasing);
    // For example, lado 120 gives u = 1.2, so the large coin's radius of 22 becomes 26.4 pixels.
    const double u = lado / 100.0;

    // A banknote behind.
    p.save();
    // save and restore keep the note's translation and 12 degree tilt from reaching the stamp and
    // the coins.
    p.translate(50 * u, 38 * u);
    p.rotate(-12);
    QLinearGradient papel(-40 * u, 0, 40 * u, 0);
    papel.setColorAt(0, QColor(0xB8, 0xD8, 0xB0));
    papel.setColorAt(1, QColor(0x7F, 0xB0, 0x80));
    p.setPen(QPen(QColor(0x3C, 0x6E, 0x44), 1.2 * u));
    p.setBrush(papel);
    p.drawRoundedRect(QRectF(-42 * u, -20 * u, 84 * u, 40 * u), 3 * u, 3 * u);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(22 * u, 0), 12 * u, 12 * u);
    p.drawRect(QRectF(-36 * u, -14 * u, 40 * u, 28 * u));
    p.restore();

    // A stamp on the right.
    p.save();
    p.translate(72 * u, 70 * u);
    p.rotate(8);
    QPainterPath dientes;
    const QRectF sello(-17 * u, -21 * u, 34 * u, 42 * u);
    // The sheet forms one path together with its 7 circles along the top and bottom edges and 8
    // down each side.
    dientes.addRect(sello);
    for (int i = 0; i <= 6; ++i) {
        const double x = sello.left() + i * sello.width() / 6;
        dientes.addEllipse(QPointF(x, sello.top()), 2.2 * u, 2.2 * u);
        dientes.addEllipse(QPointF(x, sello.bottom()), 2.2 * u, 2.2 * u);
    }
    for (int i = 0; i <= 7; ++i) {
        const double y = sello.top() + i * sello.height() / 7;
        dientes.addEllipse(QPointF(sello.left(), y), 2.2 * u, 2.2 * u);
        dientes.addEllipse(QPointF(sello.right(), y), 2.2 * u, 2.2 * u);
    }
    // With odd-even fill, the part of each circle that lies inside the sheet is left unpainted,
    // which cuts the perforations.
    dientes.setFillRule(Qt::OddEvenFill);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF4, 0xEE, 0xDC));
    p.drawPath(dientes);
    p.setBrush(QColor(0xC0, 0x39, 0x2B));
    p.drawRect(QRectF(-12 * u, -16 * u, 24 * u, 32 * u));
    p.setBrush(QColor(0xF4, 0xEE, 0xDC));
    p.drawEllipse(QPointF(0, -2 * u), 7 * u, 9 * u);
    p.restore();

    // Two coins in front.
    moneda(p, QPointF(30 * u, 68 * u), 22 * u, QColor(0xFF, 0xE8, 0x8A), QColor(0xC8, 0x96, 0x1E));
    moneda(p, QPointF(48 * u, 80 * u), 15 * u, QColor(0xF0, 0xF0, 0xF0), QColor(0x98, 0x98, 0xA0));
    return dibujo;
}

QPixmap dibujoLlave(int lado)
{
    QPixmap dibujo(lado, lado);
    dibujo.fill(Qt::transparent);
    QPainter p(&dibujo);
    p.setRenderHint(QPainter::Antialiasing);
    const double u = lado / 100.0;
    const QColor oro(0xD4, 0xA0, 0x17);
    p.setPen(QPen(oro.darker(170), 4 * u));
    p.setBrush(oro);
    QPainterPath llave;
    llave.addEllipse(QPointF(30 * u, 50 * u), 22 * u, 22 * u);
    llave.addRect(QRectF(48 * u, 44 * u, 44 * u, 12 * u));
    llave.addRect(QRectF(72 * u, 56 * u, 8 * u, 14 * u));
    llave.addRect(QRectF(84 * u, 56 * u, 8 * u, 18 * u));
    // simplified() merges the ring, shaft and teeth into one outline, so the pen traces only the
    // key's outer edge and draws no seams between the pieces.
    p.drawPath(llave.simplified());
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(26 * u, 50 * u), 8 * u, 8 * u);
    return dibujo;
}

} // namespace colektra
