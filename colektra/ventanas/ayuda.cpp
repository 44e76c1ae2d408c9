/*
 * Finds and opens the help book that sits with the program. MostrarAyuda first checks with
 * shell::hasHelpBook that the book is there, then turns the command into a topic and asks
 * shell::showHelp for it. When either step fails it shows a warning with the program's title.
 */
#include "colektra/ventanas/ayuda.h"

#include "colektra/core/rutas.h"
#include "colektra/ventanas/avisos.h"
#include "platform/forms/messages.h"
#include "platform/runtime/val.h"
#include "platform/shell/help.h"
#include "platform/shell/shell.h"

#include <cmath>

namespace colektra {

namespace {
constexpr int kMostrarTema = 1; // the help command that shows a topic by context number
}

QString ficheroAyuda() { return RutaPrograma() + QStringLiteral("colektra.hlp"); }

void MostrarAyuda(const QString& comando, int contexto)
{
    const QString libro = ficheroAyuda();
    if (!shell::hasHelpBook(libro)) {
        AvisoPrograma(
            QStringLiteral("No se encuentra el fichero de ayuda, COLEKTRA.HLP. Asegúrese que está en el mismo "
                           "directorio que el programa."),
            forms::vbExclamation);
        return;
    }
    const double orden = runtime::Val(comando);
    // Only a command that reads as 1, such as "&H1" from the Ayuda buttons, shows `contexto`; any
    // other command asks for topic 0. isfinite keeps a NaN or infinite Val result away from the
    // int conversion, where it would be undefined.
    const int tema = (std::isfinite(orden) && int(orden) == kMostrarTema) ? contexto : 0;
    if (!shell::showHelp(libro, tema))
        AvisoPrograma(QStringLiteral("Se produjo un error al acceder al fichero de ayuda. Asegúrese de que el fichero "
                                     "COLEKTRA.HLP es el adecuado."),
                      forms::vbExclamation);
}

} // namespace colektra
