#pragma once
#include "platform/print/page_setup.h"
#include "platform/print/surface.h"

#include <memory>

class QPainter;
class QPdfWriter;

namespace settings {
class FileWriter;
}

namespace print {

class ShapedTexts;

// Prints into a PDF file. The file is written whole when the document ends (EndDoc) and
// is left untouched when the document is thrown away (KillDoc) or cannot be written; each
// document replaces the file. A document still open when the surface goes is ended, as
// the old printer sent what it held when the program ended.
class PdfSurface : public Surface {
public:
    explicit PdfSurface(const QString& path, const PageSetup& setup = {});
    ~PdfSurface() override;

    QString path() const; // the file of the current or last document
    void setTitle(const QString& title);

protected:
    // The file the next document goes to, and the notice that it was written.
    virtual QString documentPath();
    virtual void documentWritten(const QString& path);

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
    void closeWriter();

    QString path_;
    QString title_;
    PageSetup setup_;
    QString writing_;
    std::unique_ptr<settings::FileWriter> file_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<ShapedTexts> shaped_;
};

} // namespace print
