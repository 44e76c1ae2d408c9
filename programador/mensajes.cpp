/*
 * Holds the Spanish texts that Programador shows, each built fresh on every call; those with
 * parameters put in the reason or path with QString::arg.
 */
#include "programador/mensajes.h"

#include <QStringList>

namespace programador::mensajes {

QString faltaHora()
{
    // Says a shutdown time must be given before the scheduler can be activated.
    return QStringLiteral("Debe indicar una hora de apagado del equipo para poder activar el programador de "
                          "desconexión.");
}

// Reports an hour outside 0 to 23.
QString horaIncorrecta()
{
    return QStringLiteral("El valor de la hora no es correcto, debe estár comprendido entre 0 y 23.");
}

// Reports minutes outside 0 to 59.
QString minutosIncorrectos()
{
    return QStringLiteral("El valor de los minutos no es correcto, debe estár comprendido entre 0 y 59.");
}

// Asks the user to check the capture path and file name, and warns that an existing file will be
// overwritten.
QString avisoRuta()
{
    return QStringLiteral("Asegúrese de que ha seleccionado una ruta de acceso y un nombre de fichero correcto, ya "
                          "que si se produce algún error, no dispondrá de la captura de la pantalla cuando vuelva a "
                          "iniciar el equipo.\n\nAVISO IMPORTANTE:\n ¡¡Tenga en cuenta que si el fichero ya existe, "
                          "se sobreescribirá!!");
}

// Asks whether to leave the program.
QString abandonar() { return QStringLiteral("¿Abandonar el programa?"); }

QString ayuda()
{
    const QStringList lines = {
        QStringLiteral("INSTRUCCIONES DE USO E INFORMACION RELEVANTE:"),
        QString(),
        QStringLiteral("1. Seleccione la hora de desconexión del sistema (00:00 a las 23:59)."),
        QStringLiteral("2. Si lo desea, indique un fichero en que se guardará la captura de la pantalla justo antes "
                       "de cerrar el sistema."),
        QStringLiteral("3. Pulse el botón de ACTIVAR."),
        QString(),
        QStringLiteral("NOTA 1: Este programa sólo apagara el sistema COMPLETAMENTE si su placa es ATX (la mayoría de "
                       "los Pentium-II, Pentium-III, AMD K6-2, AMD K6-3, etc.)"),
        QStringLiteral("NOTA 2: Tenga en cuenta que NO SE GUARDARAN posibles ficheros abiertos en Word, Excel, "
                       "Corel, etc."),
        QString(),
        QStringLiteral("Este programa es es muy útil si se deja alguna tarea que tarda tiempo y se quiere no estar "
                       "pendiente del ordenador. Por ejemplo Renderizados, Cifrados, Encoders MP3/WAV, Grabación de "
                       "CD's, etc..."),
        QString(),
        QStringLiteral("El programa se distribuye 'tal cual'. El autor no se hace responsable del posible uso "
                       "indebido de este software. No existe garantía ni soporte de ningún tipo sobre este programa "
                       "por parte del autor."),
    };
    // Empty entries become blank lines; unlike the about text, the help ends with a newline.
    return lines.join(u'\n') + u'\n';
}

// The about text: program name and version, the team, and contact lines that give no address.
QString acercaDe()
{
    const QStringList lines = {
        QStringLiteral("Programador de desconexión con captura v2.0"),
        QString(),
        QStringLiteral("Equipo de desarrollo de la suite, 2025"),
        QString(),
        QStringLiteral("Correo electrónico: (sin dirección de contacto)"),
        QStringLiteral("Página web: (sin página propia)"),
        QString(),
        QStringLiteral("El control de captura Captura es obra del mismo equipo."),
    };
    return lines.join(u'\n');
}

QString capturaImposible(const QString& reason)
{
    // Says the capture cannot be saved, with the reason on its own line, and that the shutdown
    // will still happen at the set time.
    return QStringLiteral("No se podrá guardar la captura antes de apagar el equipo:\n%1\n\nEl equipo se apagará "
                          "igualmente a la hora indicada.")
        .arg(reason);
}

QString apagadoRechazado(const QString& reason, const QString& captureError)
{
    QString text = QStringLiteral("El sistema no ha permitido apagar el equipo:\n%1\n\nEl programador de desconexión "
                                  "queda desactivado.")
                       .arg(reason);
    // The capture failure is added only when there was one.
    if (!captureError.isEmpty())
        text += QStringLiteral("\n\nTampoco se ha guardado la captura: %1").arg(captureError);
    return text;
}

QString configuracionNoGuardada(const QString& path, const QString& reason)
{
    // Passing both values to one arg call fills %1 and %2 in a single pass, so a percent sign
    // followed by a digit in the path is not replaced again.
    return QStringLiteral("No se ha podido guardar la configuración en «%1»:\n%2").arg(path, reason);
}

QString configuracionNoLeida(const QString& path, const QString& reason)
{
    // Also tells the user that the initial values will be used.
    return QStringLiteral("No se ha podido leer la configuración de «%1»:\n%2\n\nSe usarán los valores iniciales.")
        .arg(path, reason);
}

} // namespace programador::mensajes
