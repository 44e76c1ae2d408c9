#pragma once
#include <QFont>

namespace print {

struct FontSpec;

// The font that draws a FontSpec with an installed family: its pixel size is in twips,
// unhinted, so that measures are the same on every device.
QFont drawingFont(const FontSpec& spec, const QString& family, bool forceItalic);

} // namespace print
