/*
 * Builds the QFont for a FontSpec: pixel size is the point size times twenty (8 gives 160, never
 * below 1), unhinted and unkerned.
 */
#include "platform/print/drawing_font.h"

#include "platform/print/surface.h"

#include <cmath>

namespace print {

QFont drawingFont(const FontSpec& spec, const QString& family, bool forceItalic)
{
    QFont f(family);
    f.setPixelSize(std::max(1, int(std::lround(spec.size * 20))));
    f.setBold(spec.bold);
    f.setItalic(spec.italic || forceItalic);
    f.setUnderline(spec.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

} // namespace print
