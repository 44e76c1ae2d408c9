/*
 * Runs one alarm through its steps in order: save a picture, log it, play a sound, make the voice
 * call, dial up, send the mail and upload the picture, then hang up what it dialled. Settings are
 * read afresh for each alarm through parts_.settings. state.AlarmStep records the step reached,
 * which HangUp_Click reads to choose what to end, and the sequence returns between steps once
 * state.Detecting is false. Failures of the running alarm gather in failures_ and head every
 * status text. The next picture number comes from the settings file at construction and is written
 * back after each saved picture.
 */
#include "sentrova/alarm/trigger_alarm.h"

#include "platform/settings/whole_file.h"
#include "sentrova/alarm/alarm_parts.h"
#include "sentrova/alarm/alarm_settings.h"
#include "sentrova/alarm/alarm_wait.h"
#include "sentrova/alarm/dial_up.h"
#include "sentrova/alarm/ftp_upload.h"
#include "sentrova/alarm/picture_files.h"
#include "sentrova/alarm/report_mail.h"
#include "sentrova/alarm/voice_call.h"
#include "sentrova/detection/clock.h"
#include "sentrova/detection/watch_state.h"
#include "sentrova/settings/settings_store.h"

#include <QDir>

namespace sentrova {

namespace {
// How long, in seconds, one dial attempt may wait for the link before the next attempt.
constexpr double kDialPollSeconds = 120;
}

TriggerAlarmSequence::TriggerAlarmSequence(AlarmParts parts) : parts_(std::move(parts))
{
    pictureName_ = QString::fromLatin1(kNoPicture);
    if (!parts_.settings)
        parts_.settings = [file = parts_.settingsFile] { return AlarmSettings::load(file); };
    if (!parts_.settingsFile.isEmpty()) {
        bool ok = false;
        const qint32 n
            = GetSetting(parts_.settingsFile, QStringLiteral("nextnum"), QStringLiteral("0")).trimmed().toInt(&ok);
        // A stored number that is not an integer or is negative, such as "abc" or "-3", starts the
        // pictures from 0.
        nextPictureNumber_ = ok && n >= 0 ? n : 0;
    }
}

void TriggerAlarmSequence::status(const QString& text)
{
    if (!parts_.status)
        return;
    // The alarm's failures come first and stay; an empty text shows only them, which empties the
    // bar when there are none.
    QStringList lines = failures_;
    if (!text.isEmpty())
        lines << text;
    parts_.status(lines.join(QLatin1Char('\n')));
}

bool TriggerAlarmSequence::present(const void* part, const char* what)
{
    if (!part)
        fail(QString::fromLatin1(what) + QStringLiteral(" is not available on this machine."));
    return part != nullptr;
}

QString TriggerAlarmSequence::inFolder(const QString& file) const
{
    // An empty folder or file name leaves the name as it is; QDir::filePath also returns an
    // absolute name unchanged.
    return parts_.folder.isEmpty() || file.isEmpty() ? file : QDir(parts_.folder).filePath(file);
}

void TriggerAlarmSequence::fail(const QString& problem)
{
    // Each line of a multi-line problem is kept once, so the same dial failure repeated across
    // attempts is shown once.
    for (const QString& line : problem.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (failures_.contains(line))
            continue;
        failures_ << line;
        // The whole text, for when the status bar cuts it.
        qWarning("Sentrova alarm: %s", qUtf8Printable(line));
    }
    status({});
}

void TriggerAlarmSequence::enableHangUp(bool on)
{
    if (parts_.hangUpEnabled)
        parts_.hangUpEnabled(on);
}

void TriggerAlarmSequence::TriggerAlarm(WatchState& state)
{
    const AlarmSettings s = parts_.settings();
    const QDateTime now = parts_.clock->now();
    // With 10 minutes between alarms and the last one 9 minutes ago, 540 < 600 s and nothing
    // happens; an invalid time, before the first alarm, never holds it back.
    if (state.LastAlarmTime.isValid() && state.LastAlarmTime.secsTo(now) < qint64(s.alarmAgainMinutes) * 60)
        return;
    // Stamped before the detection check, so an alarm given up at once still starts the interval.
    state.LastAlarmTime = now;
    pictureName_ = QString::fromLatin1(kNoPicture);
    failures_.clear();
    // AlarmStep marks what is under way: 1 picture, 2 log, 3 sound, 4 voice call, 5 dial-up, 7
    // mail, 8 upload; HangUp_Click reads it.
    state.AlarmStep = 1;
    if (!state.Detecting)
        return;

    if (s.recordImage)
        SaveImage(state);
    state.AlarmStep = 2;
    if (!state.Detecting)
        return;

    if (s.writeLog && present(parts_.log, "The alarm log")) {
        if (const QString failure = parts_.log->write(now, pictureName_, state.MotionLevel); !failure.isEmpty())
            fail(failure);
    }
    state.AlarmStep = 3;
    if (!state.Detecting)
        return;

    if (s.alarmSound && present(parts_.sound, "The alarm sound"))
        parts_.sound->play(inFolder(s.alarmFile));
    state.AlarmStep = 4;
    if (!state.Detecting)
        return;

    if (s.voiceCall && present(parts_.voice, "The voice call")) {
        // Enabled before the call so its button can end it while AlarmStep is 4.
        enableHangUp(true);
        if (const QString failure = parts_.voice->VoicePhoneCall({s.phone1, s.phone2}, inFolder(s.voiceFile));
            !failure.isEmpty())
            fail(failure);
    }
    state.AlarmStep = 5;
    if (!state.Detecting)
        return;
    enableHangUp(false);
    WaitSeconds(3, *parts_.clock, *parts_.pump);
    if (!state.Detecting)
        return;

    bool online = true;
    if ((s.email || s.ftp) && s.dialUp) {
        // A chosen dial-up without its part is reported here and leaves the alarm offline.
        if (!present(parts_.dialUp, "Dial-up"))
            online = false;
    }
    if ((s.email || s.ftp) && s.dialUp && online) {
        bool cancelled = false;
        QStringList dialFailures;
        online = connect(state, s, &cancelled, &dialFailures);
        // Detection ended while dialling, so the rest of the alarm is skipped.
        if (cancelled)
            return;
        // Why the last attempts failed is told once no connection came up.
        if (!online)
            fail(dialFailures.join(QLatin1Char('\n')));
    }
    state.AlarmStep = 7;
    if (!state.Detecting)
        return;
    WaitSeconds(1, *parts_.clock, *parts_.pump);

    const bool sendAny = s.email || s.ftp;
    // The picture is read once, only when something is to be sent, and the same bytes go to both
    // the mail and the upload.
    const QByteArray pictureBytes = sendAny && online ? picture() : QByteArray();
    if (s.email && online && present(parts_.mail, "Mail")) {
        status(QStringLiteral("Connecting to Mail Server...."));
        MailRequest mail;
        mail.server = s.emailServer;
        mail.port = s.smtpPort;
        mail.security = {s.smtpTlsRequired, s.smtpPlainPassword, s.tlsCertificates};
        mail.user = s.smtpUser;
        mail.password = s.smtpPassword;
        mail.fromName = QStringLiteral("Sentrova");
        mail.fromAddress = s.emailFrom;
        mail.toName = s.emailTo;
        mail.toAddress = s.emailTo;
        mail.subject = QStringLiteral("Auto Message");
        mail.body = s.emailBody;
        // Set after picture(), which falls back to the placeholder name when the file cannot be
        // read, so the name matches the bytes.
        mail.pictureName = pictureName_;
        mail.picture = pictureBytes;
        mail.date = parts_.clock->now();
        QString failure;
        if (parts_.mail->send(mail, &failure))
            status(QStringLiteral("Quiting Mail Server...."));
        else
            fail(QStringLiteral("The mail was not sent: ") + failure);
    }
    state.AlarmStep = 8;
    if (!state.Detecting)
        return;

    if (s.ftp && online && present(parts_.upload, "The FTP upload")) {
        status(QStringLiteral("Upload to ftp site"));
        UploadRequest up;
        up.host = s.ftpSite;
        up.user = s.ftpUser;
        up.password = s.ftpPassword;
        up.remotePath = s.ftpPath;
        up.security = {s.ftpTlsRequired, s.ftpPlainPassword, s.tlsCertificates};
        up.data = pictureBytes;
        QString failure;
        if (parts_.upload->upload(up, &failure))
            status(QStringLiteral("Finish Upload"));
        else
            fail(QStringLiteral("The upload failed: ") + failure);
    }
    if (!online)
        fail(QStringLiteral("No dial-up connection: the mail and the upload were not sent."));

    // Only a connection this alarm dialled is hung up; one already up before the alarm is left.
    if (s.dialUp && dialled_ && parts_.dialUp) {
        dialled_ = false;
        if (IsConnected(*parts_.dialUp)) {
            status(QStringLiteral("Hangup"));
            parts_.dialUp->hangUp();
        }
        enableHangUp(false);
    }
    state.AlarmStep = 0;
    // Leaves the last progress text on the bar while the pump blocks, before status({}) puts back
    // only the failures.
    parts_.pump->block(2000);
    // What went wrong stays to be read; else the status bar is emptied.
    status({});
}

bool TriggerAlarmSequence::connect(WatchState& state, const AlarmSettings& s, bool* cancelled, QStringList* failures)
{
    DialUp& dialUp = *parts_.dialUp;
    // An existing connection is used without dialling, so dialled_ stays false and it is not hung
    // up later.
    if (IsConnected(dialUp))
        return true;
    const DialRequest request{s.isp, s.login, s.login.isEmpty() ? QString() : s.password};
    // redial counts the extra attempts: redial 2 gives up to three dials, and the password is
    // passed only with a login name.
    for (int attempt = 0; attempt <= s.redial; ++attempt) {
        if (!state.Detecting) {
            *cancelled = true;
            return false;
        }
        status(QStringLiteral("Dial up Now, Please Wait for Connection"));
        QString failure;
        if (dialUp.dial(request, &failure) != 0) {
            status(failure);
            *failures << failure;
            parts_.pump->pumpOnce();
            // A failed dial is shown and kept, the events are pumped once, and the next attempt
            // follows.
            continue;
        }
        dialled_ = true;
        const double start = parts_.clock->secondsOfDay();
        for (;;) {
            if (IsConnected(dialUp))
                break;
            if (!state.Detecting) {
                *cancelled = true;
                return false;
            }
            parts_.pump->pumpOnce();
            // The link dropping after a started dial is taken as a refused login: it is hung up
            // and told, and after 3 s the next attempt, if any, begins.
            if (dialUp.state() == LinkState::Disconnected) {
                dialUp.hangUp();
                const QString dropped = QStringLiteral("Incorrect login name or password !!");
                status(dropped);
                *failures << dropped;
                WaitSeconds(3, *parts_.clock, *parts_.pump);
                break;
            }
            if (elapsedSeconds(start, parts_.clock->secondsOfDay()) > kDialPollSeconds)
                break;
        }
        if (!state.Detecting) {
            *cancelled = true;
            return false;
        }
        // A wait that ended without a link, dropped or past 120 s, moves on to the next attempt.
        if (IsConnected(dialUp)) {
            enableHangUp(true);
            return true;
        }
    }
    return false;
}

void TriggerAlarmSequence::SaveImage(const WatchState& state)
{
    // Shown when there is no folder; otherwise it goes to saveNewPicture, with nextPictureNumber_
    // as the number to begin from.
    QString reason = QStringLiteral("there is no folder for the pictures");
    // The kept number only tells where to begin: the pictures of earlier alarms stay, also
    // when the number was lost or put back.
    const std::optional<qint32> written = parts_.folder.isEmpty()
        ? std::nullopt
        : saveNewPicture(state.frame, parts_.folder, nextPictureNumber_, &reason);
    if (!written) {
        fail(QStringLiteral("Error when saving frame: ") + reason);
        return;
    }
    pictureName_ = pictureFileName(*written);
    // Picture 41 leaves 42 next; at the largest qint32 the number stays, so it cannot overflow.
    nextPictureNumber_ = *written < std::numeric_limits<qint32>::max() ? *written + 1 : *written;
    if (!parts_.settingsFile.isEmpty()
        && !SaveSetting(parts_.settingsFile, QStringLiteral("nextnum"), QString::number(nextPictureNumber_), &reason)) {
        // A number that cannot be saved is reported, but the picture and its name stay.
        fail(QStringLiteral("The picture number could not be kept: ") + reason);
    }
}

QByteArray TriggerAlarmSequence::picture()
{
    // No picture was saved for this alarm, so a placeholder JPEG is sent.
    if (pictureName_ == QLatin1String(kNoPicture))
        return noPictureJpeg();
    QString reason;
    const std::optional<QByteArray> bytes
        = settings::readWholeFile(QDir(parts_.folder).filePath(pictureName_), &reason);
    if (bytes)
        return *bytes;
    fail(QStringLiteral("The picture cannot be read: ") + reason);
    // The name falls back too, so the mail names the placeholder it carries.
    pictureName_ = QString::fromLatin1(kNoPicture);
    return noPictureJpeg();
}

void TriggerAlarmSequence::HangUp_Click(const WatchState& state)
{
    // Step 4 is the voice call; step 5 covers the dialling, where only a connection this alarm
    // dialled is hung up.
    if (state.AlarmStep == 4 && parts_.voice)
        parts_.voice->hangUp();
    if (state.AlarmStep == 5 && parts_.dialUp && dialled_)
        parts_.dialUp->hangUp();
    enableHangUp(false);
}

} // namespace sentrova
