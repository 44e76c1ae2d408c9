/*
 * Scales a Frame into an RGB32 QImage by nearest pixel without copying the frame's bytes. nearest
 * maps target rows, and columns when the widths differ, to source places. drawFrame fills a whole
 * row through rgb32Row when the widths match, reads bitmap bytes directly for a bitmap frame, and
 * otherwise goes one pixel at a time.
 */
#include "platform/video/frame_picture.h"

#include "platform/video/frame.h"

#include <QImage>
#include <vector>

namespace video {

namespace {

// The source place of each of count target places spread over size, at their centres.
std::vector<int> nearest(int count, int size)
{
    std::vector<int> places(size_t(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i)
        places[size_t(i)] = int((qint64(2 * i + 1) * size) / (qint64(2) * count));
    return places;
}

} // namespace

void drawFrame(const Frame& frame, QImage& picture)
{
    Q_ASSERT(picture.format() == QImage::Format_RGB32);
    if (frame.isNull() || picture.isNull())
        return;
    const int width = picture.width();
    const int height = picture.height();
    const bool fullRows = width == frame.width();
    const std::vector<int> columns = fullRows ? std::vector<int>{} : nearest(width, frame.width());
    const std::vector<int> rows = nearest(height, frame.height());
    const uchar* dib = frame.dibBits();
    for (int y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<quint32*>(picture.scanLine(y));
        const int from = rows[size_t(y)];
        if (fullRows) {
            frame.rgb32Row(from, 0, 1, width, out);
        } else if (dib) {
            // Bottom row first: picture row y is bitmap row height - 1 - y.
            const uchar* line = dib + qsizetype(frame.height() - 1 - from) * frame.stride();
            for (int x = 0; x < width; ++x) {
                const uchar* p = line + columns[size_t(x)] * 3;
                out[x] = 0xff000000u | quint32(p[2]) << 16 | quint32(p[1]) << 8 | p[0];
            }
        } else {
            for (int x = 0; x < width; ++x)
                frame.rgb32Row(from, columns[size_t(x)], 1, 1, out + x);
        }
    }
}

} // namespace video
