#pragma once
#include "arcanilla/print_layout.h"

#include <QImage>
#include <array>

namespace print {
class Surface;
struct FontSpec;
} // namespace print

namespace arcanilla {

// The card pictures as shown, by card box.
using BoxPictures = std::array<QImage, kCardBoxes>;

// How a printout on a surface ended.
enum class PrintOutcome {
    Printed,    // every page went out and the document was ended
    NotStarted, // the document could not be started; nothing was printed
    Broken,     // the surface failed part of the way: the document was thrown away (KillDoc)
    NotEnded,   // the document could not be completed (EndDoc failed)
};

// Prints the computed pages on a surface as one document: on each page (a new page between
// two) the placed pictures at their twips, then the lines from the top, the empty lines in
// the surface's current font and the reading's own in the reading font; EndDoc at the end.
// A line that would pass the bottom of a page goes on to the next one, as on the old printer.
// The surface's lastError() tells why a printout failed.
PrintOutcome printPlan(const PrintPlan& plan, const BoxPictures& pictures, print::Surface& surface);

// Prints the pages on the program's printer (the default printer, or a PDF in the data
// folder when there is none). False when nothing reached the printer; *error then holds what
// to tell the user, or stays empty when the printer has already told them.
bool sendToPrinter(const PrintPlan& plan, const BoxPictures& pictures, QString* error);

// The printer's font when a printout starts, in which its first empty lines are printed: a
// plain 12-point face, whose line height the spreads' counts of empty lines are made for.
print::FontSpec startingFont();

// The reading font: "Mistral" 19 points; the surface draws it with a script-like face when
// "Mistral" is missing.
print::FontSpec readingFont();

} // namespace arcanilla
