/*
 * Switches the shared database to exclusive use for one bulk pass and back again. pasadaExclusiva
 * closes BaseDatos and reopens colektra.dat exclusively, then runs the pass with the window
 * disabled, and finally closes and reopens the file shared. reabrirCompartida is the one way back
 * to shared use, on success and on failure alike, and it ends the program when that open fails.
 */
#include "colektra/masivas/pasada_exclusiva.h"

#include "colektra/core/base_datos.h"
#include "colektra/core/mensajes.h"
#include "colektra/core/programa.h"
#include "colektra/core/rutas.h"
#include "colektra/masivas/ventana_pasada.h"
#include "colektra/ventanas/avisos.h"
#include "platform/db/error.h"
#include "platform/forms/messages.h"

namespace colektra {

namespace {

// Opens colektra.dat shared (third argument false). When that fails it shows a critical notice
// with the error's number and reason, then calls terminar.
void reabrirCompartida()
{
    Programa& p = programa();
    std::optional<db::Error> error;
    if (AbrirBaseDatos(p.BaseDatos, RutaPrograma() + QStringLiteral("colektra.dat"), false, &error))
        return;
    Aviso(QStringLiteral("No se ha podido volver a abrir la base de datos, por lo que el programa terminará. Error "
                         "número ")
              + numeroYMotivo(*error),
          forms::vbCritical);
    p.terminar();
}

} // namespace

Pasada pasadaExclusiva(QWidget* ventana, const std::function<void()>& pasada, QString* fallo)
{
    Programa& p = programa();
    // The shared handle is closed first so the same BaseDatos object can be opened again for
    // exclusive use.
    CerrarBaseDatos(p.BaseDatos);
    if (std::optional<db::Error> error;
        !AbrirBaseDatos(p.BaseDatos, RutaPrograma() + QStringLiteral("colektra.dat"), true, &error)) {
        // Message 16 says why when another user has the file open; any other cause follows it.
        if (error->number() == db::FileInUse)
            MostrarMensaje(16);
        else
            MostrarMensaje(16, *error);
        // A failed exclusive open leaves BaseDatos closed, so the shared open must come back
        // before returning.
        reabrirCompartida();
        return Pasada::SinExclusiva;
    }
    Pasada hecha = Pasada::Hecha;
    // Only a db::Error thrown by the pass is turned into Fallida. The window is enabled again and
    // the database reopened shared in both outcomes.
    ventana->setEnabled(false);
    try {
        pasada();
    } catch (const db::Error& e) {
        *fallo = textoError(e);
        hecha = Pasada::Fallida;
    }
    ventana->setEnabled(true);
    // The exclusive handle is released before the shared reopen, whether the pass ended Hecha or
    // Fallida.
    CerrarBaseDatos(p.BaseDatos);
    reabrirCompartida();
    return hecha;
}

} // namespace colektra
