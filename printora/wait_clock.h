#pragma once
#include <chrono>
#include <memory>

namespace printora {

// The clock the print process waits on: monotonic, so the time of day (midnight, a clock
// set back) never stretches a wait; and the way it lets pending events run meanwhile.
// Tests put in a clock of their own so that nothing really sleeps.
class WaitClock {
public:
    virtual ~WaitClock();
    // Time on a monotonic clock from any fixed start.
    virtual std::chrono::nanoseconds now() = 0;
    // Lets pending events run; with a wait above zero, keeps running them for about that long.
    virtual void runEvents(std::chrono::milliseconds wait) = 0;
};

// The steady clock and the application's event loop.
std::shared_ptr<WaitClock> systemWaitClock();

// Waits until more than the given seconds have passed on the clock, letting events run.
void Delay(WaitClock& clock, float seconds);

} // namespace printora
