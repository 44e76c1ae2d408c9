#pragma once
#include <functional>

namespace sentrova {

struct WatchState;
class Clock;

// What detection calls when the motion lasted long enough. It runs to its end before it
// returns and leaves AlarmStep for detection to reset.
class AlarmSequence {
public:
    virtual ~AlarmSequence() = default;
    virtual void TriggerAlarm(WatchState& state) = 0;
};

// Writes the alarm to the program's log, no more often than the re-alarm interval allows;
// it stands in until the alarm actions exist.
class LoggedAlarm final : public AlarmSequence {
public:
    LoggedAlarm(const Clock& clock, std::function<int()> alarmAgainMinutes)
        : clock_(clock), minutes_(std::move(alarmAgainMinutes))
    {
    }
    void TriggerAlarm(WatchState& state) override;
    int raised() const { return raised_; }

private:
    const Clock& clock_;
    std::function<int()> minutes_;
    int raised_ = 0;
};

} // namespace sentrova
