#pragma once

class QWidget;

namespace zentrafix {

// Before `part` of a child window is disabled: a focus inside it goes to the window itself,
// which Qt would otherwise pass on along the chain into another child window. This holds
// also while a message box has the focus, so that the frame, when it is active again, gives
// the focus back to the child window and not to another one.
void keepFocusInWindow(QWidget* part);

// Gives the focus to `child` (a child window's widget): to the box that had it last when that
// can still take it, else to its first box that can, else to the window itself.
void focusInto(QWidget* child);

} // namespace zentrafix
