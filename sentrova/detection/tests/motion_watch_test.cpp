/*
 * Tests MotionWatch with a fake clock, a recording alarm and a scripted source, which sends frames
 * straight into takeFrame. The fixture starts each watch with no start delay and pumps the event
 * loop so the zero-length timers fire. Tests cover alarm timing against duration and sensitivity,
 * timing across midnight, refused first frames, timeouts and Stop in every wait, refused settings,
 * and skipped frame sizes. A separate test checks that the system clock follows local time under
 * several TZ zones.
 */
#include "sentrova/detection/clock.h"
#include "sentrova/detection/motion_watch.h"
#include "sentrova/testing/fakes.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace sentrova;
using namespace sentrova::testing;

// Two patterns on the sample points, one the other's opposite: going from one to the other
// every point changes by 10 and four of its neighbours differ from it, level 5.
video::Frame pattern(bool inverse)
{
    // The parity of the lattice cell (x/8 + y/8) picks gray 160 or 80, a checkerboard over the
    // sample points.
    return grayFrame(160, 120, [inverse](int x, int y) {
        const bool odd = ((x / 8) + (y / 8)) % 2 != 0;
        return (odd != inverse) ? 20 * 8 : 10 * 8;
    });
}

class MotionWatchTest : public ::testing::Test {
protected:
    WatchState state;
    FakeClock clock;
    RecordingAlarm alarm;
    ScriptedSource source;
    // Declared after state, clock and alarm because the watch keeps references to them; member
    // order is construction order.
    MotionWatch watch{state, clock, alarm};
    QSignalSpy status{&watch, &MotionWatch::statusText};
    std::vector<int> shown;

    void SetUp() override
    {
        alarm.clock = &clock;
        watch.setSource(&source);
        WatchSettings s;
        // A zero delay still goes through a timer, so runEvents() is needed before the first
        // frame.
        s.startDelay = QStringLiteral("0");
        watch.setSettings(s);
        QObject::connect(&watch, &MotionWatch::levelShown, [this](int level) { shown.push_back(level); });
    }

