#pragma once
#include "platform/print/surface.h"

#include <memory>

class QPainter;
class QPrinter;
class QPrinterInfo;

namespace print {

// Prints on a system printer through Qt print support (CUPS). Each document is one print
// job, sent when it ends (EndDoc) and cancelled by KillDoc.
class PrinterSurface : public Surface {
public:
    explicit PrinterSurface(const QPrinterInfo& printer);
    // Prints on a printer set up by the caller (a print dialog, or a PDF printer).
    explicit PrinterSurface(std::unique_ptr<QPrinter> printer);
    ~PrinterSurface() override;

    QString printerName() const;
    void setDocumentName(const QString& name);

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
    void toTwips();

    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    QString documentName_;
};

} // namespace print
