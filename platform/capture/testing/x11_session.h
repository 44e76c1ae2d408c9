#pragma once
#include <QImage>
#include <QMargins>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>

class QWidget;

namespace capture::testing {

// Exit code of a test program that found no X server to run in; CTest reports a skip.
inline constexpr int kSkipExitCode = 77;

// main() of a GoogleTest program that needs a real X11 desktop: starts a private Xvfb on a
// free display and a window manager (openbox) in it, runs the tests there with Qt on
// xcb, and stops both at the end. Skips when Xvfb is not installed.
int runTestsUnderXvfb(int argc, char** argv);

// Processes events until the condition holds or the time is up.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);

// The pixels of a rectangle of the root window, read with an X connection of its own
// (independent of Qt). Null when the rectangle leaves the screen or cannot be read.
QImage rootPixels(const QRect& rect);

// Root window properties as the window manager keeps them.
std::uint32_t activeWindowProperty();
bool deleteRootProperty(const char* name);
// Gives the input focus to a window (0: to no window), as a program may do on its own.
bool setInputFocus(std::uint32_t window);
// Asks the window manager to activate a window as a click on it does: focused and raised.
bool activateAsUser(std::uint32_t window);
// The client area of a window in root coordinates.
QRect clientRectOf(std::uint32_t window);
// _NET_FRAME_EXTENTS of a window; null margins when not set.
QMargins frameExtents(std::uint32_t window);

// Shows a top-level widget, asks the window manager to activate it and waits until it is
// the active window and its content is on the screen.
bool showActive(QWidget& widget, const QImage& expectedContent);

} // namespace capture::testing
