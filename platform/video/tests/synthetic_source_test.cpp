#include "platform/video/synthetic_source.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>

namespace {

using namespace video;

int largestDifference(const Frame& a, const Frame& b)
{
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Bgr p = a.pixel(x, y), q = b.pixel(x, y);
            most = std::max({most, std::abs(p.blue - q.blue), std::abs(p.green - q.green), std::abs(p.red - q.red)});
        }
    return most;
}

int changedPixels(const Frame& a, const Frame& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Bgr p = a.pixel(x, y), q = b.pixel(x, y);
            n += p.blue != q.blue || p.green != q.green || p.red != q.red;
        }
    return n;
}

// One second each: still, a box crossing, noise of 6, the light 40 down.
SyntheticScene fourSeconds()
{
    return SyntheticScene(
        {{1000, false, 0, 0, 0}, {1000, true, 0, 0, 0}, {1000, false, 6, 0, 0}, {1000, false, 0, -40, -40}}, false);
}

TEST(SyntheticSourceTest, PlaysTheScriptFrameByFrame)
{
    SyntheticSource source(fourSeconds(), SyntheticSource::Pacing::Manual);
    QString reason;
    ASSERT_TRUE(source.setFormat(FrameFormat{QSize(160, 120), {}, 10}, &reason));
    const Frame still = source.render(0);
    EXPECT_EQ(still.width(), 160);
    EXPECT_EQ(still.bytesUsed(), 160 * 120 * 3);
    EXPECT_EQ(changedPixels(still, source.render(5)), 0);

    // The box: a solid block in the middle of the picture halfway through its second.
    const Frame box = source.render(15);
    EXPECT_GT(changedPixels(still, box), 160 * 120 / 30);
    const Bgr centre = box.pixel(80, 60);
    EXPECT_EQ(centre.red, 200);
    EXPECT_EQ(centre.blue, 40);
    EXPECT_NE(changedPixels(box, source.render(16)), 0); // it moves

    // Noise: small changes everywhere, never more than the amplitude.
    const Frame noisy = source.render(25);
    EXPECT_GT(changedPixels(still, noisy), 160 * 120 / 2);
    EXPECT_LE(largestDifference(still, noisy), 6);
    EXPECT_NE(changedPixels(noisy, source.render(26)), 0);

    // The light: every pixel darker.
    const Frame dim = source.render(35);
    EXPECT_EQ(int(still.pixel(80, 20).green) - int(dim.pixel(80, 20).green), 40);

    // The same number gives the same picture.
    EXPECT_EQ(changedPixels(source.render(25), noisy), 0);
    EXPECT_EQ(changedPixels(source.render(15), box), 0);
}

TEST(SyntheticSourceTest, SendsFramesOnlyWhileOpenAndAtItsRate)
{
    SyntheticSource manual(SyntheticScene::still(), SyntheticSource::Pacing::Manual);
    QSignalSpy frames(&manual, &FrameSource::frameArrived);
    manual.deliverNext();
    manual.deliverNext();
    EXPECT_EQ(frames.count(), 2);
    EXPECT_EQ(manual.nextFrameNumber(), 2);

    SyntheticSource timed(SyntheticScene::still(), SyntheticSource::Pacing::Timer);
    QSignalSpy timedFrames(&timed, &FrameSource::frameArrived);
    ASSERT_TRUE(timed.setFormat(FrameFormat{QSize(160, 120), {}, 100}, nullptr));
    QString reason;
    ASSERT_TRUE(timed.open(&reason));
    EXPECT_TRUE(timedFrames.wait(1000));
    timed.close();
    const int count = timedFrames.count();
    QTest::qWait(50);
    EXPECT_EQ(timedFrames.count(), count);
}

// A reader that waits inside its handler of one frame (as the alarm does) gets the frames
// of that time meanwhile, as from a camera, and the pace holds.
TEST(SyntheticSourceTest, FramesKeepComingWhileAReaderWaitsInItsHandler)
{
    SyntheticSource source(SyntheticScene::still(), SyntheticSource::Pacing::Timer);
    ASSERT_TRUE(source.setFormat(FrameFormat{QSize(160, 120), {}, 50}, nullptr));
    int frames = 0;
    int duringWait = -1;
    QObject::connect(&source, &FrameSource::frameArrived, [&] {
        if (++frames != 2)
            return;
        const int before = frames;
        QTest::qWait(400);
        duringWait = frames - before;
    });
    QElapsedTimer took;
    took.start();
    ASSERT_TRUE(source.open(nullptr));
    EXPECT_TRUE(QTest::qWaitFor([&] { return duringWait >= 0 && frames >= 30; }, 5000));
    source.close();
    EXPECT_GE(duringWait, 10);       // 20 due in the 400 ms
    EXPECT_LT(took.elapsed(), 2000); // 30 frames at 50 a second take 600 ms
}

TEST(SyntheticSourceTest, RefusesFormatsItCannotMake)
{
    SyntheticSource source(SyntheticScene::still(), SyntheticSource::Pacing::Manual);
    const FrameFormat before = source.format();
    QString reason;
    for (const FrameFormat& bad : {FrameFormat{QSize(0, 120), {}, 30}, FrameFormat{QSize(160, -1), {}, 30},
                                   FrameFormat{QSize(160, 120), {}, 0}, FrameFormat{QSize(10000, 120), {}, 30}}) {
        EXPECT_FALSE(source.setFormat(bad, &reason));
        EXPECT_FALSE(reason.isEmpty());
        EXPECT_EQ(source.format(), before);
    }
    ASSERT_FALSE(source.formats().isEmpty());
    for (const FrameFormat& offered : source.formats())
        EXPECT_TRUE(source.setFormat(offered, &reason)) << offered.text().toStdString();
}

