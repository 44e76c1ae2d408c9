/*
 * Draws every Picture in code, with QPainter paths and shapes sized as fractions of one side
 * length, so the same drawing serves any pixel size. picture renders one onto a transparent square
 * pixmap, icon bundles several sizes into a QIcon, and frameBackground paints a gradient with a
 * faint, centred Program picture. Shared helpers draw gears, wrenches, pages, text, appliances and
 * arrows, and draw picks and combines them per case. The helpers set their own pen and brush, and
 * a later shape in the same case inherits whatever the previous helper left.
 */
#include "zentrafix/frame/pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace zentrafix {

namespace {

// Fixed palette shared by the helpers and the cases of draw.
const QColor kInk(40, 44, 52);
const QColor kSteel(120, 134, 150);
const QColor kOrange(235, 130, 30);
const QColor kBlue(40, 100, 180);
const QColor kPaper(250, 250, 244);
const QColor kGreen(40, 150, 60);

// Outline of sixteen arc steps of π/8 each. Even steps lie at radius r and odd steps at 0.78·r,
// giving eight teeth; for r = 10 the teeth reach 10 and the gaps 7.8.
void gear(QPainter& p, QPointF c, qreal r, const QColor& fill)
{
    QPainterPath path;
    const int teeth = 8;
    for (int i = 0; i < teeth * 2; ++i) {
        const qreal a0 = (i * M_PI) / teeth;
        const qreal a1 = ((i + 1) * M_PI) / teeth;
        const qreal rr = (i % 2 == 0) ? r : r * 0.78;
        const QPointF p0 = c + QPointF(qCos(a0) * rr, qSin(a0) * rr);
        const QPointF p1 = c + QPointF(qCos(a1) * rr, qSin(a1) * rr);
        // The first vertex starts the subpath, and every later one joins the previous step, so
        // each radius change makes the tooth's side edge.
        if (i == 0)
            path.moveTo(p0);
        else
            path.lineTo(p0);
        path.lineTo(p1);
    }
    path.closeSubpath();
    // Hub circle of radius 0.32·r (3.2 for r = 10). With the odd-even fill rule it is left
    // unfilled, as a hole.
    path.addEllipse(c, r * 0.32, r * 0.32);
    path.setFillRule(Qt::OddEvenFill);
    p.setPen(QPen(kInk, 1));
    p.setBrush(fill);
    p.drawPath(path);
}

// Draws the wrench in a local frame whose x axis runs from `from` to `to`, so the shape is built
// once, horizontally, for any direction.
void wrench(QPainter& p, QPointF from, QPointF to, qreal width, const QColor& fill)
{
    p.save();
    const QLineF line(from, to);
    // QLineF::angle counts counter-clockwise, while the painter's y axis points down, so the
    // rotation is negated to lay the line along +x. save/restore hands the caller back its
    // transform.
    p.translate(from);
    p.rotate(-line.angle());
    const qreal len = line.length();
    QPainterPath path;
    path.addRoundedRect(QRectF(0, -width / 2, len, width), width / 2, width / 2);
    QPainterPath head;
    head.addEllipse(QPointF(len, 0), width * 1.3, width * 1.3);
    QPainterPath jaw;
    jaw.addRect(QRectF(len, -width * 0.45, width * 1.5, width * 0.9));
    // A handle of length len is joined to a head circle of radius 1.3·width at its end. A
    // rectangle 0.9·width high, starting at the circle's centre, is then cut out to open the jaw.
    path = path.united(head).subtracted(jaw);
    p.setPen(QPen(kInk, 1));
    p.setBrush(fill);
    p.drawPath(path);
    p.restore();
}

// A page whose top-right corner is cut off by 28 % of its width, with four text lines inset 15 %
// on each side.
void sheet(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    QPainterPath path;
    const qreal fold = r.width() * 0.28;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.drawPath(path);
    for (int i = 1; i <= 4; ++i) {
        // For i = 1..4 the lines fall at 0.35, 0.5, 0.65 and 0.8 of the page height.
        const qreal y = r.top() + r.height() * (0.2 + i * 0.15);
        p.drawLine(QPointF(r.left() + r.width() * 0.15, y), QPointF(r.right() - r.width() * 0.15, y));
    }
}

// Draws text centred and bold in r, with a pixel size of scale × height.
void letter(QPainter& p, const QRectF& r, const QString& text, const QColor& colour, qreal scale = 0.6)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    // The pixel size never goes below 6: a 8 px high rect at scale 0.6 gives int(4.8) = 4, so 6 is
    // used.
    f.setPixelSize(qMax(6, int(r.height() * scale)));
    p.setFont(f);
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, text);
}

