// Painting one frame into the preview at 640 x 480: the frame converted at the view's size
// and blitted, for a 24-bit bitmap and for the layouts cameras deliver; the bitmap converted
// straight into the window's picture, as the view does; against drawing a mirrored copy of
// the bitmap, as the painter would take it.
#include "platform/video/frame_picture.h"
#include "platform/video/synthetic_source.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// Renders frame 100 at 640 x 480; the format is set first so that the frame has that size.
video::Frame bitmapFrame(video::SyntheticSource& source)
{
    source.setFormat(video::FrameFormat{QSize(kWidth, kHeight), {}, 30}, nullptr);
    return source.render(100);
}

struct Bytes final : video::FrameStore {
    std::vector<uchar> b;
};

video::Frame cameraFrame(video::PixelLayout layout)
{
    auto store = std::make_shared<Bytes>();
    // Four bytes a pixel (1,228,800 bytes for 640 x 480) is room for the largest layout here,
    // Packed32; the planar layouts use only part of it.
    store->b.resize(size_t(kWidth) * kHeight * 4);
    for (size_t i = 0; i < store->b.size(); ++i)
        store->b[i] = uchar(96 + (i % 997) / 16 + (i / 65536)); // smooth, as a picture is
    const uchar* base = store->b.data();
    // The second and third planes start after 307,200 and 384,000 bytes, that is, after a
    // full-size plane and then a quarter-size one.
    const uchar* planes[3] = {base, base + kWidth * kHeight, base + kWidth * kHeight * 5 / 4};
    int strides[3] = {kWidth, kWidth / 2, kWidth / 2};
    // Yuyv holds 2 bytes a pixel in one row and Packed32 holds 4, while the Nv12 second plane is a
    // full row wide.
    if (layout == video::PixelLayout::Yuyv)
        strides[0] = kWidth * 2;
    else if (layout == video::PixelLayout::Packed32)
        strides[0] = kWidth * 4;
    else if (layout == video::PixelLayout::Nv12)
        strides[1] = kWidth;
    return video::Frame::planar(store, layout, kWidth, kHeight, planes, strides);
}

// Each pass converts the frame at the view's size into picture, then blits it onto the screen
// image with a painter that ends with the pass.
void paintPreview(benchmark::State& st, const video::Frame& frame, QSize view)
{
    QImage screen(view, QImage::Format_ARGB32_Premultiplied);
    QImage picture(view, QImage::Format_RGB32);
    for (auto _ : st) {
        video::drawFrame(frame, picture);
        QPainter painter(&screen);
        painter.drawImage(0, 0, picture);
    }
}

// As the view paints now: the frame converted straight into the window's picture.
void PreviewBitmapInPlace(benchmark::State& st)
{
    video::SyntheticSource source(video::SyntheticScene({{10000, true, 4, 0, 0}}, false),
                                  video::SyntheticSource::Pacing::Manual);
    const video::Frame frame = bitmapFrame(source);
    QImage screen(kWidth + 40, kHeight + 40, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : st) {
        // place wraps the screen's own memory, 20 rows down and 20 pixels of 4 bytes in, with the
        // screen's row length. drawFrame therefore writes into the 680 x 520 screen with no copy
        // after it.
        QImage place(screen.bits() + 20 * screen.bytesPerLine() + 20 * 4, kWidth, kHeight, screen.bytesPerLine(),
                     QImage::Format_RGB32);
        video::drawFrame(frame, place);
        // Keeps the writes into the screen from being optimised away, since nothing reads the
        // screen.
        benchmark::DoNotOptimize(screen.constBits());
    }
}

void PreviewBitmap(benchmark::State& st)
{
    video::SyntheticSource source(video::SyntheticScene({{10000, true, 4, 0, 0}}, false),
                                  video::SyntheticSource::Pacing::Manual);
    paintPreview(st, bitmapFrame(source), QSize(int(st.range(0)), int(st.range(1))));
}

void PreviewCamera(benchmark::State& st)
{
    paintPreview(st, cameraFrame(video::PixelLayout(st.range(0))), QSize(kWidth, kHeight));
}

void PreviewBitmapMirroredCopy(benchmark::State& st)
{
    video::SyntheticSource source(video::SyntheticScene({{10000, true, 4, 0, 0}}, false),
                                  video::SyntheticSource::Pacing::Manual);
    const video::Frame frame = bitmapFrame(source);
    QImage screen(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : st) {
        const QImage upsideDown(frame.dibBits(), kWidth, kHeight, frame.stride(), QImage::Format_BGR888);
        QPainter painter(&screen);
        // mirrored builds a new, flipped image on each pass before it is drawn, because the
        // bitmap's bottom row lies first.
        painter.drawImage(screen.rect(), upsideDown.mirrored(false, true));
    }
}

} // namespace

// The view is the frame's full size and then half of it each way.
BENCHMARK(PreviewBitmap)->Args({kWidth, kHeight})->Args({kWidth / 2, kHeight / 2})->Unit(benchmark::kMicrosecond);
BENCHMARK(PreviewCamera)
    ->Arg(int(video::PixelLayout::Yuyv))
    ->Arg(int(video::PixelLayout::Nv12))
    ->Arg(int(video::PixelLayout::Packed32))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(PreviewBitmapInPlace)->Unit(benchmark::kMicrosecond);
BENCHMARK(PreviewBitmapMirroredCopy)->Unit(benchmark::kMicrosecond);
