/*
 * Shows the program's message boxes over its main window, titled "Mensaje" or with
 * kTituloPrograma. MostrarMensaje looks a number up with mensajeNumerado, which fills in the text
 * and style, and hands both to Aviso.
 */
#include "colektra/ventanas/avisos.h"

#include "colektra/core/mensajes.h"
#include "colektra/core/programa.h"
#include "colektra/core/version.h"
#include "platform/forms/messages.h"

namespace colektra {

void MostrarMensaje(int numero)
{
    QString texto;
    int estilo = 0;
    if (mensajeNumerado(numero, &texto, &estilo))
        Aviso(texto, estilo);
}

void MostrarMensaje(int numero, const db::Error& motivo)
{
    QString texto;
    int estilo = 0;
    if (mensajeNumerado(numero, motivo, &texto, &estilo))
        Aviso(texto, estilo);
}

int AvisoPrograma(const QString& texto, int estilo)
{
    return forms::MsgBox(texto, estilo, QString::fromLatin1(kTituloPrograma), programa().principal);
}

int Aviso(const QString& texto, int estilo)
{
    return forms::MsgBox(texto, estilo, QStringLiteral("Mensaje"), programa().principal);
}

} // namespace colektra
