#pragma once
#include <QColor>

class QImage;
class QPainter;

namespace print {

struct TextLine;

// Drawing in twips with a painter whose transform already maps twips to the device.
namespace painting {

void text(QPainter& painter, const TextLine& line);
void line(QPainter& painter, double x1, double y1, double x2, double y2, double width, const QColor& color);
void box(QPainter& painter, double x1, double y1, double x2, double y2, double width, const QColor& color,
         bool filled);
void picture(QPainter& painter, const QImage& image, double x, double y, double width, double height);

} // namespace painting
} // namespace print
