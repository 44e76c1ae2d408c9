#pragma once

namespace forms {
class WindowRegistry;
}

namespace zentrafix {

// Defines the money-book windows by their names.
void defineLedgerWindows(forms::WindowRegistry& windows);

} // namespace zentrafix
