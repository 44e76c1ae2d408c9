/*
 * Runs one alarm through TriggerAlarmSequence with the real modem voice caller, dial-up driver,
 * SMTP sender and FTP uploader, each talking to a fake peer: a modem, a scripted dial tool, and
 * SMTP and FTP servers on the loopback. The test then checks that the picture written to the
 * folder arrives byte for byte in the uuencoded mail and on the FTP server. It also checks that
 * the call played once and that the dial tool got the password only on its input.
 */
#include "alarm_fakes.h"
#include "fake_ftp_server.h"
#include "fake_modem.h"
#include "fake_nmcli.h"
#include "fake_smtp_server.h"
#include "sentrova/alarm_settings.h"
#include "sentrova/at_voice_modem.h"
#include "sentrova/ftp_upload.h"
#include "sentrova/nmcli_dial_up.h"
#include "sentrova/smtp_sender.h"
#include "sentrova/trigger_alarm.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace sentrova;
using namespace sentrova::testing;

// The bytes of the first uuencoded file in the text, read back as uudecode reads them.
QByteArray uudecoded(const QByteArray& text, QByteArray* name)
{
    // Skips lines until "begin <mode> <name>" and takes the name after the second space, then
    // decodes each line until "end", trimming a trailing CR first.
    QByteArray out;
    bool in = false;
    for (const QByteArray& raw : text.split('\n')) {
        const QByteArray line = raw.endsWith('\r') ? raw.chopped(1) : raw;
        if (!in) {
            if (line.startsWith("begin ")) {
                *name = line.mid(line.indexOf(' ', 6) + 1);
                in = true;
            }
            continue;
        }
        if (line == "end")
            break;
        // Maps a character to 6 bits by subtracting a space and masking, so a backtick decodes as
        // 0; positions past the line's end read as 0.
        auto six = [&](qsizetype i) { return i < line.size() ? (line.at(i) - ' ') & 077 : 0; };
        // The first character gives the line's byte count; for example, 'M' gives 45.
        const int n = six(0);
        // Each group of 4 characters yields up to 3 bytes. The i+1 and i+2 checks drop the padding
        // of the last group, so n=4 takes 3 bytes from the first group and 1 from the second.
        for (int i = 0, at = 1; i < n; i += 3, at += 4) {
            const int a = six(at), b = six(at + 1), c = six(at + 2), d = six(at + 3);
            out += char((a << 2) | (b >> 4));
            if (i + 1 < n)
                out += char(((b << 4) & 0xf0) | (c >> 2));
            if (i + 2 < n)
                out += char(((c << 6) & 0xc0) | d);
        }
    }
    return out;
}

TEST(AlarmEndToEndTest, ThePictureReachesTheMailServerAndTheFtpServerOverTheDialledLine)
{
    QTemporaryDir dir;
    FakeClock clock;
    // Each pump moves the fake clock 100 ms and sleeps 2 ms of real time so the peers in their own
    // threads get to run.
    FakePump pump(clock, 100, 2);
    FakeSmtpServer smtp;
    FakeFtpServer ftp("cam", "ftp pw");
    FakeModem modem;
    // phone1 is "555-0001", so the modem answers only if the dash is dropped before dialling.
    modem.numbers["5550001"] = {"VCON", 1};
    modem.start();
    const QString tool = writeFakeNmcli(dir.path());

    Journal journal;
    FakeSound sound(journal);
    FakeLog log(journal);
    QStringList statusTexts;
    auto status = [&](const QString& t) { statusTexts << t; };
    AtVoiceModem line(modem.port(), clock, pump);
    ModemVoiceCaller voice(line, clock, pump, status);
    NmcliDialUp dialUp(tool);
    SmtpSender mail(pump, status);
    FtpUploader upload(pump);

    AlarmSettings s;
    s.voiceCall = s.email = s.ftp = s.dialUp = true;
    s.phone1 = QStringLiteral("555-0001");
    s.isp = QStringLiteral("DSL");
    s.login = QStringLiteral("me");
    s.password = QStringLiteral("dial pw");
    s.emailServer = QStringLiteral("127.0.0.1");
    s.smtpPort = smtp.port();
    s.emailFrom = QStringLiteral("home@example.org");
    s.emailTo = QStringLiteral("me@example.net");
    s.ftpSite = QStringLiteral("127.0.0.1:%1").arg(ftp.port());
    s.ftpUser = QStringLiteral("cam");
    s.ftpPassword = QStringLiteral("ftp pw");
    s.ftpPath = QStringLiteral("/alarm/picture.jpg");

    QByteArray wave = "RIFF";
    // A tiny 8 kHz 8-bit wave file for the call.
    {
        QByteArray frames(400, char(0x80));
        QByteArray fmt("\x01\x00\x01\x00\x40\x1f\x00\x00\x40\x1f\x00\x00\x01\x00\x08\x00", 16);
        QByteArray body = "WAVEfmt " + QByteArray("\x10\x00\x00\x00", 4) + fmt + "data" +
                          QByteArray("\x90\x01\x00\x00", 4) + frames;
        const quint32 size = quint32(body.size());
        wave += QByteArray(reinterpret_cast<const char*>(&size), 4) + body;
    }
    s.voiceFile = dir.filePath(QStringLiteral("hello.wav"));
    testing_support::writeFile(s.voiceFile, wave);

    AlarmParts parts = alarmParts(clock, pump, sound, log, voice, dialUp, mail, upload, dir.path());
    parts.settings = [&] { return s; };
    parts.status = status;
    TriggerAlarmSequence alarm(parts);

    WatchState state;
    journal.state = &state;
    state.Detecting = true;
    state.MotionLevel = 7;
    state.frame = levelFrame(160, 120, 20);
    alarm.TriggerAlarm(state);
    // A finished sequence leaves AlarmStep at 0, and the last status text is empty.
    EXPECT_EQ(state.AlarmStep, 0);
    EXPECT_EQ(statusTexts.last(), QString()) << statusTexts.join(QLatin1Char('|')).toStdString();

    // The alarm saved its picture as sv0000.jpg in the parts folder.
    const QByteArray picture = testing_support::readFile(dir.filePath(QStringLiteral("sv0000.jpg")));
    ASSERT_FALSE(picture.isEmpty());
    QByteArray name;
    QByteArray wire = smtp.wireData();
    // SMTP doubles a leading dot on each line, so "\r\n.." is turned back into "\r\n." before
    // decoding.
    EXPECT_EQ(uudecoded(wire.replace("\r\n..", "\r\n."), &name), picture);
    EXPECT_EQ(name, "sv0000.jpg");
    EXPECT_EQ(ftp.files()["/alarm/picture.jpg"], picture);
    EXPECT_EQ(modem.plays().size(), 1);

    // Dialled with the password on the tool's input only, and hung up after the upload.
    const QByteArray calls = testing_support::readFile(dir.filePath(QStringLiteral("args")));
    EXPECT_TRUE(calls.contains("connection|up|id|DSL|"));
    EXPECT_TRUE(calls.contains("connection|down|id|DSL|"));
    EXPECT_FALSE(calls.contains("dial pw"));
    // The fake tool records what it read on its input, where the password arrives as a
    // pppoe.password line.
    EXPECT_EQ(testing_support::readFile(dir.filePath(QStringLiteral("stdin"))), "pppoe.password:dial pw\n");
}

} // namespace
