#pragma once
#include <QImage>
#include <QtGlobal>
#include <memory>

namespace video {

struct Bgr {
    uchar blue = 0;
    uchar green = 0;
    uchar red = 0;
};

// How the bytes of a frame are laid out.
enum class PixelLayout {
    Bgr24Dib, // a 24-bit device-independent bitmap: bottom row first, blue, green, red
    Packed32, // four bytes a pixel, top row first; the places of red, green and blue given
    Yuyv,     // 4:2:2 packed, Y0 U Y1 V
    Uyvy,     // 4:2:2 packed, U Y0 V Y1
    Yuv420,   // three planes, Y then U then V (V then U: swap the planes)
    Nv12,     // Y plane, then one plane of U V pairs
    Nv21,     // Y plane, then one plane of V U pairs
    Gray8,    // one byte of luma a pixel
};

// What keeps a frame's bytes alive; a backend may know a cheaper way to a whole picture.
class FrameStore {
public:
    virtual ~FrameStore() = default;
    virtual QImage image() const { return {}; }
};

// One picture as the capture device delivered it, read as 24-bit pixels in picture
// coordinates (x from the left, y from the top). Only the pixels asked for are converted.
// Copies share the bytes.
class Frame {
public:
    Frame() = default;

    // A 24-bit bitmap of width x height whose rows take stride bytes (a multiple of 4 in a
    // true bitmap), bottom row first; bytesUsed is stride x height.
    static Frame bgr24Dib(std::shared_ptr<const FrameStore> store, const uchar* bits, int width, int height,
                          int stride);
    // Bytes per row of a 24-bit bitmap of this width: rows are padded to 4 bytes.
    static int dibStride(int width) { return (width * 3 + 3) & ~3; }

    // Any other layout, top row first. planes/strides as many as the layout has. For
    // Packed32, redAt/greenAt/blueAt are the byte places within the pixel.
    static Frame planar(std::shared_ptr<const FrameStore> store, PixelLayout layout, int width, int height,
                        const uchar* const* planes, const int* strides, int redAt = 2, int greenAt = 1, int blueAt = 0);

    bool isNull() const { return width_ <= 0 || height_ <= 0; }
    int width() const { return width_; }
    int height() const { return height_; }
    PixelLayout layout() const { return layout_; }
    // The size of the frame as the 24-bit bitmap it stands for: its stride times its height
    // (a frame in another layout stands for a true bitmap, rows padded to 4 bytes).
    qsizetype bytesUsed() const { return bytesUsed_; }

    // The pixel at (x, y); both must lie inside the frame.
    Bgr pixel(int x, int y) const;
    // count pixels of row y from x0 on, every step pixels, into out.
    void sampleRow(int y, int x0, int step, int count, Bgr* out) const;
    // The same pixels as 0xffRRGGBB, the layout of QImage::Format_RGB32.
    void rgb32Row(int y, int x0, int step, int count, quint32* out) const;
    // The whole picture (for the preview and the snapshot).
    QImage toImage() const;
    // The Bgr24Dib bytes, for readers that take them as they are; null for other layouts.
    const uchar* dibBits() const { return layout_ == PixelLayout::Bgr24Dib ? planes_[0] : nullptr; }
    int stride(int plane = 0) const { return strides_[plane]; }
    // The two frames read the same bytes of one store in the same way. A store's bytes do
    // not change while a frame holds them, so while this one is held the other shows the
    // same picture.
    bool samePicture(const Frame& other) const;

private:
    template <class Put>
    void readRow(int y, int x0, int step, int count, Put put) const;

    std::shared_ptr<const FrameStore> store_;
    PixelLayout layout_ = PixelLayout::Bgr24Dib;
    int width_ = 0;
    int height_ = 0;
    qsizetype bytesUsed_ = 0;
    const uchar* planes_[3] = {nullptr, nullptr, nullptr};
    int strides_[3] = {0, 0, 0};
    int redAt_ = 2, greenAt_ = 1, blueAt_ = 0;
};

// BT.601 video-range luma and chroma to 24-bit colour.
Bgr yuvToBgr(int y, int u, int v);

} // namespace video
