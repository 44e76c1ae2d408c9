/*
 * Implements the device-independent half of the printer object. It keeps the font, current
 * position, tab stops, draw width, orientation, copies and page number. It turns each call into
 * twip coordinates and lines of tab-placed segments, then hands them to the backend's virtual
 * drawing and document steps. ensureDocument opens a document on the first output, moving doc_
 * from None to Open or Failed. endDoc and killDoc return it to None through endState. Each font
 * change goes through fontChanged, which refreshes the cached Metrics that all measuring reads.
 */
#include "platform/print/surface.h"

#include "platform/print/drawing_font.h"
#include "platform/print/font_fallback.h"
#include "platform/print/printer_fonts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <algorithm>
#include <cmath>

namespace print {
namespace {

// 1440 twips to the inch over 96 pixels to the inch.
constexpr double kTwipsPerPixel = 15;
constexpr int kTabColumns = 14;

// CR LF counts as one line end, and a lone CR or a lone LF each end a line. A trailing end leaves
// an empty last line: "a\r\nb\n" gives "a", "b" and "". An empty text gives one empty line.
QStringList splitLines(const QString& text)
{
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return {text};
    QStringList lines;
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines << current;
            current.clear();
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else {
            current += c;
        }
    }
    lines << current;
    return lines;
}

} // namespace

struct Surface::Metrics {
    QFont font;
    // QFontMetricsF has no default constructor, so it starts from a default QFont until
    // fontChanged replaces it.
    QFontMetricsF fm{QFont()};
    QString family;
    bool drawnItalic = false;
    double tabZone = 0;
};

Surface::Surface(bool paged) : paged_(paged), metrics_(std::make_unique<Metrics>())
{
    // The default size also goes through fontSizeTaken, so fontSize reports a size the printer
    // takes.
    font_.size = fontSizeTaken(font_.name, font_.size);
    fontChanged();
}

Surface::~Surface() = default;

void Surface::fontChanged()
{
    const FontChoice choice = chooseFont(font_.name);
    const QFont f = drawingFont(font_, choice.family, choice.italic);
    metrics_->font = f;
    metrics_->fm = QFontMetricsF(f);
    metrics_->family = choice.family;
    // This is true only when the installed family supplies an italic the program did not ask for.
    metrics_->drawnItalic = choice.italic && !font_.italic;
    // The tab zone is 14 widths of "0": a "0" 120 twips wide gives a zone of 1680 twips.
    metrics_->tabZone = kTabColumns * metrics_->fm.horizontalAdvance(QStringLiteral("0"));
}

bool Surface::setFontName(const QString& name)
{
    // Names of spaces only are refused like empty ones, leaving the font unchanged.
    if (name.trimmed().isEmpty())
        return false;
    font_.name = name;
    fontChanged();
    return true;
}

QString Surface::fontName() const { return font_.name; }

bool Surface::setFontSize(double points)
{
    const double taken = fontSizeTaken(font_.name, points);
    if (taken <= 0)
        return false;
    font_.size = taken;
    fontChanged();
    return true;
}

double Surface::fontSize() const { return font_.size; }

void Surface::setFontBold(bool bold)
{
    font_.bold = bold;
    fontChanged();
}

bool Surface::fontBold() const { return font_.bold; }

void Surface::setFontItalic(bool italic)
{
    font_.italic = italic;
    fontChanged();
}

bool Surface::fontItalic() const { return font_.italic; }

void Surface::setFontUnderline(bool underline)
{
    font_.underline = underline;
    fontChanged();
}

bool Surface::fontUnderline() const { return font_.underline; }

void Surface::setFont(const FontSpec& font)
{
    // Unlike the single setters, setFont skips a refused name or size without failing and still
    // applies the style flags.
    if (!font.name.trimmed().isEmpty())
        font_.name = font.name;
    if (const double taken = fontSizeTaken(font_.name, font.size); taken > 0)
        font_.size = taken;
    font_.bold = font.bold;
    font_.italic = font.italic;
    font_.underline = font.underline;
    fontChanged();
}

