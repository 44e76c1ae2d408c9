#pragma once
#include <cstdint>
#include <vector>

namespace video {
class Frame;
}

namespace sentrova {

class ExcludeMask;

// The sample points of detection and their reference grays. The points lie every 8 pixels,
// x = 8, 16, ... up to W - 9 and y = 8, 16, ... up to H - 9; their neighbours, 8 pixels
// away, reach the edges. A frame is read only at those points.
class MotionGrid {
public:
    // Made anew for frames of width x height; every reference 0.
    void resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    // Sample points of a frame of this size.
    static int pointCount(int width, int height);

    // Each watched point's reference := its gray in the frame.
    void takeReference(const video::Frame& frame, const ExcludeMask& mask);
    // Compares the frame with the references: a watched point whose gray moved by more
    // than 3 takes the new gray as its reference and counts 1 plus its neighbours whose
    // gray differs from that new gray by more than 3. The motion level: the largest count,
    // 0 when no point changed.
    int compare(const video::Frame& frame, const ExcludeMask& mask);

    // The reference of the point (x, y); x and y multiples of 8 inside the frame.
    int reference(int x, int y) const { return reference_[cell(x, y)]; }

private:
    size_t cell(int x, int y) const { return size_t(y / 8) * size_t(columns_) + size_t(x / 8); }
    void sample(const video::Frame& frame);
    void followMask(const ExcludeMask& mask);

    int width_ = 0;
    int height_ = 0;
    int columns_ = 0; // lattice points 0, 8, 16, ... across
    int rows_ = 0;
    int lastX_ = 0; // lattice index of the last sample point across (W - 9 and below)
    int lastY_ = 0;
    std::vector<std::uint8_t> gray_;      // the frame's gray at every lattice point
    std::vector<std::uint8_t> reference_; // ReferenceImage at the lattice points
    std::vector<std::uint8_t> watched_;   // the mask at the lattice points
    std::uint64_t maskVersion_ = ~std::uint64_t(0);
    const ExcludeMask* maskSeen_ = nullptr;
};

} // namespace sentrova
