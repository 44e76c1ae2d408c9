#include "colektra/masivas/progreso_pasada.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressBar>

namespace colektra {

void avanzarProgreso(QProgressBar* barra, int hechas, int total)
{
    if (barra->maximum() != total)
        barra->setRange(0, total > 0 ? total : 1);
    barra->setValue(hechas);
    // Repainting after every card would cost more than the pass itself.
    static QElapsedTimer reloj;
    if (!reloj.isValid() || reloj.elapsed() >= 50 || hechas == total) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        reloj.restart();
    }
}

} // namespace colektra
