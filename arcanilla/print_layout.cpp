/*
 * Turns a print choice, a spread and the reading's lines into pages of placed pictures and line
 * advances, without touching a printer. Each spread places its pictures at fixed twip offsets from
 * one origin. Each spread also sets how many blank lines follow its pictures and how soon the
 * first page breaks. printText fills the text pages and starts each further page with three
 * reading-font blanks.
 */
#include "arcanilla/print_layout.h"

#include <algorithm>

namespace arcanilla {
namespace {

struct Offset {
    int box;
    int dx;
    int dy;
};

constexpr int kLeft = 760;
constexpr int kTop = 1300;
constexpr int kFirstPageLimitTextOnly = 24;
constexpr int kPageLimit = 24;

std::vector<Offset> offsetsOf(Spread spread)
{
    switch (spread) {
    case Spread::Herradura:
        // The offsets give each spread its shape. The horseshoe dips down to box 3 and rises
        // again; the cross has box 9 on top, boxes 7, 11 and 8 across and box 10 below; the wish
        // is one flat row. Box 3, for example, lands at (4510, 3175).
        return {{0, 0, 0},       {1, 1250, 625}, {2, 2500, 1250}, {3, 3750, 1875},
                {4, 5000, 1250}, {5, 6250, 625}, {6, 7500, 0}};
    case Spread::Cruz: return {{9, 3750, 0}, {7, 2500, 2500}, {11, 3750, 2500}, {8, 5000, 2500}, {10, 3750, 5000}};
    case Spread::Deseo: return {{12, 2500, 0}, {13, 3750, 0}, {14, 5000, 0}, {15, 6250, 0}};
    }
    return {};
}

struct SpreadNumbers {
    int blanksAfterPictures;
    int firstPageLimit;
};

SpreadNumbers numbersOf(Spread spread)
{
    switch (spread) {
    // Each pair is the blank lines after the pictures, then the first page's break limit when text
    // follows them.
    case Spread::Herradura: return {23, 16};
    case Spread::Cruz: return {32, 10};
    case Spread::Deseo: return {14, 20};
    }
    return {0, kPageLimit};
}

class PlanWriter {
public:
    PrintPage& page() { return plan_.pages.back(); }
    void newPage() { plan_.pages.emplace_back(); }
    void line(PrintLine::Kind kind, const QString& text = {}, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            page().lines.push_back({kind, text});
    }
    PrintPlan take() { return std::move(plan_); }

private:
    // A plan starts with one empty page, so page() always has a page to return.
    PrintPlan plan_{{PrintPage{}}};
};

void printText(PlanWriter& out, const QStringList& lines, int limit, bool openingBlanks)
{
    using K = PrintLine::Kind;
    // The counter rises before each line, and a new page starts when it reaches the limit. So the
    // first page holds the limit minus 2 lines and each later page holds 23. With 30 lines printed
    // as text only, page one takes 22 and page two takes 8.
    int c = 1;
    if (openingBlanks)
        out.line(K::Blank, {}, 3);
    out.line(K::ReadingBlank, {}, 2); // the CR LF line: two advances in the reading font
    for (const QString& text : lines) {
        ++c;
        if (c == limit) {
            c = 1;
            limit = kPageLimit;
            out.newPage();
            out.line(K::ReadingBlank, {}, 3);
        }
        out.line(K::Reading, QStringLiteral("        ") + text);
    }
}

} // namespace

int PrintPage::readingLines() const
{
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [](const PrintLine& l) { return l.kind == PrintLine::Kind::Reading; }));
}

std::vector<PlacedPicture> picturePlacement(Spread spread, const BoxSizes& boxSizes)
{
    std::vector<PlacedPicture> placed;
    for (const Offset& o : offsetsOf(spread)) {
        const QSize size = boxSizes[static_cast<std::size_t>(o.box)];
        // A box without a picture is left out, so the list can be shorter than the spread.
        if (size.isEmpty())
            continue;
        placed.push_back({o.box, QRect(QPoint(kLeft + o.dx, kTop + o.dy), size)});
    }
    return placed;
}

PrintPlan planPrint(PrintChoice choice, Spread spread, const QStringList& textLines, const BoxSizes& boxSizes)
{
    using K = PrintLine::Kind;
    PlanWriter out;
    if (choice == PrintChoice::SoloTexto) {
        printText(out, textLines, kFirstPageLimitTextOnly, true);
        return out.take();
    }
    const SpreadNumbers numbers = numbersOf(spread);
    out.page().pictures = picturePlacement(spread, boxSizes);
    out.line(K::Blank, {}, numbers.blanksAfterPictures);
    if (choice == PrintChoice::SoloGraficos)
        out.line(K::Blank, {}, 3); // the CR LF CR LF line: three advances
    else
        printText(out, textLines, numbers.firstPageLimit, false);
    return out.take();
}

} // namespace arcanilla
