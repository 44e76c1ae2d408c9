/*
 * Only EWX_SHUTDOWN is passed on to the PowerOff; any other flags value returns a message naming
 * it.
 */
#include "programador/power_off.h"

namespace programador {

QString ApagarSistema(PowerOff& system, int flags)
{
    if (flags != EWX_SHUTDOWN)
        return QStringLiteral("Modo de apagado no admitido (%1).").arg(flags);
    return system.powerOff();
}

} // namespace programador
