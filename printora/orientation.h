#pragma once
#include <cstdint>

namespace printora {

// Paper orientation of a Page. Any other value is stored as given and handed to the printer
// unchanged (which keeps its orientation then).
enum PaginexPageOrientation : std::int32_t {
    PaginexPortrait = 1,
    PaginexLandscape = 2,
};

} // namespace printora
