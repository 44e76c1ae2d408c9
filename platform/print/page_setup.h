#pragma once
#include "platform/print/surface.h"

#include <QMarginsF>
#include <QPageSize>

namespace print {

// Paper and unprintable margins (twips) of a surface that has no printer to ask: the PDF
// file and the recorder. Margins follow the paper when it turns.
struct PageSetup {
    QPageSize paper{QPageSize::A4};
    QMarginsF margins{360, 360, 360, 360};

    QSizeF printableSize(Orientation orientation) const;
};

} // namespace print
