#pragma once
#include "sentrova/alarm/voice_call.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace sentrova {

class Clock;
class Pump;
struct AlarmSettings;

// The serial ports a voice modem may sit on, in the order the modem list shows them.
QStringList modemPorts(const QString& devFolder = QStringLiteral("/dev"));

// The port of the saved list index; empty ("Select Modem") when the index is -1 or beyond
// the list.
QString chosenModem(const QStringList& ports, int index);

// The port of the stored setting: the port's name as it stands, or, as an older file keeps
// it, the index in the list of ports. Empty when none is chosen.
QString modemName(const QString& stored, const QStringList& ports);

// The voice modems offered, with the one of the stored setting; a chosen modem that is gone
// is offered all the same, and told.
struct ModemChoice {
    QStringList ports;
    int chosen = -1;
    QString notice; // why the chosen modem cannot be used
};
ModemChoice modemChoice(const QString& stored, const QStringList& ports);

// Asks the modem on the port whether it carries voice. The status text: "Voice Modem" when
// it does; "Modem Not Voice Capable" with the reason when it does not, does not answer as a
// modem or cannot be opened.
bool askVoiceModem(const QString& port, const Clock& clock, Pump& pump, QString* statusText);

// The voice call over the modem chosen in the settings at the time of the call.
class ChosenModemCaller final : public VoiceCaller {
public:
    ChosenModemCaller(std::function<AlarmSettings()> settings, const Clock& clock, Pump& pump,
                      std::function<void(const QString&)> status);
    ~ChosenModemCaller() override;
    QString VoicePhoneCall(const QStringList& numbers, const QString& waveFile) override;
    void hangUp() override;
    // Told when the chosen modem cannot carry voice.
    void onNotVoiceCapable(std::function<void()> told) { notVoiceCapable_ = std::move(told); }

private:
    std::function<AlarmSettings()> settings_;
    const Clock& clock_;
    Pump& pump_;
    std::function<void(const QString&)> status_;
    std::function<void()> notVoiceCapable_;
    VoiceCaller* running_ = nullptr;
};

} // namespace sentrova
