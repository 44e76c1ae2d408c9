#pragma once

class QWidget;
class QFocusEvent;

namespace pivola {

// Places a control by its old geometry in twips (left, top, width, height).
void place(QWidget* control, int left, int top, int width, int height);

// Gives a window a fixed client size in twips and centres it on the screen.
void fixAndCentre(QWidget* window, int width, int height);

// True when a focus change comes from the user moving inside the window, not from a
// popup or the window itself gaining or losing activation.
bool movedByUser(const QFocusEvent* event);

} // namespace pivola
