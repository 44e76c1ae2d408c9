/*
 * Turns the bytes of a captured frame into 24-bit pixels on demand. A Frame holds plane pointers
 * and strides into bytes that a shared FrameStore keeps alive. readRow walks one row for each
 * layout and hands every pixel to a callback; sampleRow, pixel and rgb32Row use that callback to
 * fill Bgr or 0xffRRGGBB buffers. YUV layouts go through Chroma and toBgr with coefficients scaled
 * by 256, and the chroma a pair shares is worked out once where the row allows it. Bitmap rows
 * bound for RGB32 take a byte-copying path, vectorised with SSSE3 when the processor has it, and
 * toImage first takes any picture the store already has.
 */
#include "platform/video/frame.h"

#include <QtEndian>
#include <algorithm>
#if defined(__x86_64__)
#include <immintrin.h>
#endif
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

namespace video {

namespace {

// The fixed-point sums fall outside 0..255 for luma below 16 or strong chroma, so each channel is
// cut to a byte.
inline uchar clampByte(int v) { return uchar(std::clamp(v, 0, 255)); }

// The chroma of a pixel (or of the pair or block that shares it), worked out once.
struct Chroma {
    int blue, green, red;
    // BT.601 coefficients are scaled by 256, and each +128 rounds the later >> 8. With u = v = 128
    // the chroma terms are 128, so only luma decides the colour.
    Chroma(int u, int v)
        : blue(516 * (u - 128) + 128), green(-100 * (u - 128) - 208 * (v - 128) + 128), red(409 * (v - 128) + 128)
    {}
};

// Kept here, inside the file, so that the readers of rows below have it inlined.
inline Bgr toBgr(int y, const Chroma& c)
{
    // This spreads video-range luma 16..235 over 0..255. With neutral chroma, y = 16 gives (0 +
    // 128) >> 8 = 0, and y = 235 gives (65262 + 128) >> 8 = 255.
    const int l = 298 * (y - 16);
    return Bgr{clampByte((l + c.blue) >> 8), clampByte((l + c.green) >> 8), clampByte((l + c.red) >> 8)};
}

// A row of 24-bit bitmap pixels (blue, green, red) as 0xffRRGGBB. Blue, green and red lie
// as the low three bytes of a little-endian 0xffRRGGBB: each pixel is one four-byte read
// whose fourth byte (the next pixel's) the 0xff covers. The last pixel is read byte by byte:
// a fourth byte may lie past the bitmap.
void bgrToRgb32Plain(const uchar* p, int count, quint32* out)
{
    // count must be at least 1. On little-endian bytes b, g, r, b' the word is b'RGB, and the 0xff
    // overwrites b'.
    for (int i = 0; i < count - 1; ++i, p += 3) {
        quint32 word;
        std::memcpy(&word, p, 4);
        out[i] = 0xff000000u | qFromLittleEndian(word);
    }
    out[count - 1] = 0xff000000u | quint32(p[2]) << 16 | quint32(p[1]) << 8 | p[0];
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// The same, sixteen pixels at a time: three 16-byte reads hold them, and each twelve bytes
// of them are spread over four words. Then four at a time: a read reaches four bytes past its
// pixels, so the last pixels go the plain way.
__attribute__((target("ssse3"))) inline void putFour(quint32* to, __m128i twelve)
{
    // Bytes 3i..3i+2 go to word i, and -1 makes pshufb write zero there, which the opaque mask
    // turns into 0xff.
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i opaque = _mm_set1_epi32(int(0xff000000u));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_or_si128(_mm_shuffle_epi8(twelve, spread), opaque));
}

__attribute__((target("ssse3"))) void bgrToRgb32Ssse3(const uchar* p, int count, quint32* out)
{
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        // Sixteen pixels are 48 bytes, exactly three loads, so this loop reads no byte past pixel
        // i + 15.
        const auto* at = reinterpret_cast<const __m128i*>(p + qsizetype(i) * 3);
        const __m128i a = _mm_loadu_si128(at);
        const __m128i b = _mm_loadu_si128(at + 1);
        const __m128i c = _mm_loadu_si128(at + 2);
        putFour(out + i, a);
        // alignr(b, a, 12) joins the last four bytes of a to the first twelve of b, giving stream
        // bytes 12..23 (pixels 4..7). The next call takes bytes 24..35, and the shift leaves bytes
        // 36..47.
        putFour(out + i + 4, _mm_alignr_epi8(b, a, 12));
        putFour(out + i + 8, _mm_alignr_epi8(c, b, 8));
        putFour(out + i + 12, _mm_srli_si128(c, 4));
    }
    // A 16-byte read from pixel i ends on the first byte of pixel i + 5, so i + 6 <= count keeps
    // it inside the row. The zero to five pixels left go the plain way.
    for (; i + 6 <= count; i += 4)
        putFour(out + i, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + qsizetype(i) * 3)));
    if (i < count)
        bgrToRgb32Plain(p + qsizetype(i) * 3, count - i, out + i);
}

