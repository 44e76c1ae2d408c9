#pragma once

class QWidget;

namespace zentrafix {

// Before `part` of a child window is disabled: a focus inside it goes to the window itself,
// which Qt would otherwise pass on along the chain into another child window.
void keepFocusInWindow(QWidget* part);

} // namespace zentrafix
