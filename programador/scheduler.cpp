/*
 * Keeps the armed Schedule and, on each tick, reads the clock; when hour and minute match, it
 * fires once: capture if asked, then the power-off request.
 */
#include "programador/scheduler.h"

#include "programador/capture_file.h"
#include "programador/clock.h"
#include "programador/power_off.h"

namespace programador {

Scheduler::Scheduler(const Clock& clock, CaptureControl& capture, PowerOff& power)
    : clock_(clock), capture_(capture), power_(power)
{}

void Scheduler::arm(const Schedule& schedule)
{
    schedule_ = schedule;
    armed_ = true;
}

void Scheduler::disarm() { armed_ = false; }

Tick Scheduler::tick()
{
    Tick result;
    result.now = clock_.currentTime();
    if (!armed_ || result.now.hour() != schedule_.hour || result.now.minute() != schedule_.minute)
        return result;

    // Seconds are ignored and the disarm comes first, so only the first tick within the armed
    // minute acts.
    armed_ = false;
    result.fired = true;
    if (schedule_.capture) {
        result.captureError = saveCapture(capture_, schedule_.captureType, schedule_.capturePath, &result.picture);
        result.captureTaken = result.captureError.isEmpty();
    }
    result.powerOffError = ApagarSistema(power_, EWX_SHUTDOWN);
    return result;
}

} // namespace programador
