/*
 * Opens the help book at a context number. The compiled-in resources are registered once first. A
 * warning box appears when the book cannot be found or the shell fails to show it.
 */
#include "pivola/help.h"

#include "pivola/program.h"
#include "platform/forms/messages.h"
#include "platform/shell/help.h"
#include "platform/shell/shell.h"

#include <QtGlobal>

static void registerPivolaResources() { Q_INIT_RESOURCE(pivola); }

namespace pivola {

void registerResources()
{
    // The static initialiser runs the registration only on the first call; later calls find done
    // already set.
    static const bool done = (registerPivolaResources(), true);
    (void)done;
}

void MostrarAyuda(int context)
{
    registerResources();
    const QString book = Program::instance().helpBook();
    if (!shell::hasHelpBook(book)) {
        Aviso(QStringLiteral("No se encuentra el fichero de ayuda, PIVOLA.HLP."), forms::vbExclamation);
        return;
    }
    if (!shell::showHelp(book, context))
        Aviso(QStringLiteral("Se ha producido un error al intentar acceder al fichero de ayuda. Aseguresé de que el "
                             "fichero PIVOLA.HLP es el adecuado."),
              forms::vbExclamation);
}

} // namespace pivola
