/*
 * Helpers shared by the bulk-change windows: a progress bar that repaints only now and then,
 * without taking input, a box that turns commas into points, and the layout of the window with its
 * three buttons.
 */
#include "colektra/masivas/ventana_pasada.h"

#include "colektra/core/procedimientos.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace colektra {

void avanzarProgreso(QProgressBar* barra, int hechas, int total)
{
    // The range is set only when the total changes; a total of 0 gives the range 0 to 1, because 0
    // to 0 would show a busy bar.
    if (barra->maximum() != total)
        barra->setRange(0, total > 0 ? total : 1);
    barra->setValue(hechas);
    // Repainting after every card would cost more than the pass itself.
    static QElapsedTimer reloj;
    // Repaints at most every 50 ms, and always on the last card so that the bar shows full.
    if (!reloj.isValid() || reloj.elapsed() >= 50 || hechas == total) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        reloj.restart();
    }
}

void comaAPuntoEnCaja(QLineEdit* caja)
{
    const QString conPunto = ComaAPunto(caja->text());
    if (conPunto == caja->text())
        return;
    // setText moves the cursor to the end, so its place is kept and put back.
    const int cursor = caja->cursorPosition();
    caja->setText(conPunto);
    caja->setCursorPosition(cursor);
}

void colocarVentana(QDialog* ventana, QWidget* marco, QPushButton* ayuda, QPushButton* cerrar, QPushButton* aplicar)
{
    auto* botones = new QHBoxLayout;
    for (QPushButton* b : {ayuda, cerrar, aplicar})
        botones->addWidget(b);
    auto* todo = new QVBoxLayout(ventana);
    todo->addWidget(marco);
    todo->addLayout(botones);
}

} // namespace colektra
