/*
 * Detects motion by sampling one pixel in every 8 across and down into gray indexes and comparing
 * them with a stored reference. takeReference and compare both first bring the watched cells up to
 * date with the mask, then sample the frame. Only inner cells are compared; the outer ring serves
 * as neighbours. compare returns 0, or the largest count (1 to 9) of a changed cell plus its
 * watched neighbours that differ from it.
 */
#include "sentrova/detection/motion_grid.h"

#include "platform/video/frame.h"
#include "sentrova/detection/exclude_mask.h"
#include "sentrova/detection/gray_palette.h"

#include <algorithm>
#include <cstdlib>

namespace sentrova {

void MotionGrid::resize(int width, int height)
{
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    // Cells sit at x = 8c for c below ceil(width / 8), so a width of 640 gives 80 columns.
    columns_ = width_ > 0 ? (width_ - 1) / 8 + 1 : 0;
    rows_ = height_ > 0 ? (height_ - 1) / 8 + 1 : 0;
    // lastX_ is columns_ - 2 (78 for a width of 640), so every inner cell's right neighbour lies
    // in the grid. Widths under 17 leave no inner cell.
    lastX_ = width_ >= 17 ? (width_ - 9) / 8 : 0;
    lastY_ = height_ >= 17 ? (height_ - 9) / 8 : 0;
    gray_.assign(size_t(columns_) * size_t(rows_), 0);
    reference_.assign(gray_.size(), 0);
    watched_.assign(gray_.size(), 0);
    // Forgetting the mask makes the next followMask fill the zeroed watched_ again.
    maskSeen_ = nullptr;
}

int MotionGrid::pointCount(int width, int height)
{
    // Counts the compared cells: 640 x 480 gives 78 x 58 = 4524.
    const int across = width >= 17 ? (width - 9) / 8 : 0;
    const int down = height >= 17 ? (height - 9) / 8 : 0;
    return across * down;
}

void MotionGrid::sample(const video::Frame& frame)
{
    const GrayPalette& palette = GrayPalette::instance();
    if (const uchar* bits = frame.dibBits()) {
        // A bitmap is read in place, the bottom row first.
        const int stride = frame.stride();
        for (int r = 0; r < rows_; ++r) {
            // Row r * 8 from the top lies height - 1 - r * 8 rows from the start. p steps 8 pixels
            // of 3 bytes per cell.
            const uchar* p = bits + qsizetype(frame.height() - 1 - r * 8) * stride;
            std::uint8_t* out = gray_.data() + size_t(r) * size_t(columns_);
            for (int c = 0; c < columns_; ++c, p += 24)
                out[c] = palette.indexOfSum(p[0] + p[1] + p[2]);
        }
        return;
    }
    video::Bgr row[512];
    for (int r = 0; r < rows_; ++r) {
        std::uint8_t* out = gray_.data() + size_t(r) * size_t(columns_);
        // Chunks of at most 512 cells keep the row buffer from overflowing.
        for (int c0 = 0; c0 < columns_; c0 += 512) {
            const int n = std::min(512, columns_ - c0);
            frame.sampleRow(r * 8, c0 * 8, 8, n, row);
            for (int i = 0; i < n; ++i)
                out[c0 + i] = palette.index(row[i]);
        }
    }
}

void MotionGrid::followMask(const ExcludeMask& mask)
{
    if (maskSeen_ == &mask && maskVersion_ == mask.version())
        return;
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < columns_; ++c) {
            const int x = c * 8, y = r * 8;
            watched_[size_t(r) * size_t(columns_) + size_t(c)]
                = x <= mask.width() && y <= mask.height() && mask.watched(x, y);
        }
    maskSeen_ = &mask;
    maskVersion_ = mask.version();
}

void MotionGrid::takeReference(const video::Frame& frame, const ExcludeMask& mask)
{
    followMask(mask);
    sample(frame);
    for (int r = 1; r <= lastY_; ++r)
        for (int c = 1; c <= lastX_; ++c) {
            const size_t i = size_t(r) * size_t(columns_) + size_t(c);
            if (watched_[i])
                reference_[i] = gray_[i];
        }
}

int MotionGrid::compare(const video::Frame& frame, const ExcludeMask& mask)
{
    followMask(mask);
    sample(frame);
    const std::ptrdiff_t across = columns_;
    const std::ptrdiff_t around[8] = {-across - 1, -across, -across + 1, -1, 1, across - 1, across, across + 1};
    int level = 0;
    for (int r = 1; r <= lastY_; ++r)
        for (int c = 1; c <= lastX_; ++c) {
            const std::ptrdiff_t i = std::ptrdiff_t(r) * across + c;
            if (!watched_[size_t(i)])
                continue;
            const int g = gray_[size_t(i)];
            // A change of 3 levels or less is ignored: 10 to 13 is not motion, but 10 to 14 is.
            if (std::abs(g - reference_[size_t(i)]) <= 3)
                continue;
            // The new level becomes the reference, so a lasting change is counted on one compare
            // only.
            reference_[size_t(i)] = std::uint8_t(g);
            int n = 1;
            for (std::ptrdiff_t d : around) {
                const size_t j = size_t(i + d);
                // Neighbours are compared to the cell's new level, not to their references, and
                // unwatched neighbours never count.
                n += watched_[j] && std::abs(gray_[j] - g) > 3;
            }
            level = std::max(level, n);
        }
    return level;
}

} // namespace sentrova
