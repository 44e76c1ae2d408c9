#include "pivola/window_setup.h"

#include "platform/forms/twips.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace pivola {

void place(QWidget* control, int left, int top, int width, int height)
{
    control->setGeometry(forms::twipsRect(left, top, width, height));
}

void fixAndCentre(QWidget* window, int width, int height)
{
    window->setFixedSize(forms::twipsToPixels(width, height));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        window->move(area.left() + (area.width() - window->width()) / 2, area.top() + (area.height() - window->height()) / 2);
    }
}

bool movedByUser(const QFocusEvent* event)
{
    return event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason;
}

} // namespace pivola
