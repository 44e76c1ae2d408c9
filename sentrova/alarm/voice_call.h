#pragma once
#include <QStringList>

namespace sentrova {

// The voice call of an alarm: each number in turn is called and the message played
// into the answered call.
class VoiceCaller {
public:
    virtual ~VoiceCaller() = default;
    // Calls the numbers one after the other; an empty number is not dialled. What went
    // wrong, a failure a line; empty when every number could be called.
    virtual QString VoicePhoneCall(const QStringList& numbers, const QString& waveFile) = 0;
    // The hang-up button during a call: ends the running call.
    virtual void hangUp() = 0;
};

} // namespace sentrova

#include <functional>

namespace sentrova {

// The status text of a modem that cannot carry a voice call.
extern const QString kNotVoiceCapable;

class Clock;
class Pump;
class VoiceLine;

// The call over a voice modem: each number at most about 70 seconds; the message is played
// when the call is answered and replayed six times at most, two seconds apart.
class ModemVoiceCaller final : public VoiceCaller {
public:
    ModemVoiceCaller(VoiceLine& line, const Clock& clock, Pump& pump, std::function<void(const QString&)> status)
        : line_(line), clock_(clock), pump_(pump), status_(std::move(status))
    {}
    QString VoicePhoneCall(const QStringList& numbers, const QString& waveFile) override;
    void hangUp() override { hangUpAsked_ = true; }
    // Told when the modem turns out unable to carry voice, so the call is unticked.
    void onNotVoiceCapable(std::function<void()> told) { notVoiceCapable_ = std::move(told); }

private:
    // What went wrong with this call; empty when it was made.
    QString call(const QString& number, const QByteArray& samples);
    void status(const QString& text);

    VoiceLine& line_;
    const Clock& clock_;
    Pump& pump_;
    std::function<void(const QString&)> status_;
    std::function<void()> notVoiceCapable_;
    bool hangUpAsked_ = false;
};

} // namespace sentrova
