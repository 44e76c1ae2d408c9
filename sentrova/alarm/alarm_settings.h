#pragma once
#include "sentrova/settings/setting_keys.h"

#include <QString>

namespace sentrova {

// What an alarm reads of the settings when it starts (keys of section "setting").
struct AlarmSettings {
    bool recordImage = true;    // check4
    bool writeLog = true;       // check5
    bool alarmSound = true;     // check1
    bool voiceCall = false;     // check2
    bool email = false;         // check3
    bool ftp = false;           // check8
    bool dialUp = false;        // check6
    int alarmAgainMinutes = 10; // alarm_again, 0 to 59
    int redial = 9;             // redial, 0 to 99

    QString isp, login, password; // isp, login; the password is a secret (psw)
    QString alarmFile = QStringLiteral("alarm.wav");

    QString emailServer = QStringLiteral("smtp.");
    QString emailFrom, emailTo;
    QString emailBody = QStringLiteral("Invader detected at Home !!");
    int smtpPort = 25;
    bool smtpTlsRequired = false;   // smtp_starttls: no mail at all without TLS
    bool smtpPlainPassword = false; // smtp_plain_password: AUTH without TLS allowed
    QString smtpUser, smtpPassword; // smtp_user; smtp_password is a secret

    QString ftpSite, ftpUser, ftpPassword;            // ftpsite, fname; fpassword is a secret
    QString ftpPath = QStringLiteral("/picture.jpg"); // fdir
    bool ftpTlsRequired = false;                      // ftp_tls: no upload at all without TLS
    bool ftpPlainPassword = false;                    // ftp_plain_password: a login without TLS allowed
    QString tlsCertificates;                          // tls_ca_file: trusted besides the system's

    QString phone1, phone2;                          // voicephone1, voicephone2
    QString voiceFile = QStringLiteral("hello.wav"); // voicefile
    // voicemodem: the modem's port; an older file holds its index in the list of modems.
    QString voiceModem = QStringLiteral("-1");

    static AlarmSettings load(const QString& settingsFile);
    // The settings of these texts (readSettings, or the main window's controls).
    static AlarmSettings from(const SettingTexts& texts);
};

} // namespace sentrova
