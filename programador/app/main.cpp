/*
 * Starts Programador: creates the application, loads Qt's translations and sweeps its data folder.
 * It then gives the main window the system clock and the logind power-off, and runs the event
 * loop.
 */
#include "programador/clock.h"
#include "programador/logind_power_off.h"
#include "programador/principal.h"
#include "platform/forms/data_folder.h"
#include "platform/forms/qt_translations.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Programador"));
    forms::useQtTranslations();

    forms::sweepDataFolder(QStringLiteral("programador"));
    programador::SystemClock clock;
    programador::LogindPowerOff power;
    // Servicios holds plain pointers; clock and power are declared before the window, so they
    // outlive it.
    programador::Servicios servicios;
    servicios.clock = &clock;
    servicios.powerOff = &power;
    programador::Principal window(servicios);
    window.show();
    return app.exec();
}
