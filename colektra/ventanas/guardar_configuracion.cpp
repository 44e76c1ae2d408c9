/*
 * Writes the configuration to the file that ficheroConfiguracion names and shows any failure to
 * the user. The overload with no argument writes programa().DatosConfiguracion.
 */
#include "colektra/ventanas/guardar_configuracion.h"

#include "colektra/core/configuracion.h"
#include "colektra/core/programa.h"
#include "colektra/ventanas/avisos.h"
#include "platform/forms/messages.h"

namespace colektra {

bool GuardarConfiguracion() { return GuardarConfiguracion(programa().DatosConfiguracion); }

bool GuardarConfiguracion(const RegistroConfiguracion& registro)
{
    QString error;
    if (guardarConfiguracion(ficheroConfiguracion(), registro, &error))
        return true;
    // The reason that guardarConfiguracion fills in is shown inside the message.
    Aviso(QStringLiteral("No se ha podido guardar la configuración en el fichero COLEKTRA.CFG (%1). El cambio no se ha "
                         "guardado.")
              .arg(error),
          forms::vbCritical);
    return false;
}

} // namespace colektra
