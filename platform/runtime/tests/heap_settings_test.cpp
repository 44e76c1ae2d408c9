#include <gtest/gtest.h>

#include <memory>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>

namespace {

constexpr std::size_t kMb = 1024 * 1024;

// Kept from the compiler, which may leave out a block nobody reads.
void use(void* p) { asm volatile("" : : "r"(p) : "memory"); }

// A listing's worth of memory (many small blocks and a vector of a few MB), freed, stays with
// the program for the next listing instead of being cleared again by the system.
TEST(HeapSettings, AListingsMemoryStaysForTheNext)
{
    const std::size_t mappedBefore = mallinfo2().hblkhd;
    std::size_t mappedWhileHeld = 0;
    {
        std::vector<std::unique_ptr<char[]>> blocks;
        blocks.reserve(16 * 1024);
        for (int i = 0; i < 16 * 1024; ++i) {
            blocks.emplace_back(new char[1000]);
            use(blocks.back().get());
        }
        const std::unique_ptr<char[]> rows(new char[4 * kMb]);
        use(rows.get());
        mappedWhileHeld = mallinfo2().hblkhd;
    }
    // Read before a failure's message takes memory of its own.
    const std::size_t freeAfter = mallinfo2().fordblks;
    EXPECT_EQ(mappedWhileHeld, mappedBefore) << "a vector of 4 MB was mapped on its own";
    EXPECT_GE(freeAfter, 16 * kMb) << "the freed heap went back to the system";
}

} // namespace
#endif
