#include "colektra/masivas/pasada_exclusiva.h"

#include "colektra/base/base_datos.h"
#include "colektra/base/mensajes.h"
#include "colektra/base/programa.h"
#include "colektra/base/rutas.h"
#include "colektra/masivas/ventana_pasada.h"
#include "platform/db/error.h"
#include "platform/forms/messages.h"

namespace colektra {

namespace {

void reabrirCompartida()
{
    Programa& p = programa();
    if (AbrirBaseDatos(p.BaseDatos, RutaPrograma() + QStringLiteral("colektra.dat"), false))
        return;
    Aviso(QStringLiteral("No se ha podido volver a abrir la base de datos, por lo que el programa terminará. Error "
                         "número ")
              + QString::number(p.NumeroError),
          forms::vbCritical);
    p.terminar();
}

} // namespace

Pasada pasadaExclusiva(QWidget* ventana, const std::function<void()>& pasada, QString* fallo)
{
    Programa& p = programa();
    CerrarBaseDatos(p.BaseDatos);
    if (!AbrirBaseDatos(p.BaseDatos, RutaPrograma() + QStringLiteral("colektra.dat"), true)) {
        MostrarMensaje(16);
        reabrirCompartida();
        return Pasada::SinExclusiva;
    }
    Pasada hecha = Pasada::Hecha;
    ventana->setEnabled(false);
    try {
        pasada();
    } catch (const db::Error& e) {
        *fallo = textoError(e.number(), e.description());
        hecha = Pasada::Fallida;
    }
    ventana->setEnabled(true);
    CerrarBaseDatos(p.BaseDatos);
    reabrirCompartida();
    return hecha;
}

} // namespace colektra
