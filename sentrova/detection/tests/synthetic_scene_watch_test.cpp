#include "platform/video/synthetic_source.h"
#include "sentrova/detection/motion_watch.h"
#include "sentrova/testing/fakes.h"

#include <QCoreApplication>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace sentrova;
using namespace sentrova::testing;

// What a new user without a camera watches: the demo scene at every format the Format
// dialog offers, through the watch with its default sensitivity and duration, the clock
// moving with the frames. The room is still for 4 s, the box crosses until 8 s, noise
// follows until 12 s: the box raises the alarm, and nothing else does.
TEST(SyntheticSceneWatchTest, TheCrossingBoxRaisesAnAlarmAtEveryOfferedFormat)
{
    const QList<video::FrameFormat> offered = video::SyntheticSource().formats();
    ASSERT_FALSE(offered.isEmpty());
    for (const video::FrameFormat& format : offered) {
        SCOPED_TRACE(format.text().toStdString());
        video::SyntheticSource source(video::SyntheticScene::demo(), video::SyntheticSource::Pacing::Manual);
        QString reason;
        ASSERT_TRUE(source.setFormat(format, &reason)) << reason.toStdString();
        ASSERT_TRUE(source.open(&reason));
        WatchState state;
        state.resize(format.size);
        FakeClock clock;
        RecordingAlarm alarm;
        alarm.clock = &clock;
        MotionWatch watch(state, clock, alarm);
        watch.setSource(&source);
        WatchSettings settings;
        settings.startDelay = QStringLiteral("0"); // the rest as a new user finds them
        watch.setSettings(settings);
        watch.start();
        for (int i = 0; i < 5 && watch.phase() != MotionWatch::Phase::FirstFrame; ++i)
            QCoreApplication::processEvents();
        ASSERT_EQ(watch.phase(), MotionWatch::Phase::FirstFrame);

        const QDateTime begin = clock.time;
        // Frame n shows the scene at n / rate seconds; the clock reads that time.
        const auto sceneMs = [&](qint64 n) { return qint64(std::llround(n * 1000.0 / format.frameRate)); };
        for (qint64 n = 0; sceneMs(n) < 12000; ++n) {
            clock.time = begin.addMSecs(sceneMs(n));
            source.deliverNext();
        }
        ASSERT_EQ(watch.phase(), MotionWatch::Phase::Watching);
        if (alarm.levels.empty()) {
            ADD_FAILURE() << "no alarm while the box crossed";
            continue;
        }
        EXPECT_GE(begin.msecsTo(alarm.times.front()), 4000);
        EXPECT_LE(begin.msecsTo(alarm.times.back()), 8000);
        EXPECT_GE(alarm.levels.front(), settings.sensitivity);
        watch.stop();
    }
}

} // namespace
