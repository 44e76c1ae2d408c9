#pragma once
#include "sentrova/alarm/alarm_parts.h"

namespace sentrova {

class Pump;

// Plays the wave file through the sound device and returns when it has been played.
class WaveSound final : public AlarmSound {
public:
    explicit WaveSound(Pump& pump) : pump_(pump) {}
    void play(const QString& waveFile) override;

private:
    Pump& pump_;
};

} // namespace sentrova
