#pragma once

class QEventLoop;

namespace sentrova {

class Clock;

// How the alarm lets the window live while it waits.
class Pump {
public:
    virtual ~Pump() = default;
    // Lets the pending events run, waiting a short moment for one to come.
    virtual void pumpOnce() = 0;
    // Lets the events run for ms milliseconds, or until wake() is called, without waking
    // in between when no event comes.
    virtual void pumpFor(int ms) = 0;
    // Ends the present pumpFor early: what it waits for has happened.
    virtual void wake() = 0;
    // Waits without letting any event run.
    virtual void block(int ms) = 0;
};

class EventPump final : public Pump {
public:
    void pumpOnce() override;
    void pumpFor(int ms) override;
    void wake() override;
    void block(int ms) override;

private:
    QEventLoop* waiting_ = nullptr;
};

// Waits n seconds while the events run; across midnight too. The pump waits once for the
// whole time, again only for what is left when it ended early.
void WaitSeconds(int seconds, const Clock& clock, Pump& pump);

} // namespace sentrova
