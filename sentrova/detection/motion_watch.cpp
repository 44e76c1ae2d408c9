/*
 * Runs motion detection as a chain of phases driven by timers and frame events. start() checks the
 * settings and arms a single-shot start delay; startDelayOver() checks the source and arms the
 * first-frame timeout; firstFrame() accepts only an unpadded 24-bit frame of the device's size and
 * takes the grid's reference from it; every later frame goes through compareFrame(). setPhase() is
 * the only code here that changes phase_, and it stops whichever timer no longer belongs to the
 * new phase. The shared WatchState carries the frame, grid, mask, level and alarm step between
 * these steps and the alarm sequence.
 */
#include "sentrova/detection/motion_watch.h"

#include "platform/runtime/regional_number.h"
#include "platform/runtime/val.h"
#include "platform/video/frame_source.h"
#include "sentrova/detection/alarm_sequence.h"
#include "sentrova/detection/clock.h"
#include "sentrova/detection/watch_state.h"

#include <QTimer>
#include <cmath>

namespace sentrova {

// Shown when the first frame is refused; the tests compare against this exact text.
const char* const kSelectRgb = "Select RGB 24 bit from Detect->Format";

MotionWatch::MotionWatch(WatchState& state, const Clock& clock, AlarmSequence& alarm, QObject* parent)
    : QObject(parent), state_(state), clock_(clock), alarm_(alarm)
{
    delay_ = new QTimer(this);
    delay_->setSingleShot(true);
    connect(delay_, &QTimer::timeout, this, &MotionWatch::startDelayOver);
    firstFrameTimer_ = new QTimer(this);
    firstFrameTimer_->setSingleShot(true);
    // The phase check makes a timeout that still fires after the watch has moved on do nothing.
    connect(firstFrameTimer_, &QTimer::timeout, this, [this] {
        if (phase_ != Phase::FirstFrame)
            return;
        state_.Detecting = false;
        setPhase(Phase::Idle);
        emit statusText(QStringLiteral("No picture came from the capture device. Check it, or choose another "
                                       "one in Capture Device, and start again."));
    });
}

MotionWatch::~MotionWatch() = default;

void MotionWatch::setSource(video::FrameSource* source)
{
    // Removes every connection from the old source to this watch, so its frames no longer reach
    // takeFrame.
    if (source_)
        source_->disconnect(this);
    source_ = source;
    if (source_)
        connect(source_, &video::FrameSource::frameArrived, this, &MotionWatch::takeFrame);
}

int MotionWatch::startDelayMs() const
{
    // The absolute value makes a negative text such as "-0" or "-5" wait as its positive. The cap
    // is 1000 seconds: "60" gives 60000 ms and "5000" gives 1000000 ms.
    const double seconds = std::abs(runtime::Val(settings_.startDelay));
    return int(std::min(seconds, 1000.0) * 1000);
}

QString MotionWatch::refusal() const
{
    // Only enabled actions are checked, in the order dial-up, voice, e-mail, and the first one
    // that fails gives the message; an empty result lets Start go on.
    const WatchSettings& s = settings_;
    if (s.dialUp && (s.isp.isEmpty() || s.login.isEmpty() || s.password.isEmpty()))
        return QStringLiteral("Select ISP from Combo Box and key in name password.");
    if (s.voiceCall && (s.voiceModem.isEmpty() || s.phone1.isEmpty()))
        return QStringLiteral("Select Voice modem and Key in phone number.");
    if (s.email && (s.emailServer.isEmpty() || s.emailFrom.isEmpty() || s.emailTo.isEmpty() || s.emailBody.isEmpty()))
        return QStringLiteral("Key in E-mail address and server.");
    return {};
}

void MotionWatch::setPhase(Phase phase)
{
    // Setting the same phase again emits nothing and leaves the timers alone; for example, stop()
    // while Idle is silent.
    if (phase == phase_)
        return;
    phase_ = phase;
    // Stopping the timers that belong to other phases keeps a pending delay or timeout from acting
    // after Stop or a phase change.
    if (phase != Phase::StartDelay)
        delay_->stop();
    if (phase != Phase::FirstFrame)
        firstFrameTimer_->stop();
    emit phaseChanged(phase);
}

void MotionWatch::start()
{
    // A second Start while waiting or watching is ignored, so the delay timer is not restarted.
    if (phase_ != Phase::Idle)
        return;
    // The redial repair happens before the refusal check, so it stays in settings_ even when Start
    // is then refused.
    if (settings_.redial.isEmpty() || !runtime::IsNumeric(settings_.redial))
        settings_.redial = QStringLiteral("9");
    const QString refused = refusal();
    if (!refused.isEmpty()) {
        emit statusText(refused);
        return;
    }
    setPhase(Phase::StartDelay);
    // Even a 0 ms delay reaches startDelayOver only through the event loop, not inside start().
    delay_->start(startDelayMs());
}

void MotionWatch::startDelayOver()
{
    if (phase_ != Phase::StartDelay)
        return;
    // The device is checked when the delay ends, not at Start, so a device opened during the delay
    // is accepted.
    if (!source_ || !source_->isOpen() || source_->frameSize().isEmpty()) {
        setPhase(Phase::Idle);
        emit statusText(QStringLiteral("No capture device is connected: choose one in Capture Device."));
        return;
    }
    state_.AlarmStep = 0;
    setPhase(Phase::FirstFrame);
    firstFrameTimer_->start(firstFrameTimeoutMs_);
}

void MotionWatch::stop()
{
    state_.Detecting = false;
    setPhase(Phase::Idle);
}

void MotionWatch::takeFrame(const video::Frame& frame)
{
    if (phase_ == Phase::FirstFrame) {
        firstFrame(frame);
        return;
    }
    if (phase_ != Phase::Watching)
        return;
    // Frames of another size than the watch's (the device changed its format) are not taken.
    if (frame.width() != state_.captureSize.width() || frame.height() != state_.captureSize.height())
        return;
    state_.frame = frame;
    // The counter wraps: after 6501 frames the next one resets it to 0 and then counts it, giving
    // 1.
    if (state_.FrameCount > 6500)
        state_.FrameCount = 0;
    ++state_.FrameCount;
    compareFrame();
}

void MotionWatch::firstFrame(const video::Frame& frame)
{
    // The size comes from the source, not the frame; it becomes the size every later frame must
    // match in takeFrame.
    const QSize size = source_ ? source_->frameSize() : QSize();
    state_.captureSize = size;
    // Requiring exactly width × height × 3 bytes refuses padded rows. For example, 162 pixels need
    // 486 bytes per row but arrive as 488.
    if (frame.bytesUsed() != qsizetype(size.width()) * size.height() * 3 || frame.width() != size.width()
        || frame.height() != size.height()) {
        state_.Detecting = false;
        state_.AlarmStep = kFirstFrameSeen;
        setPhase(Phase::Idle);
        emit statusText(QString::fromLatin1(kSelectRgb));
        return;
    }
    // The mask and grid are rebuilt only when the size differs, so a mask of the same size is kept
    // from one watch to the next.
    if (state_.excludeMask.width() != size.width() || state_.excludeMask.height() != size.height())
        state_.excludeMask.resize(size.width(), size.height());
    if (state_.grid.width() != size.width() || state_.grid.height() != size.height())
        state_.grid.resize(size.width(), size.height());
    state_.Detecting = true;
    state_.frame = frame;
    state_.grid.takeReference(frame, state_.excludeMask);
    state_.AlarmStep = 0;
    // Example: with alarmAgainMinutes 10, LastAlarmTime is set to now minus 600 s.
    state_.LastAlarmTime = clock_.now().addSecs(-qint64(settings_.alarmAgainMinutes) * 60);
    // t0_ marks where the time the level must hold begins.
    t0_ = clock_.secondsOfDay();
    setPhase(Phase::Watching);
}

void MotionWatch::compareFrame()
{
    // The level is cleared first, so a frame skipped by the guard below leaves 0.
    state_.MotionLevel = 0;
    if (!state_.Detecting || state_.AlarmStep != 0)
        return;
    state_.MotionLevel = state_.grid.compare(state_.frame, state_.excludeMask);
    emit levelShown(state_.MotionLevel);
    // A slot connected to levelShown may call stop(); the phase is checked again so a stopped
    // watch raises no alarm.
    if (phase_ != Phase::Watching) // stopped while the level was shown
        return;
    const double now = clock_.secondsOfDay();
    if (state_.MotionLevel >= settings_.sensitivity) {
        // The clock counts whole milliseconds; so does the comparison.
        if (settings_.durationMs < std::llround(elapsedSeconds(t0_, now) * 1000))
            alarm_.TriggerAlarm(state_);
        state_.AlarmStep = 0;
    } else {
        // A frame below the sensitivity restarts the timing at this frame.
        t0_ = now;
        state_.AlarmStep = 0;
    }
}

} // namespace sentrova
