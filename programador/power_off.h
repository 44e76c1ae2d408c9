#pragma once
#include <QString>

namespace programador {

// The system's power-off; tests replace it with a fake.
class PowerOff {
public:
    virtual ~PowerOff() = default;
    // Asks the system to shut down. Empty when the request was accepted, otherwise the
    // system's reason for refusing it.
    virtual QString powerOff() = 0;
};

// Shut-down flag of the old system call: shut down without forcing programs to close.
inline constexpr int EWX_SHUTDOWN = 1;

// Requests the shutdown. Empty when the system accepted it (the caller then ends the
// program), otherwise why it did not.
QString ApagarSistema(PowerOff& system, int flags);

} // namespace programador
