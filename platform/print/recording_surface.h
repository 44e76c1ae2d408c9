#pragma once
#include "platform/print/page_setup.h"
#include "platform/print/surface.h"

#include <QImage>
#include <QStringList>
#include <memory>
#include <vector>

namespace print {

struct RecordedText {
    double x = 0;
    double y = 0; // top of the line
    QString text; // one line as printed, tabs kept
    FontSpec font;
    QString family;
    std::vector<TextLine::Segment> segments; // the parts between tabs where they stand
};

struct RecordedLine {
    enum class Kind { Line, Box, FilledBox };
    Kind kind = Kind::Line;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int drawWidth = 1; // pixels
    QColor color;
};

struct RecordedPicture {
    double x = 0, y = 0, width = 0, height = 0;
    QImage image;
};

struct RecordedPage {
    Orientation orientation = Orientation::Portrait;
    std::vector<RecordedText> texts; // in the order printed
    std::vector<RecordedLine> lines;
    std::vector<RecordedPicture> pictures;

    QStringList textLines() const; // the texts, one a line, in the order printed
};

struct RecordedDocument {
    std::vector<RecordedPage> pages;
    int copies = 1;
    bool ended = false;  // EndDoc
    bool killed = false; // KillDoc

    QStringList textLines() const; // every page's texts in order
};

// What was printed on recording surfaces, for tests to read. Documents appear when they
// start; the last one may still be open.
class Recording {
public:
    const std::vector<RecordedDocument>& documents() const;
    // The documents that were ended (EndDoc), in order: what reached the printer.
    std::vector<RecordedDocument> endedDocuments() const;
    void clear();

private:
    friend class RecordingSurface;
    std::vector<RecordedDocument> documents_;
};

// Keeps pages, texts with position and font, lines and pictures instead of printing them.
// Measures and page size are those of a PDF file with the same page setup.
class RecordingSurface : public Surface {
public:
    explicit RecordingSurface(const PageSetup& setup = {});
    // Records into a recording shared with others (the test-time printer does that).
    RecordingSurface(std::shared_ptr<Recording> recording, const PageSetup& setup = {});
    ~RecordingSurface() override;

    const Recording& recording() const;
    std::shared_ptr<Recording> sharedRecording() const;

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
    RecordedDocument& current();
    RecordedPage& currentPage();

    std::shared_ptr<Recording> recording_;
    PageSetup setup_;
    std::size_t document_ = 0;
};

} // namespace print
