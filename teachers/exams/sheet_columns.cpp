/*
 * Lays a grade sheet's tab-separated lines out in columns, measuring text with the destination
 * surface's font. sheetColumns puts the header's tab stops after the widest label and the body's
 * under the column titles. Every line is then wrapped so each cell ends short of the next stop,
 * with overflow continued on extra lines in the same column. wrapToWidth does the cutting of each
 * cell. The surface's font is switched for measuring and restored before returning.
 */
#include "teachers/exams/sheet_columns.h"

#include "platform/print/surface.h"

#include <algorithm>
#include <cmath>

namespace teachers::exams {

namespace {
constexpr QChar kTab = u'\t';
constexpr QChar kCr = u'\r';
constexpr double kIndent = 567;   // labels and the first column, 1 cm in from the margin
constexpr double kLabelGap = 283; // between the widest label and the header's values

using Measure = std::function<double(const QString&)>;

void applyFont(print::Surface& s, const print::FontSpec& font)
{
    s.setFontName(font.name);
    s.setFontSize(font.size);
    s.setFontBold(font.bold);
    s.setFontItalic(font.italic);
}

qsizetype leadingBlanks(const QString& text)
{
    qsizetype n = 0;
    while (n < text.size() && text.at(n) == u' ')
        ++n;
    return n;
}

// A line's cells by its tabs: cell 0 at the margin, cell i at stops[i - 1], each kept `gap`
// short of the next column; a cell too wide goes on in its column over more lines.
QStringList wrapLine(const QString& line, const std::vector<qint32>& stops, double printable, double gap,
                     const Measure& measure)
{
    const QStringList cells = line.split(kTab);
    qsizetype used = cells.size();
    // Trailing empty cells are ignored, so a line ending in tabs needs no extra stops.
    while (used > 1 && cells.at(used - 1).isEmpty())
        --used;
    // A line with more cells than stops cannot be placed in columns and is kept as it is.
    if (used - 1 > qsizetype(stops.size()))
        return {line};
    std::vector<QStringList> pieces;
    qsizetype rows = 1;
    for (qsizetype i = 0; i < used; ++i) {
        const double x = i == 0 ? 0 : stops[std::size_t(i - 1)];
        // The last cell runs to the printable width; the others end one gap short of the next
        // stop, e.g. stops {567, 2000} with a gap of 50 give cell 1 a width of 2000 - 50 - 567 =
        // 1383.
        const double end = i + 1 < used ? stops[std::size_t(i)] - gap : printable;
        pieces.push_back(wrapToWidth(cells.at(i), end - x, measure));
        rows = std::max(rows, pieces.back().size());
    }
    // When nothing wraps, the line is returned exactly as given.
    if (rows == 1)
        return {line};
    QStringList out;
    for (qsizetype r = 0; r < rows; ++r) {
        QStringList row;
        for (const QStringList& p : pieces)
            row << p.value(r);
        while (row.size() > 1 && row.last().isEmpty())
            row.removeLast();
        out << row.join(kTab);
    }
    return out;
}

// Every line of the text laid out by wrapLine; `lines` gets the number of lines each became.
QString wrapColumns(const QString& text, const std::vector<qint32>& stops, double printable, double gap,
                    const Measure& measure, std::vector<qint32>* lines = nullptr)
{
    QStringList out;
    for (const QString& line : text.split(kCr)) {
        const QStringList wrapped = wrapLine(line, stops, printable, gap, measure);
        // One count per source line, in order, even for lines kept whole.
        if (lines)
            lines->push_back(qint32(wrapped.size()));
        out << wrapped;
    }
    return out.join(kCr);
}

std::vector<qint32> sortedStops(std::vector<double> stops)
{
    std::vector<qint32> out;
    std::sort(stops.begin(), stops.end());
    for (const double s : stops) {
        // Stops are rounded, and any stop not past the previous one is dropped, so they strictly
        // increase: {567, 567.4, 900} gives {567, 900}.
        const auto stop = qint32(std::lround(s));
        if (out.empty() || stop > out.back())
            out.push_back(stop);
    }
    return out;
}

} // namespace

QStringList wrapToWidth(const QString& text, double width, const Measure& measure)
{
    QStringList pieces;
    QString rest = text;
    // The comparison is strict, so a text exactly as wide as the limit is still cut.
    while (measure(rest) >= width) {
        // the longest head that fits, one character at least
        qsizetype fit = 0;
        while (fit < rest.size()) {
            // A surrogate pair is measured and cut as one character.
            const qsizetype next = fit + (rest.at(fit).isHighSurrogate() && fit + 1 < rest.size() ? 2 : 1);
            if (measure(rest.left(next)) >= width)
                break;
            fit = next;
        }
        // When not even one character fits, one (or a pair) is taken anyway so every pass shortens
        // the text and the loop ends.
        if (fit == 0)
            fit = rest.at(0).isHighSurrogate() && rest.size() > 1 ? 2 : 1;
        const qsizetype blank = fit < rest.size() ? rest.lastIndexOf(u' ', fit) : -1;
        // The cut is at the last blank at or before fit, unless that blank only follows blanks.
        // For "Smith John" with "Smith Jo" fitting, the blank at 5 gives "Smith" and then "John".
        const qsizetype cut = blank > 0 && !rest.left(blank).trimmed().isEmpty() ? blank : fit;
        QString head = rest.left(cut);
        while (head.endsWith(u' '))
            head.chop(1);
        pieces << head;
        rest = rest.mid(cut + (cut == blank ? 1 : 0));
        rest.remove(0, leadingBlanks(rest));
        if (rest.isEmpty())
            return pieces;
    }
    pieces << rest;
    return pieces;
}

SheetColumns sheetColumns(const QString& header, const QString& body, const QStringList& labels,
                          const QStringList& titles, print::Surface& destination, const print::FontSpec& headerFont,
                          const print::FontSpec& bodyFont, double printable)
{
    print::Surface& s = destination;
    const print::FontSpec saved = s.font();
    // The lambda reads the surface's font at each call, so it measures in the header font first
    // and then in the body font.
    const Measure measure = [&s](const QString& text) { return s.textWidth(text); };
    SheetColumns columns;

    applyFont(s, headerFont);
    double widest = 0;
    for (const QString& label : labels)
        widest = std::max(widest, measure(label));
    columns.headerStops = sortedStops({kIndent, kIndent + widest + kLabelGap});
    std::vector<double> starts{kIndent};
    QString before;
    for (const QString& title : titles) {
        // Each stop is where its title's text starts after its leading blanks: titles {"  Name", "
        // Grade"} give indent + width("  ") and indent + width("  Name   ").
        starts.push_back(kIndent + measure(before + title.left(leadingBlanks(title))));
        before += title;
    }
    columns.bodyStops = sortedStops(starts);
    // The gap between columns is one blank wide in the font currently set.
    columns.header = wrapColumns(header, columns.headerStops, printable, measure(QStringLiteral(" ")), measure);

    applyFont(s, bodyFont);
    columns.body
        = wrapColumns(body, columns.bodyStops, printable, measure(QStringLiteral(" ")), measure, &columns.bodyRows);

    s.setFont(saved);
    return columns;
}

} // namespace teachers::exams