FontSpec Surface::font() const { return font_; }

QString Surface::fontFamily() const { return metrics_->family; }

QFont Surface::qfont() const { return metrics_->font; }

double Surface::scaleWidth() const { return printableSize(orientation_).width(); }

double Surface::scaleHeight() const { return printableSize(orientation_).height(); }

double Surface::currentX() const { return currentX_; }

double Surface::currentY() const { return currentY_; }

void Surface::setCurrentX(double x) { currentX_ = x; }

void Surface::setCurrentY(double y) { currentY_ = y; }

double Surface::lineHeight() const { return metrics_->fm.lineSpacing(); }

TextLine Surface::layoutLine(const QString& text, double x, double y) const
{
    TextLine line;
    line.x = x;
    line.y = y;
    line.ascent = metrics_->fm.ascent();
    line.text = text;
    line.font = font_;
    line.family = metrics_->family;
    line.drawnItalic = metrics_->drawnItalic;
    double at = x;
    const QStringList parts = text.split(u'\t');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // A tab moves from the end of the previous part to the next stop. With a zone of 1680 and
        // "a" 100 wide, "a\t\tb" puts "a" at 0, reaches 1680 after the first tab and 3360 after
        // the second, and draws "b" at 3360.
        if (i > 0)
            at = nextTabStop(at, x);
        // Empty parts are not drawn, but the tab after them still moves the position on.
        if (!parts[i].isEmpty())
            line.segments.push_back({at, parts[i]});
        // only a tab after it needs to know where a part ends
        if (i + 1 < parts.size())
            at += metrics_->fm.horizontalAdvance(parts[i]);
    }
    return line;
}

double Surface::nextTabStop(double at, double left) const
{
    const double zone = metrics_->tabZone;
    if (tabStops_.empty())
        return zone > 0 ? (std::floor(at / zone + 1e-9) + 1) * zone : at;
    // The stops are relative to the line's left position, so they are compared with the distance
    // from it.
    const double from = at - left;
    for (const double stop : tabStops_)
        if (stop > from + 1e-9)
            return left + stop;
    const double last = tabStops_.back();
    if (zone <= 0)
        return at;
    // Past the last stop, zones count on from that stop: with stops {1000} and a zone of 1680, a
    // distance of 1500 goes to 1000 + 1680 = 2680.
    return left + last + (std::floor((from - last) / zone + 1e-9) + 1) * zone;
}

void Surface::setTabStops(std::vector<double> stops)
{
    // The stops are sorted because nextTabStop takes the first stop beyond the position.
    std::sort(stops.begin(), stops.end());
    tabStops_ = std::move(stops);
}

const std::vector<double>& Surface::tabStops() const { return tabStops_; }

double Surface::textWidth(const QString& text) const
{
    // A text with no line end and no tab is measured in one call.
    if (!text.contains(u'\r') && !text.contains(u'\n') && !text.contains(u'\t'))
        return metrics_->fm.horizontalAdvance(text);
    double widest = 0;
    for (const QString& piece : splitLines(text)) {
        const TextLine line = layoutLine(piece, 0, 0);
        // A line ends where its last non-empty part ends, so trailing tabs add no width.
        const double end = line.segments.empty()
            ? 0
            : line.segments.back().x + metrics_->fm.horizontalAdvance(line.segments.back().text);
        widest = std::max(widest, end);
    }
    return widest;
}

double Surface::textHeight(const QString& text) const { return splitLines(text).size() * lineHeight(); }

