/*
 * Draws the grade screen of the marks windows: a fixed 1880 by 960 twips panel with the best-grade
 * line near the top, the worst-grade line near the bottom and LblAbs across the middle band.
 * showStatistics and clear set both lines and schedule a repaint.
 */
#include "teachers/exams/grade_screen.h"

#include "teachers/exams/grade_statistics.h"

#include "platform/forms/twips.h"
#include "teachers/windows/controls.h"

#include <QLabel>
#include <QPainter>

namespace teachers::exams {

GradeScreen::GradeScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PctScreen"));
    setFixedSize(forms::twipsToPixels(1880, 960));
    LblAbs = new QLabel(this);
    LblAbs->setObjectName(QStringLiteral("LblAbs"));
    LblAbs->setAlignment(Qt::AlignCenter);
    LblAbs->setFont(sansSerifFont(8.25, true));
    setTwipsGeometry(LblAbs, 0, 360, 1880, 240);
}

void GradeScreen::showStatistics(const GradeStatistics& statistics)
{
    best_ = QStringLiteral("Best grade : ") + statistics.best;
    worst_ = QStringLiteral("Worst grade : ") + statistics.worst;
    update();
}

void GradeScreen::clear()
{
    best_.clear();
    worst_.clear();
    update();
}

void GradeScreen::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(181, 180, 159));
    p.setPen(Qt::black);
    p.setFont(sansSerifFont(10, false));
    const QFontMetrics fm = p.fontMetrics();
    const int centre = forms::twipsToPixels(940);
    // Each line is centred on x 940 twips by subtracting half its measured advance.
    p.drawText(QPoint(centre - fm.horizontalAdvance(best_) / 2, forms::twipsToPixels(50) + fm.ascent()), best_);
    p.drawText(QPoint(centre - fm.horizontalAdvance(worst_) / 2, forms::twipsToPixels(660) + fm.ascent()), worst_);
}

} // namespace teachers::exams
