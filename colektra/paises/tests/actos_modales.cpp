/*
 * A zero-interval timer checks for a visible modal dialog each time an event loop goes idle,
 * including a modal dialog's own loop, and hands that dialog the next act.
 */
#include "colektra/paises/tests/actos_modales.h"

#include <QApplication>
#include <QDialog>

namespace colektra_test {

ActosModales::ActosModales(std::deque<Acto> actos) : actos_(std::move(actos))
{
    reloj_.setInterval(0);
    QObject::connect(&reloj_, &QTimer::timeout, [this] { mirar(); });
    reloj_.start();
}

ActosModales::~ActosModales() { reloj_.stop(); }

void ActosModales::mirar()
{
    auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialogo || !dialogo->isVisible())
        return;
    if (actos_.empty()) {
        ++sobrantes_;
        dialogo->reject();
        return;
    }
    // Removed before it runs, so a dialog the act opens gets the following act.
    Acto acto = std::move(actos_.front());
    actos_.pop_front();
    acto(dialogo);
}

} // namespace colektra_test
