#pragma once
#include "programador/power_off.h"

namespace programador {

// Asks the login manager (systemd-logind, over the system D-Bus) to power off, as the
// user: it refuses when the user may not, and nothing asks for a password.
class LogindPowerOff final : public PowerOff {
public:
    QString powerOff() override;
};

} // namespace programador
