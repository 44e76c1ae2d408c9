/*
 * Checks AlarmSettings::load twice. First it reads a file not yet written, where every key takes
 * its default. Then it reads a [setting] section plus two secrets saved through SaveSecret, whose
 * values must come back while staying out of the settings file.
 */
#include "platform/testing/files.h"
#include "sentrova/alarm/alarm_settings.h"
#include "sentrova/settings/secret_store.h"
#include "sentrova/settings/settings_store.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace sentrova;

TEST(AlarmSettingsTest, MissingKeysTakeTheirDefaultsAndStoredOnesAreRead)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("sentrova.ini"));
    // The temporary folder is still empty, so this load finds no file at all.
    const AlarmSettings d = AlarmSettings::load(file);
    EXPECT_TRUE(d.recordImage && d.writeLog && d.alarmSound);
    EXPECT_FALSE(d.voiceCall || d.email || d.ftp || d.dialUp);
    EXPECT_EQ(d.alarmAgainMinutes, 10);
    EXPECT_EQ(d.redial, 9);
    EXPECT_EQ(d.smtpPort, 25);
    EXPECT_EQ(d.emailServer, QStringLiteral("smtp."));
    EXPECT_EQ(d.emailBody, QStringLiteral("Invader detected at Home !!"));
    EXPECT_EQ(d.ftpPath, QStringLiteral("/picture.jpg"));
    EXPECT_EQ(d.alarmFile, QStringLiteral("alarm.wav"));
    EXPECT_EQ(d.voiceFile, QStringLiteral("hello.wav"));
    EXPECT_EQ(d.voiceModem, QStringLiteral("-1"));
    // Without keys of their own: TLS when offered, no password in the clear.
    EXPECT_FALSE(d.smtpPlainPassword || d.ftpPlainPassword || d.smtpTlsRequired || d.ftpTlsRequired);
    EXPECT_TRUE(d.tlsCertificates.isEmpty());

    // The values are picked to be bent on reading: alarm_again=75, redial=3x and a box at 2; psw
    // holds text that must not become the password.
    testing_support::writeFile(file,
                               "[setting]\n"
                               "check4=0\ncheck3=1\ncheck8=2\ncheck6=1\n"
                               "alarm_again=75\nredial=3x\nsmtp_port=2525\n"
                               "isp=DSL\nlogin=me\npsw=plain text is not read\nvoicemodem=2\n"
                               "smtp_plain_password=1\nftp_plain_password=0\nftp_tls=1\ntls_ca_file=/etc/own.pem\n");
    QString reason;
    ASSERT_TRUE(SaveSecret(file, QStringLiteral("psw"), QStringLiteral("s3cret"), &reason)) << reason.toStdString();
    // The '=' inside the value checks that a stored secret comes back whole.
    ASSERT_TRUE(SaveSecret(file, QStringLiteral("fpassword"), QStringLiteral("ftp=pw"), &reason));
    const AlarmSettings s = AlarmSettings::load(file);
    EXPECT_FALSE(s.recordImage);
    EXPECT_TRUE(s.email);
    EXPECT_FALSE(s.ftp); // a box counts only at 1
    EXPECT_TRUE(s.dialUp);
    // The stored 75 is held down to 59.
    EXPECT_EQ(s.alarmAgainMinutes, 59);
    // Only the leading digits of "3x" count, giving 3.
    EXPECT_EQ(s.redial, 3);
    EXPECT_EQ(s.smtpPort, 2525);
    EXPECT_EQ(s.isp, QStringLiteral("DSL"));
    // The password comes from the secret store, not from the psw line in the settings file.
    EXPECT_EQ(s.password, QStringLiteral("s3cret"));
    EXPECT_EQ(s.ftpPassword, QStringLiteral("ftp=pw"));
    EXPECT_EQ(s.voiceModem, QStringLiteral("2"));
    EXPECT_TRUE(s.smtpPlainPassword);
    EXPECT_FALSE(s.ftpPlainPassword);
    EXPECT_TRUE(s.ftpTlsRequired);
    EXPECT_FALSE(s.smtpTlsRequired);
    EXPECT_EQ(s.tlsCertificates, QStringLiteral("/etc/own.pem"));

    // The secrets live apart from the settings, readable by their owner only.
    const QFileInfo secrets(secretsFileFor(file));
    // Once the owner's and user's read and write bits are masked off, nothing may remain: no
    // group, other or execute rights.
    EXPECT_EQ(secrets.permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
              QFile::Permissions());
    EXPECT_FALSE(testing_support::readFile(file).contains("s3cret"));
}

} // namespace
