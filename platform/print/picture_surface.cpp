/*
 * Draws into a premultiplied ARGB image in twips, 15 to a pixel. Each draw call opens a
 * short-lived TwipsPainter, which draws and then ends when it is destroyed, so the image is
 * complete after every call. The document and page hooks do nothing and always succeed.
 * printableSize is the image in twips: 640 by 480 pixels gives 9600 by 7200.
 */
#include "platform/print/picture_surface.h"

#include "platform/print/painting.h"

#include <QPainter>

namespace print {
namespace {

constexpr double kTwipsPerPixel = 15;

// A painter on the picture whose units are twips.
class TwipsPainter : public QPainter {
public:
    // Antialiasing is on for both shapes and text. The painter is scaled by 1/15, so a point at
    // 1500 twips lands on pixel 100.
    explicit TwipsPainter(QImage& image) : QPainter(&image)
    {
        setRenderHint(QPainter::Antialiasing);
        setRenderHint(QPainter::TextAntialiasing);
        scale(1 / kTwipsPerPixel, 1 / kTwipsPerPixel);
    }
};

} // namespace

PictureSurface::PictureSurface(const QSize& pixels, const QColor& background)
    : Surface(false), image_(pixels, QImage::Format_ARGB32_Premultiplied)
{
    image_.fill(background);
}

// The picture is converted to the same format as the blank-image constructor uses, so both start
// alike.
PictureSurface::PictureSurface(const QImage& picture)
    : Surface(false), image_(picture.convertToFormat(QImage::Format_ARGB32_Premultiplied))
{}

PictureSurface::~PictureSurface() = default;

const QImage& PictureSurface::image() const { return image_; }

void PictureSurface::clear(const QColor& background)
{
    image_.fill(background);
    // Clearing also moves the current position back to the top left.
    setCurrentX(0);
    setCurrentY(0);
}

QSizeF PictureSurface::printableSize(Orientation) const
{
    return QSizeF(image_.width(), image_.height()) * kTwipsPerPixel;
}

bool PictureSurface::startDocument(Orientation) { return true; }
void PictureSurface::startPage(Orientation) {}
bool PictureSurface::finishDocument() { return true; }
void PictureSurface::abortDocument() {}

void PictureSurface::drawText(const TextLine& line)
{
    TwipsPainter painter(image_);
    painting::text(painter, line);
}

void PictureSurface::drawLine(double x1, double y1, double x2, double y2, double width, const QColor& color)
{
    TwipsPainter painter(image_);
    painting::line(painter, x1, y1, x2, y2, width, color);
}

void PictureSurface::drawBox(double x1, double y1, double x2, double y2, double width, const QColor& color, bool filled)
{
    TwipsPainter painter(image_);
    painting::box(painter, x1, y1, x2, y2, width, color, filled);
}

void PictureSurface::drawPicture(const QImage& picture, double x, double y, double width, double height)
{
    TwipsPainter painter(image_);
    painting::picture(painter, picture, x, y, width, height);
}

} // namespace print
