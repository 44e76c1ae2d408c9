#pragma once
#include "sentrova/detection/exclusion_area.h"
#include "sentrova/detection/motion_watch.h"
#include "sentrova/detection/watch_state.h"
#include "sentrova/alarm/voice_modem_choice.h"
#include "sentrova/settings/main_settings.h"

#include <QObject>
#include <QSize>
#include <QStringList>
#include <functional>
#include <memory>

namespace video {
class Frame;
class FrameSource;
} // namespace video

namespace sentrova {

class AlarmSequence;
class CaptureDevices;
class Clock;
class DialUp;
class TriggerAlarmSequence;
struct AlarmEquipment;

// What the watch works with; tests give their own.
struct Services {
    const Clock* clock = nullptr;
    CaptureDevices* devices = nullptr;
    AlarmSequence* alarm = nullptr;             // none: the alarm with this machine's parts
    QString settingsFile;                       // empty: the user's
    DialUp* dialUp = nullptr;                   // none: the alarm's own, or no dial-up with another alarm
    QString devFolder = QStringLiteral("/dev"); // where the voice modems' ports are
};

// Which of the main window's controls can be used.
struct WatchControls {
    bool start = true;
    bool stop = false;
    bool format = false;  // the format dialog
    bool source = false;  // the source dialog
    bool devices = true;  // the device menu
    bool settings = true; // the settings tabs
    bool operator==(const WatchControls&) const = default;
};

// The settings detection works with, as the tabs show them (texts by key).
WatchSettings watchSettingsOf(const SettingTexts& texts, const QStringList& modemPorts);

// What the main window drives: the capture device, the watch over its frames and the alarm
// it calls, with the settings file they keep. The window shows it; every decision is here.
class WatchSession : public QObject {
    Q_OBJECT
public:
    // folder: the program folder ("" when there is none); shown: the settings as the tabs
    // hold them, read by the alarm when it starts.
    WatchSession(const Services& services, const QString& folder, std::function<SettingTexts()> shown,
                 QObject* parent = nullptr);
    ~WatchSession() override;

    WatchState state;
    ExclusionArea area;
    WatchSettings watchSettings; // what the last start read of the tabs
    int DriverIndex = 0;         // the device connected, by its index in the device menu

    MainSettings& settings() { return settings_; }
    MotionWatch& watch() { return *watch_; }
    video::FrameSource* source() const { return source_.get(); }
    const QString& folder() const { return folder_; }

    // The cameras the device menu offers, at most one for each index up to the last.
    QStringList cameras() const;
    // Connects the device kept from the last run, or the synthetic scene when there is no
    // camera; the status bar says when neither came up.
    void connectFirstDevice();
    // Connects a device; false when it could not be opened (the one connected stays).
    bool connectDevice(int index);
    // A device chosen from the menu: connected and kept for the next start.
    bool chooseDevice(int index);
    // The arrays made anew for the device's frame size; that size, or an empty one.
    QSize resizeToSource();
    // Whether a frame shows that the device changed its size while nothing is watched.
    bool frameResizes(const video::Frame& frame, QSize shown) const;
    WatchControls controls() const;

    // The dial-up entries, and whether a connection is up already.
    QStringList dialUpEntries() const;
    bool connectionUp() const;
    ModemChoice voiceModems() const;
    // The modem chosen in the Phone tab is asked whether it carries voice; the status bar
    // tells the answer. False when it cannot make the call.
    bool chooseVoiceModem(const QString& port);

    void start(const SettingTexts& shown);
    void stop();
    void hangUp();
    // The log was cleared: the next picture is number 0.
    void restartPictureNumbers();
    // The end of the program: detection stops and a connection dialled is hung up.
    void end();
    void closeSource();

signals:
    void statusText(const QString& text);
    void hangUpOffered(bool on);
    // The modem of a call cannot carry voice: the call is unticked.
    void voiceCallRefused();
    // A device was connected (it is source()).
    void sourceChanged(int index);

private:
    DialUp* dialUp() const;

    Services services_;
    QString folder_;
    MainSettings settings_;
    std::unique_ptr<Clock> ownClock_;
    std::unique_ptr<CaptureDevices> ownDevices_;
    std::unique_ptr<AlarmEquipment> equipment_;
    std::unique_ptr<TriggerAlarmSequence> ownAlarm_;
    std::unique_ptr<video::FrameSource> source_;
    std::unique_ptr<MotionWatch> watch_;
    bool formatOffered_ = false;
    bool sourceOffered_ = false;
};

} // namespace sentrova
