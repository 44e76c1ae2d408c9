/*
 * Paints each agenda button picture with QPainter on a transparent 32-pixel square pixmap and
 * wraps it in a QIcon. drawn sets up the pixmap and antialiasing, then runs one drawing function.
 * page, badge, printer and calendar are shapes the public functions combine, all in pixel
 * coordinates of that square.
 */
#include "zentrafix/agenda/agenda_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace zentrafix::agenda_icons {
namespace {

constexpr int kSize = 32;

QIcon drawn(const std::function<void(QPainter&)>& draw)
{
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return QIcon(pixmap);
}

void page(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(QColor(90, 90, 90), 1.2));
    p.setBrush(QColor(255, 255, 230));
    p.drawRect(r);
    p.setPen(QPen(QColor(150, 150, 170), 1));
    // Ruled lines every 4 pixels, from 6 below the top to 3 above the bottom, inset 3 from each
    // side.
    for (double y = r.top() + 6; y < r.bottom() - 3; y += 4)
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
}

void badge(QPainter& p, const QColor& color, bool plus)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // The disc fills the lower right corner, 16 to 31, over the page drawn before it.
    p.drawEllipse(QRectF(16, 16, 15, 15));
    p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap));
    if (plus) {
        p.drawLine(QPointF(23.5, 19.5), QPointF(23.5, 27.5));
        p.drawLine(QPointF(19.5, 23.5), QPointF(27.5, 23.5));
    } else {
        // Without plus, two diagonals form a cross.
        p.drawLine(QPointF(20.5, 20.5), QPointF(26.5, 26.5));
        p.drawLine(QPointF(26.5, 20.5), QPointF(20.5, 26.5));
    }
}

void printer(QPainter& p)
{
    p.setPen(QPen(QColor(60, 60, 60), 1.2));
    p.setBrush(Qt::white);
    // Drawn back to front: paper sheet, printer body over it, output sheet over the body's lower
    // edge, then a small green light.
    p.drawRect(QRectF(9, 3, 14, 10));
    p.setBrush(QColor(120, 130, 150));
    p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 20, 14, 9));
    p.setPen(QPen(QColor(150, 150, 170), 1));
    p.drawLine(QPointF(11, 23.5), QPointF(21, 23.5));
    p.drawLine(QPointF(11, 26.5), QPointF(21, 26.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 220, 80));
    p.drawEllipse(QRectF(24, 15, 3, 3));
}

void calendar(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(QColor(70, 70, 70), 1.2));
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setBrush(QColor(200, 40, 40));
    p.drawRect(QRectF(r.left(), r.top(), r.width(), 5));
    p.setPen(QPen(QColor(120, 120, 120), 1));
    // A dot every 4 pixels below the 5-pixel red band stands for the day grid.
    for (double x = r.left() + 4; x < r.right() - 1; x += 4)
        for (double y = r.top() + 8; y < r.bottom() - 1; y += 4)
            p.drawPoint(QPointF(x, y));
}

} // namespace

QIcon insertNote()
{
    return drawn([](QPainter& p) {
        page(p, QRectF(3, 2, 20, 26));
        badge(p, QColor(30, 150, 40), true);
    });
}

QIcon deleteNote()
{
    return drawn([](QPainter& p) {
        page(p, QRectF(3, 2, 20, 26));
        badge(p, QColor(200, 30, 30), false);
    });
}

QIcon printDay() { return drawn(printer); }

QIcon listInterval()
{
    return drawn([](QPainter& p) {
        // The second calendar is drawn later, so it overlaps the first.
        calendar(p, QRectF(2, 4, 18, 18));
        calendar(p, QRectF(12, 11, 18, 18));
    });
}

QIcon start()
{
    return drawn([](QPainter& p) {
        // The start picture is the print picture with a green arrow over its upper right.
        printer(p);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 150, 40));
        QPainterPath arrow;
        arrow.moveTo(18, 1);
        arrow.lineTo(31, 8);
        arrow.lineTo(18, 15);
        arrow.closeSubpath();
        p.drawPath(arrow);
    });
}

QIcon cancel()
{
    return drawn([](QPainter& p) {
        p.setPen(QPen(QColor(200, 30, 30), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 8), QPointF(24, 24));
        p.drawLine(QPointF(24, 8), QPointF(8, 24));
    });
}

} // namespace zentrafix::agenda_icons
