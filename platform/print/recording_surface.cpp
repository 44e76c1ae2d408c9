/*
 * Keeps in memory what a paged Surface draws, instead of printing it. Each started document is
 * appended to a Recording, which other surfaces may share. Every page, text, line and picture goes
 * to the document this surface started last. Ended and killed documents stay in the list with
 * their flags set, and endedDocuments picks out the ones that were ended.
 */
#include "platform/print/recording_surface.h"

#include <cmath>

namespace print {

QStringList RecordedPage::textLines() const
{
    QStringList lines;
    for (const auto& t : texts)
        lines << t.text;
    return lines;
}

QStringList RecordedDocument::textLines() const
{
    QStringList lines;
    for (const auto& page : pages)
        lines << page.textLines();
    return lines;
}

const std::vector<RecordedDocument>& Recording::documents() const { return documents_; }

// Documents that are still open and documents that were only killed are left out. The ones
// returned are copies, in start order.
std::vector<RecordedDocument> Recording::endedDocuments() const
{
    std::vector<RecordedDocument> ended;
    for (const auto& d : documents_)
        if (d.ended)
            ended.push_back(d);
    return ended;
}

void Recording::clear() { documents_.clear(); }

// Records into a Recording of its own, which no other surface shares.
RecordingSurface::RecordingSurface(const PageSetup& setup) : RecordingSurface(std::make_shared<Recording>(), setup) {}

RecordingSurface::RecordingSurface(std::shared_ptr<Recording> recording, const PageSetup& setup)
    : Surface(true), recording_(std::move(recording)), setup_(setup)
{}

// Ending here marks an open document as ended. Surface's destructor cannot do it, because
// current() needs recording_, which is gone by then.
RecordingSurface::~RecordingSurface()
{
    if (documentStarted())
        endDoc();
}

const Recording& RecordingSurface::recording() const { return *recording_; }

std::shared_ptr<Recording> RecordingSurface::sharedRecording() const { return recording_; }

QSizeF RecordingSurface::printableSize(Orientation orientation) const { return setup_.printableSize(orientation); }

// The document is kept as an index rather than a reference, because another surface sharing the
// recording may push documents and reallocate the vector.
RecordedDocument& RecordingSurface::current() { return recording_->documents_.at(document_); }

// pages is never empty here, since startDocument always pushes the first page.
RecordedPage& RecordingSurface::currentPage() { return current().pages.back(); }

bool RecordingSurface::startDocument(Orientation orientation)
{
    RecordedDocument doc;
    doc.copies = copies();
    // The first page is added with the document, because Surface calls startPage only for pages
    // after the first one.
    doc.pages.push_back({orientation, {}, {}, {}});
    recording_->documents_.push_back(std::move(doc));
    document_ = recording_->documents_.size() - 1;
    return true;
}

void RecordingSurface::startPage(Orientation orientation) { current().pages.push_back({orientation, {}, {}, {}}); }

bool RecordingSurface::finishDocument()
{
    current().ended = true;
    return true;
}

// A killed document keeps ended false, so endedDocuments leaves it out.
void RecordingSurface::abortDocument() { current().killed = true; }

void RecordingSurface::drawText(const TextLine& line)
{
    currentPage().texts.push_back({line.x, line.y, line.text, line.font, line.family, line.segments});
}

void RecordingSurface::drawLine(double x1, double y1, double x2, double y2, double width, const QColor& color)
{
    // The width arrives in twips and is kept in pixels at 15 twips each: a draw width of 3 arrives
    // as 45 and is stored as 3.
    currentPage().lines.push_back({RecordedLine::Kind::Line, x1, y1, x2, y2, int(std::lround(width / 15)), color});
}

void RecordingSurface::drawBox(double x1, double y1, double x2, double y2, double width, const QColor& color,
                               bool filled)
{
    currentPage().lines.push_back({filled ? RecordedLine::Kind::FilledBox : RecordedLine::Kind::Box, x1, y1, x2, y2,
                                   int(std::lround(width / 15)), color});
}

void RecordingSurface::drawPicture(const QImage& picture, double x, double y, double width, double height)
{
    currentPage().pictures.push_back({x, y, width, height, picture});
}

} // namespace print
