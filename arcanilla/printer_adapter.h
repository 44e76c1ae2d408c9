#pragma once
#include "arcanilla/print_layout.h"

#include <QImage>
#include <array>

class QFont;
class QPagedPaintDevice;

namespace arcanilla {

// The card pictures as shown, by card box.
using BoxPictures = std::array<QImage, kCardBoxes>;

// ---------------------------------------------------------------------------------------
// The printer adapter: the only code that talks to the printer. It takes the computed pages
// and sends them to the system's default printer as one job. To move onto platform/print,
// replace sendToPrinter's body (see printer_adapter.cpp) and keep its signature.
// ---------------------------------------------------------------------------------------
bool sendToPrinter(const PrintPlan& plan, const BoxPictures& pictures, QString* error);

// The reading font: "Mistral" 19 points, or a script-like face in its place when it is missing.
QFont readingFont();

// Draws the pages onto a paged device (a printer, or a PDF in tests). Lines that would fall
// below the bottom of a page go on to the next one, as the old printer did.
bool paintPlan(const PrintPlan& plan, const BoxPictures& pictures, QPagedPaintDevice& device, QString* error);

} // namespace arcanilla
