/*
 * Draws a paged document on a QPrinter in twips. startDocument opens one QPainter on the printer
 * for the whole job, startPage moves it to the next sheet, and finishDocument or abortDocument
 * closes that painter and drops it. Every drawing call hands the live painter to the shared
 * painting helpers. toTwips sets the painter's transform to twips after the painter begins and
 * again after each new sheet.
 */
#include "platform/print/printer_surface.h"

#include "platform/print/painting.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace print {
namespace {

QPageLayout::Orientation qtOrientation(Orientation orientation)
{
    return orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

} // namespace

PrinterSurface::PrinterSurface(const QPrinterInfo& printer)
    : Surface(true), printer_(std::make_unique<QPrinter>(printer, QPrinter::HighResolution))
{
    // The painter's origin is then the printable area's top left corner, the same area
    // printableSize measures through paintRect.
    printer_->setFullPage(false);
}

PrinterSurface::PrinterSurface(std::unique_ptr<QPrinter> printer) : Surface(true), printer_(std::move(printer))
{
    printer_->setFullPage(false);
}

// The job is ended here rather than in Surface's destructor, because finishDocument needs printer_
// and painter_, which are gone by the time the base class is destroyed.
PrinterSurface::~PrinterSurface()
{
    if (documentStarted())
        endDoc();
}

QString PrinterSurface::printerName() const { return printer_->printerName(); }

void PrinterSurface::setDocumentName(const QString& name) { documentName_ = name; }

QSizeF PrinterSurface::printableSize(Orientation orientation) const
{
    QPageLayout layout = printer_->pageLayout();
    // The layout is a copy, so the printer's own orientation is left as it is.
    layout.setOrientation(qtOrientation(orientation));
    // The paint rectangle in points is turned into twips (20 a point): for example, 540 points
    // becomes 10800 twips.
    return layout.paintRect(QPageLayout::Point).size() * 20;
}

void PrinterSurface::toTwips()
{
    // The transform is reset first, so calling this on each page does not compound the scale.
    painter_->resetTransform();
    // Device pixels per twip is dpi / 1440: at 1200 dpi a scale of 0.8333 makes 1440 twips one
    // inch.
    painter_->scale(printer_->logicalDpiX() / 1440.0, printer_->logicalDpiY() / 1440.0);
}

bool PrinterSurface::startDocument(Orientation orientation)
{
    // Orientation, copies and document name are set before begin(), which starts the job with
    // them.
    printer_->setPageOrientation(qtOrientation(orientation));
    printer_->setCopyCount(copies());
    printer_->setDocName(documentName_.isEmpty() ? QCoreApplication::applicationName() : documentName_);
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(printer_.get())) {
        setError(
            QCoreApplication::translate("print", "The printer %1 does not take the job.").arg(printer_->printerName()));
        // With painter_ null and false returned, Surface marks the document failed and skips its
        // drawing.
        painter_.reset();
        return false;
    }
    toTwips();
    return true;
}

void PrinterSurface::startPage(Orientation orientation)
{
    // The orientation is set before newPage so that the new sheet takes it.
    printer_->setPageOrientation(qtOrientation(orientation));
    printer_->newPage();
    toTwips();
}

bool PrinterSurface::finishDocument()
{
    // end() sends the job. The painter is dropped whatever the outcome, so the next document
    // starts with a fresh one.
    const bool ok = painter_->end();
    painter_.reset();
    if (!ok || printer_->printerState() == QPrinter::Error) {
        setError(QCoreApplication::translate("print", "The printer %1 failed to print the job.")
                     .arg(printer_->printerName()));
        return false;
    }
    return true;
}

void PrinterSurface::abortDocument()
{
    // The job is cancelled first, and then the painter is closed if it is still active.
    printer_->abort();
    if (painter_->isActive())
        painter_->end();
    painter_.reset();
}

void PrinterSurface::drawText(const TextLine& line) { painting::text(*painter_, line); }

void PrinterSurface::drawLine(double x1, double y1, double x2, double y2, double width, const QColor& color)
{
    painting::line(*painter_, x1, y1, x2, y2, width, color);
}

void PrinterSurface::drawBox(double x1, double y1, double x2, double y2, double width, const QColor& color, bool filled)
{
    painting::box(*painter_, x1, y1, x2, y2, width, color, filled);
}

void PrinterSurface::drawPicture(const QImage& picture, double x, double y, double width, double height)
{
    painting::picture(*painter_, picture, x, y, width, height);
}

} // namespace print
