/*
 * Tests Frame's pixel reading. Each test builds raw bytes by hand from a known picture, wraps them
 * in a Frame with a null store and checks pixel, sampleRow, toImage or bytesUsed against that
 * picture. The layouts covered are bottom-up 24-bit bitmaps, 8-bit grey, 32-bit packed pixels with
 * given byte places, and the YUV layouts. The local vectors must outlive each frame, since a null
 * store keeps nothing alive.
 */
#include "platform/video/frame.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using video::Bgr;
using video::Frame;
using video::PixelLayout;

bool same(Bgr a, Bgr b) { return a.blue == b.blue && a.green == b.green && a.red == b.red; }

// A 4 x 2 picture, each pixel its own colour, top row first.
const Bgr kPicture[2][4] = {{{10, 20, 30}, {40, 50, 60}, {70, 80, 90}, {100, 110, 120}},
                            {{130, 140, 150}, {160, 170, 180}, {190, 200, 210}, {220, 230, 240}}};

TEST(FrameTest, ReadsABitmapBottomRowFirstAndInPictureCoordinates)
{
    const int stride = Frame::dibStride(4); // 12: no padding
    std::vector<uchar> bytes(size_t(stride * 2));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            // (1 - y) puts picture row 0 in the last stored row, as a bitmap keeps its rows bottom
            // first; each pixel takes three bytes, blue first.
            uchar* p = bytes.data() + (1 - y) * stride + x * 3;
            p[0] = kPicture[y][x].blue;
            p[1] = kPicture[y][x].green;
            p[2] = kPicture[y][x].red;
        }
    const Frame f = Frame::bgr24Dib(nullptr, bytes.data(), 4, 2, stride);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_TRUE(same(f.pixel(x, y), kPicture[y][x])) << x << "," << y;
    Bgr row[2];
    // Row 1, from x 1, every second pixel, two pixels: x 1 and x 3, so the row is read in picture
    // order.
    f.sampleRow(1, 1, 2, 2, row);
    EXPECT_TRUE(same(row[0], kPicture[1][1]));
    EXPECT_TRUE(same(row[1], kPicture[1][3]));

    const QImage image = f.toImage();
    // kPicture[0][0] is blue 10, green 20, red 30, so the image is upright with its channels put
    // back in red, green, blue order.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(30, 20, 10));
    EXPECT_EQ(image.pixelColor(3, 1), QColor(240, 230, 220));
}

TEST(FrameTest, BytesUsedIsTheSizeOfTheBitmapWithItsRowsPadded)
{
    struct Case {
        int width, height;
        qsizetype bytes;
    };
    // Rows round up to four bytes: 160 pixels take 480 bytes a row and 57600 in all; 162 take 486,
    // padded to 488; a single pixel takes 3, padded to 4.
    for (const Case c : {Case{160, 120, 57600}, Case{162, 120, 488 * 120}, Case{1, 1, 4}, Case{640, 480, 921600}}) {
        std::vector<uchar> bytes(size_t(Frame::dibStride(c.width) * c.height));
        EXPECT_EQ(Frame::bgr24Dib(nullptr, bytes.data(), c.width, c.height, Frame::dibStride(c.width)).bytesUsed(),
                  c.bytes)
            << c.width;
        const uchar* planes[1] = {bytes.data()};
        const int strides[1] = {c.width};
        // The grey frame reports the same counts, so bytesUsed is the size of a padded 24-bit
        // bitmap of the frame, not of its own plane: 1 x 1 gives 4 where the plane holds 1 byte.
        EXPECT_EQ(Frame::planar(nullptr, PixelLayout::Gray8, c.width, c.height, planes, strides).bytesUsed(), c.bytes);
    }
}

TEST(FrameTest, PackedLayoutsReadTheirOwnBytePlaces)
{
    struct Case {
        int red, green, blue;
    };
    // Each case names the byte of red, green and blue within a 4-byte pixel; the byte none of them
    // takes stays 0.
    for (const Case c : {Case{2, 1, 0}, Case{1, 2, 3}, Case{0, 1, 2}, Case{3, 2, 1}}) {
        std::vector<uchar> bytes(4 * 4 * 2, 0);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x) {
                // Rows of four 4-byte pixels are 16 bytes, unpadded.
                uchar* p = bytes.data() + y * 16 + x * 4;
                p[c.red] = kPicture[y][x].red;
                p[c.green] = kPicture[y][x].green;
                p[c.blue] = kPicture[y][x].blue;
            }
        const uchar* planes[1] = {bytes.data()};
        const int strides[1] = {16};
        const Frame f = Frame::planar(nullptr, PixelLayout::Packed32, 4, 2, planes, strides, c.red, c.green, c.blue);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_TRUE(same(f.pixel(x, y), kPicture[y][x])) << c.red << c.green << c.blue << " " << x << "," << y;
    }
}

