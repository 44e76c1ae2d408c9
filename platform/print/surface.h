#pragma once
#include <QColor>
#include <QSizeF>
#include <QString>
#include <memory>
#include <vector>

class QFont;
class QImage;

namespace print {

// Paper orientation, with the old printer's values.
enum class Orientation : int { Portrait = 1, Landscape = 2 };

struct FontSpec {
    QString name = QStringLiteral("Arial");
    double size = 10; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;

    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// One text line handed to a backend: where it starts, its text as printed, and the parts
// between tabs at the places the tab stops put them.
struct TextLine {
    struct Segment {
        double x;
        QString text;
    };
    double x = 0;
    double y = 0; // top of the line
    double ascent = 0;
    QString text;
    std::vector<Segment> segments;
    FontSpec font;  // as set by the program
    QString family; // the installed family drawn with
    bool drawnItalic = false;
};

// The old Printer object's drawing members on some surface. Every position and size is in
// twips (1440 to the inch) from the top left corner of the printable area.
//
// A paged surface (printer, PDF file, recorder) collects pages into documents: a document
// starts with the first output, NewPage ends a page, EndDoc ends the document and KillDoc
// throws it away. Print starts a new page by itself before a line that would pass the
// bottom of the page. A picture surface has one endless page: orientation, NewPage, EndDoc
// and KillDoc do nothing there.
class Surface {
public:
    virtual ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // Font. A name the system lacks draws with a close installed font (see chooseFont);
    // fontName() still reports the name set. Refused values (an empty name, a size not
    // in (0, 2160]) leave the font as it was and return false.
    bool setFontName(const QString& name);
    QString fontName() const;
    bool setFontSize(double points);
    double fontSize() const; // the size taken (fontSizeTaken)
    void setFontBold(bool bold);
    bool fontBold() const;
    void setFontItalic(bool italic);
    bool fontItalic() const;
    void setFontUnderline(bool underline);
    bool fontUnderline() const;
    void setFont(const FontSpec& font);
    FontSpec font() const;
    QString fontFamily() const; // the installed family drawn with
    QFont qfont() const;        // the font drawn with, its pixel size in twips

    // Printable area and current position.
    double scaleWidth() const;
    double scaleHeight() const;
    double currentX() const;
    double currentY() const;
    void setCurrentX(double x);
    void setCurrentY(double y);

    // Measures in the current font. A text of several lines (CR LF, CR or LF end a line)
    // is as wide as its widest line and as high as its lines; an empty text is one line high.
    double textWidth(const QString& text) const;
    double textHeight(const QString& text) const;

    // Writes text at (currentX, currentY) and moves to the start of the next line: currentX
    // becomes 0 and currentY grows by the text's height. Each line end inside the text
    // starts a new line at the same left position; a tab moves to the next tab stop. On a
    // paged surface a line that would pass the bottom of the page goes to the top of a new
    // page.
    void print(const QString& text = {});

    // Tab stops, measured from where a line is printed (its left position; 0 for textWidth):
    // a tab moves to the first stop past the current position, and past the last stop on by
    // the zone width. With none set, stops lie every 14 widths of "0" (a zone) from the left
    // edge.
    void setTabStops(std::vector<double> stops);
    const std::vector<double>& tabStops() const;

    // Lines and boxes in the draw width (pixels at 96 dpi); both move the current position
    // to (x2, y2).
    void line(double x1, double y1, double x2, double y2, const QColor& color = Qt::black);
    void box(double x1, double y1, double x2, double y2, const QColor& color = Qt::black, bool filled = false);
    void setDrawWidth(int pixels);
    int drawWidth() const;

    // Draws a picture with its top left corner at (x, y), stretched to width × height; a
    // width or height below 0 takes the picture's own (15 twips a pixel).
    void paintPicture(const QImage& picture, double x, double y, double width = -1, double height = -1);

    // Document. Orientation takes effect from the next page started.
    void setOrientation(Orientation orientation);
    Orientation orientation() const;
    void setCopies(int copies);
    int copies() const;
    int page() const; // number of the current page, from 1
    void newPage();
    // Ends the document; false when it could not be completed (see lastError). Nothing
    // happens when no document was started.
    bool endDoc();
    void killDoc();
    bool isPaged() const;
    bool documentStarted() const;
    QString lastError() const;

protected:
    explicit Surface(bool paged);

    // The printable area for an orientation, in twips.
    virtual QSizeF printableSize(Orientation orientation) const = 0;
    // Backend steps of a paged document. startDocument returns false (after setError) when
    // the document cannot be started; its drawing is then skipped until endDoc or killDoc.
    virtual bool startDocument(Orientation orientation) = 0;
    virtual void startPage(Orientation orientation) = 0;
    virtual bool finishDocument() = 0;
    virtual void abortDocument() = 0;
    // Told once for each document that fails, with the reason (lastError).
    virtual void documentFailed() {}

    virtual void drawText(const TextLine& line) = 0;
    virtual void drawLine(double x1, double y1, double x2, double y2, double widthTwips, const QColor& color) = 0;
    virtual void drawBox(double x1, double y1, double x2, double y2, double widthTwips, const QColor& color,
                         bool filled)
        = 0;
    virtual void drawPicture(const QImage& picture, double x, double y, double width, double height) = 0;

    void setError(const QString& error);

private:
    enum class DocState { None, Open, Failed };
    bool ensureDocument();
    void fontChanged();
    void endState();
    TextLine layoutLine(const QString& text, double x, double y) const;
    double nextTabStop(double at, double left) const;
    double lineHeight() const;

    struct Metrics;
    const bool paged_;
    FontSpec font_;
    std::unique_ptr<Metrics> metrics_;
    double currentX_ = 0;
    double currentY_ = 0;
    std::vector<double> tabStops_; // ascending
    int drawWidth_ = 1;
    Orientation orientation_ = Orientation::Portrait;
    int copies_ = 1;
    int page_ = 1;
    DocState doc_ = DocState::None;
    QString error_;
};

} // namespace print
