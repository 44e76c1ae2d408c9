#include "fake_modem.h"
#include "fake_nmcli.h"
#include "local_peers.h"
#include "sentrova/alarm/alarm_settings.h"
#include "sentrova/alarm/at_voice_modem.h"
#include "sentrova/alarm/ftp_upload.h"
#include "sentrova/alarm/nmcli_dial_up.h"
#include "sentrova/alarm/smtp_sender.h"
#include "sentrova/alarm/trigger_alarm.h"
#include "sentrova/testing/alarm_fakes.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace sentrova;
using namespace sentrova::testing;

// The files uudecode writes for the message into the folder.
QStringList uudecode(const QString& message, const QString& folder)
{
    // Needs the uudecode program installed; it runs in the folder so the decoded files land there.
    QProcess tool;
    tool.setWorkingDirectory(folder);
    tool.start(QStringLiteral("uudecode"), {message});
    const bool ran = tool.waitForFinished(5000);
    EXPECT_TRUE(ran && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0)
        << "uudecode (package sharutils) failed: " << tool.errorString().toStdString() << " "
        << tool.readAllStandardError().toStdString();
    return QDir(folder).entryList(QDir::Files);
}

TEST(AlarmEndToEndTest, ThePictureReachesTheMailServerAndTheFtpServerOverTheDialledLine)
{
    QTemporaryDir dir;
    FakeClock clock;
    FakePump pump(clock, 100, 2);
    MailPeer smtp;
    ASSERT_NE(smtp.port(), 0) << smtp.failure();
    FtpPeer ftp(QStringLiteral("cam"), "ftp pw");
    ASSERT_NE(ftp.port(), 0) << ftp.failure();
    ASSERT_TRUE(QDir().mkpath(ftp.localPath(QStringLiteral("/alarm"))));
    FakeModem modem;
    // Keyed by digits only, while phone1 below carries a dash.
    modem.numbers["5550001"] = {"VCON", 1};
    modem.start();
    pump.settle = [&] { modem.settle(); };
    // The fake tool records its arguments and standard input in the files "args" and "stdin" of
    // this folder, read at the end.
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
    s.ftpPlainPassword = true; // the FTP server offers no TLS
    s.ftpPath = QStringLiteral("/alarm/picture.jpg");

    QByteArray wave = "RIFF";
    // A tiny 8 kHz 8-bit wave file for the call.
    {
        QByteArray frames(400, char(0x80));
        QByteArray fmt("\x01\x00\x01\x00\x40\x1f\x00\x00\x40\x1f\x00\x00\x01\x00\x08\x00", 16);
        QByteArray body = "WAVEfmt " + QByteArray("\x10\x00\x00\x00", 4) + fmt + "data"
            + QByteArray("\x90\x01\x00\x00", 4) + frames;
        const quint32 size = quint32(body.size());
        // The RIFF length is copied in host byte order.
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
    // The status texts are joined with '|' only to show them when the check fails.
    EXPECT_EQ(state.AlarmStep, 0);
    EXPECT_EQ(statusTexts.last(), QString()) << statusTexts.join(QLatin1Char('|')).toStdString();

    // The folder starts empty, so the alarm's picture takes the first number.
    const QByteArray picture = testing_support::readFile(dir.filePath(QStringLiteral("sv0000.jpg")));
    ASSERT_FALSE(picture.isEmpty());
    ASSERT_EQ(smtp.messageCount(), 1);
    // The server records the envelope as the sender line, then the recipient line.
    EXPECT_EQ(smtp.envelope(0), "home@example.org\nme@example.net\n");
    QTemporaryDir decoded;
    EXPECT_EQ(uudecode(smtp.messagePath(0), decoded.path()), QStringList{QStringLiteral("sv0000.jpg")});
    EXPECT_EQ(testing_support::readFile(decoded.filePath(QStringLiteral("sv0000.jpg"))), picture);
    EXPECT_EQ(testing_support::readFile(ftp.localPath(QStringLiteral("/alarm/picture.jpg"))), picture);
    EXPECT_EQ(modem.plays().size(), 1);

    // Dialled with the password on the tool's input only, and hung up after the upload.
    const QByteArray calls = testing_support::readFile(dir.filePath(QStringLiteral("args")));
    // In "args" each argument is followed by '|', so these match whole argument lists.
    EXPECT_TRUE(calls.contains("connection|up|id|DSL|"));
    EXPECT_TRUE(calls.contains("connection|down|id|DSL|"));
    EXPECT_FALSE(calls.contains("dial pw"));
    // The type prefix "pppoe" comes from the fake tool's listing of the DSL entry.
    EXPECT_EQ(testing_support::readFile(dir.filePath(QStringLiteral("stdin"))), "pppoe.password:dial pw\n");
}

} // namespace
