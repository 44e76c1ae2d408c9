#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace print {

// The font families the printer offers (those installed on the system, as printing goes
// through the system's fonts), sorted without regard to case.
QStringList printerFonts();

// Font sizes in points are taken to a twentieth of a point (one twip), the unit the
// surfaces draw in; a font that comes in fixed sizes only takes its nearest size.
// Sizes outside (0, kMaxFontSize] are refused: the result is 0.
inline constexpr double kMaxFontSize = 2160;
double fontSizeTaken(const QString& fontName, double requested);

// The sizes the printer takes for the requests 1 to 30 points, in request order, repeated
// where it rounds several requests to one size: what a size list of a font offers.
std::vector<double> printerFontSizes(const QString& fontName);

} // namespace print
