/*
 * Ties the configuration file functions to colektra.cfg in the program folder and to programa()'s
 * record and day, and shows a critical message when saving fails.
 */
#include "colektra/base/configuracion.h"

#include "colektra/base/mensajes.h"
#include "colektra/base/programa.h"
#include "colektra/base/rutas.h"
#include "platform/forms/messages.h"

namespace colektra {

QString ficheroConfiguracion() { return RutaPrograma() + QStringLiteral("colektra.cfg"); }

CargaConfiguracion CargarConfiguracion(QString* error)
{
    return cargarConfiguracion(ficheroConfiguracion(), RutaPrograma(), programa().hoy(),
                               &programa().DatosConfiguracion, error);
}

bool GuardarConfiguracion() { return GuardarConfiguracion(programa().DatosConfiguracion); }

bool GuardarConfiguracion(const RegistroConfiguracion& registro)
{
    QString error;
    if (guardarConfiguracion(ficheroConfiguracion(), registro, &error))
        return true;
    // The reason from guardarConfiguracion is embedded in the message shown to the user.
    Aviso(QStringLiteral("No se ha podido guardar la configuración en el fichero COLEKTRA.CFG (%1). El cambio no se ha "
                         "guardado.")
              .arg(error),
          forms::vbCritical);
    return false;
}

} // namespace colektra
