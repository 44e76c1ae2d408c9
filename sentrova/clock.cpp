/*
 * Gives seconds of the day from the clock and elapsed seconds across midnight: t0 86000 and now
 * 100 give 500.
 */
#include "sentrova/clock.h"

namespace sentrova {

double Clock::secondsOfDay() const { return now().time().msecsSinceStartOfDay() / 1000.0; }

double elapsedSeconds(double t0, double now)
{
    const double elapsed = now - t0;
    return elapsed < 0 ? 86400 - t0 + now : elapsed;
}

} // namespace sentrova