void bgrToRgb32(const uchar* p, int count, quint32* out)
{
    // The processor is asked once, on the first call.
    static const bool ssse3 = __builtin_cpu_supports("ssse3");
    if (ssse3)
        bgrToRgb32Ssse3(p, count, out);
    else
        bgrToRgb32Plain(p, count, out);
}
#else
void bgrToRgb32(const uchar* p, int count, quint32* out) { bgrToRgb32Plain(p, count, out); }
#endif

} // namespace

Bgr yuvToBgr(int y, int u, int v) { return toBgr(y, Chroma(u, v)); }

// bits is the first stored row, the bottom one of the picture.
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
    // Packed32, Yuyv, Uyvy and Gray8 have one plane. Only as many entries are read from planes and
    // strides as the layout has; the rest stay null and zero.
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
    // The frame's own bytes are not counted here. A width of 640 gives 1920 bytes a row, so 480
    // rows give 921600.
    f.bytesUsed_ = qsizetype(dibStride(width)) * height;
    return f;
}

bool Frame::samePicture(const Frame& other) const
{
    // A frame with no store never matches, not even itself. Besides the store, every field that
    // decides how bytes are read must agree.
    return store_ && store_ == other.store_ && layout_ == other.layout_ && width_ == other.width_
        && height_ == other.height_ && std::equal(std::begin(planes_), std::end(planes_), std::begin(other.planes_))
        && std::equal(std::begin(strides_), std::end(strides_), std::begin(other.strides_)) && redAt_ == other.redAt_
        && greenAt_ == other.greenAt_ && blueAt_ == other.blueAt_;
}

Bgr Frame::pixel(int x, int y) const
{
    Bgr out;
    sampleRow(y, x, 1, 1, &out);
    return out;
}

