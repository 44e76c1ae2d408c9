#include "zentrafix/core/window_focus.h"

#include <QMdiSubWindow>
#include <QWidget>

namespace zentrafix {

namespace {

bool canTakeFocus(const QWidget* w) { return w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus); }

} // namespace

void keepFocusInWindow(QWidget* part)
{
    // The window's own focus, not the application's: while a message box is open, the
    // application's focus is in the box.
    QWidget* focused = part->window()->focusWidget();
    if (!focused || (focused != part && !part->isAncestorOf(focused)))
        return;
    QWidget* window = part;
    while (!window->isWindow() && window->parentWidget() && !qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        window = window->parentWidget();
    window->setFocus();
}

void focusInto(QWidget* child)
{
    QWidget* last = child->focusWidget();
    if (last && (last == child || (child->isAncestorOf(last) && canTakeFocus(last)))) {
        last->setFocus();
        return;
    }
    for (QWidget* w = child->nextInFocusChain(); w && w != child; w = w->nextInFocusChain())
        if (child->isAncestorOf(w) && canTakeFocus(w)) {
            w->setFocus();
            return;
        }
    child->setFocus();
}

} // namespace zentrafix
