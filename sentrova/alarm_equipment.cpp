/*
 * Builds the machine's alarm parts as owned objects: an event pump, wave sound, message log, SMTP
 * mail, FTP upload and nmcli dial-up. The status callback goes to the mail sender.
 */
#include "sentrova/alarm_equipment.h"

#include "sentrova/alarm.h"
#include "sentrova/alarm_sound.h"
#include "sentrova/alarm_wait.h"
#include "sentrova/dial_up.h"
#include "sentrova/ftp_upload.h"
#include "sentrova/nmcli_dial_up.h"
#include "sentrova/report_mail.h"
#include "sentrova/smtp_sender.h"
#include "sentrova/voice_call.h"

namespace sentrova {

AlarmEquipment::AlarmEquipment(std::function<void(const QString&)> status)
{
    // The pump is made first because sound, mail and upload are built over it.
    pump = std::make_unique<EventPump>();
    sound = std::make_unique<WaveSound>(*pump);
    log = std::make_unique<MessageAlarmLog>();
    mail = std::make_unique<SmtpSender>(*pump, status);
    upload = std::make_unique<FtpUploader>(*pump);
    dialUp = std::make_unique<NmcliDialUp>();
}

AlarmEquipment::~AlarmEquipment() = default;

} // namespace sentrova
