#pragma once
#include <QtGlobal>
#include <cstdint>
#include <vector>

struct xcb_connection_t;

namespace pivola {

// What became of the first window of a program asked to start minimised.
enum class MinimiseStep {
    NoWindowYet, // the window manager manages no window of the program yet
    Asked,       // its window is shown: the window manager was asked to iconify it
    Iconified,   // its window is iconified
};

// Asks the window manager of an X11 display to iconify the windows of started programs,
// through a connection of its own.
class X11Minimiser {
public:
    // Connects to the display named by DISPLAY; ok() is false when there is none.
    X11Minimiser();
    ~X11Minimiser();
    X11Minimiser(const X11Minimiser&) = delete;
    X11Minimiser& operator=(const X11Minimiser&) = delete;

    bool ok() const { return screenRoot_ != 0; }

    // Looks for a top-level window that the window manager manages and that belongs
    // (_NET_WM_PID) to the process `pid` or to a process it started. When that window is
    // not iconified, asks for it: ICCCM's WM_CHANGE_STATE, and _NET_WM_STATE_HIDDEN
    // where the window manager lists it as supported.
    MinimiseStep minimiseWindowOf(qint64 pid);

private:
    std::uint32_t atom(const char* name) const;
    std::vector<std::uint32_t> property32(std::uint32_t window, std::uint32_t property, std::uint32_t type,
                                          std::uint32_t length) const;
    std::vector<std::uint32_t> managedWindows() const;
    void collectManaged(std::uint32_t window, int depth, std::vector<std::uint32_t>& out) const;
    bool supportsHidden() const;
    void sendToRoot(std::uint32_t window, std::uint32_t type, const std::uint32_t (&data)[5]) const;

    xcb_connection_t* c_ = nullptr;
    std::uint32_t screenRoot_ = 0;
    std::uint32_t clientList_ = 0;
    std::uint32_t wmPid_ = 0;
    std::uint32_t wmState_ = 0;
    std::uint32_t changeState_ = 0;
    std::uint32_t netWmState_ = 0;
    std::uint32_t hidden_ = 0;
    std::uint32_t supported_ = 0;
};

// True when `pid` is `ancestor` or a process that `ancestor` started, directly or not
// (followed up through /proc).
bool isProcessOrDescendant(qint64 pid, qint64 ancestor);

} // namespace pivola
