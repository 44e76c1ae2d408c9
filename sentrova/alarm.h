#pragma once
#include "sentrova/alarm_parts.h"

namespace sentrova {

struct WatchState;

// What detection calls when the motion lasted long enough. It runs to its end before it
// returns and leaves AlarmStep for detection to reset.
class AlarmSequence {
public:
    virtual ~AlarmSequence() = default;
    virtual void TriggerAlarm(WatchState& state) = 0;
};

// Writes each alarm to the program's message log; it stands in until the log file exists.
class MessageAlarmLog final : public AlarmLog {
public:
    void write(const QDateTime& when, const QString& picture, int motionLevel) override;
};

} // namespace sentrova
