#include "zentrafix/office/office_windows.h"

#include "platform/forms/window_registry.h"

namespace zentrafix {

void defineOfficeWindows(forms::WindowRegistry&) {}

} // namespace zentrafix
