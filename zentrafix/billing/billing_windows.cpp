#include "zentrafix/billing/billing_windows.h"

#include "platform/forms/window_registry.h"

namespace zentrafix {

void defineBillingWindows(forms::WindowRegistry& windows)
{
    (void)windows;
}

} // namespace zentrafix
