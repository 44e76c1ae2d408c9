#pragma once

namespace forms {
class WindowRegistry;
}

namespace zentrafix {

// Defines the document editors by their names.
void defineBillingWindows(forms::WindowRegistry& windows);

} // namespace zentrafix
