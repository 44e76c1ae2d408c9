#include "zentrafix/ledger/ledger_windows.h"

#include "platform/forms/window_registry.h"

namespace zentrafix {

void defineLedgerWindows(forms::WindowRegistry& windows)
{
    (void)windows;
}

} // namespace zentrafix
