/*
 * Holds one byte per index of a (W+1) x (H+1) grid, nonzero where the pixel is watched, and raises
 * the version on each change. resize zeroes the grid, then watches the W x H pixels, leaving
 * column W and row H unwatched.
 */
#include "sentrova/detection/exclude_mask.h"

#include <algorithm>

namespace sentrova {

void ExcludeMask::resize(int width, int height)
{
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    // For 640 x 480 that is 641 x 481 = 308,321 bytes.
    cells_.assign(size_t(width_ + 1) * size_t(height_ + 1), 0);
    watchAll(width_, height_);
}

void ExcludeMask::watchAll(int width, int height)
{
    const int w = std::min(width, width_);
    const int h = std::min(height, height_);
    for (int y = 0; y < h; ++y)
        std::fill_n(cells_.begin() + std::ptrdiff_t(size_t(y) * size_t(width_ + 1)), std::max(0, w), 1);
    ++version_;
}

void ExcludeMask::exclude(int x1, int y1, int x2, int y2)
{
    x1 = std::max(0, x1);
    y1 = std::max(0, y1);
    // Ends are clipped to W + 1 and H + 1, so an area may reach the extra column and row. An x1 at
    // or past x2 excludes nothing.
    x2 = std::min(x2, width_ + 1);
    y2 = std::min(y2, height_ + 1);
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x)
            cells_[size_t(y) * size_t(width_ + 1) + size_t(x)] = 0;
    ++version_;
}

} // namespace sentrova