// A dark rounded body with a lighter screen inset 10 % from the left, 30 % from the right and 12 %
// from top and bottom.
void appliance(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(70, 80, 95));
    p.drawRoundedRect(r, 2, 2);
    p.setBrush(QColor(150, 200, 230));
    p.drawRect(r.adjusted(r.width() * 0.1, r.height() * 0.12, -r.width() * 0.3, -r.height() * 0.12));
}

// Draws the shaft, then two head strokes from the tip.
void arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour, qreal width)
{
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(from, to);
    // l runs from the tip back to the tail. setLength and setAngle keep its start point, so both
    // copies start at the tip, are 2.2 pen widths long and sit 35° either side of the shaft.
    const QLineF l(to, from);
    QLineF a = l;
    a.setLength(width * 2.2);
    a.setAngle(l.angle() + 35);
    QLineF b = l;
    b.setLength(width * 2.2);
    b.setAngle(l.angle() - 35);
    p.drawLine(a);
    p.drawLine(b);
}

// Every coordinate is a fraction of s, so each picture fills the square from 0 to s at any size.
void draw(QPainter& p, Picture which, qreal s)
{
    switch (which) {
    case Picture::Program:
        gear(p, QPointF(s * 0.42, s * 0.44), s * 0.36, kOrange);
        wrench(p, QPointF(s * 0.2, s * 0.88), QPointF(s * 0.78, s * 0.3), s * 0.11, kSteel);
        break;
    case Picture::Articles: {
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(205, 160, 100));
        p.drawRect(QRectF(s * 0.12, s * 0.35, s * 0.76, s * 0.55));
        p.setBrush(QColor(225, 185, 125));
        QPolygonF lid({QPointF(s * 0.12, s * 0.35), QPointF(s * 0.3, s * 0.15), QPointF(s * 0.94, s * 0.15),
                       QPointF(s * 0.88, s * 0.35)});
        p.drawPolygon(lid);
        gear(p, QPointF(s * 0.5, s * 0.62), s * 0.17, kSteel);
        break;
    }
    case Picture::Clients:
        p.setPen(QPen(kInk, 1));
        p.setBrush(kBlue);
        p.drawEllipse(QPointF(s * 0.5, s * 0.3), s * 0.17, s * 0.17);
        // Angles are in sixteenths of a degree, so 0 to 180·16 is the upper half of the ellipse.
        // With the rect running from 0.52·s to 1.22·s, the flat edge lies at 0.87·s and forms the
        // shoulders.
        p.drawChord(QRectF(s * 0.18, s * 0.52, s * 0.64, s * 0.7), 0, 180 * 16);
        break;
    case Picture::Suppliers:
        p.setPen(QPen(kInk, 1));
        p.setBrush(kOrange);
        p.drawRect(QRectF(s * 0.06, s * 0.3, s * 0.56, s * 0.4));
        p.setBrush(QColor(230, 230, 230));
        p.drawRect(QRectF(s * 0.62, s * 0.42, s * 0.3, s * 0.28));
        p.setBrush(kInk);
        p.drawEllipse(QPointF(s * 0.25, s * 0.76), s * 0.09, s * 0.09);
        p.drawEllipse(QPointF(s * 0.76, s * 0.76), s * 0.09, s * 0.09);
        break;
    case Picture::History:
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(140, 40, 40));
        p.drawRoundedRect(QRectF(s * 0.18, s * 0.1, s * 0.64, s * 0.8), 2, 2);
        p.setBrush(kPaper);
        p.drawRect(QRectF(s * 0.3, s * 0.22, s * 0.4, s * 0.2));
        break;
    case Picture::Orders:
        sheet(p, QRectF(s * 0.18, s * 0.14, s * 0.64, s * 0.78));
        // The pen is still the ink pen that sheet set, so the clip gets the same outline.
        p.setBrush(kSteel);
        p.drawRoundedRect(QRectF(s * 0.36, s * 0.06, s * 0.28, s * 0.14), 2, 2);
        break;
    case Picture::Pending: {
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(230, 200, 120));
        QPolygonF glass({QPointF(s * 0.25, s * 0.12), QPointF(s * 0.75, s * 0.12), QPointF(s * 0.52, s * 0.5),
                         QPointF(s * 0.75, s * 0.88), QPointF(s * 0.25, s * 0.88), QPointF(s * 0.48, s * 0.5)});
        p.drawPolygon(glass);
        break;
    }
    case Picture::Repaired:
        wrench(p, QPointF(s * 0.14, s * 0.86), QPointF(s * 0.66, s * 0.34), s * 0.1, kSteel);
        // The tick's pen width scales with s, 0.1·s, unlike the 1 px outlines.
        p.setPen(QPen(kGreen, s * 0.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(s * 0.5, s * 0.2), QPointF(s * 0.64, s * 0.34), QPointF(s * 0.9, s * 0.08)}));
        break;
    case Picture::Nif:
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(200, 225, 245));
        p.drawRoundedRect(QRectF(s * 0.06, s * 0.2, s * 0.88, s * 0.6), 3, 3);
        letter(p, QRectF(s * 0.06, s * 0.2, s * 0.88, s * 0.6), QStringLiteral("NIF"), kBlue, 0.5);
        break;
    case Picture::Design:
        sheet(p, QRectF(s * 0.14, s * 0.08, s * 0.6, s * 0.84));
        p.setPen(QPen(kInk, 1));
        p.setBrush(kOrange);
        // The pencil is drawn in a frame moved to its top and turned 40°, and restore keeps that
        // turn away from later drawing.
        p.save();
        p.translate(s * 0.8, s * 0.2);
        p.rotate(40);
        p.drawRect(QRectF(-s * 0.06, 0, s * 0.12, s * 0.55));
        p.restore();
        break;
    case Picture::Settings: gear(p, QPointF(s * 0.5, s * 0.5), s * 0.4, kSteel); break;
    case Picture::Exit:
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(150, 100, 60));
        p.drawRect(QRectF(s * 0.12, s * 0.08, s * 0.46, s * 0.84));
        // The door is drawn first, so the arrow, from 0.4·s to 0.92·s, crosses over its right
        // edge.
        arrow(p, QPointF(s * 0.4, s * 0.5), QPointF(s * 0.92, s * 0.5), QColor(200, 40, 40), s * 0.09);
        break;
    case Picture::Intake:
        appliance(p, QRectF(s * 0.4, s * 0.3, s * 0.54, s * 0.44));
        arrow(p, QPointF(s * 0.04, s * 0.52), QPointF(s * 0.36, s * 0.52), kGreen, s * 0.08);
        break;
    case Picture::Budgets:
        sheet(p, QRectF(s * 0.16, s * 0.08, s * 0.68, s * 0.84));
        letter(p, QRectF(s * 0.3, s * 0.3, s * 0.4, s * 0.5), QStringLiteral("?"), kBlue, 0.9);
        break;
    case Picture::Invoices:
        sheet(p, QRectF(s * 0.16, s * 0.08, s * 0.68, s * 0.84));
        letter(p, QRectF(s * 0.3, s * 0.3, s * 0.4, s * 0.5), QStringLiteral("€"), kGreen, 0.9);
        break;
    case Picture::Release:
        appliance(p, QRectF(s * 0.06, s * 0.3, s * 0.54, s * 0.44));
        arrow(p, QPointF(s * 0.64, s * 0.52), QPointF(s * 0.96, s * 0.52), kOrange, s * 0.08);
        break;
    case Picture::Agenda:
        p.setPen(QPen(kInk, 1));
        p.setBrush(kPaper);
        p.drawRect(QRectF(s * 0.12, s * 0.16, s * 0.76, s * 0.74));
        p.setBrush(QColor(200, 40, 40));
        p.drawRect(QRectF(s * 0.12, s * 0.16, s * 0.76, s * 0.2));
        letter(p, QRectF(s * 0.12, s * 0.36, s * 0.76, s * 0.54), QStringLiteral("15"), kInk, 0.6);
        break;
    }
}

} // namespace

