#pragma once

namespace sentrova {

class Clock;

// How the alarm lets the window live while it waits.
class Pump {
public:
    virtual ~Pump() = default;
    // Lets the pending events run, waiting a short moment for one to come.
    virtual void pumpOnce() = 0;
    // Waits without letting any event run.
    virtual void block(int ms) = 0;
};

class EventPump final : public Pump {
public:
    void pumpOnce() override;
    void block(int ms) override;
};

// Waits n seconds while the events run; across midnight too.
void WaitSeconds(int seconds, const Clock& clock, Pump& pump);

} // namespace sentrova
