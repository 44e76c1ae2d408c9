#pragma once
#include <QString>
#include <functional>
#include <memory>

namespace sentrova {

class AlarmLog;
class Clock;
struct AlarmSettings;
class AlarmSound;
class DialUp;
class MailSender;
class Pump;
class Uploader;
class ChosenModemCaller;

// The real parts of the alarm on this machine, owned together.
struct AlarmEquipment {
    // folder: the program folder, where the alarm log is kept.
    AlarmEquipment(const Clock& clock, const QString& folder, std::function<AlarmSettings()> settings,
                   std::function<void(const QString&)> status);
    ~AlarmEquipment();
    std::unique_ptr<Pump> pump;
    std::unique_ptr<AlarmSound> sound;
    std::unique_ptr<AlarmLog> log;
    std::unique_ptr<ChosenModemCaller> voice;
    std::unique_ptr<DialUp> dialUp;
    std::unique_ptr<MailSender> mail;
    std::unique_ptr<Uploader> upload;
};

} // namespace sentrova
