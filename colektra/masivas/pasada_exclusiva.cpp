#include "colektra/masivas/pasada_exclusiva.h"

#include "colektra/base/base_datos.h"
#include "colektra/base/mensajes.h"
#include "colektra/base/programa.h"
#include "colektra/base/rutas.h"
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

bool pasadaExclusiva(const std::function<void()>& pasada)
{
    Programa& p = programa();
    CerrarBaseDatos(p.BaseDatos);
    if (!AbrirBaseDatos(p.BaseDatos, RutaPrograma() + QStringLiteral("colektra.dat"), true)) {
        MostrarMensaje(16);
        reabrirCompartida();
        return false;
    }
    struct Compartida {
        ~Compartida()
        {
            CerrarBaseDatos(programa().BaseDatos);
            reabrirCompartida();
        }
    } alTerminar;
    pasada();
    return true;
}

} // namespace colektra
