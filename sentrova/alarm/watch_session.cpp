/*
 * Drives the main window's work: the capture device, the MotionWatch over its frames and the alarm
 * the watch calls. The constructor supplies any missing Services with this machine's own clock,
 * devices and alarm. Only when no alarm is given does it build the alarm's parts and keep them.
 * connectDevice swaps the frame source only after the new one opens, and the watch is detached
 * before any source closes. start reads the tabs into watchSettings and starts the watch;
 * controls() derives which window controls are usable from the watch's phase.
 */
#include "sentrova/alarm/watch_session.h"

#include "platform/runtime/val.h"
#include "platform/video/frame_source.h"
#include "sentrova/alarm/alarm_equipment.h"
#include "sentrova/alarm/alarm_settings.h"
#include "sentrova/alarm/alarm_wait.h"
#include "sentrova/alarm/dial_up.h"
#include "sentrova/alarm/trigger_alarm.h"
#include "sentrova/alarm/voice_modem_choice.h"
#include "sentrova/detection/capture_devices.h"
#include "sentrova/detection/clock.h"

#include <algorithm>
#include <cmath>

namespace sentrova {

WatchSettings watchSettingsOf(const SettingTexts& texts, const QStringList& modemPorts)
{
    const AlarmSettings a = AlarmSettings::from(texts);
    auto text = [&texts](const char* key) { return settingText(texts, QString::fromLatin1(key)); };
    WatchSettings w;
    w.startDelay = text("start_detect");
    w.alarmAgainMinutes = a.alarmAgainMinutes;
    w.redial = text("redial");
    // dur is read as a number, clamped to 0 through 1e9 and truncated, so "1500.7" gives 1500 and
    // a negative text gives 0.
    w.durationMs = int(std::trunc(std::clamp(runtime::Val(text("dur")), 0.0, 1e9)));
    w.sensitivity = storedInteger(text("slider"));
    w.dialUp = a.dialUp;
    w.isp = a.isp;
    w.login = a.login;
    w.password = a.password;
    w.voiceCall = a.voiceCall;
    // An old index setting becomes a port path here, against the ports present at start.
    w.voiceModem = modemName(a.voiceModem, modemPorts);
    w.phone1 = a.phone1;
    w.email = a.email;
    w.emailServer = a.emailServer;
    w.emailFrom = a.emailFrom;
    w.emailTo = a.emailTo;
    w.emailBody = a.emailBody;
    return w;
}

WatchSession::WatchSession(const Services& services, const QString& folder, std::function<SettingTexts()> shown,
                           QObject* parent)
    : QObject(parent), services_(services), folder_(folder), settings_(services.settingsFile)
{
    // Each missing service gets an owned one, and services_ points at it, so code after the
    // constructor never meets a null clock or device list.
    if (!services_.clock) {
        ownClock_ = std::make_unique<SystemClock>();
        services_.clock = ownClock_.get();
    }
    if (!services_.devices) {
        ownDevices_ = std::make_unique<SystemCaptureDevices>();
        services_.devices = ownDevices_.get();
    }
    // equipment_ and ownAlarm_ exist only on this path; with a given alarm, hangUp and
    // restartPictureNumbers only reset the window's side.
    if (!services_.alarm) {
        // The alarm reads the tabs as they stand when it starts.
        auto settings = [shown] { return AlarmSettings::from(shown()); };
        auto status = [this](const QString& t) { emit statusText(t); };
        // The parts tell their progress through the alarm, so that its failures stay shown.
        auto progress = [this](const QString& t) { ownAlarm_->status(t); };
        equipment_ = std::make_unique<AlarmEquipment>(*services_.clock, folder_, settings, progress);
        equipment_->voice->onNotVoiceCapable([this] { emit voiceCallRefused(); });
        AlarmParts parts;
        parts.clock = services_.clock;
        parts.pump = equipment_->pump.get();
        parts.sound = equipment_->sound.get();
        parts.log = equipment_->log.get();
        parts.voice = equipment_->voice.get();
        parts.dialUp = equipment_->dialUp.get();
        parts.mail = equipment_->mail.get();
        parts.upload = equipment_->upload.get();
        parts.folder = folder_;
        parts.settingsFile = settings_.file();
        parts.settings = settings;
        parts.status = status;
        parts.hangUpEnabled = [this](bool on) { emit hangUpOffered(on); };
        ownAlarm_ = std::make_unique<TriggerAlarmSequence>(parts);
        services_.alarm = ownAlarm_.get();
    }
    // The watch is made after the alarm is settled, because it keeps the alarm it is given.
    watch_ = std::make_unique<MotionWatch>(state, *services_.clock, *services_.alarm);
    connect(watch_.get(), &MotionWatch::statusText, this, &WatchSession::statusText);
    state.Detecting = false;
    state.FrameCount = 0;
}

WatchSession::~WatchSession() { closeSource(); }

DialUp* WatchSession::dialUp() const
{
    // A given dial-up comes first, then the alarm's own; with a given alarm and no dial-up there
    // is none.
    if (services_.dialUp)
        return services_.dialUp;
    return equipment_ ? equipment_->dialUp.get() : nullptr;
}

QStringList WatchSession::dialUpEntries() const { return dialUp() ? dialUp()->entries() : QStringList(); }

bool WatchSession::connectionUp() const { return dialUp() && IsConnected(*dialUp()); }

ModemChoice WatchSession::voiceModems() const
{
    return modemChoice(settings_.text(QStringLiteral("voicemodem")), modemPorts(services_.devFolder));
}

// The ask uses its own clock and pump, so it needs no running watch.
bool WatchSession::chooseVoiceModem(const QString& port)
{
    // The modem answers in real time, whatever clock the watch runs on.
    const SystemClock clock;
    EventPump pump;
    QString text;
    const bool voice = askVoiceModem(port, clock, pump, &text);
    emit statusText(text);
    return voice;
}

// Cameras beyond kLastCameraIndex are not offered.
QStringList WatchSession::cameras() const { return services_.devices->cameras().mid(0, kLastCameraIndex + 1); }

void WatchSession::connectFirstDevice()
{
    const int cameras = int(this->cameras().size());
    if (cameras == 0) {
        // Without a camera the synthetic scene stands in, so that detection can be tried.
        DriverIndex = kSyntheticIndex;
        connectDevice(kSyntheticIndex);
        emit statusText(QStringLiteral("No capture hardware detected; showing the synthetic scene."));
        return;
    }
    // A saved index outside the cameras falls back to the first one; for example, a saved 3 with
    // two cameras gives 0. The synthetic index is kept as it is.
    DriverIndex = settings_.savedDevice();
    if (DriverIndex != kSyntheticIndex && (DriverIndex < 0 || DriverIndex >= cameras))
        DriverIndex = 0;
    if (!connectDevice(DriverIndex))
        emit statusText(
            QStringLiteral("Capture device is used by other program or can not connect by unknown reason."));
}

bool WatchSession::connectDevice(int index)
{
    std::unique_ptr<video::FrameSource> device
        = index == kSyntheticIndex ? services_.devices->synthetic() : services_.devices->camera(index);
    QString reason;
    // On failure nothing is closed, so the connected device stays.
    if (!device || !device->open(&reason))
        return false;
    closeSource();
    source_ = std::move(device);
    // The watch takes each frame first, so that its level is known when the picture is shown.
    watch_->setSource(source_.get());
    connect(source_.get(), &video::FrameSource::failed, this,
            [this](const QString& why) { emit statusText(QStringLiteral("The capture device stopped: ") + why); });
    // The format and source dialogs are offered only when the device lists formats or controls.
    formatOffered_ = !source_->formats().isEmpty();
    sourceOffered_ = !source_->controls().isEmpty();
    emit sourceChanged(index);
    return true;
}

bool WatchSession::chooseDevice(int index)
{
    if (!connectDevice(index))
        return false;
    // The menu index is taken only once the device is up; a failure to keep it is reported, yet
    // the device stays chosen.
    DriverIndex = index;
    QString message;
    if (!settings_.keepDevice(index, &message))
        emit statusText(message);
    return true;
}

QSize WatchSession::resizeToSource()
{
    const QSize size = source_ ? source_->frameSize() : QSize();
    // The watch arrays are remade only for a non-empty size.
    if (!size.isEmpty())
        state.resize(size);
    return size;
}

bool WatchSession::frameResizes(const video::Frame& frame, QSize shown) const
{
    const QSize size(frame.width(), frame.height());
    // A frame of another size counts only when the device itself reports that size, and never
    // during detection.
    return !state.Detecting && size != shown && source_ && source_->frameSize() == size;
}

WatchControls WatchSession::controls() const
{
    // The fields are start, stop, format, source, devices and settings in that order; only stop is
    // usable while detection runs.
    const bool idle = watch_->phase() == MotionWatch::Phase::Idle;
    // The format, the device and the settings stay as they are while detection runs.
    return WatchControls{idle, !idle, idle && formatOffered_, idle && sourceOffered_, idle, idle};
}

void WatchSession::start(const SettingTexts& shown)
{
    // The tabs are read and the modem ports rescanned at each start, not when the settings change.
    watchSettings = watchSettingsOf(shown, modemPorts(services_.devFolder));
    watch_->setSettings(watchSettings);
    watch_->start();
}

void WatchSession::stop() { watch_->stop(); }

void WatchSession::hangUp()
{
    if (ownAlarm_)
        ownAlarm_->HangUp_Click(state);
    // The hang-up offer is withdrawn even without an own alarm.
    emit hangUpOffered(false);
}

void WatchSession::restartPictureNumbers()
{
    // The alarm's counter and the stored setting are both reset.
    if (ownAlarm_)
        ownAlarm_->setNextPictureNumber(0);
    QString message;
    if (!settings_.restartPictureNumbers(&message))
        emit statusText(message);
}

void WatchSession::end()
{
    watch_->stop();
    // A dial-up connection is hung up at the end whoever made it.
    if (DialUp* d = dialUp())
        d->hangUp();
}

void WatchSession::closeSource()
{
    // The watch lets go of the source before it closes, and the source object itself stays held
    // until replaced.
    watch_->setSource(nullptr);
    if (source_)
        source_->close();
}

} // namespace sentrova