    void runEvents()
    {
        // Several passes give the delay timer and then any zero first-frame timeout a chance to
        // fire.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    // Start, and the first frame at the given second of the day.
    void startAt(double second, const video::Frame& first = pattern(false))
    {
        watch.start();
        runEvents();
        ASSERT_EQ(watch.phase(), MotionWatch::Phase::FirstFrame);
        // The clock is set before the first frame, so t0_ reads this second.
        clock.setSecondsOfDay(second);
        source.send(first);
        ASSERT_EQ(watch.phase(), MotionWatch::Phase::Watching);
        ASSERT_TRUE(state.Detecting);
    }

    QString lastStatus() const { return status.isEmpty() ? QString() : status.last().at(0).toString(); }
};

// Frames at given times after the first frame; each either repeats the last pattern
// (level 0) or swaps it (level 5).
TEST_F(MotionWatchTest, AlarmComesWhenTheLevelHeldLongerThanTheDuration)
{
    struct Step {
        int ms;
        bool swap;
        bool alarm;
    };
    struct Case {
        const char* what;
        int duration;
        int sensitivity;
        std::vector<Step> steps;
    };
    // Tracing the first case from 1000 s: at 100, 200 and 300 ms the level is 5 but not more than
    // 300 ms has passed; 301 alarms; the level-0 frame at 400 moves t0_ to 400; 500 and 700 are
    // 100 and 300 ms later; 701 and 750 both alarm.
    const std::vector<Case> cases = {
        {"300 ms at sensitivity 4; one low frame starts the time again",
         300,
         4,
         {{100, true, false},
          {200, true, false},
          {300, true, false},
          {301, true, true},
          {400, false, false},
          {500, true, false},
          {700, true, false},
          {701, true, true},
          {750, true, true}}},
        {"duration 0: any time after the start", 0, 4, {{0, true, false}, {1, true, true}}},
        {"sensitivity 0: with or without motion once the duration passed",
         300,
         0,
         {{100, false, false}, {300, false, false}, {301, false, true}, {302, false, true}}},
        {"a level below the sensitivity never alarms",
         0,
         6,
         {{100, true, false}, {500, true, false}, {900, true, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WatchSettings s = watch.settings();
        s.durationMs = c.duration;
        s.sensitivity = c.sensitivity;
        watch.setSettings(s);
        alarm.levels.clear();
        // Each case stops at its end, so the next start() finds the watch Idle and is taken.
        startAt(1000.0);
        bool inverse = false;
        size_t alarms = 0;
        for (const Step& step : c.steps) {
            clock.setSecondsOfDay(1000.0 + step.ms / 1000.0);
            if (step.swap)
                inverse = !inverse;
            source.send(pattern(inverse));
            EXPECT_EQ(state.MotionLevel, step.swap ? 5 : 0) << step.ms;
            alarms += step.alarm;
            EXPECT_EQ(alarm.levels.size(), alarms) << "after the frame at " << step.ms << " ms";
            EXPECT_EQ(state.AlarmStep, 0);
        }
        watch.stop();
        EXPECT_FALSE(state.Detecting);
    }
}

TEST_F(MotionWatchTest, TheDurationRunsOnAcrossMidnight)
{
    // Across midnight: 86399.5 s to 0.2 s is 0.5 + 0.2 = 0.7 s.
    EXPECT_NEAR(elapsedSeconds(86399.5, 0.2), 0.7, 1e-9);
    EXPECT_NEAR(elapsedSeconds(10.0, 10.25), 0.25, 1e-9);

    WatchSettings s = watch.settings();
    s.durationMs = 600;
    watch.setSettings(s);
    // Started 0.5 s before midnight. The frame at 86399.9 is 400 ms in, not over 600. The next, at
    // 0.2 s, is 700 ms in and alarms with level 5.
    startAt(86399.5);
    clock.setSecondsOfDay(86399.9);
    source.send(pattern(true));
    EXPECT_TRUE(alarm.levels.empty());
    clock.advanceMs(300); // 00:00:00.2 of the next day
    source.send(pattern(false));
    ASSERT_EQ(alarm.levels.size(), 1u);
    EXPECT_EQ(alarm.levels[0], 5);
}

TEST_F(MotionWatchTest, AFrameThatIsNotAnUnpaddedTwentyFourBitBitmapIsRefused)
{
    struct Case {
        const char* what;
        QSize status;
        video::Frame frame;
    };
    const std::vector<Case> cases = {
        {"162 x 120, rows padded to 488 bytes", QSize(162, 120), grayFrame(162, 120, [](int, int) { return 80; })},
        {"another size than the device's", QSize(160, 120), grayFrame(320, 240, [](int, int) { return 80; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // source.size is what frameSize() reports. A 162-wide frame is padded to 488 bytes per
        // row, so bytesUsed is not 162 × 120 × 3.
        source.size = c.status;
        watch.start();
        runEvents();
        source.send(c.frame);
        EXPECT_EQ(lastStatus(), "Select RGB 24 bit from Detect->Format");
        EXPECT_EQ(watch.phase(), MotionWatch::Phase::Idle);
        EXPECT_FALSE(state.Detecting);
        // After the refusal the phase is Idle, so takeFrame drops this frame before any level is
        // shown.
        source.send(c.frame); // later frames are no longer looked at
        EXPECT_TRUE(shown.empty());
    }
    EXPECT_EQ(grayFrame(162, 120, [](int, int) { return 80; }).bytesUsed(), 488 * 120);

    // 160 x 120 is taken.
    source.size = QSize(160, 120);
    startAt(5.0);
}

TEST_F(MotionWatchTest, StartGivesUpWhenNoFrameComesAndStopEndsEveryWait)
{
    // A zero timeout fires during runEvents, so the watch gives up before any frame.
    watch.setFirstFrameTimeout(0);
    watch.start();
    runEvents();
    EXPECT_EQ(watch.phase(), MotionWatch::Phase::Idle);
    EXPECT_TRUE(lastStatus().startsWith("No picture came from the capture device"));
    EXPECT_FALSE(state.Detecting);

    // Stop during the start delay and during the wait for the first frame.
    watch.setFirstFrameTimeout(60000);
    WatchSettings s = watch.settings();
    s.startDelay = QStringLiteral("60");
    watch.setSettings(s);
    EXPECT_EQ(watch.startDelayMs(), 60000);
    watch.start();
    EXPECT_EQ(watch.phase(), MotionWatch::Phase::StartDelay);
    watch.stop();
    EXPECT_EQ(watch.phase(), MotionWatch::Phase::Idle);
    // "-0" parses to zero after the absolute value, so the delay ends during runEvents.
    s.startDelay = QStringLiteral("-0");
    watch.setSettings(s);
    watch.start();
    runEvents();
    EXPECT_EQ(watch.phase(), MotionWatch::Phase::FirstFrame);
    watch.stop();
    // A frame after Stop finds the phase Idle and does not start the watch.
    source.send(pattern(false));
    EXPECT_EQ(watch.phase(), MotionWatch::Phase::Idle);
    EXPECT_FALSE(state.Detecting);

    // A device that is not open: said at once.
    source.opened = false;
    watch.start();
    runEvents();
    EXPECT_EQ(watch.phase(), MotionWatch::Phase::Idle);
    EXPECT_TRUE(lastStatus().startsWith("No capture device is connected"));
}

TEST_F(MotionWatchTest, StartIsRefusedWhileAChosenActionLacksItsSettings)
{
    struct Case {
        std::function<void(WatchSettings&)> set;
        const char* message;
    };
    const std::vector<Case> cases = {
        {[](WatchSettings& s) {
             // The password is left empty, so dial-up is refused.
             s.dialUp = true;
             s.isp = "net";
             s.login = "me";
         },
         "Select ISP from Combo Box and key in name password."},
        {[](WatchSettings& s) {
             // phone1 is left empty.
             s.voiceCall = true;
             s.voiceModem = "modem";
         },
         "Select Voice modem and Key in phone number."},
        {[](WatchSettings& s) {
             // emailBody is left empty.
             s.email = true;
             s.emailServer = "smtp.x";
             s.emailFrom = "a@x";
             s.emailTo = "b@x";
         },
         "Key in E-mail address and server."},
    };
    for (const Case& c : cases) {
        WatchSettings s;
        s.startDelay = QStringLiteral("0");
        c.set(s);
        watch.setSettings(s);
        watch.start();
        EXPECT_EQ(lastStatus(), c.message);
        EXPECT_EQ(watch.phase(), MotionWatch::Phase::Idle);
    }
    // An empty redial count becomes 9.
    WatchSettings s;
    s.startDelay = QStringLiteral("0");
    // The redial is repaired before the phase check or refusal matters; start() itself goes on
    // here with the other settings valid.
    s.redial.clear();
    watch.setSettings(s);
    watch.start();
    EXPECT_EQ(watch.settings().redial, "9");
}

TEST_F(MotionWatchTest, FramesOfAnotherSizeAreSkippedAndTheCounterCycles)
{
    startAt(100.0);
    // A 320 × 240 frame differs from the captured 160 × 120, so it is neither counted nor
    // compared.
    source.send(grayFrame(320, 240, [](int, int) { return 0; }));
    EXPECT_EQ(state.FrameCount, 0);
    EXPECT_TRUE(shown.empty());
    const video::Frame same = pattern(false);
    // 6501 identical frames count up to 6501 with level 0; the next frame wraps the counter to 1
    // and, being the opposite pattern, shows level 5.
    for (int i = 0; i < 6501; ++i)
        source.send(same);
    EXPECT_EQ(state.FrameCount, 6501);
    source.send(pattern(true));
    EXPECT_EQ(state.FrameCount, 1);
    EXPECT_EQ(shown.back(), 5);
}

} // namespace

namespace {

// The system clock's seconds of the day and its time agree with the local time, in zones
// east and west of UTC and ones a quarter or half an hour off the hour: the same wall clock,
// the same offset from UTC, the same moment.
TEST(SystemClockTest, SecondsOfTheDayAndTheTimeFollowTheLocalTime)
{
    // TZ is saved so it can be restored or unset after the loop.
    const QByteArray before = qgetenv("TZ");
    // POSIX TZ strings give the offset west of UTC, so "XST-5:45" is 5:45 east and "WST11" is 11
    // hours west.
    for (const char* zone : {"UTC0", "XST-5:45", "YST3:30", "ZST-14", "WST11"}) {
        SCOPED_TRACE(zone);
        qputenv("TZ", zone);
        const sentrova::SystemClock clock;
        const double local = QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
        double apart = std::abs(clock.secondsOfDay() - local);
        // Readings taken either side of midnight are nearly 86400 s apart; the shorter way round
        // is used.
        apart = std::min(apart, 86400 - apart); // the two readings on either side of midnight
        EXPECT_LT(apart, 1.0);

        const QDateTime now = clock.now();
        const QDateTime system = QDateTime::currentDateTime();
        EXPECT_EQ(now.offsetFromUtc(), system.offsetFromUtc());
        EXPECT_LT(std::abs(now.msecsTo(system)), 1000);
        // Rebuilding each time as UTC with the same date and time compares wall clocks without
        // their offsets.
        const auto wall = [](const QDateTime& t) { return QDateTime(t.date(), t.time(), Qt::UTC); };
        EXPECT_LT(std::abs(wall(now).msecsTo(wall(system))), 1000);
    }
    if (before.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", before);
}

} // namespace
