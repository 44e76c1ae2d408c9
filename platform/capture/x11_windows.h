#pragma once
#include "platform/capture/desktop.h"

#include <cstdint>
#include <optional>

struct xcb_connection_t;

namespace capture::x11 {

using WindowId = std::uint32_t;

// The window the user works in: the window manager's _NET_ACTIVE_WINDOW when it names a
// window that is shown, otherwise the window holding the input focus, climbed up to its
// top-level window. 0 when there is none.
WindowId activeWindow(xcb_connection_t* connection, WindowId root);

// The top-level window that holds a window: the nearest ancestor (or the window itself)
// that the window manager manages (it carries WM_STATE), else the ancestor right below
// the root. 0 when the window is the root or cannot be followed.
WindowId topLevelOf(xcb_connection_t* connection, WindowId root, WindowId window);

// The client area of a window and its frame, in root coordinates. The frame comes from
// _NET_FRAME_EXTENTS; without it, from the window's ancestor right below the root.
std::optional<WindowRects> windowRects(xcb_connection_t* connection, WindowId root, WindowId window);

// Size of the root window.
QRect rootRect(xcb_connection_t* connection, WindowId root);

} // namespace capture::x11
