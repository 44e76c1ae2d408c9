#include "sentrova/detection/gray_palette.h"

namespace sentrova {

// Over the levels v = 8k the sum of squared differences is 3 (v - s/3)^2 plus a part
// that does not depend on v, so the nearest level to the mean s/3 wins; the mean lies
// halfway between two levels exactly when s = 24k + 12.
GrayPalette::GrayPalette()
{
    for (int s = 0; s < 766; ++s)
        bySum_[size_t(s)] = std::uint8_t(std::min(31, (s + 11) / 24));
}

const GrayPalette& GrayPalette::instance()
{
    static const GrayPalette palette;
    return palette;
}

} // namespace sentrova