// The pixmap's pixels start undefined, so it is cleared to transparent before anything is painted.
QPixmap picture(Picture which, int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p, which, size);
    return pm;
}

QIcon icon(Picture which)
{
    QIcon i;
    // Four sizes are added so that QIcon can pick the nearest one for each use instead of scaling
    // a single one.
    for (int size : {16, 24, 32, 48})
        i.addPixmap(picture(which, size));
    return i;
}

QPixmap frameBackground(const QSize& size)
{
    // An empty size is raised to 1×1, so painting always has a valid pixmap.
    QPixmap pm(size.expandedTo(QSize(1, 1)));
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, pm.height());
    g.setColorAt(0, QColor(96, 112, 128));
    g.setColorAt(1, QColor(60, 72, 86));
    p.fillRect(pm.rect(), g);
    p.setRenderHint(QPainter::Antialiasing);
    // The watermark takes two thirds of the shorter side and is centred. For 900×600 px, s = 400,
    // and the shift is (250, 100). It is drawn at 16 % opacity over the gradient.
    const int s = qMin(pm.width(), pm.height()) * 2 / 3;
    p.setOpacity(0.16);
    p.translate((pm.width() - s) / 2, (pm.height() - s) / 2);
    draw(p, Picture::Program, s);
    return pm;
}

} // namespace zentrafix
