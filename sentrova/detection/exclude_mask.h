#pragma once
#include <cstdint>
#include <vector>

namespace sentrova {

// Which pixels detection watches, indexes (x 0 to W, y 0 to H) for a frame of W x H.
class ExcludeMask {
public:
    // Made anew for a frame of width x height: every pixel watched, column W and row H not.
    void resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    bool watched(int x, int y) const { return cells_[size_t(y) * size_t(width_ + 1) + size_t(x)] != 0; }
    // Marks x 0 to width - 1 and y 0 to height - 1 watched (clipped to the mask).
    void watchAll(int width, int height);
    // Unwatches x1 <= x < x2, y1 <= y < y2 (clipped to the mask).
    void exclude(int x1, int y1, int x2, int y2);

    // Grows by one on every change, so that readers know when to look again.
    std::uint64_t version() const { return version_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> cells_;
    std::uint64_t version_ = 0;
};

} // namespace sentrova