void Surface::print(const QString& text)
{
    const double left = currentX_;
    const double height = lineHeight();
    for (const QString& piece : splitLines(text)) {
        // A break happens only below the top of a page, so a line taller than the page is still
        // printed once instead of starting pages without end.
        if (paged_ && currentY_ > 0 && currentY_ + height > scaleHeight() + 1e-6)
            newPage();
        if (ensureDocument())
            drawText(layoutLine(piece, left, currentY_));
        // The position advances even when the document failed, so later positions stay as if the
        // text had been printed.
        currentY_ += height;
    }
    currentX_ = 0;
}

void Surface::line(double x1, double y1, double x2, double y2, const QColor& color)
{
    if (ensureDocument())
        drawLine(x1, y1, x2, y2, drawWidth_ * kTwipsPerPixel, color);
    currentX_ = x2;
    currentY_ = y2;
}

void Surface::box(double x1, double y1, double x2, double y2, const QColor& color, bool filled)
{
    if (ensureDocument())
        drawBox(x1, y1, x2, y2, drawWidth_ * kTwipsPerPixel, color, filled);
    currentX_ = x2;
    currentY_ = y2;
}

void Surface::setDrawWidth(int pixels) { drawWidth_ = std::max(1, pixels); }

int Surface::drawWidth() const { return drawWidth_; }

void Surface::paintPicture(const QImage& picture, double x, double y, double width, double height)
{
    if (picture.isNull())
        return;
    if (width < 0)
        width = picture.width() * kTwipsPerPixel;
    if (height < 0)
        height = picture.height() * kTwipsPerPixel;
    if (ensureDocument())
        drawPicture(picture, x, y, width, height);
}

void Surface::setOrientation(Orientation orientation)
{
    // Picture surfaces and values outside the two enumerators leave the orientation unchanged.
    if (paged_ && (orientation == Orientation::Portrait || orientation == Orientation::Landscape))
        orientation_ = orientation;
}

Orientation Surface::orientation() const { return orientation_; }

void Surface::setCopies(int copies) { copies_ = std::max(1, copies); }

int Surface::copies() const { return copies_; }

int Surface::page() const { return page_; }

bool Surface::isPaged() const { return paged_; }

bool Surface::documentStarted() const { return doc_ != DocState::None; }

QString Surface::lastError() const { return error_; }

void Surface::setError(const QString& error) { error_ = error; }

bool Surface::ensureDocument()
{
    if (doc_ == DocState::None) {
        // The error is cleared for each new document, so lastError reports only this document's
        // failure.
        error_.clear();
        // Non-paged surfaces are open at once without a backend step. A Failed state lasts until
        // endDoc or killDoc, so startDocument is not retried on each output and documentFailed
        // runs once.
        if (!paged_ || startDocument(orientation_)) {
            doc_ = DocState::Open;
        } else {
            doc_ = DocState::Failed;
            documentFailed();
        }
    }
    return doc_ == DocState::Open;
}

void Surface::newPage()
{
    if (!paged_)
        return;
    // Before any output this starts the document (its first page) and then a second page, so the
    // first page stays blank.
    if (ensureDocument())
        startPage(orientation_);
    // The page count grows even when the document failed.
    ++page_;
    currentX_ = 0;
    currentY_ = 0;
}

void Surface::endState()
{
    doc_ = DocState::None;
    page_ = 1;
    currentX_ = 0;
    currentY_ = 0;
}

bool Surface::endDoc()
{
    if (!paged_)
        return true;
    const DocState state = doc_;
    // The state is reset before finishing, so a failed finish still leaves the surface ready for a
    // new document.
    endState();
    if (state == DocState::None)
        return true;
    // A document that failed to start was already reported through documentFailed, so it is not
    // reported again here.
    if (state == DocState::Failed)
        return false;
    if (finishDocument())
        return true;
    documentFailed();
    return false;
}

void Surface::killDoc()
{
    if (!paged_)
        return;
    const DocState state = doc_;
    endState();
    // Only an open document reaches the backend; a failed one is just reset.
    if (state == DocState::Open)
        abortDocument();
}

} // namespace print
