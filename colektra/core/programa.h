#pragma once
#include "colektra/core/registro_configuracion.h"
#include "platform/db/condition.h"
#include "platform/db/database.h"

#include <QDate>

class QWidget;

namespace colektra {

// What the whole program shares, from start-up to exit.
class Programa {
public:
    // The loaded configuration record (CargarConfiguracion, GuardarConfiguracion).
    RegistroConfiguracion DatosConfiguracion;
    // colektra.dat, open shared from start-up to exit.
    db::Database BaseDatos;
    // Each collection's filter and order, set by the filter window; empty at start-up.
    db::Selection FiltroMonedas;
    db::Selection FiltroBilletes;
    db::Selection FiltroSellos;

    // The main window: owner of the program's message boxes and of the wait window.
    QWidget* principal = nullptr;

    // Ends the program at once: leaves the event loop when it runs; a start-up that ends
    // before the loop runs is seen through terminado().
    void terminar();
    bool terminado() const { return terminado_; }

    // Today's date for the program (the reminders, the dates it records); tests fix it.
    QDate hoy() const { return hoy_.isValid() ? hoy_ : QDate::currentDate(); }
    void fijarHoy(const QDate& dia) { hoy_ = dia; }

    // Back to the state before start-up (tests start the program more than once).
    void reiniciar();

private:
    bool terminado_ = false;
    QDate hoy_;
};

Programa& programa();

} // namespace colektra