// Frames still held by a reader keep their pixels while later frames are made.
TEST(SyntheticSourceTest, AHeldFrameKeepsItsPixels)
{
    SyntheticSource source(fourSeconds(), SyntheticSource::Pacing::Manual);
    ASSERT_TRUE(source.setFormat(FrameFormat{QSize(160, 120), {}, 10}, nullptr));
    const Frame held = source.render(12);
    const QImage copy = held.toImage();
    for (int n = 13; n < 20; ++n)
        source.render(n);
    EXPECT_EQ(held.toImage(), copy);
}

// The Brightness control moves every channel of every pixel by the same amount, stopping
// at black and white.
TEST(SyntheticSourceTest, BrightnessMovesEveryChannelUpToTheEnds)
{
    // 97 x 7: the picture's bytes are no multiple of the sixteen moved at once.
    for (const QSize size : {QSize(64, 48), QSize(97, 7)})
        for (const int brightness : {100, 30, -45, -100}) {
            SCOPED_TRACE(brightness);
            SCOPED_TRACE(size.width());
            SyntheticSource source(SyntheticScene::still(), SyntheticSource::Pacing::Manual);
            ASSERT_TRUE(source.setFormat(FrameFormat{size, {}, 10}, nullptr));
            const QImage plain = source.render(0).toImage().convertToFormat(QImage::Format_RGB888);
            source.setControl(QStringLiteral("Brightness"), brightness);
            const QImage lit = source.render(1).toImage().convertToFormat(QImage::Format_RGB888);
            for (int y = 0; y < plain.height(); ++y) {
                const uchar* a = plain.constScanLine(y);
                const uchar* b = lit.constScanLine(y);
                for (int i = 0; i < plain.width() * 3; ++i)
                    ASSERT_EQ(int(b[i]), std::clamp(int(a[i]) + brightness, 0, 255)) << "row " << y << " byte " << i;
            }
        }
}

// The Noise control moves every channel by up to its amount around the picture under the
// present light, every frame differently over a cycle of four; changing the light or the
// amount gives noise around the new picture.
TEST(SyntheticSourceTest, NoiseStaysWithinItsAmountAroundThePictureUnderItsLight)
{
    SyntheticSource source(SyntheticScene::still(), SyntheticSource::Pacing::Manual);
    ASSERT_TRUE(source.setFormat(FrameFormat{QSize(96, 72), {}, 10}, nullptr));
    const struct {
        int brightness;
        int noise;
    } cases[] = {{0, 12}, {-30, 12}, {60, 12}, {60, 3}, {-100, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "brightness " << c.brightness << ", noise " << c.noise);
        source.setControl(QStringLiteral("Noise"), 0);
        source.setControl(QStringLiteral("Brightness"), c.brightness);
        const Frame plain = source.render(0);
        source.setControl(QStringLiteral("Noise"), c.noise);
        const Frame noisy = source.render(1);
        EXPECT_LE(largestDifference(plain, noisy), c.noise);
        if (c.brightness > -100) { // black takes only the upward half
            EXPECT_GE(largestDifference(plain, noisy), c.noise - 1);
        }
        EXPECT_GT(changedPixels(plain, noisy), 96 * 72 / 2);
        for (int n = 2; n <= 4; ++n)
            EXPECT_GT(changedPixels(noisy, source.render(n)), 96 * 72 / 2) << n;
        EXPECT_EQ(changedPixels(noisy, source.render(5)), 0);
    }
}

// Frames are made in stores used again (the box painted over the picture left there, the
// light shifted into a store no frame holds): each must look as if made from nothing.
TEST(SyntheticSourceTest, FramesMadeOneAfterAnotherMatchFramesMadeAlone)
{
    struct Case {
        const char* name;
        SyntheticScene scene;
    };
    const Case cases[] = {
        {"a box crossing", SyntheticScene({{2000, true, 0, 0, 0}}, false)},
        {"a box crossing noise", SyntheticScene({{2000, true, 5, 0, 0}}, false)},
        {"a box crossing while the light dims", SyntheticScene({{2000, true, 0, 0, -60}}, false)},
        {"noise while the light dims", SyntheticScene({{2000, false, 7, 0, -60}}, false)},
        {"noise, then more noise while a box crosses and the light comes up",
         SyntheticScene({{500, false, 3, 0, 0}, {1500, true, 9, -20, 40}}, false)},
        {"still, box, dimming, box",
         SyntheticScene(
             {{300, false, 0, 0, 0}, {600, true, 0, 0, 0}, {300, false, 0, 0, -50}, {600, true, 0, -50, -50}}, false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SyntheticSource running(c.scene, SyntheticSource::Pacing::Manual);
        ASSERT_TRUE(running.setFormat(FrameFormat{QSize(96, 72), {}, 30}, nullptr));
        auto alone = [&c](qint64 n) {
            SyntheticSource source(c.scene, SyntheticSource::Pacing::Manual);
            source.setFormat(FrameFormat{QSize(96, 72), {}, 30}, nullptr);
            return source.render(n).toImage();
        };
        Frame held; // a reader keeps every third frame for a while
        int heldNumber = 0;
        for (int n = 0; n < 60; ++n) {
            const Frame frame = running.render(n);
            ASSERT_EQ(frame.toImage(), alone(n)) << "frame " << n;
            if (n % 3 == 0) {
                if (!held.isNull()) {
                    ASSERT_EQ(held.toImage(), alone(heldNumber)) << "held frame " << heldNumber;
                }
                held = frame;
                heldNumber = n;
            }
        }
    }
}

} // namespace
