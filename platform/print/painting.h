#pragma once
#include <QColor>

class QImage;
class QPainter;

namespace print {

struct TextLine;
class ShapedTexts;

// Drawing in twips with a painter whose transform already maps twips to the device.
namespace painting {

// With `shaped`, texts are shaped once and drawn again from there.
void text(QPainter& painter, const TextLine& line, ShapedTexts* shaped = nullptr);
void line(QPainter& painter, double x1, double y1, double x2, double y2, double width, const QColor& color);
void box(QPainter& painter, double x1, double y1, double x2, double y2, double width, const QColor& color, bool filled);
void picture(QPainter& painter, const QImage& image, double x, double y, double width, double height);

} // namespace painting
} // namespace print
