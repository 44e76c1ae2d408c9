/*
 * Starts outside programs without waiting for them. EjecutarPrograma checks that the path names a
 * file and starts it detached. EjecutarEscaner does the same for the configured scanner and
 * reports failures by numbered message.
 */
#include "colektra/ventanas/ejecutar_programa.h"

#include "colektra/core/programa.h"
#include "colektra/core/rutas.h"
#include "colektra/ventanas/avisos.h"
#include "platform/shell/shell.h"

#include <QFileInfo>

namespace colektra {

bool EjecutarPrograma(const QString& ruta)
{
    if (ruta.isEmpty() || !QFileInfo(ruta).isFile())
        return false;
    // The program runs in the folder that CarpetaFichero gives for its absolute path.
    return shell::startDetached(QFileInfo(ruta).absoluteFilePath(), {},
                                CarpetaFichero(QFileInfo(ruta).absoluteFilePath()));
}

void EjecutarEscaner()
{
    const QString escaner = programa().DatosConfiguracion.ProgramaEscaneo;
    if (escaner.isEmpty() || !QFileInfo(escaner).isFile()) {
        MostrarMensaje(31);
        return;
    }
    if (!EjecutarPrograma(escaner))
        MostrarMensaje(4);
}

} // namespace colektra
