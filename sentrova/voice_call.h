#pragma once
#include <QStringList>

namespace sentrova {

// The voice call of an alarm: each number in turn is called and the message played
// into the answered call.
class VoiceCaller {
public:
    virtual ~VoiceCaller() = default;
    // Calls the numbers one after the other; an empty number is not dialled.
    virtual void VoicePhoneCall(const QStringList& numbers, const QString& waveFile) = 0;
    // The hang-up button during a call: ends the running call.
    virtual void hangUp() = 0;
};

} // namespace sentrova
