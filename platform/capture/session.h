#pragma once
#include <QString>

namespace capture {

// Why the screen and other windows cannot be read in a session, or empty when they can.
// Only an X11 session lets a program read them; under Wayland (also through XWayland)
// a grab would give black or foreign pixels, so it is refused.
QString captureRefusal(const QString& platformName, const QString& sessionType, bool waylandDisplaySet);

// The same for the running program (Qt's platform and the session's environment).
QString currentCaptureRefusal();

} // namespace capture
