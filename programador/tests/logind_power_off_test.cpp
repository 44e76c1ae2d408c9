#include "programador/logind_power_off.h"

#include <QDBusConnection>
#include <gtest/gtest.h>

namespace {

// Never reaches a real login manager: the system bus is pointed at a socket that does not exist.
TEST(LogindPowerOff, WithoutASystemBusTheRefusalSaysSo)
{
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/programador-test-bus");
    if (QDBusConnection::systemBus().isConnected())
        GTEST_SKIP() << "a system bus is reachable; the power-off is not tried";
    programador::LogindPowerOff power;
    const QString refusal = power.powerOff();
    EXPECT_TRUE(refusal.startsWith(QStringLiteral("No hay conexión con el bus del sistema"))) << refusal.toStdString();
}

} // namespace
