/*
 * Draws text, lines, boxes and pictures for the PDF and picture surfaces on a painter already
 * scaled to twips.
 */
#include "platform/print/painting.h"

#include "platform/print/drawing_font.h"
#include "platform/print/shaped_texts.h"
#include "platform/print/surface.h"

#include <QFont>
#include <QImage>
#include <QPainter>

namespace print::painting {

void text(QPainter& painter, const TextLine& line, ShapedTexts* shaped)
{
    if (line.segments.empty())
        return;
    // a font set again is resolved again, and its glyphs looked up afresh: lines in a row
    // mostly share one
    const QFont font = drawingFont(line.font, line.family, line.drawnItalic);
    // The font is set only when it differs, so lines in a row that share a font keep the one
    // already resolved.
    if (!(painter.font() == font))
        painter.setFont(font);
    painter.setPen(Qt::black);
    for (const auto& segment : line.segments) {
        // The line's y is its top, so the baseline sits one ascent lower; each segment keeps its
        // own x.
        const QPointF baseline(segment.x, line.y + line.ascent);
        if (shaped)
            shaped->draw(painter, baseline, segment.text);
        else
            painter.drawText(baseline, segment.text);
    }
}

void line(QPainter& painter, double x1, double y1, double x2, double y2, double width, const QColor& color)
{
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void box(QPainter& painter, double x1, double y1, double x2, double y2, double width, const QColor& color, bool filled)
{
    // Normalized, so the corners may be given in any order, such as x2 < x1.
    const QRectF rect = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    // A filled box ignores width and pen and fills the whole rectangle.
    if (filled) {
        painter.fillRect(rect, color);
        return;
    }
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect);
}

void picture(QPainter& painter, const QImage& image, double x, double y, double width, double height)
{
    // The image is stretched to the rectangle, so smooth scaling is asked for.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(x, y, width, height), image);
}

} // namespace print::painting
