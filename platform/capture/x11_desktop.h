#pragma once
#include "platform/capture/desktop.h"

namespace capture {

// The desktop of an X11 session, read through Qt's own X connection. Every call first
// checks the session and refuses with a message outside X11.
class X11Desktop : public Desktop {
public:
    QString unavailableReason() const override;
    std::optional<WindowRects> foregroundWindow() const override;
    QRect screenRect() const override;
    QImage grab(const QRect& rect, QString* error) const override;
};

} // namespace capture
