/*
 * Binds the configuration loader to the program folder: the file path, today's date and
 * programa()'s DatosConfiguracion are passed in.
 */
#include "colektra/core/configuracion.h"

#include "colektra/core/programa.h"
#include "colektra/core/rutas.h"

namespace colektra {

QString ficheroConfiguracion() { return RutaPrograma() + QStringLiteral("colektra.cfg"); }

CargaConfiguracion CargarConfiguracion(QString* error)
{
    return cargarConfiguracion(ficheroConfiguracion(), RutaPrograma(), programa().hoy(), &programa().DatosConfiguracion,
                               error);
}

} // namespace colektra
