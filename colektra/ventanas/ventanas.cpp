/*
 * Centres a window by its frame size on its own screen, or on the primary screen when it has none,
 * and does nothing without a screen. PunteroEspera sets the wait cursor for mode 1, restores the
 * inherited cursor for mode 0, and leaves other modes alone.
 */
#include "colektra/ventanas/ventanas.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace colektra {

void CentrarFormulario(QWidget* ventana)
{
    QScreen* pantalla = ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen();
    if (!pantalla)
        return;
    const QRect area = pantalla->geometry();
    const QSize marco = ventana->frameGeometry().size();
    ventana->move(area.x() + (area.width() - marco.width()) / 2, area.y() + (area.height() - marco.height()) / 2);
}

void PunteroEspera(int modo, QWidget* ventana)
{
    if (modo == 1)
        ventana->setCursor(Qt::WaitCursor);
    else if (modo == 0)
        ventana->unsetCursor();
}

} // namespace colektra
