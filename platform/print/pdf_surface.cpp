/*
 * Writes Surface documents to a PDF through Surface's hooks. startDocument opens a FileWriter on
 * documentPath, puts a QPdfWriter on it and begins a painter. startPage sets the new page's layout
 * and adds it, and the draw calls forward to painting on that painter. finishDocument ends the
 * painter and commits the file, while abortDocument ends it and cancels the file. The draw calls
 * and startPage use writer_ and painter_, so they run only between a successful startDocument and
 * its end.
 */
#include "platform/print/pdf_surface.h"

#include "platform/print/painting.h"
#include "platform/print/shaped_texts.h"
#include "platform/settings/file_writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace print {
namespace {

// With the default 360-twip margins, the layout gets 18 points on each side.
QPageLayout layoutOf(const PageSetup& setup, Orientation orientation)
{
    // Margins are kept in twips; the layout takes them in points on the portrait paper.
    const QMarginsF points = setup.margins / 20;
    return QPageLayout(setup.paper,
                       orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait, points,
                       QPageLayout::Point);
}

} // namespace

PdfSurface::PdfSurface(const QString& path, const PageSetup& setup) : Surface(true), path_(path), setup_(setup) {}

PdfSurface::~PdfSurface()
{
    if (documentStarted())
        endDoc();
}

// Once a document has started, this reports the path it was written to rather than the
// constructor's path.
QString PdfSurface::path() const { return writing_.isEmpty() ? path_ : writing_; }

void PdfSurface::setTitle(const QString& title) { title_ = title; }

// The base surface always writes to the constructor's path; subclasses may return another per
// document.
QString PdfSurface::documentPath() { return path_; }

void PdfSurface::documentWritten(const QString&) {}

QSizeF PdfSurface::printableSize(Orientation orientation) const { return setup_.printableSize(orientation); }

bool PdfSurface::startDocument(Orientation orientation)
{
    // Kept so error messages and documentWritten name the file this document actually went to.
    writing_ = documentPath();
    if (writing_.isEmpty()) {
        setError(QCoreApplication::translate("print", "No file to write the document to."));
        return false;
    }
    // Missing folders are created first; an open that still fails is reported below.
    QDir().mkpath(QFileInfo(writing_).absolutePath());
    file_ = std::make_unique<settings::FileWriter>(writing_);
    if (!file_->open()) {
        setError(writing_ + QStringLiteral(": ") + file_->errorString());
        file_.reset();
        return false;
    }
    writer_ = std::make_unique<QPdfWriter>(file_.get());
    // At 1440 dpi one device unit is one twip, so painting needs no transform.
    writer_->setResolution(1440);
    writer_->setPageLayout(layoutOf(setup_, orientation));
    writer_->setCreator(QCoreApplication::applicationName());
    if (!title_.isEmpty())
        writer_->setTitle(title_);
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(writer_.get())) {
        setError(writing_ + QStringLiteral(": ")
                 + QCoreApplication::translate("print", "cannot start the PDF document."));
        closeWriter();
        return false;
    }
    return true;
}

void PdfSurface::startPage(Orientation orientation)
{
    // The layout is set before newPage so the new page gets the orientation asked for.
    writer_->setPageLayout(layoutOf(setup_, orientation));
    writer_->newPage();
}

void PdfSurface::closeWriter()
{
    if (painter_ && painter_->isActive())
        painter_->end();
    painter_.reset();
    writer_.reset();
}

bool PdfSurface::finishDocument()
{
    // The painter is ended before the commit, so the PDF is complete when the file is committed.
    closeWriter();
    const bool ok = file_->commit();
    if (!ok)
        setError(writing_ + QStringLiteral(": ") + file_->errorString());
    file_.reset();
    // Only a committed file is announced.
    if (ok)
        documentWritten(writing_);
    return ok;
}

void PdfSurface::abortDocument()
{
    closeWriter();
    file_->cancel();
    file_.reset();
}

void PdfSurface::drawText(const TextLine& line)
{
    // ShapedTexts is created on the first text and kept for later lines and documents.
    if (!shaped_)
        shaped_ = std::make_unique<ShapedTexts>();
    painting::text(*painter_, line, shaped_.get());
}

void PdfSurface::drawLine(double x1, double y1, double x2, double y2, double width, const QColor& color)
{
    painting::line(*painter_, x1, y1, x2, y2, width, color);
}

void PdfSurface::drawBox(double x1, double y1, double x2, double y2, double width, const QColor& color, bool filled)
{
    painting::box(*painter_, x1, y1, x2, y2, width, color, filled);
}

void PdfSurface::drawPicture(const QImage& picture, double x, double y, double width, double height)
{
    painting::picture(*painter_, picture, x, y, width, height);
}

} // namespace print
