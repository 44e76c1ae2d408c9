#pragma once
#include "sentrova/detection/alarm_sequence.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace sentrova {

class AlarmLog;
class AlarmSound;
class Clock;
class DialUp;
class MailSender;
class Pump;
class Uploader;
class VoiceCaller;
struct AlarmSettings;

// What the alarm works with; every outside effect behind its own interface. The clock and
// the pump are needed; a missing part makes its chosen step report that it is not there.
struct AlarmParts {
    const Clock* clock = nullptr;
    Pump* pump = nullptr;
    AlarmSound* sound = nullptr;
    AlarmLog* log = nullptr;
    VoiceCaller* voice = nullptr;
    DialUp* dialUp = nullptr;
    MailSender* mail = nullptr;
    Uploader* upload = nullptr;
    QString folder;                             // where the pictures are kept
    QString settingsFile;                       // where the picture number is kept
    std::function<AlarmSettings()> settings;    // none: read from settingsFile at each alarm
    std::function<void(const QString&)> status; // the status bar
    std::function<void(bool)> hangUpEnabled;    // the hang-up buttons
};

// The alarm: picture, log, sound, voice call, dial-up, mail, upload and hang-up, in this
// order, each when it is chosen; held back while the re-alarm interval has not passed, and
// given up between the steps as soon as detection ends.
class TriggerAlarmSequence final : public AlarmSequence {
public:
    explicit TriggerAlarmSequence(AlarmParts parts);
    void TriggerAlarm(WatchState& state) override;
    // The hang-up buttons: the voice call while it runs, the connection while it is dialled.
    void HangUp_Click(const WatchState& state);

    // A text of the alarm's progress, for the status bar: shown after the failures the
    // running alarm has told, which stay there.
    void status(const QString& text);

    const QString& PictureName() const { return pictureName_; }
    qint32 NextPictureNumber() const { return nextPictureNumber_; }
    void setNextPictureNumber(qint32 number) { nextPictureNumber_ = number; }

private:
    void SaveImage(const WatchState& state);
    // Dials unless a connection is up; false, with why in *failures, when none came up.
    bool connect(WatchState& state, const AlarmSettings& s, bool* cancelled, QStringList* failures);
    QByteArray picture();
    // A wave file named without a folder is in the pictures' folder, the program's.
    QString inFolder(const QString& file) const;
    // Tells what went wrong (a failure a line); it stays in the status bar beside every
    // other failure of the alarm, also when the alarm is over.
    void fail(const QString& problem);
    // Reports a chosen action whose part this machine lacks.
    bool present(const void* part, const char* what);
    void enableHangUp(bool on);

    AlarmParts parts_;
    QString pictureName_;
    qint32 nextPictureNumber_ = 0;
    bool dialled_ = false; // the connection up is the one this program dialled
    QStringList failures_; // of the running alarm, each once
};

} // namespace sentrova
