#pragma once
#include <QRect>
#include <QString>
#include <optional>

class QImage;

namespace capture {

// Where the foreground window lies on the screen, in screen pixels.
struct WindowRects {
    QRect frame;  // the whole window: frame, caption and client area
    QRect client; // the client area only
};

// What a program may read of the desktop: the foreground window and the screen's pixels.
class Desktop {
public:
    virtual ~Desktop() = default;

    // Empty when windows and the screen can be read; otherwise a message for the user
    // that says why not (a Wayland session, no X11 display).
    virtual QString unavailableReason() const = 0;

    // The window the user works in, or nothing when no window has the focus.
    virtual std::optional<WindowRects> foregroundWindow() const = 0;

    // The whole (primary) screen.
    virtual QRect screenRect() const = 0;

    // The pixels of a rectangle of the screen, in screen pixels; what lies outside the
    // screen comes out black. A null image and *error set when the screen cannot be read.
    virtual QImage grab(const QRect& rect, QString* error) const = 0;
};

// The desktop of the running session.
Desktop& systemDesktop();

} // namespace capture
