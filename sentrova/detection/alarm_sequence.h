#pragma once

namespace sentrova {

struct WatchState;

// What detection calls when the motion lasted long enough. It runs to its end before it
// returns and leaves AlarmStep for detection to reset.
class AlarmSequence {
public:
    virtual ~AlarmSequence() = default;
    virtual void TriggerAlarm(WatchState& state) = 0;
};

} // namespace sentrova