// Luma 16 to 235 with neutral chroma is black to white, whatever the YUV layout; the chroma
// of each pixel comes from its own pair or block.
TEST(FrameTest, YuvLayoutsGiveTheColourOfEachPixel)
{
    const int w = 4, h = 2;
    const uchar luma[2][4] = {{16, 235, 126, 16}, {235, 16, 126, 235}};
    // Pixels 0-1 neutral, pixels 2-3 with strong blue chroma (u = 240).
    auto chromaU = [](int x) { return uchar(x < 2 ? 128 : 240); };
    const uchar v = 128;

    std::vector<uchar> yuyv(size_t(w * 2 * h)), uyvy(size_t(w * 2 * h));
    // The 4:2:0 planes hold one chroma sample per two columns and one row shared by both picture
    // rows; uv interleaves U and V in that one row.
    std::vector<uchar> yPlane(size_t(w * h)), uPlane(size_t(w / 2)), vPlane(size_t(w / 2)), uv(static_cast<size_t>(w));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            yPlane[size_t(y * w + x)] = luma[y][x];
            // (x & ~1) * 2 is where the pixel's pair starts: x 3 starts at byte 4 and its luma
            // goes to byte 6, with U at byte 5 and V at byte 7.
            uchar* pair = yuyv.data() + y * w * 2 + (x & ~1) * 2;
            pair[(x & 1) * 2] = luma[y][x];
            pair[1] = chromaU(x);
            pair[3] = v;
            // UYVY holds the pair as U, luma, V, luma.
            uchar* pair2 = uyvy.data() + y * w * 2 + (x & ~1) * 2;
            pair2[1 + (x & 1) * 2] = luma[y][x];
            pair2[0] = chromaU(x);
            pair2[2] = v;
        }
    for (int x = 0; x < w; x += 2) {
        uPlane[size_t(x / 2)] = chromaU(x);
        vPlane[size_t(x / 2)] = v;
        uv[size_t(x)] = chromaU(x);
        uv[size_t(x + 1)] = v;
    }
    // NV21 is NV12 with V before U in each pair.
    std::vector<uchar> vu(uv);
    for (size_t i = 0; i < vu.size(); i += 2)
        std::swap(vu[i], vu[i + 1]);

    struct Case {
        PixelLayout layout;
        std::vector<const uchar*> planes;
        std::vector<int> strides;
    };
    // The chroma strides are 0, as each chroma plane holds one row.
    const std::vector<Case> cases = {
        {PixelLayout::Yuyv, {yuyv.data()}, {w * 2}},
        {PixelLayout::Uyvy, {uyvy.data()}, {w * 2}},
        {PixelLayout::Yuv420, {yPlane.data(), uPlane.data(), vPlane.data()}, {w, 0, 0}},
        {PixelLayout::Nv12, {yPlane.data(), uv.data()}, {w, 0}},
        {PixelLayout::Nv21, {yPlane.data(), vu.data()}, {w, 0}},
    };
    for (const Case& c : cases) {
        const Frame f = Frame::planar(nullptr, c.layout, w, h, c.planes.data(), c.strides.data());
        SCOPED_TRACE(int(c.layout));
        EXPECT_TRUE(same(f.pixel(0, 0), Bgr{0, 0, 0}));
        EXPECT_TRUE(same(f.pixel(1, 0), Bgr{255, 255, 255}));
        EXPECT_TRUE(same(f.pixel(0, 1), Bgr{255, 255, 255}));
        // Luma 126 with U 240 is well bluer than red.
        const Bgr tinted = f.pixel(2, 1);
        EXPECT_GT(tinted.blue, tinted.red + 100);
        // Pixel 3 is compared to the conversion of its own chroma, so a layout that took its
        // neighbour's chroma or averaged in the neutral pair fails.
        EXPECT_TRUE(same(f.pixel(3, 1), video::yuvToBgr(235, 240, 128)));
        // Rows read whole, from an odd place or to an odd end give the same pixels.
        for (const int x0 : {0, 1}) {
            // w - x0 reads to the row's end, w - x0 - 1 stops one short: from x 1, two pixels
            // cover 1 and 2, starting and ending inside a pair.
            for (const int count : {w - x0, w - x0 - 1}) {
                Bgr row[4];
                f.sampleRow(1, x0, 1, count, row);
                for (int i = 0; i < count; ++i)
                    EXPECT_TRUE(same(row[i], f.pixel(x0 + i, 1))) << "from " << x0 << ", pixel " << i;
            }
        }
    }
}

} // namespace
