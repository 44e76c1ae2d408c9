/*
 * Paints with QPainter every picture the program needs: the 22 card faces upright or turned, the
 * card back, an empty place, three deck frames, a printer, a maker banner, the program icon and a
 * pointer. Most are painted at kScale times their final size, with pen widths and offsets
 * multiplied to match, then smoothly scaled down. A face is built from paintCardFrame, a gold
 * inner line, a shaded panel in the card's colour and its emblem from kEmblems, which is drawn in
 * a 100-unit box scaled to the panel. The numeral and name are added after scaling. kCards and
 * kEmblems are both indexed by card number minus one, so their orders must stay in step.
 */
#include "card_faces.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <array>
#include <functional>

namespace arcanilla::tools {
namespace {

constexpr int kScale = 4; // drawn large, then scaled down smoothly
const QColor kInk(59, 36, 20);
const QColor kGold(232, 190, 84);
const QColor kPaper(248, 238, 214);
// Fills the corners outside the rounded card and the deck picture's background.
const QColor kWindowGrey(192, 192, 192);

// A card's title and the base colour of its panel. The panel is shaded from a darker to a lighter
// version of that colour.
struct CardLook {
    const char* name;
    QColor panel;
};

// Entry i describes card number i + 1. The emblem at the same index in kEmblems is drawn on it.
const std::array<CardLook, 22> kCards{{
    {"El Mago", QColor(150, 40, 40)},
    {"La Sacerdotisa", QColor(40, 60, 120)},
    {"La Emperatriz", QColor(46, 110, 60)},
    {"El Emperador", QColor(140, 60, 20)},
    {"El Sumo Sacerdote", QColor(100, 40, 110)},
    {"Los Enamorados", QColor(170, 70, 100)},
    {"El Carro", QColor(40, 90, 130)},
    {"La Justicia", QColor(120, 100, 30)},
    {"El Ermitaño", QColor(60, 60, 90)},
    {"La Rueda de la Fortuna", QColor(130, 80, 30)},
    {"La Fuerza", QColor(170, 90, 20)},
    {"El Colgado", QColor(40, 100, 100)},
    {"La Muerte", QColor(45, 45, 50)},
    {"La Templanza", QColor(50, 110, 140)},
    {"El Diablo", QColor(110, 20, 20)},
    {"La Torre", QColor(70, 50, 80)},
    {"La Estrella", QColor(25, 40, 100)},
    {"La Luna", QColor(30, 30, 80)},
    {"El Sol", QColor(200, 120, 20)},
    {"El Juicio", QColor(80, 90, 140)},
    {"El Mundo", QColor(30, 100, 70)},
    {"El Loco", QColor(120, 120, 40)},
}};

// Works greedily, taking the largest listed value as often as it fits; for example, 19 takes X,
// then IX, giving XIX. The zero entry ends the scan. Values 1 to 39 get standard numerals, and 0
// or less gives an empty string.
QString roman(int n)
{
    static const std::array<std::pair<int, const char*>, 6> digits{
        {{10, "X"}, {9, "IX"}, {5, "V"}, {4, "IV"}, {1, "I"}, {0, ""}}};
    QString out;
    for (const auto& [value, text] : digits) {
        if (value == 0)
            break;
        while (n >= value) {
            out += QLatin1String(text);
            n -= value;
        }
    }
    return out;
}

// Alternates outer and inner radius at steps of 180/points degrees around the origin, giving
// 2*points corners. The default -90 puts the first outer point straight up, since y grows
// downward. For example, with 5 points the corners fall every 36 degrees, and the outer ones sit
// at -90, -18, 54, 126 and 198.
QPainterPath star(int points, double outer, double inner, double rotation = -90)
{
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const double r = i % 2 ? inner : outer;
        const double a = qDegreesToRadians(rotation + i * 180.0 / points);
        const QPointF p(r * std::cos(a), r * std::sin(a));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

// Two mirrored cubic curves run from the tip at (0, 0.35*size) up to the notch at (0, -0.45*size)
// and back, so the heart sits around the origin.
QPainterPath heart(double size)
{
    QPainterPath path;
    path.moveTo(0, size * 0.35);
    path.cubicTo(-size * 1.1, -size * 0.3, -size * 0.45, -size * 1.05, 0, -size * 0.45);
    path.cubicTo(size * 0.45, -size * 1.05, size * 1.1, -size * 0.3, 0, size * 0.35);
    return path;
}

// Bernoulli's lemniscate, sampled at 121 points. t runs from 0 to 2π, so the last point repeats
// the first at (a, 0) and the figure closes without closeSubpath. It spans -a to a across.
QPainterPath lemniscate(double a)
{
    QPainterPath path;
    for (int i = 0; i <= 120; ++i) {
        const double t = i * 2 * M_PI / 120;
        const double d = 1 + std::sin(t) * std::sin(t);
        const QPointF p(a * std::cos(t) / d, a * std::sin(t) * std::cos(t) / d);
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    return path;
}

// Emblems are drawn in a box from -50 to 50 on both axes.
using Emblem = std::function<void(QPainter&)>;

// Outline-only setting. It stays in force for later drawing until an emblem changes it.
void goldPen(QPainter& p, double width = 3.5)
{
    p.setPen(QPen(kGold, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
}

// Gold fill with a thin ink outline, used for the solid parts of most emblems.
void goldFill(QPainter& p)
{
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kGold);
}

// Entry i draws card number i + 1 in the painter's current transform. cardFace has already
// translated to the panel centre, scaled, clipped to the panel and saved state, so entries may
// change pen and brush freely.
const std::array<Emblem, 22> kEmblems{{
    // El Mago: the lemniscate over a raised wand and a small table.
    [](QPainter& p) {
        goldPen(p);
        // A lemniscate 44 units wide, raised 34 units above centre.
        p.drawPath(lemniscate(22).translated(0, -34));
        p.drawLine(QPointF(-14, 22), QPointF(14, -18));
        goldFill(p);
        p.drawEllipse(QPointF(14, -18), 4, 4);
        p.drawRect(QRectF(-32, 28, 64, 6));
        p.drawPath(star(5, 6, 2.5).translated(-22, 12));
    },
    // La Sacerdotisa: two pillars and the moon between them.
    [](QPainter& p) {
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(QColor(30, 30, 30));
        p.drawRect(QRectF(-40, -30, 14, 70));
        p.setBrush(QColor(245, 240, 225));
        p.drawRect(QRectF(26, -30, 14, 70));
        goldFill(p);
        QPainterPath moon;
        moon.addEllipse(QPointF(0, -6), 18, 18);
        QPainterPath bite;
        bite.addEllipse(QPointF(8, -10), 15, 15);
        p.drawPath(moon.subtracted(bite));
        p.drawRect(QRectF(-18, 24, 36, 14));
    },
    // La Emperatriz: the sign of Venus crowned with stars.
    [](QPainter& p) {
        goldPen(p, 5);
        p.drawEllipse(QPointF(0, -6), 17, 17);
        p.drawLine(QPointF(0, 11), QPointF(0, 42));
        p.drawLine(QPointF(-13, 28), QPointF(13, 28));
        goldFill(p);
        for (int i = 0; i < 7; ++i) {
            // Seven stars on an arc of radius 36 around the ring's centre, at 200 to 340 degrees
            // in steps of 140/6, about 23.3 degrees. Those angles have negative sines, so the arc
            // lies above the ring.
            const double a = qDegreesToRadians(200.0 + i * 140.0 / 6);
            p.drawPath(star(5, 5, 2).translated(36 * std::cos(a), -6 + 36 * std::sin(a)));
        }
    },
    // El Emperador: a crown over the throne.
    [](QPainter& p) {
        goldFill(p);
        QPainterPath crown;
        crown.moveTo(-30, -4);
        crown.lineTo(-34, -34);
        crown.lineTo(-16, -16);
        crown.lineTo(0, -40);
        crown.lineTo(16, -16);
        crown.lineTo(34, -34);
        crown.lineTo(30, -4);
        crown.closeSubpath();
        p.drawPath(crown);
        p.setBrush(QColor(190, 40, 40));
        p.drawEllipse(QPointF(0, -14), 4, 4);
        p.setBrush(kGold);
        p.drawRect(QRectF(-30, 6, 60, 10));
        p.drawRect(QRectF(-24, 16, 10, 26));
        p.drawRect(QRectF(14, 16, 10, 26));
    },
    // El Sumo Sacerdote: the triple cross.
    [](QPainter& p) {
        goldFill(p);
        p.drawRect(QRectF(-4, -40, 8, 84));
        p.drawRect(QRectF(-14, -30, 28, 7));
        p.drawRect(QRectF(-20, -16, 40, 7));
        p.drawRect(QRectF(-26, -2, 52, 7));
        p.drawEllipse(QPointF(0, -42), 5, 5);
    },
    // Los Enamorados: two hearts and the arrow through them.
    [](QPainter& p) {
        goldFill(p);
        p.drawPath(heart(26).translated(-10, 6));
        p.setBrush(QColor(250, 210, 210));
        p.drawPath(heart(22).translated(14, 12));
        goldPen(p, 3);
        p.drawLine(QPointF(-40, 30), QPointF(40, -26));
        goldFill(p);
        QPainterPath tip;
        tip.moveTo(42, -28);
        tip.lineTo(30, -26);
        tip.lineTo(38, -18);
        tip.closeSubpath();
        p.drawPath(tip);
        p.drawPath(star(6, 7, 3).translated(0, -38));
    },
    // El Carro: the chariot under its canopy of stars.
    [](QPainter& p) {
        goldFill(p);
        p.drawRect(QRectF(-30, -6, 60, 26));
        p.drawRect(QRectF(-34, -30, 68, 6));
        p.drawLine(QPointF(-28, -24), QPointF(-28, -6));
        p.drawLine(QPointF(28, -24), QPointF(28, -6));
        for (int i = -1; i <= 1; ++i)
            p.drawPath(star(5, 4, 1.6).translated(i * 16, -38));
        goldPen(p, 3);
        for (int side : {-1, 1}) {
            p.drawEllipse(QPointF(side * 24, 30), 12, 12);
            p.drawLine(QPointF(side * 24 - 12, 30), QPointF(side * 24 + 12, 30));
            p.drawLine(QPointF(side * 24, 18), QPointF(side * 24, 42));
        }
    },
    // La Justicia: the scales.
    [](QPainter& p) {
        goldPen(p, 4);
        p.drawLine(QPointF(0, -36), QPointF(0, 38));
        p.drawLine(QPointF(-34, -24), QPointF(34, -24));
        p.drawLine(QPointF(-18, 40), QPointF(18, 40));
        goldPen(p, 2);
        for (int side : {-1, 1}) {
            p.drawLine(QPointF(side * 34, -24), QPointF(side * 22, 6));
            p.drawLine(QPointF(side * 34, -24), QPointF(side * 46, 6));
        }
        goldFill(p);
        for (int side : {-1, 1})
            p.drawChord(QRectF(side * 34 - 14, -6, 28, 24), 180 * 16, 180 * 16);
        p.drawEllipse(QPointF(0, -38), 5, 5);
    },
    // El Ermitaño: the lantern with its star, and the staff.
    [](QPainter& p) {
        goldPen(p, 3);
        p.drawLine(QPointF(26, -44), QPointF(26, 44));
        p.drawLine(QPointF(26, -40), QPointF(0, -40));
        p.drawLine(QPointF(0, -40), QPointF(0, -30));
        p.setPen(QPen(kInk, 1.5));
        QRadialGradient glow(QPointF(-2, -6), 26);
        glow.setColorAt(0, QColor(255, 250, 200));
        glow.setColorAt(1, kGold);
        p.setBrush(glow);
        QPainterPath lantern;
        lantern.moveTo(-14, -28);
        lantern.lineTo(14, -28);
        lantern.lineTo(18, 16);
        lantern.lineTo(-18, 16);
        lantern.closeSubpath();
        p.drawPath(lantern);
        p.setBrush(QColor(255, 255, 255));
        p.drawPath(star(6, 9, 4).translated(0, -6));
        p.setBrush(kGold);
        p.drawRect(QRectF(-20, 16, 40, 6));
    },
    // La Rueda de la Fortuna: the wheel.
    [](QPainter& p) {
        goldPen(p, 5);
        p.drawEllipse(QPointF(0, 0), 36, 36);
        goldPen(p, 2.5);
        p.drawEllipse(QPointF(0, 0), 28, 28);
        // Eight spokes at 45-degree steps join the hub, radius 8, to the inner rim, radius 28.
        for (int i = 0; i < 8; ++i) {
            const double a = qDegreesToRadians(i * 45.0);
            p.drawLine(QPointF(8 * std::cos(a), 8 * std::sin(a)), QPointF(28 * std::cos(a), 28 * std::sin(a)));
        }
        goldFill(p);
        p.drawEllipse(QPointF(0, 0), 8, 8);
        // Studs at 22.5 + 90i degrees sit on the outer rim, between the spokes.
        for (int i = 0; i < 4; ++i) {
            const double a = qDegreesToRadians(22.5 + i * 90.0);
            p.drawEllipse(QPointF(36 * std::cos(a), 36 * std::sin(a)), 4, 4);
        }
    },
    // La Fuerza: the lion under the lemniscate.
    [](QPainter& p) {
        goldPen(p, 3);
        p.drawPath(lemniscate(16).translated(0, -38));
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(QColor(200, 120, 30));
        // A 14-pointed star with outer radius 34 and inner radius 24, painted under the face,
        // forms the mane.
        p.drawPath(star(14, 34, 24).translated(0, 6));
        p.setBrush(kGold);
        p.drawEllipse(QPointF(0, 6), 20, 22);
        p.setBrush(kInk);
        p.drawEllipse(QPointF(-8, 0), 3, 3);
        p.drawEllipse(QPointF(8, 0), 3, 3);
        QPainterPath nose;
        nose.moveTo(-5, 10);
        nose.lineTo(5, 10);
        nose.lineTo(0, 16);
        nose.closeSubpath();
        p.drawPath(nose);
    },
    // El Colgado: the tau cross and the figure hanging by one foot.
    [](QPainter& p) {
        goldPen(p, 5);
        p.drawLine(QPointF(-34, -38), QPointF(34, -38));
        p.drawLine(QPointF(-28, -38), QPointF(-28, 44));
        p.drawLine(QPointF(28, -38), QPointF(28, 44));
        goldPen(p, 2);
        p.drawLine(QPointF(0, -38), QPointF(0, -26));
        goldFill(p);
        QPainterPath body;
        body.moveTo(0, -26);
        body.lineTo(-14, 14);
        body.lineTo(14, 14);
        body.closeSubpath();
        p.drawPath(body);
        p.drawEllipse(QPointF(0, 24), 9, 9);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(255, 245, 200), 2));
        p.drawEllipse(QPointF(0, 24), 14, 14);
    },
    // La Muerte: the scythe.
    [](QPainter& p) {
        goldPen(p, 4);
        p.drawLine(QPointF(-20, 44), QPointF(16, -40));
        goldFill(p);
        QPainterPath blade;
        blade.moveTo(16, -40);
        blade.cubicTo(-10, -52, -36, -40, -44, -18);
        blade.cubicTo(-30, -32, -8, -38, 12, -32);
        blade.closeSubpath();
        p.drawPath(blade);
        p.setBrush(QColor(220, 220, 220));
        p.drawEllipse(QPointF(18, 24), 11, 12);
        p.setBrush(kInk);
        p.drawEllipse(QPointF(14, 22), 3, 3.5);
        p.drawEllipse(QPointF(22, 22), 3, 3.5);
    },
    // La Templanza: water poured from one cup into the other.
    [](QPainter& p) {
        goldFill(p);
        QPainterPath cup;
        cup.moveTo(-12, -8);
        cup.lineTo(12, -8);
        cup.lineTo(6, 10);
        cup.lineTo(-6, 10);
        cup.closeSubpath();
        p.drawPath(cup.translated(-20, -22));
        p.drawRect(QRectF(-22, -12, 4, 10));
        p.drawPath(cup.translated(20, 24));
        p.drawRect(QRectF(18, 34, 4, 10));
        p.setPen(QPen(QColor(150, 210, 250), 4, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath water;
        water.moveTo(-10, -28);
        water.cubicTo(14, -24, 24, -4, 20, 16);
        p.drawPath(water);
        goldFill(p);
        p.drawPath(star(5, 5, 2).translated(-30, 26));
    },
    // El Diablo: the inverted star in its circle.
    [](QPainter& p) {
        goldPen(p, 3);
        p.drawEllipse(QPointF(0, 0), 38, 38);
        p.setPen(QPen(kGold, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath pentagram;
        // Stepping 144 degrees joins every second point of five. Starting at 90 degrees puts one
        // point straight down, and i = 5 lands back on the start, closing the figure.
        for (int i = 0; i <= 5; ++i) {
            const double a = qDegreesToRadians(90.0 + i * 144.0);
            const QPointF pt(34 * std::cos(a), 34 * std::sin(a));
            if (i == 0)
                pentagram.moveTo(pt);
            else
                pentagram.lineTo(pt);
        }
        p.drawPath(pentagram);
    },
    // La Torre: the tower struck by lightning, its crown falling.
    [](QPainter& p) {
        goldFill(p);
        QPainterPath tower;
        tower.moveTo(-18, 44);
        tower.lineTo(-14, -20);
        tower.lineTo(14, -20);
        tower.lineTo(18, 44);
        tower.closeSubpath();
        p.drawPath(tower);
        p.setBrush(kInk);
        p.drawRect(QRectF(-5, 24, 10, 20));
        p.drawRect(QRectF(-4, -6, 8, 10));
        p.setBrush(kGold);
        // A four-pointed star whose first point is at 10 degrees instead of the default -90.
        p.drawPath(star(4, 7, 3, 10).translated(-26, -36));
        p.setPen(QPen(QColor(255, 255, 210), 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(40, -46), QPointF(20, -30), QPointF(30, -28), QPointF(8, -16)}));
    },
    // La Estrella: the great star among seven small ones.
    [](QPainter& p) {
        goldFill(p);
        p.drawPath(star(8, 24, 10));
        p.setBrush(QColor(255, 250, 230));
        for (int i = 0; i < 7; ++i) {
            const double a = qDegreesToRadians(i * 360.0 / 7);
            p.drawPath(star(5, 6, 2.4).translated(38 * std::cos(a), 38 * std::sin(a)));
        }
    },
    // La Luna: the moon above the water.
    [](QPainter& p) {
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(QColor(245, 240, 210));
        QPainterPath moon;
        moon.addEllipse(QPointF(0, -10), 28, 28);
        QPainterPath bite;
        bite.addEllipse(QPointF(14, -18), 24, 24);
        p.drawPath(moon.subtracted(bite));
        p.setPen(QPen(QColor(150, 190, 240), 3, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        for (int row = 0; row < 2; ++row) {
            QPainterPath wave;
            wave.moveTo(-40, 32 + row * 10);
            for (int i = 0; i < 4; ++i)
                wave.quadTo(-30 + i * 20, 26 + row * 10, -20 + i * 20, 32 + row * 10);
            p.drawPath(wave);
        }
        goldFill(p);
        for (const QPointF& d : {QPointF(-30, -36), QPointF(30, 4), QPointF(-34, 12)})
            p.drawEllipse(d, 2.5, 2.5);
    },
    // El Sol: the sun and its rays.
    [](QPainter& p) {
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(QColor(255, 220, 90));
        p.drawPath(star(16, 44, 26));
        QRadialGradient disc(QPointF(-5, -5), 26);
        disc.setColorAt(0, QColor(255, 250, 210));
        disc.setColorAt(1, kGold);
        p.setBrush(disc);
        p.drawEllipse(QPointF(0, 0), 22, 22);
    },
    // El Juicio: the trumpet and its banner, with the light breaking out.
    [](QPainter& p) {
        p.setPen(QPen(QColor(255, 245, 200), 2));
        for (int i = 0; i < 7; ++i) {
            const double a = qDegreesToRadians(200.0 + i * 22.0);
            // Rays fan from (0, 40) at 200 to 332 degrees in 22-degree steps. Their horizontal
            // reach is halved, which narrows the fan.
            p.drawLine(QPointF(0, 40), QPointF(90 * std::cos(a) * 0.5, 40 + 90 * std::sin(a)));
        }
        goldFill(p);
        QPainterPath trumpet;
        trumpet.moveTo(-38, 14);
        trumpet.lineTo(22, -26);
        trumpet.lineTo(34, -40);
        trumpet.lineTo(40, -22);
        trumpet.lineTo(26, -20);
        trumpet.lineTo(-34, 20);
        trumpet.closeSubpath();
        p.drawPath(trumpet);
        p.setBrush(QColor(250, 250, 250));
        p.drawRect(QRectF(-16, -2, 22, 16));
        p.setPen(QPen(QColor(200, 40, 40), 2.5));
        p.drawLine(QPointF(-5, 0), QPointF(-5, 12));
        p.drawLine(QPointF(-12, 6), QPointF(2, 6));
    },
    // El Mundo: the wreath with the star at its heart.
    [](QPainter& p) {
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(120, 200, 110));
        for (int i = 0; i < 24; ++i) {
            // Twenty-four leaves, each 15 degrees apart, lie on an ellipse with radii 30 across
            // and 40 down. Each is turned by its angle plus 90 degrees inside its own
            // save/restore.
            const double a = i * 2 * M_PI / 24;
            p.save();
            p.translate(30 * std::cos(a), 40 * std::sin(a));
            p.rotate(qRadiansToDegrees(a) + 90);
            p.drawEllipse(QPointF(0, 0), 3.5, 8);
            p.restore();
        }
        goldFill(p);
        p.drawPath(star(5, 16, 6.5));
        p.setBrush(QColor(200, 40, 40));
        p.drawEllipse(QPointF(0, -40), 4, 4);
        p.drawEllipse(QPointF(0, 40), 4, 4);
    },
    // El Loco: the bundle on its stick, the rose and the edge of the cliff.
    [](QPainter& p) {
        goldPen(p, 3.5);
        p.drawLine(QPointF(-30, 40), QPointF(22, -30));
        goldFill(p);
        p.drawEllipse(QPointF(26, -30), 12, 11);
        p.drawLine(QPointF(18, -38), QPointF(30, -44));
        p.setBrush(QColor(250, 250, 250));
        for (int i = 0; i < 5; ++i) {
            const double a = qDegreesToRadians(i * 72.0);
            // Five petals at 72-degree steps, 5 units around (-22, -18), with a gold centre drawn
            // over them.
            p.drawEllipse(QPointF(-22 + 5 * std::cos(a), -18 + 5 * std::sin(a)), 4.5, 4.5);
        }
        p.setBrush(kGold);
        p.drawEllipse(QPointF(-22, -18), 3, 3);
        p.setPen(QPen(QColor(240, 230, 200), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawPolyline(QPolygonF({QPointF(-46, 30), QPointF(10, 30), QPointF(18, 46)}));
    },
}};

// The big image is exactly kScale times the target size, so ignoring the aspect ratio distorts
// nothing. The result is converted to opaque RGB32.
QImage scaledDown(const QImage& big, QSize size)
{
    return big.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
}

// Grey first fills the whole rectangle so the rounded corners match the window. The border is
// inset by 0.75*kScale, half its 1.5*kScale pen, so the stroke stays inside the picture.
void paintCardFrame(QPainter& p, const QRectF& r, const QColor& fill)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kWindowGrey);
    p.drawRect(r);
    p.setPen(QPen(kInk, 1.5 * kScale));
    p.setBrush(fill);
    p.drawRoundedRect(r.adjusted(0.75 * kScale, 0.75 * kScale, -0.75 * kScale, -0.75 * kScale), 5 * kScale, 5 * kScale);
}

// The size is in pixels, rounded, so it does not follow the device's point-to-pixel ratio.
QFont faceFont(double pixels, bool bold)
{
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(qRound(pixels));
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

} // namespace

// Takes a card number from 1 to 22. std::array::at throws std::out_of_range for any other number.
QString cardName(int number) { return QString::fromUtf8(kCards.at(static_cast<std::size_t>(number - 1)).name); }

QImage cardFace(int value)
{
    // Values 1 to 22 are upright, and 23 to 44 are the same cards turned. For example, 30 gives
    // number 8, La Justicia, rotated 180 degrees. Any other value makes at() throw.
    const bool reversed = value > 22;
    const int number = reversed ? value - 22 : value;
    const CardLook& look = kCards.at(static_cast<std::size_t>(number - 1));

    QImage big(kCardWidth * kScale, kCardHeight * kScale, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card(0, 0, big.width(), big.height());
    paintCardFrame(p, card, kPaper);
    p.setPen(QPen(QColor(184, 134, 11), 1.2 * kScale));
    p.setBrush(Qt::NoBrush);
    // A gold line inset 3.5*kScale runs inside the frame's ink border.
    p.drawRoundedRect(card.adjusted(3.5 * kScale, 3.5 * kScale, -3.5 * kScale, -3.5 * kScale), 3 * kScale, 3 * kScale);

    // In final pixels the panel spans rows 22 to 110, between the numeral band at rows 5 to 21 and
    // the name band from row 112, with 8 pixels spare at each side.
    const QRectF panel(8 * kScale, 22 * kScale, (kCardWidth - 16) * kScale, 88 * kScale);
    QLinearGradient shade(panel.topLeft(), panel.bottomLeft());
    // The top is the panel colour darkened by a factor of 1.4, and the bottom is that colour
    // lightened by 1.25.
    shade.setColorAt(0, look.panel.darker(140));
    shade.setColorAt(1, look.panel.lighter(125));
    p.setPen(QPen(kInk, 1 * kScale));
    p.setBrush(shade);
    p.drawRect(panel);
    p.save();
    p.setClipRect(panel);
    p.translate(panel.center());
    // Dividing the panel width by 110 fits the emblem's 100-unit box with 5 units spare at each
    // side. The clip keeps anything beyond the panel off the frame.
    const double unit = panel.width() / 110.0;
    p.scale(unit, unit);
    kEmblems.at(static_cast<std::size_t>(number - 1))(p);
    p.restore();
    // Painting on big is ended before it is scaled down.
    p.end();

    // Text is painted after scaling, so font sizes here are final pixels.
    QImage face = scaledDown(big, QSize(kCardWidth, kCardHeight));
    QPainter t(&face);
    t.setRenderHint(QPainter::TextAntialiasing);
    t.setPen(QColor(130, 20, 20));
    t.setFont(faceFont(12, true));
    // For example, number 19 is printed as XIX, centred in the 16-pixel band at the top.
    t.drawText(QRect(4, 5, kCardWidth - 8, 16), Qt::AlignCenter, roman(number));
    t.setPen(kInk);
    t.setFont(faceFont(9, true));
    // Long names such as La Rueda de la Fortuna may wrap onto two lines within the 34-pixel band.
    t.drawText(QRect(6, 112, kCardWidth - 12, 34), Qt::AlignCenter | Qt::TextWordWrap, look.name);
    t.end();
    // Turning the finished face also turns its numeral and name.
    return reversed ? face.transformed(QTransform().rotate(180)) : face;
}

QImage cardBack()
{
    QImage big(kCardWidth * kScale, kCardHeight * kScale, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card(0, 0, big.width(), big.height());
    paintCardFrame(p, card, QColor(28, 36, 92));
    // The pattern and gold border sit 6*kScale inside the edge, within the frame.
    const QRectF inner = card.adjusted(6 * kScale, 6 * kScale, -6 * kScale, -6 * kScale);
    p.save();
    p.setClipRect(inner);
    p.setPen(QPen(QColor(90, 100, 170), 0.8 * kScale));
    // x starts one card height left of the card because each diagonal runs one full height across.
    // Starting there lets the lines still cover the lower left corner. The spacing of 9*kScale
    // becomes 9 final pixels.
    for (double x = -card.height(); x < card.width() + card.height(); x += 9 * kScale) {
        p.drawLine(QPointF(x, 0), QPointF(x + card.height(), card.height()));
        p.drawLine(QPointF(x, card.height()), QPointF(x + card.height(), 0));
    }
    p.restore();
    p.setPen(QPen(kGold, 1.2 * kScale));
    p.setBrush(Qt::NoBrush);
    p.drawRect(inner);
    p.translate(card.center());
    // One medallion unit becomes 0.55 final pixels, so the 46-unit disc ends up with a radius of
    // about 25 pixels.
    p.scale(kScale * 0.55, kScale * 0.55);
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(QColor(28, 36, 92));
    p.drawEllipse(QPointF(0, 0), 46, 46);
    p.setPen(QPen(kGold, 3));
    p.drawEllipse(QPointF(0, 0), 42, 42);
    p.setPen(QPen(kInk, 1));
    p.setBrush(kGold);
    p.drawPath(star(8, 30, 12));
    p.setBrush(QColor(245, 240, 210));
    QPainterPath moon;
    moon.addEllipse(QPointF(0, 0), 11, 11);
    QPainterPath bite;
    bite.addEllipse(QPointF(5, -3), 9, 9);
    p.drawPath(moon.subtracted(bite));
    p.end();
    return scaledDown(big, QSize(kCardWidth, kCardHeight));
}

QImage emptyPlace()
{
    QImage big(kCardWidth * kScale, kCardHeight * kScale, QImage::Format_ARGB32_Premultiplied);
    // The grey fill covers the corners, which the rounded rectangle leaves unpainted.
    big.fill(kWindowGrey);
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card(0, 0, big.width(), big.height());
    p.setPen(QPen(QColor(120, 120, 120), 1.5 * kScale, Qt::DashLine));
    p.setBrush(QColor(205, 205, 205));
    p.drawRoundedRect(card.adjusted(1.5 * kScale, 1.5 * kScale, -1.5 * kScale, -1.5 * kScale), 5 * kScale, 5 * kScale);
    p.translate(card.center());
    // Scaling by kScale makes star units final pixels: the outer radius is 18 and the inner 7.5.
    p.scale(kScale, kScale);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(175, 175, 175));
    p.drawPath(star(5, 18, 7.5));
    p.end();
    return scaledDown(big, QSize(kCardWidth, kCardHeight));
}

QImage deckPicture(int frame)
{
    const QSize size(157, 88); // 2355 x 1320 twips
    QImage out(size, QImage::Format_RGB32);
    out.fill(kWindowGrey);
    // The back is shrunk once to 40 by 76 and reused for every card in the frame.
    const QImage back = cardBack().scaled(40, 76, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    // Draws a back centred on (x, y) and turned by angle degrees. save/restore keeps each
    // placement's transform separate.
    auto place = [&](double x, double y, double angle) {
        p.save();
        p.translate(x, y);
        p.rotate(angle);
        p.drawImage(QPointF(-back.width() / 2.0, -back.height() / 2.0), back);
        p.restore();
    };
    switch (frame) {
    case 0: // the deck spread out in a row
        // Twelve backs 10 pixels apart, with centres from 24 to 134.
        for (int i = 0; i < 12; ++i)
            place(24 + i * 10, 44, 0);
        break;
    case 1: // cut in two piles
        // Each pile of five rises 1.5 pixels per card and moves outward. The left pile leans -8
        // degrees and the right +8.
        for (int i = 0; i < 5; ++i) {
            place(42 - i * 1.5, 46 - i * 1.5, -8);
            place(114 + i * 1.5, 46 - i * 1.5, 8);
        }
        break;
    // Any frame other than 0 or 1 gets this fan.
    default: // the halves riffled together in a fan
        // Eleven backs pivot on (78.5, 70), the horizontal middle of the 157-pixel picture, at -35
        // to 35 degrees in 7-degree steps. The rectangle from -60 to 6 puts most of each card
        // above the pivot.
        for (int i = 0; i < 11; ++i) {
            p.save();
            p.translate(78.5, 70);
            p.rotate((i - 5) * 7.0);
            p.drawImage(QRectF(-18, -60, 36, 66), back);
            p.restore();
        }
        break;
    }
    p.end();
    return out;
}

QImage printerPicture()
{
    const QSize size(97, 121);
    // The transparent background is kept, because unlike scaledDown this result is not converted
    // to RGB32.
    QImage big(size * kScale, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kScale, kScale);
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(QRectF(24, 8, 50, 44)); // sheet going in
    p.setPen(QPen(QColor(140, 140, 140), 1));
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(30, 18 + i * 8), QPointF(68 - (i % 2) * 10, 18 + i * 8));
    p.setPen(QPen(kInk, 1.5));
    QLinearGradient body(QPointF(0, 44), QPointF(0, 92));
    body.setColorAt(0, QColor(225, 225, 230));
    body.setColorAt(1, QColor(150, 150, 160));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(6, 44, 85, 46), 6, 6);
    p.setBrush(QColor(60, 60, 70));
    p.drawRect(QRectF(18, 58, 61, 6));
    p.setBrush(QColor(60, 200, 80));
    p.drawEllipse(QPointF(80, 52), 3, 3);
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(QRectF(20, 84, 57, 30)); // printed sheet
    p.setBrush(QColor(28, 36, 92));
    p.drawRect(QRectF(26, 90, 10, 18));
    p.drawRect(QRectF(40, 90, 10, 18));
    p.setPen(QPen(QColor(140, 140, 140), 1));
    p.drawLine(QPointF(54, 94), QPointF(72, 94));
    p.drawLine(QPointF(54, 100), QPointF(70, 100));
    p.drawLine(QPointF(54, 106), QPointF(72, 106));
    p.end();
    return big.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage makerPicture()
{
    const QSize size(161, 81);
    // Drawn at final size with no downscale. The gradient fill covers every pixel of the
    // uninitialised RGB32 image.
    QImage out(size, QImage::Format_RGB32);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(QPointF(0, 0), QPointF(0, size.height()));
    sky.setColorAt(0, QColor(18, 22, 64));
    sky.setColorAt(1, QColor(60, 40, 110));
    p.fillRect(out.rect(), sky);
    p.setPen(QPen(kGold, 2));
    // The gold frame is inset by 1 pixel, half its 2-pixel pen, so it stays within the picture.
    p.drawRect(QRectF(1, 1, size.width() - 2, size.height() - 2));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 250, 220));
    for (const QPointF& s : {QPointF(20, 16), QPointF(140, 14), QPointF(152, 72), QPointF(30, 66), QPointF(88, 10)})
        p.drawPath(star(4, 3, 1).translated(s));
    p.setBrush(kGold);
    p.drawPath(star(8, 12, 5).translated(24, 40));
    p.setPen(kGold);
    QFont script(QStringLiteral("Z003"));
    script.setPixelSize(30);
    p.setFont(script);
    p.drawText(QRect(40, 14, 116, 44), Qt::AlignCenter, QStringLiteral("Arcanilla"));
    QFont small(QStringLiteral("DejaVu Serif"));
    small.setPixelSize(10);
    p.setFont(small);
    p.setPen(QColor(235, 230, 210));
    p.drawText(QRect(40, 54, 116, 16), Qt::AlignCenter, QStringLiteral("el tarot de cada día"));
    p.end();
    return out;
}

QImage programIcon()
{
    const QSize size(64, 64);
    // Painted four times larger on a transparent image, then scaled to 64 by 64, keeping its
    // alpha.
    QImage big(size * kScale, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kScale, kScale);
    p.setPen(QPen(kInk, 2));
    p.setBrush(QColor(28, 36, 92));
    p.drawRoundedRect(QRectF(14, 3, 36, 58), 4, 4);
    p.setPen(QPen(kGold, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(18, 7, 28, 50), 2, 2);
    // The star is centred at (32, 32), the middle of both the icon and the card shape.
    p.translate(32, 32);
    p.setPen(QPen(kInk, 0.8));
    p.setBrush(kGold);
    p.drawPath(star(8, 12, 5));
    p.end();
    return big.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage pointerPicture()
{
    const QSize size(32, 32);
    QImage big(size * kScale, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kScale, kScale);
    // A wand from the lower right to the tip at the top left, a star at the tip.
    p.setPen(QPen(Qt::black, 4.5, Qt::SolidLine, Qt::RoundCap));
    // The black line is drawn first and wider, and the brown one over it, which leaves a black
    // outline around the wand.
    p.drawLine(QPointF(8, 8), QPointF(28, 28));
    p.setPen(QPen(QColor(120, 70, 30), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 8), QPointF(28, 28));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(kGold);
    // A rotation of -135 aims the star's first point up and to the left along the wand's line. The
    // star is centred at (7, 7), just past the wand's end at (8, 8).
    p.drawPath(star(5, 8, 3.4, -135).translated(7, 7));
    p.end();
    return big.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace arcanilla::tools
