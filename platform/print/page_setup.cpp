/*
 * Paper points times 20 give twips; landscape swaps the sides before the margins are subtracted.
 */
#include "platform/print/page_setup.h"

namespace print {

QSizeF PageSetup::printableSize(Orientation orientation) const
{
    QSizeF size = paper.size(QPageSize::Point) * 20;
    if (orientation == Orientation::Landscape)
        size.transpose();
    return {size.width() - margins.left() - margins.right(), size.height() - margins.top() - margins.bottom()};
}

} // namespace print
