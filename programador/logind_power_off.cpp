/*
 * Calls the PowerOff method of logind's manager over the system D-Bus and waits for the answer.
 * Empty text means the request was accepted; otherwise the connection or reply error is returned.
 */
#include "programador/logind_power_off.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>

namespace programador {

QString LogindPowerOff::powerOff()
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return QStringLiteral("No hay conexión con el bus del sistema (%1).").arg(bus.lastError().message());

    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PowerOff"));
    call << false; // not interactive: nobody is there to type a password
    // Blocks for up to 15 seconds; a timeout also comes back as an error reply.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 15000);
    if (reply.type() == QDBusMessage::ErrorMessage)
        return reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
    return {};
}

} // namespace programador
