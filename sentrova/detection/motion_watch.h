#pragma once
#include "platform/video/frame.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QTimer;

namespace video {
class FrameSource;
}

namespace sentrova {

class AlarmSequence;
class Clock;
struct WatchState;

// The settings detection reads from the main window when it starts and on every frame.
struct WatchSettings {
    QString startDelay = QStringLiteral("2"); // seconds (Text3)
    int alarmAgainMinutes = 10;               // Text5
    QString redial = QStringLiteral("9");     // Text6
    int durationMs = 300;                     // Text8
    int sensitivity = 4;                      // Slider1
    bool dialUp = false;                      // Check6 and its fields
    QString isp, login, password;
    bool voiceCall = false; // Check2
    QString voiceModem, phone1;
    bool email = false; // Check3
    QString emailServer, emailFrom, emailTo, emailBody;
};

// The watch: Start waits the start delay, then for the first frame, which must be a 24-bit
// bitmap of the device's frame size; from then on every frame is compared on the grid, the
// motion level shown, and the alarm called when the level stayed at or above the
// sensitivity for longer than the duration. Frames come as events; nothing waits.
class MotionWatch : public QObject {
    Q_OBJECT
public:
    enum class Phase { Idle, StartDelay, FirstFrame, Watching };

    MotionWatch(WatchState& state, const Clock& clock, AlarmSequence& alarm, QObject* parent = nullptr);
    ~MotionWatch() override;

    void setSource(video::FrameSource* source);
    void setSettings(const WatchSettings& settings) { settings_ = settings; }
    const WatchSettings& settings() const { return settings_; }
    // How long Start waits for the first frame before it gives up.
    void setFirstFrameTimeout(int ms) { firstFrameTimeoutMs_ = ms; }

    Phase phase() const { return phase_; }
    // The start delay in milliseconds that Start waits.
    int startDelayMs() const;

    // The Start action of the tool bar, the menu and the plain button.
    void start();
    // The Stop action: ends the watch, also while Start waits.
    void stop();

    // A frame of the device (connected to the source's frameArrived).
    void takeFrame(const video::Frame& frame);

signals:
    void statusText(const QString& text);
    void phaseChanged(sentrova::MotionWatch::Phase phase);
    void levelShown(int level);

private:
    void setPhase(Phase phase);
    void startDelayOver();
    void firstFrame(const video::Frame& frame);
    void compareFrame();
    QString refusal() const;

    WatchState& state_;
    const Clock& clock_;
    AlarmSequence& alarm_;
    QPointer<video::FrameSource> source_;
    WatchSettings settings_;
    Phase phase_ = Phase::Idle;
    QTimer* delay_ = nullptr;
    QTimer* firstFrameTimer_ = nullptr;
    int firstFrameTimeoutMs_ = 10000;
    double t0_ = 0;
};

} // namespace sentrova