// put gets each i from 0 to count - 1 in order, with pixel x0 + i * step of row y. Nothing is
// bounds-checked, so y and x0 + (count - 1) * step must lie inside the frame.
template <class Put>
void Frame::readRow(int y, int x0, int step, int count, Put put) const
{
    switch (layout_) {
    case PixelLayout::Bgr24Dib: {
        // Picture row y is stored row height - 1 - y: for a height of 480, y = 0 reads stored row
        // 479.
        const uchar* p = planes_[0] + qsizetype(height_ - 1 - y) * strides_[0] + x0 * 3;
        const int advance = step * 3;
        for (int i = 0; i < count; ++i, p += advance)
            put(i, Bgr{p[0], p[1], p[2]});
        return;
    }
    case PixelLayout::Packed32: {
        const uchar* p = planes_[0] + qsizetype(y) * strides_[0] + x0 * 4;
        const int advance = step * 4;
        for (int i = 0; i < count; ++i, p += advance)
            put(i, Bgr{p[blueAt_], p[greenAt_], p[redAt_]});
        return;
    }
    case PixelLayout::Yuyv:
    case PixelLayout::Uyvy: {
        // Four bytes hold two pixels that share a U and a V. In both orders V lies two bytes after
        // U, and Y1 two after Y0.
        const bool yFirst = layout_ == PixelLayout::Yuyv;
        const uchar* row = planes_[0] + qsizetype(y) * strides_[0];
        const int lumaAt = yFirst ? 0 : 1;
        const int uAt = yFirst ? 1 : 0;
        if (step == 1 && (x0 & 1) == 0) {
            // Whole pairs: their chroma once for both pixels.
            const uchar* pair = row + x0 * 2;
            int i = 0;
            for (; i + 1 < count; i += 2, pair += 4) {
                const Chroma c(pair[uAt], pair[uAt + 2]);
                put(i, toBgr(pair[lumaAt], c));
                put(i + 1, toBgr(pair[lumaAt + 2], c));
            }
            if (i < count)
                put(i, toBgr(pair[lumaAt], Chroma(pair[uAt], pair[uAt + 2])));
            return;
        }
        for (int i = 0, x = x0; i < count; ++i, x += step) {
            // x & ~1 finds the pair holding x, and (x & 1) * 2 picks Y0 or Y1: x = 5 reads pair
            // bytes 8..11 and takes its second luma.
            const uchar* pair = row + (x & ~1) * 2;
            put(i, toBgr(pair[lumaAt + (x & 1) * 2], Chroma(pair[uAt], pair[uAt + 2])));
        }
        return;
    }
    case PixelLayout::Yuv420: {
        const uchar* ys = planes_[0] + qsizetype(y) * strides_[0];
        // Chroma is halved both ways, so pixel (x, y) uses chroma row y / 2, column x / 2; rows 6
        // and 7 share chroma row 3.
        const uchar* us = planes_[1] + qsizetype(y / 2) * strides_[1];
        const uchar* vs = planes_[2] + qsizetype(y / 2) * strides_[2];
        if (step == 1 && (x0 & 1) == 0) {
            int i = 0;
            for (int x = x0; i + 1 < count; i += 2, x += 2) {
                const Chroma c(us[x / 2], vs[x / 2]);
                put(i, toBgr(ys[x], c));
                put(i + 1, toBgr(ys[x + 1], c));
            }
            if (i < count)
                put(i, toBgr(ys[x0 + i], Chroma(us[(x0 + i) / 2], vs[(x0 + i) / 2])));
            return;
        }
        for (int i = 0, x = x0; i < count; ++i, x += step)
            put(i, toBgr(ys[x], Chroma(us[x / 2], vs[x / 2])));
        return;
    }
    case PixelLayout::Nv12:
    case PixelLayout::Nv21: {
        // Pairs interleave in one half-height plane, and the pair for column x starts at byte x &
        // ~1.
        const int uAt = layout_ == PixelLayout::Nv12 ? 0 : 1;
        const uchar* ys = planes_[0] + qsizetype(y) * strides_[0];
        const uchar* uv = planes_[1] + qsizetype(y / 2) * strides_[1];
        if (step == 1 && (x0 & 1) == 0) {
            int i = 0;
            for (int x = x0; i + 1 < count; i += 2, x += 2) {
                // x is even here, so uv[x] begins the pair that pixels x and x + 1 share.
                const Chroma c(uv[x + uAt], uv[x + 1 - uAt]);
                put(i, toBgr(ys[x], c));
                put(i + 1, toBgr(ys[x + 1], c));
            }
            if (i < count)
                put(i, toBgr(ys[x0 + i], Chroma(uv[x0 + i + uAt], uv[x0 + i + 1 - uAt])));
            return;
        }
        for (int i = 0, x = x0; i < count; ++i, x += step) {
            const uchar* pair = uv + (x & ~1);
            put(i, toBgr(ys[x], Chroma(pair[uAt], pair[1 - uAt])));
        }
        return;
    }
    case PixelLayout::Gray8: {
        const uchar* p = planes_[0] + qsizetype(y) * strides_[0] + x0;
        // Luma is copied into all three channels as it is, without the video-range stretch.
        for (int i = 0; i < count; ++i, p += step)
            put(i, Bgr{*p, *p, *p});
        return;
    }
    }
}

void Frame::sampleRow(int y, int x0, int step, int count, Bgr* out) const
{
    readRow(y, x0, step, count, [out](int i, Bgr p) { out[i] = p; });
}

void Frame::rgb32Row(int y, int x0, int step, int count, quint32* out) const
{
    // Only a bitmap row read at step 1 can be copied byte by byte. count > 0 is required because
    // the copy writes its last pixel unconditionally.
    if (layout_ == PixelLayout::Bgr24Dib && step == 1 && count > 0) {
        bgrToRgb32(planes_[0] + qsizetype(height_ - 1 - y) * strides_[0] + x0 * 3, count, out);
        return;
    }
    readRow(y, x0, step, count,
            [out](int i, Bgr p) { out[i] = 0xff000000u | quint32(p.red) << 16 | quint32(p.green) << 8 | p.blue; });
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
        // The wrapping QImage borrows the bitmap bytes, and mirrored builds a new upright image,
        // so the result does not point into the frame's bytes.
        const QImage upsideDown(planes_[0], width_, height_, strides_[0], QImage::Format_BGR888);
        return upsideDown.mirrored(false, true);
    }
    // Each row goes through sampleRow into a scratch row, then into RGB888 in red, green, blue
    // order.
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
