#pragma once
#include "platform/print/surface.h"

#include <QImage>

namespace print {

// Draws onto a picture, as on a picture box: 15 twips a pixel, one endless page. There is
// no orientation, page break or document: NewPage, EndDoc and KillDoc do nothing, and text
// below the bottom is cut off.
class PictureSurface : public Surface {
public:
    explicit PictureSurface(const QSize& pixels, const QColor& background = Qt::white);
    explicit PictureSurface(const QImage& picture);
    ~PictureSurface() override;

    const QImage& image() const;
    void clear(const QColor& background = Qt::white);

protected:
    QSizeF printableSize(Orientation orientation) const override;
    bool startDocument(Orientation orientation) override;
    void startPage(Orientation orientation) override;
    bool finishDocument() override;
    void abortDocument() override;
    void drawText(const TextLine& line) override;
    void drawLine(double x1, double y1, double x2, double y2, double width, const QColor& color) override;
    void drawBox(double x1, double y1, double x2, double y2, double width, const QColor& color, bool filled) override;
    void drawPicture(const QImage& picture, double x, double y, double width, double height) override;

private:
    QImage image_;
};

} // namespace print
