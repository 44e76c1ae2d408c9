#include "platform/video/frame.h"
#include "platform/video/frame_picture.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using video::Bgr;
using video::Frame;
using video::PixelLayout;

struct Bytes final : video::FrameStore {
    std::vector<uchar> b;
};

// A frame of the layout whose bytes all differ from their neighbours.
Frame patterned(PixelLayout layout, int width, int height)
{
    auto store = std::make_shared<Bytes>();
    const int stride = layout == PixelLayout::Bgr24Dib               ? Frame::dibStride(width)
        : layout == PixelLayout::Packed32                            ? width * 4
        : layout == PixelLayout::Yuyv || layout == PixelLayout::Uyvy ? width * 2
                                                                     : width;
    store->b.resize(size_t(stride) * size_t(height));
    store->b.resize(store->b.size() * 2); // room for the chroma planes
    for (size_t i = 0; i < store->b.size(); ++i)
        store->b[i] = uchar((i * 37 + 11) & 0xff);
    const uchar* bits = store->b.data();
    if (layout == PixelLayout::Bgr24Dib)
        return Frame::bgr24Dib(store, bits, width, height, stride);
    // Y U V planes for 4:2:0, Y and chroma pairs for NV12; one plane for the others.
    const uchar* chroma = bits + width * height;
    const uchar* planes[3] = {bits, chroma, chroma + width * height / 4};
    const int strides[3] = {stride, layout == PixelLayout::Nv12 ? width : width / 2, width / 2};
    return Frame::planar(store, layout, width, height, planes, strides);
}

QColor colour(Bgr p) { return QColor(p.red, p.green, p.blue); }

// Every layout, every scale: the picture is the frame upright and in its colours; a
// smaller picture takes each pixel from the block it stands for, a larger one repeats them.
TEST(FramePictureTest, ShowsTheFrameUprightAtAnyScale)
{
    struct Case {
        PixelLayout layout;
        int width, height;
    };
    // 5 x 3, 26 x 3 and 37 x 3 bitmaps have padded rows; 26 and 37 pixels are read sixteen
    // and four at a time with some left over; the YUV layouts need even sizes.
    for (const Case c :
         {Case{PixelLayout::Bgr24Dib, 5, 3}, Case{PixelLayout::Bgr24Dib, 8, 6}, Case{PixelLayout::Bgr24Dib, 26, 3},
          Case{PixelLayout::Bgr24Dib, 37, 3}, Case{PixelLayout::Packed32, 8, 6}, Case{PixelLayout::Yuyv, 8, 6},
          Case{PixelLayout::Uyvy, 8, 6}, Case{PixelLayout::Yuv420, 8, 6}, Case{PixelLayout::Nv12, 8, 6},
          Case{PixelLayout::Gray8, 8, 6}}) {
        SCOPED_TRACE(int(c.layout));
        SCOPED_TRACE(c.width);
        const Frame frame = patterned(c.layout, c.width, c.height);

        QImage same(c.width, c.height, QImage::Format_RGB32);
        video::drawFrame(frame, same);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                ASSERT_EQ(same.pixelColor(x, y), colour(frame.pixel(x, y))) << x << "," << y;

        QImage twice(c.width * 2, c.height * 2, QImage::Format_RGB32);
        video::drawFrame(frame, twice);
        for (int y = 0; y < twice.height(); ++y)
            for (int x = 0; x < twice.width(); ++x)
                ASSERT_EQ(twice.pixelColor(x, y), colour(frame.pixel(x / 2, y / 2))) << x << "," << y;

        if (c.width % 2 == 0 && c.height % 2 == 0) {
            QImage half(c.width / 2, c.height / 2, QImage::Format_RGB32);
            video::drawFrame(frame, half);
            for (int y = 0; y < half.height(); ++y)
                for (int x = 0; x < half.width(); ++x) {
                    QList<QColor> block;
                    for (int dy = 0; dy < 2; ++dy)
                        for (int dx = 0; dx < 2; ++dx)
                            block.append(colour(frame.pixel(2 * x + dx, 2 * y + dy)));
                    ASSERT_TRUE(block.contains(half.pixelColor(x, y))) << x << "," << y;
                }
        }
    }
}

} // namespace
