#pragma once

namespace forms {
class WindowRegistry;
}

namespace zentrafix {

// Defines the child windows of the office side by their names.
void defineOfficeWindows(forms::WindowRegistry& windows);

} // namespace zentrafix
