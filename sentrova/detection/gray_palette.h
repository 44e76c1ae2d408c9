#pragma once
#include "platform/video/frame.h"

#include <array>
#include <cstdint>

namespace sentrova {

// The 32 grays of detection: level k is red = green = blue = 8k. A colour's gray index is
// the level nearest to it (the smallest sum of squared differences); a colour halfway
// between two levels takes the darker.
class GrayPalette {
public:
    GrayPalette();
    static const GrayPalette& instance();

    std::uint8_t index(const video::Bgr& c) const { return bySum_[size_t(c.blue + c.green + c.red)]; }
    // The index of a colour whose red, green and blue add up to sum.
    std::uint8_t indexOfSum(int sum) const { return bySum_[size_t(sum)]; }

private:
    std::array<std::uint8_t, 766> bySum_{};
};

} // namespace sentrova
