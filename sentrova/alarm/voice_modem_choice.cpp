/*
 * Finds the serial ports a voice modem may use and turns the stored voicemodem setting into one of
 * them. The setting is either a port path or an old list index, which modemName resolves and
 * modemChoice shows. A port that has vanished is still listed, with a notice. ChosenModemCaller
 * resolves the port afresh at each call and runs a ModemVoiceCaller over an AtVoiceModem that
 * lives only for that call. running_ lets hangUp reach the running call.
 */
#include "sentrova/alarm/voice_modem_choice.h"

#include "sentrova/alarm/alarm_settings.h"
#include "sentrova/alarm/at_voice_modem.h"

#include "platform/runtime/val.h"

#include <QDir>
#include <algorithm>
#include <cmath>

namespace sentrova {

QStringList modemPorts(const QString& devFolder)
{
    QStringList ports;
    const QDir dev(devFolder);
    // ACM ports come first, then USB, then built-in serial ports. QDir::System is needed because
    // device nodes are not regular files.
    for (const char* pattern : {"ttyACM*", "ttyUSB*", "ttyS*"}) {
        QStringList names = dev.entryList({QString::fromLatin1(pattern)}, QDir::System | QDir::Files, QDir::Name);
        // ttyS2 before ttyS10.
        std::stable_sort(names.begin(), names.end(),
                         [](const QString& a, const QString& b) { return a.size() < b.size(); });
        // The list comes sorted by name, so the stable sort by length keeps name order among names
        // of the same length.
        for (const QString& n : names)
            ports << dev.filePath(n);
    }
    return ports;
}

QString chosenModem(const QStringList& ports, int index)
{
    return index >= 0 && index < ports.size() ? ports.at(index) : QString();
}

bool askVoiceModem(const QString& port, const Clock& clock, Pump& pump, QString* statusText)
{
    AtVoiceModem modem(port, clock, pump);
    QString reason;
    // Only Carried counts as a voice modem; NotCarried and PortUnusable both give the refusal text
    // with the reason.
    if (modem.carriesVoice(&reason) == VoiceLine::Voice::Carried) {
        *statusText = QStringLiteral("Voice Modem");
        return true;
    }
    *statusText = kNotVoiceCapable + QStringLiteral(": ") + reason;
    return false;
}

QString modemName(const QString& stored, const QStringList& ports)
{
    // A slash marks a stored port path; anything else is read as a list index.
    if (stored.contains(QLatin1Char('/')))
        return stored.trimmed();
    // The index is the number runtime::Val reads, clamped and rounded: "1" with three ports gives
    // the second port, and "-1" or any index past the list gives empty.
    return chosenModem(ports, int(std::lround(std::clamp(runtime::Val(stored), -1.0, 1e6))));
}

ModemChoice modemChoice(const QString& stored, const QStringList& ports)
{
    ModemChoice choice;
    choice.ports = ports;
    const QString name = modemName(stored, ports);
    // A stored port that is not connected is appended, so it can still be shown as chosen.
    if (!name.isEmpty() && !ports.contains(name)) {
        choice.ports << name;
        choice.notice = QStringLiteral("The voice modem %1 is not connected.").arg(name);
    }
    // An empty name is in no list, so chosen becomes -1.
    choice.chosen = int(choice.ports.indexOf(name));
    return choice;
}

ChosenModemCaller::ChosenModemCaller(std::function<AlarmSettings()> settings, const Clock& clock, Pump& pump,
                                     std::function<void(const QString&)> status)
    : settings_(std::move(settings)), clock_(clock), pump_(pump), status_(std::move(status))
{}

ChosenModemCaller::~ChosenModemCaller() = default;

QString ChosenModemCaller::VoicePhoneCall(const QStringList& numbers, const QString& waveFile)
{
    // Ports are rescanned and the setting read at each call, so a modem changed since the start is
    // used.
    const QString port = modemName(settings_().voiceModem, modemPorts());
    if (port.isEmpty()) {
        const QString failure = QStringLiteral("Select Modem: no voice modem is chosen for the call.");
        if (status_)
            status_(failure);
        return failure;
    }
    AtVoiceModem modem(port, clock_, pump_);
    ModemVoiceCaller caller(modem, clock_, pump_, status_);
    caller.onNotVoiceCapable(notVoiceCapable_);
    // running_ points at a local object and is cleared before it goes, so a later hangUp does
    // nothing.
    running_ = &caller;
    const QString failure = caller.VoicePhoneCall(numbers, waveFile);
    running_ = nullptr;
    return failure;
}

void ChosenModemCaller::hangUp()
{
    if (running_)
        running_->hangUp();
}

} // namespace sentrova
