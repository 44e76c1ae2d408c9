/*
 * Turns the editor's pointer samples and drags into the one excluded rectangle and the mask that
 * detection reads.
 */
#include "sentrova/detection/exclusion_area.h"

#include "sentrova/detection/exclude_mask.h"

#include <algorithm>
#include <cmath>

namespace sentrova {

int roundHalfEven(double v) { return int(std::nearbyint(v)); }

PointerSample clampPointer(double x, double y, int width, int height)
{
    // x keeps its fraction while y is rounded half to even, so 2.5 becomes 2 and 3.5 becomes 4.
    // With a width of 640, an x of 641 becomes 639, but 640 stays.
    PointerSample p{x, roundHalfEven(y)};
    if (p.x > width)
        p.x = width - 1;
    if (p.x < 0)
        p.x = 0;
    if (p.y > height)
        p.y = height - 1;
    if (p.y < 0)
        p.y = 0;
    return p;
}

void applyDrag(ExclusionArea& area, ExcludeMask& mask, int x1, int y1, int x2, int y2, int pictureWidth,
               int pictureHeight)
{
    // Ordering the corners keeps the range non-empty when the drag went up or to the left.
    area.AreaX1 = std::min(x1, x2);
    area.AreaX2 = std::max(x1, x2);
    area.AreaY1 = std::min(y1, y2);
    area.AreaY2 = std::max(y1, y2);
    // Watching the whole picture again first means the previous drag's area does not stay
    // excluded.
    mask.watchAll(pictureWidth, pictureHeight);
    mask.exclude(area.AreaX1, area.AreaY1, area.AreaX2, area.AreaY2);
}

void clearArea(ExclusionArea& area, ExcludeMask& mask, int pictureWidth, int pictureHeight)
{
    area = ExclusionArea{};
    mask.watchAll(pictureWidth, pictureHeight);
}

} // namespace sentrova
