#include "platform/video/frame.h"

#include <vector>
#include <utility>

namespace video {

namespace {

uchar clampByte(int v) { return uchar(v < 0 ? 0 : v > 255 ? 255 : v); }

} // namespace

Bgr yuvToBgr(int y, int u, int v)
{
    const int c = 298 * (y - 16);
    const int d = u - 128;
    const int e = v - 128;
    return Bgr{clampByte((c + 516 * d + 128) >> 8), clampByte((c - 100 * d - 208 * e + 128) >> 8),
               clampByte((c + 409 * e + 128) >> 8)};
}

Frame Frame::bgr24Dib(std::shared_ptr<const FrameStore> store, const uchar* bits, int width, int height, int stride)
{
    Frame f;
    f.store_ = std::move(store);
    f.layout_ = PixelLayout::Bgr24Dib;
    f.width_ = width;
    f.height_ = height;
    f.planes_[0] = bits;
    f.strides_[0] = stride;
    f.bytesUsed_ = qsizetype(stride) * height;
    return f;
}

Frame Frame::planar(std::shared_ptr<const FrameStore> store, PixelLayout layout, int width, int height,
                    const uchar* const* planes, const int* strides, int redAt, int greenAt, int blueAt)
{
    Frame f;
    f.store_ = std::move(store);
    f.layout_ = layout;
    f.width_ = width;
    f.height_ = height;
    int count = 1;
    switch (layout) {
    case PixelLayout::Yuv420: count = 3; break;
    case PixelLayout::Nv12:
    case PixelLayout::Nv21: count = 2; break;
    default: break;
    }
    for (int i = 0; i < count; ++i) {
        f.planes_[i] = planes[i];
        f.strides_[i] = strides[i];
    }
    f.redAt_ = redAt;
    f.greenAt_ = greenAt;
    f.blueAt_ = blueAt;
    f.bytesUsed_ = qsizetype(dibStride(width)) * height;
    return f;
}

Bgr Frame::pixel(int x, int y) const
{
    Bgr out;
    sampleRow(y, x, 1, 1, &out);
    return out;
}

void Frame::sampleRow(int y, int x0, int step, int count, Bgr* out) const
{
    switch (layout_) {
    case PixelLayout::Bgr24Dib: {
        const uchar* p = planes_[0] + qsizetype(height_ - 1 - y) * strides_[0] + x0 * 3;
        const int advance = step * 3;
        for (int i = 0; i < count; ++i, p += advance)
            out[i] = Bgr{p[0], p[1], p[2]};
        return;
    }
    case PixelLayout::Packed32: {
        const uchar* p = planes_[0] + qsizetype(y) * strides_[0] + x0 * 4;
        const int advance = step * 4;
        for (int i = 0; i < count; ++i, p += advance)
            out[i] = Bgr{p[blueAt_], p[greenAt_], p[redAt_]};
        return;
    }
    case PixelLayout::Yuyv:
    case PixelLayout::Uyvy: {
        const bool yFirst = layout_ == PixelLayout::Yuyv;
        const uchar* row = planes_[0] + qsizetype(y) * strides_[0];
        for (int i = 0, x = x0; i < count; ++i, x += step) {
            const uchar* pair = row + (x & ~1) * 2;
            const int luma = yFirst ? pair[(x & 1) * 2] : pair[1 + (x & 1) * 2];
            const int u = yFirst ? pair[1] : pair[0];
            const int v = yFirst ? pair[3] : pair[2];
            out[i] = yuvToBgr(luma, u, v);
        }
        return;
    }
    case PixelLayout::Yuv420: {
        const uchar* ys = planes_[0] + qsizetype(y) * strides_[0];
        const uchar* us = planes_[1] + qsizetype(y / 2) * strides_[1];
        const uchar* vs = planes_[2] + qsizetype(y / 2) * strides_[2];
        for (int i = 0, x = x0; i < count; ++i, x += step)
            out[i] = yuvToBgr(ys[x], us[x / 2], vs[x / 2]);
        return;
    }
    case PixelLayout::Nv12:
    case PixelLayout::Nv21: {
        const int uAt = layout_ == PixelLayout::Nv12 ? 0 : 1;
        const uchar* ys = planes_[0] + qsizetype(y) * strides_[0];
        const uchar* uv = planes_[1] + qsizetype(y / 2) * strides_[1];
        for (int i = 0, x = x0; i < count; ++i, x += step) {
            const uchar* pair = uv + (x & ~1);
            out[i] = yuvToBgr(ys[x], pair[uAt], pair[1 - uAt]);
        }
        return;
    }
    case PixelLayout::Gray8: {
        const uchar* p = planes_[0] + qsizetype(y) * strides_[0] + x0;
        for (int i = 0; i < count; ++i, p += step)
            out[i] = Bgr{*p, *p, *p};
        return;
    }
    }
}

QImage Frame::toImage() const
{
    if (isNull())
        return {};
    if (store_) {
        QImage fromStore = store_->image();
        if (!fromStore.isNull())
            return fromStore;
    }
    if (layout_ == PixelLayout::Bgr24Dib) {
        const QImage upsideDown(planes_[0], width_, height_, strides_[0], QImage::Format_BGR888);
        return upsideDown.mirrored(false, true);
    }
    QImage image(width_, height_, QImage::Format_RGB888);
    std::vector<Bgr> row(static_cast<size_t>(width_));
    for (int y = 0; y < height_; ++y) {
        sampleRow(y, 0, 1, width_, row.data());
        uchar* line = image.scanLine(y);
        for (int x = 0; x < width_; ++x) {
            line[x * 3] = row[size_t(x)].red;
            line[x * 3 + 1] = row[size_t(x)].green;
            line[x * 3 + 2] = row[size_t(x)].blue;
        }
    }
    return image;
}

} // namespace video
