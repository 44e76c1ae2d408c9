/*
 * Decides from Qt's platform name, the session type and whether WAYLAND_DISPLAY is set whether
 * capture may run. It returns a Spanish message for the user, or an empty string when capture may
 * run; currentCaptureRefusal passes in the running program's values.
 */
#include "platform/capture/session.h"

#include <QGuiApplication>

namespace capture {

QString captureRefusal(const QString& platformName, const QString& sessionType, bool waylandDisplaySet)
{
    const QString wayland = QStringLiteral(
        "No se puede capturar la pantalla ni otras ventanas: la sesión gráfica es Wayland, que no permite "
        "a un programa leer lo que muestran la pantalla y las demás ventanas. Inicie una sesión X11 para "
        "poder hacer capturas.");
    if (platformName.startsWith(QLatin1String("wayland")))
        return wayland;
    // Any platform other than xcb is named in the message; an empty name is shown as «ninguna».
    if (platformName != QLatin1String("xcb"))
        return QStringLiteral("No se puede capturar la pantalla ni otras ventanas: el programa no se está "
                              "ejecutando en una sesión X11 (plataforma gráfica «%1»).")
            .arg(platformName.isEmpty() ? QStringLiteral("ninguna") : platformName);
    // An xcb platform may still be XWayland, so a Wayland session type (compared without case) or
    // a Wayland display also refuses.
    if (sessionType.compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0 || waylandDisplaySet)
        return wayland;
    return {};
}

QString currentCaptureRefusal()
{
    return captureRefusal(QGuiApplication::platformName(), qEnvironmentVariable("XDG_SESSION_TYPE"),
                          !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"));
}

} // namespace capture
