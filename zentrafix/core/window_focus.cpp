#include "zentrafix/core/window_focus.h"

#include <QApplication>
#include <QMdiSubWindow>

namespace zentrafix {

void keepFocusInWindow(QWidget* part)
{
    QWidget* focused = QApplication::focusWidget();
    if (!focused || (focused != part && !part->isAncestorOf(focused)))
        return;
    QWidget* window = part;
    while (!window->isWindow() && window->parentWidget() && !qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        window = window->parentWidget();
    window->setFocus();
}

} // namespace zentrafix
