/*
 * An application-wide event filter, installed for the guard's lifetime, drops keyboard, mouse,
 * wheel, touch and context-menu events unless they go to the loaded status window or a widget
 * inside it; other kinds of event always pass.
 */
#include "printora/walk_input_guard.h"

#include "printora/frm_status.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace printora {
namespace {

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu: return true;
    default: return false;
    }
}

} // namespace

WalkInputGuard::WalkInputGuard()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

WalkInputGuard::~WalkInputGuard()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool WalkInputGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (!isUserInput(event->type()))
        return false;
    const frmStatus* status = frmStatus::loaded();
    // With no status window loaded, every input event is dropped.
    if (!status)
        return true;
    // Input addressed to the status window's QWindow rather than to its widget is let through too.
    if (watched == status->windowHandle())
        return false;
    const auto* widget = qobject_cast<const QWidget*>(watched);
    // Non-widget targets and widgets outside the status window are dropped.
    return !(widget && (widget == status || status->isAncestorOf(widget)));
}

} // namespace printora
