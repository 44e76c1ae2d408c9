/*
 * Builds the alarm's settings from the texts of section "setting": load reads the file and hands
 * its texts to from, which turns each key into a field through three readers. Text fields take the
 * key's text as it stands. Numbers are read with runtime::Val and bounded to their range. Check
 * boxes are numbers that count as on only when they come to exactly 1. The main window can call
 * from directly with the texts of its controls.
 */
#include "sentrova/alarm/alarm_settings.h"

#include "platform/runtime/val.h"

#include <algorithm>
#include <cmath>

namespace sentrova {

AlarmSettings AlarmSettings::load(const QString& settingsFile) { return from(readSettings(settingsFile)); }

AlarmSettings AlarmSettings::from(const SettingTexts& texts)
{
    auto text = [&](const char* key, const QString&) { return settingText(texts, QString::fromLatin1(key)); };
    // A number becomes its fallback only when Val gives a value that is not finite. Otherwise the
    // value is first cut to ±1e9 so the int conversion cannot overflow, then truncated toward zero
    // and bounded. For alarm_again a value of 75 gives 59, and one of -3.7 gives -3 and then 0.
    auto number = [&](const char* key, int fallback, int low, int high) {
        const double v = runtime::Val(text(key, {}));
        return std::isfinite(v) ? std::clamp(int(std::trunc(std::clamp(v, -1e9, 1e9))), low, high) : fallback;
    };
    // A check box is on when its value is 1.
    auto box = [&](const char* key, bool fallback) { return number(key, fallback ? 1 : 0, -1, 2) == 1; };

    AlarmSettings s;
    // Boxes are read as numbers bounded to -1..2, so 1.9 truncates to 1 and is on, while 2 or 7
    // (bounded to 2) is off.
    s.recordImage = box("check4", s.recordImage);
    s.writeLog = box("check5", s.writeLog);
    s.alarmSound = box("check1", s.alarmSound);
    s.voiceCall = box("check2", s.voiceCall);
    s.email = box("check3", s.email);
    s.ftp = box("check8", s.ftp);
    s.dialUp = box("check6", s.dialUp);
    s.alarmAgainMinutes = number("alarm_again", s.alarmAgainMinutes, 0, 59);
    s.redial = number("redial", s.redial, 0, 99);
    s.isp = text("isp", {});
    s.login = text("login", {});
    s.alarmFile = text("alarm_file", s.alarmFile);
    s.emailServer = text("txtEmailServer", s.emailServer);
    s.emailFrom = text("txtFromEmailAddress", {});
    s.emailTo = text("txtToEmailAddress", {});
    s.emailBody = text("txtEmailBodyOfMessage", s.emailBody);
    s.smtpPort = number("smtp_port", s.smtpPort, 0, 65535);
    s.smtpTlsRequired = box("smtp_starttls", false);
    s.smtpPlainPassword = box("smtp_plain_password", false);
    s.smtpUser = text("smtp_user", {});
    s.ftpSite = text("ftpsite", {});
    s.ftpUser = text("fname", {});
    s.ftpPath = text("fdir", s.ftpPath);
    s.ftpTlsRequired = box("ftp_tls", false);
    s.ftpPlainPassword = box("ftp_plain_password", false);
    s.tlsCertificates = text("tls_ca_file", {});
    s.phone1 = text("voicephone1", {});
    s.phone2 = text("voicephone2", {});
    s.voiceFile = text("voicefile", s.voiceFile);
    s.voiceModem = text("voicemodem", s.voiceModem);

    // The three secrets are read like the other texts and have no default of their own.
    s.password = text("psw", {});
    s.ftpPassword = text("fpassword", {});
    s.smtpPassword = text("smtp_password", {});
    return s;
}

} // namespace sentrova
