/*
 * Draws the schedule wizard's icons, bars and panels in code and returns each as a new QPixmap.
 * Every picture starts from a transparent pixmap. The bars, panels and heading come from one
 * helper that fills a top-to-bottom two-colour gradient, optionally with rounded corners. The
 * icons are antialiased shapes and text painted on that transparent base. The functions share no
 * state, so they can be called in any order.
 */
#include "teachers/wizard/wizard_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace teachers::wizard::pictures {

namespace {

QPixmap blank(int w, int h)
{
    // A new QPixmap's contents are undefined, so it is filled with transparency; areas no shape
    // covers then show whatever is behind the picture.
    QPixmap p(w, h);
    p.fill(Qt::transparent);
    return p;
}

QPixmap gradient(int w, int h, const QColor& from, const QColor& to, bool rounded = false)
{
    QPixmap p = blank(w, h);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    // The gradient runs from y 0 to y h, so colour changes top to bottom and stays constant along
    // a row.
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    painter.setBrush(g);
    painter.setPen(Qt::NoPen);
    // The corner radius is a third of the height: for the 18-pixel bars it is 6, which rounds the
    // ends of the bar.
    if (rounded)
        painter.drawRoundedRect(QRectF(0, 0, w, h), h / 3.0, h / 3.0);
    else
        painter.drawRect(0, 0, w, h);
    return p;
}

} // namespace

QPixmap bulb()
{
    QPixmap p = blank(32, 32);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(120, 90, 0), 1.5));
    painter.setBrush(QColor(255, 230, 60));
    painter.drawEllipse(QRectF(7, 2, 18, 18));
    painter.setBrush(QColor(170, 170, 170));
    painter.drawRect(QRectF(11, 20, 10, 7));
    // These lines are drawn with the outline pen over the grey base and below it, giving the base
    // its bands.
    painter.drawLine(QPointF(11, 23), QPointF(21, 23));
    painter.drawLine(QPointF(13, 29), QPointF(19, 29));
    return p;
}

QPixmap noEntry()
{
    QPixmap p = blank(32, 32);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 1.5));
    painter.setBrush(QColor(210, 20, 20));
    painter.drawEllipse(QRectF(2, 2, 28, 28));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // White is drawn last, over the red disc, so the horizontal bar stays visible across the
    // middle of the circle.
    painter.drawRect(QRectF(7, 13, 18, 6));
    return p;
}

QPixmap lightning()
{
    QPixmap p = blank(32, 32);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath bolt;
    bolt.moveTo(19, 1);
    bolt.lineTo(6, 18);
    bolt.lineTo(15, 18);
    bolt.lineTo(11, 31);
    bolt.lineTo(26, 12);
    bolt.lineTo(17, 12);
    // Closing the path joins the last point back to the first, so the bolt outline is stroked and
    // filled as one shape.
    bolt.closeSubpath();
    painter.setPen(QPen(QColor(140, 90, 0), 1.2));
    painter.setBrush(QColor(255, 220, 0));
    painter.drawPath(bolt);
    return p;
}

QPixmap pen()
{
    QPixmap p = blank(32, 32);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath body;
    body.moveTo(1, 31); // the tip, the pointer's hot spot
    body.lineTo(5, 22);
    body.lineTo(24, 3);
    body.lineTo(29, 8);
    body.lineTo(10, 27);
    body.closeSubpath();
    painter.setPen(QPen(Qt::black, 1.2));
    painter.setBrush(QColor(40, 90, 200));
    painter.drawPath(body);
    return p;
}

QPixmap barEmpty() { return gradient(427, 18, QColor(235, 235, 235), QColor(160, 160, 160), true); }

QPixmap barFull() { return gradient(427, 18, QColor(255, 200, 90), QColor(220, 110, 0), true); }

QPixmap gauge()
{
    // The gauge has no rounded corners, so its dark background fills the whole 495 by 17 pixels.
    QPixmap p = gradient(495, 17, QColor(70, 70, 90), QColor(30, 30, 45));
    QPainter painter(&p);
    // This horizontal gradient spans x 83 to 443, the same range as the band filled below, so the
    // band goes from green at its left end to red at its right.
    QLinearGradient g(83, 0, 443, 0);
    g.setColorAt(0, QColor(40, 200, 60));
    g.setColorAt(1, QColor(230, 40, 30));
    // The band is 360 wide and 4.5 tall, starting 4.5 from the top.
    painter.fillRect(QRectF(83, 4.5, 360, 4.5), g);
    return p;
}

QPixmap optionPanel() { return gradient(75, 38, QColor(90, 110, 160), QColor(40, 50, 90)); }

QPixmap scheduleTitle()
{
    QPixmap p = gradient(204, 25, QColor(60, 80, 150), QColor(20, 30, 80), true);
    QPainter painter(&p);
    QFont f;
    f.setBold(true);
    f.setPointSizeF(10);
    painter.setFont(f);
    painter.setPen(QColor(255, 230, 90));
    // The text is centred on the whole pixmap rectangle, over the rounded gradient.
    painter.drawText(p.rect(), Qt::AlignCenter, QStringLiteral("Schedule name"));
    return p;
}

QPixmap backdrop() { return gradient(193, 56, QColor(80, 95, 140), QColor(35, 45, 80), true); }

QPixmap help()
{
    QPixmap p = blank(20, 20);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(30, 90, 200));
    painter.drawEllipse(QRectF(1, 1, 18, 18));
    QFont f;
    f.setBold(true);
    f.setPixelSize(14);
    painter.setFont(f);
    painter.setPen(Qt::white);
    // The question mark is centred in the full 20 by 20 rectangle, the same square that holds the
    // blue disc.
    painter.drawText(p.rect(), Qt::AlignCenter, QStringLiteral("?"));
    return p;
}

} // namespace teachers::wizard::pictures
