/*
 * Builds the alarm's real parts in one constructor. The event pump is created first, and the
 * sound, mail, upload and voice parts are given a reference to it. The log file goes in the
 * program folder, and the dial-up uses nmcli. The settings function goes to the modem caller, and
 * the status callback goes to both the modem caller and the mail sender.
 */
#include "sentrova/alarm/alarm_equipment.h"

#include "sentrova/alarm/alarm_log_file.h"
#include "sentrova/alarm/alarm_settings.h"
#include "sentrova/alarm/alarm_sound.h"
#include "sentrova/alarm/alarm_wait.h"
#include "sentrova/alarm/dial_up.h"
#include "sentrova/alarm/ftp_upload.h"
#include "sentrova/alarm/nmcli_dial_up.h"
#include "sentrova/alarm/report_mail.h"
#include "sentrova/alarm/smtp_sender.h"
#include "sentrova/alarm/voice_call.h"
#include "sentrova/alarm/voice_modem_choice.h"
#include "sentrova/detection/alarm_sequence.h"

namespace sentrova {

AlarmEquipment::AlarmEquipment(const Clock& clock, const QString& folder, std::function<AlarmSettings()> settings,
                               std::function<void(const QString&)> status)
{
    // Created first because four parts below keep a reference to it. It is declared first in the
    // struct, so it is also destroyed last.
    pump = std::make_unique<EventPump>();
    sound = std::make_unique<WaveSound>(*pump);
    log = std::make_unique<AlarmLogFile>(folder);
    mail = std::make_unique<SmtpSender>(*pump, status);
    upload = std::make_unique<FtpUploader>(*pump);
    dialUp = std::make_unique<NmcliDialUp>();
    voice = std::make_unique<ChosenModemCaller>(std::move(settings), clock, *pump, status);
}

// Defaulted here, where the parts' full types are included, because the header only declares them.
AlarmEquipment::~AlarmEquipment() = default;

} // namespace sentrova
