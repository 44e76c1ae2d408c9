#pragma once
#include "arcanilla/spreads.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace arcanilla {

// The choices of the print dialog, numbered as its option buttons.
enum class PrintChoice { SoloTexto = 0, SoloGraficos = 1, TextoYGraficos = 2 };

inline constexpr auto kReadingFont = "Mistral";
inline constexpr int kReadingFontPoints = 19;
inline constexpr int kLinesPerFurtherPage = 23;

// One line advance of the printout.
struct PrintLine {
    enum class Kind {
        Blank,        // an empty line in the printer's current font
        ReadingBlank, // an empty line in the reading font
        Reading,      // a line of the reading, in the reading font
    };
    Kind kind = Kind::Blank;
    QString text; // what is printed: eight blanks and the line, for Reading

    friend bool operator==(const PrintLine&, const PrintLine&) = default;
};

// A card picture drawn at a place and size in twips from the top left of the printable area.
struct PlacedPicture {
    int box = 0;
    QRect twips;

    friend bool operator==(const PlacedPicture&, const PlacedPicture&) = default;
};

// Pictures first, then the lines from the top of the page down.
struct PrintPage {
    std::vector<PlacedPicture> pictures;
    std::vector<PrintLine> lines;

    int readingLines() const;
};

struct PrintPlan {
    std::vector<PrintPage> pages;
};

// The pictures' inner sizes in twips, by card box; an empty size for a box without picture.
using BoxSizes = std::array<QSize, kCardBoxes>;

// Everything that goes on each page of the printout of a reading: the pictures of the spread
// in its shape, the empty lines after them, and the lines of the text (as read back from
// fenix.txt) with the page limits of the chosen layout.
PrintPlan planPrint(PrintChoice choice, Spread spread, const QStringList& textLines, const BoxSizes& boxSizes);

// The pictures of a spread in drawing order, before any print.
std::vector<PlacedPicture> picturePlacement(Spread spread, const BoxSizes& boxSizes);

} // namespace arcanilla
