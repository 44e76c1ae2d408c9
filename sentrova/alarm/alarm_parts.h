#pragma once
#include <QDateTime>
#include <QString>

namespace sentrova {

// The alarm sound: plays the chosen wave file from its start to its end.
class AlarmSound {
public:
    virtual ~AlarmSound() = default;
    virtual void play(const QString& waveFile) = 0;
};

// The alarm log: one record per alarm.
class AlarmLog {
public:
    virtual ~AlarmLog() = default;
    // What went wrong; empty when the record was written.
    virtual QString write(const QDateTime& when, const QString& picture, int motionLevel) = 0;
};

} // namespace sentrova
