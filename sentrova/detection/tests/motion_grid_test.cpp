#include "sentrova/detection/gray_palette.h"
#include "sentrova/detection/motion_grid.h"
#include "sentrova/testing/fakes.h"

#include <gtest/gtest.h>

namespace {

using namespace sentrova;
using sentrova::testing::grayFrame;
using sentrova::testing::levelFrame;

TEST(GrayPaletteTest, EveryColourTakesTheNearestOfTheThirtyTwoGrays)
{
    const GrayPalette& palette = GrayPalette::instance();
    for (int r = 0; r < 256; r += 5)
        for (int g = 0; g < 256; g += 3)
            for (int b = 0; b < 256; b += 7) {
                int best = 0;
                long bestDistance = -1;
                for (int k = 0; k < 32; ++k) {
                    const long d
                        = long(r - 8 * k) * (r - 8 * k) + long(g - 8 * k) * (g - 8 * k) + long(b - 8 * k) * (b - 8 * k);
                    if (bestDistance < 0 || d < bestDistance) {
                        bestDistance = d;
                        best = k;
                    }
                }
                ASSERT_EQ(palette.index(video::Bgr{uchar(b), uchar(g), uchar(r)}), best) << r << "," << g << "," << b;
            }
    // Halfway between two levels the darker one wins; white is the last level.
    EXPECT_EQ(palette.index(video::Bgr{4, 4, 4}), 0);
    EXPECT_EQ(palette.index(video::Bgr{5, 4, 4}), 1);
    EXPECT_EQ(palette.index(video::Bgr{255, 255, 255}), 31);
}

TEST(MotionGridTest, SamplePointsLieEveryEightPixelsInsideTheEdges)
{
    struct Case {
        int width, height, points;
    };
    for (const Case c : {Case{160, 120, 18 * 13}, Case{161, 121, 19 * 14}, Case{16, 16, 0}, Case{17, 17, 1},
                         Case{640, 480, 78 * 58}, Case{1920, 1080, 238 * 133}})
        EXPECT_EQ(MotionGrid::pointCount(c.width, c.height), c.points) << c.width << "x" << c.height;
    EXPECT_EQ(MotionGrid::pointCount(160, 120), 234);

    // At 160 x 120 a change at x = 152 or y = 112 alone is no sample point, but the points
    // next to them count it as a neighbour: the corners of the grid reach (0, 0) and (152, 112).
    ExcludeMask mask;
    mask.resize(160, 120);
    MotionGrid grid;
    grid.resize(160, 120);
    grid.takeReference(levelFrame(160, 120, 20, {{8, 8, 10}, {144, 104, 10}}), mask);
    EXPECT_EQ(grid.compare(levelFrame(160, 120, 20, {{8, 8, 10}, {144, 104, 10}, {152, 60, 10}, {80, 112, 10}}), mask),
              0);
    EXPECT_EQ(grid.compare(levelFrame(160, 120, 20, {{144, 104, 10}, {0, 0, 10}}), mask), 2);
    grid.takeReference(levelFrame(160, 120, 20, {{8, 8, 10}, {144, 104, 10}}), mask);
    EXPECT_EQ(grid.compare(levelFrame(160, 120, 20, {{8, 8, 10}, {152, 112, 10}}), mask), 2);
}

// The level of a frame from one changed point and the grays around it.
TEST(MotionGridTest, LevelIsOnePlusTheNeighboursThatDifferFromTheChangedPoint)
{
    using Points = std::vector<std::array<int, 3>>; // x, y, gray index
    struct Case {
        const char* what;
        int baseBefore;
        Points before;
        int baseAfter;
        Points after;
        int level;
    };
    const std::vector<Case> cases = {
        {"no change", 10, {}, 10, {}, 0},
        {"one point up by 4, its neighbours already at its new gray", 14, {{80, 64, 10}}, 14, {}, 1},
        {"one point down by 4, its neighbours already at its new gray", 6, {{80, 64, 10}}, 6, {}, 1},
        {"all eight neighbours more than 3 from the new gray", 10, {}, 10, {{80, 64, 14}}, 9},
        {"neighbours exactly 3 from the new gray do not count", 17, {{80, 64, 10}}, 17, {{80, 64, 20}}, 1},
        {"one neighbour 4 from the new gray counts",
         17,
         {{80, 64, 10}, {72, 56, 16}},
         17,
         {{80, 64, 20}, {72, 56, 16}},
         2},
        {"a change of exactly 3 is none", 10, {}, 10, {{80, 64, 13}}, 0},
        {"a change of exactly 3 down is none", 10, {}, 10, {{80, 64, 7}}, 0},
    };
    for (const Case& c : cases) {
        ExcludeMask mask;
        mask.resize(160, 120);
        MotionGrid grid;
        grid.resize(160, 120);
        grid.takeReference(levelFrame(160, 120, c.baseBefore, c.before), mask);
        EXPECT_EQ(grid.compare(levelFrame(160, 120, c.baseAfter, c.after), mask), c.level) << c.what;
    }
}

TEST(MotionGridTest, ReferencesFollowOnlyChangesOfMoreThanThreeSteps)
{
    ExcludeMask mask;
    mask.resize(160, 120);
    MotionGrid grid;
    grid.resize(160, 120);
    grid.takeReference(levelFrame(160, 120, 10), mask);

    // Three steps: no change, the reference stays 10.
    EXPECT_EQ(grid.compare(levelFrame(160, 120, 10, {{80, 64, 13}}), mask), 0);
    EXPECT_EQ(grid.reference(80, 64), 10);
    // Two and then two more: nothing on the first frame, a change on the second.
    grid.takeReference(levelFrame(160, 120, 14, {{80, 64, 10}}), mask);
    EXPECT_EQ(grid.compare(levelFrame(160, 120, 14, {{80, 64, 12}}), mask), 0);
    EXPECT_EQ(grid.reference(80, 64), 10);
    EXPECT_EQ(grid.compare(levelFrame(160, 120, 14), mask), 1);
    EXPECT_EQ(grid.reference(80, 64), 14);
    // The same frame again: the reference followed, so no change.
    EXPECT_EQ(grid.compare(levelFrame(160, 120, 14), mask), 0);
}

TEST(MotionGridTest, ExcludedPointsNeitherChangeNorCountAsNeighbours)
{
    ExcludeMask mask;
    mask.resize(160, 120);
    MotionGrid grid;
    grid.resize(160, 120);
    grid.takeReference(levelFrame(160, 120, 10), mask);
    mask.exclude(76, 60, 84, 68); // takes the point (80, 64) alone
    EXPECT_EQ(grid.compare(levelFrame(160, 120, 10, {{80, 64, 20}}), mask), 0);
    // A changed point next to it: seven of its neighbours count, the excluded one does not.
    EXPECT_EQ(grid.compare(levelFrame(160, 120, 10, {{88, 64, 14}}), mask), 8);

    // The top rows of the picture are the last rows of the bottom-up bitmap: excluding the
    // top band silences a change there, and not one at the bottom.
    mask.watchAll(160, 120);
    mask.exclude(0, 0, 160, 20);
    grid.takeReference(levelFrame(160, 120, 10), mask);
    EXPECT_EQ(grid.compare(levelFrame(160, 120, 10, {{40, 8, 25}, {48, 16, 25}}), mask), 0);
    EXPECT_EQ(grid.compare(levelFrame(160, 120, 10, {{40, 104, 25}}), mask), 9);
}

TEST(MotionGridTest, ReadsOnlyTheSamplePoints)
{
    // A frame that differs everywhere but on the lattice of every 8th pixel shows no motion.
    ExcludeMask mask;
    mask.resize(160, 120);
    MotionGrid grid;
    grid.resize(160, 120);
    grid.takeReference(levelFrame(160, 120, 10), mask);
    const video::Frame offLattice
        = grayFrame(160, 120, [](int x, int y) { return x % 8 == 0 && y % 8 == 0 ? 80 : 250; });
    EXPECT_EQ(grid.compare(offLattice, mask), 0);
}

} // namespace
