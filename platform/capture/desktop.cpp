#include "platform/capture/desktop.h"

#include "platform/capture/x11_desktop.h"

namespace capture {

Desktop& systemDesktop()
{
    // One X11Desktop, built on first call and shared by every caller.
    static X11Desktop desktop;
    return desktop;
}

} // namespace capture
