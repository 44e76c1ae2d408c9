#pragma once
// A desktop for tests of the capture control and of its hosts: a known foreground window and
// screen, and grabs whose every pixel encodes its screen position, so that a test can tell
// which rectangle was read. A host gives it to the control it placed:
//
//   captura::testing::FakeDesktop desktop;
//   qobject_cast<captura::wndCaptura*>(site.widget())->setDesktop(&desktop);
#include "platform/capture/desktop.h"

#include <QImage>
#include <vector>

namespace captura::testing {

class FakeDesktop : public capture::Desktop {
public:
    QString refusal; // what unavailableReason() answers; empty: captures work
    std::optional<capture::WindowRects> window
        = capture::WindowRects{QRect(100, 50, 220, 160), QRect(104, 72, 212, 134)};
    QRect screen{0, 0, 1024, 768};
    mutable std::vector<QRect> grabs; // every rectangle read, in order

    QString unavailableReason() const override { return refusal; }
    std::optional<capture::WindowRects> foregroundWindow() const override { return window; }
    QRect screenRect() const override { return screen; }
    QImage grab(const QRect& rect, QString*) const override
    {
        grabs.push_back(rect);
        return pixelsOf(rect);
    }

    static QRgb positionColor(int x, int y) { return qRgb(x & 0xff, y & 0xff, ((x >> 8) << 4 | (y >> 8)) & 0xff); }

    // What a grab of `rect` gives.
    static QImage pixelsOf(const QRect& rect)
    {
        QImage image(rect.size(), QImage::Format_RGB32);
        for (int y = 0; y < rect.height(); ++y)
            for (int x = 0; x < rect.width(); ++x)
                image.setPixel(x, y, positionColor(rect.x() + x, rect.y() + y));
        return image;
    }
};

} // namespace captura::testing
