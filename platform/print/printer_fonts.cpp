/*
 * Lists the catalog's families and gives the size a font would actually be drawn at.
 */
#include "platform/print/printer_fonts.h"

#include "platform/print/font_fallback.h"

#include <QFontDatabase>
#include <cmath>

namespace print {

QStringList printerFonts() { return FontCatalog::system().families; }

double fontSizeTaken(const QString& fontName, double requested)
{
    // Returns 0 for sizes that are zero, negative, NaN or above kMaxFontSize.
    if (!(requested > 0) || requested > kMaxFontSize)
        return 0;
    const QString family = chooseFont(fontName).family;
    if (!family.isEmpty() && !QFontDatabase::isSmoothlyScalable(family) && !QFontDatabase::isScalable(family)) {
        const QList<int> sizes = QFontDatabase::pointSizes(family);
        if (!sizes.isEmpty()) {
            // A bitmap family snaps to the nearest listed size; on a tie the earlier size is kept.
            int best = sizes.first();
            for (int s : sizes)
                if (std::abs(s - requested) < std::abs(best - requested))
                    best = s;
            return best;
        }
    }
    // Other fonts round to a twentieth of a point: 10.03 gives 201/20 = 10.05, and the smallest
    // result is 0.05.
    const double twentieths = std::round(requested * 20);
    return std::max(twentieths, 1.0) / 20;
}

std::vector<double> printerFontSizes(const QString& fontName)
{
    std::vector<double> sizes;
    // The sizes actually taken for requests 1 to 30.
    for (int request = 1; request <= 30; ++request)
        sizes.push_back(fontSizeTaken(fontName, request));
    return sizes;
}

} // namespace print
