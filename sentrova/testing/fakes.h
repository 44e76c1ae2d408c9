/*
 * Provides test doubles for detection: a clock that moves only when a test sets or advances it, an
 * alarm that records each trigger, builders of bottom-up BGR frames filled with gray values, and a
 * frame source the test feeds by hand. RecordingAlarm reads the time only when its clock pointer
 * is set.
 */
#pragma once
#include "platform/video/frame_source.h"
#include "sentrova/detection/alarm_sequence.h"
#include "sentrova/detection/clock.h"
#include "sentrova/detection/watch_state.h"

#include <functional>
#include <memory>
#include <vector>

namespace sentrova::testing {

class FakeClock final : public Clock {
public:
    QDateTime time{QDate(2024, 3, 1), QTime(12, 0)};
    QDateTime now() const override { return time; }
    // Keeps the date and replaces the time of day, rounding to milliseconds; for example, 3661.5
    // gives 01:01:01.500.
    void setSecondsOfDay(double s) { time = QDateTime(time.date(), QTime(0, 0).addMSecs(int(std::lround(s * 1000)))); }
    void advanceMs(int ms) { time = time.addMSecs(ms); }
};

class RecordingAlarm final : public AlarmSequence {
public:
    std::vector<int> levels; // the motion level of each alarm
    std::vector<QDateTime> times;
    const Clock* clock = nullptr;
    void TriggerAlarm(WatchState& state) override
    {
        levels.push_back(state.MotionLevel);
        if (clock)
            times.push_back(clock->now());
    }
};

// A frame whose every pixel is a gray: red = green = blue = gray(x, y).
inline video::Frame grayFrame(int width, int height, const std::function<int(int, int)>& gray, int stride = 0)
{
    struct Bytes : video::FrameStore {
        std::vector<uchar> b;
    };
    // A stride of 0 takes the default from Frame::dibStride for the width.
    if (stride == 0)
        stride = video::Frame::dibStride(width);
    auto store = std::make_shared<Bytes>();
    store->b.assign(size_t(stride) * size_t(height), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Rows are stored bottom-up at 3 bytes per pixel. With height 120 and stride 480, row
            // y=0 starts at byte 119*480.
            uchar* p = store->b.data() + size_t(height - 1 - y) * size_t(stride) + size_t(x) * 3;
            p[0] = p[1] = p[2] = uchar(gray(x, y));
        }
    const uchar* bits = store->b.data();
    // The store is handed to bgr24Dib together with the pointer into its bytes.
    return video::Frame::bgr24Dib(store, bits, width, height, stride);
}

// Gray index k everywhere but where the map says otherwise.
inline video::Frame levelFrame(int width, int height, int k, std::vector<std::array<int, 3>> points = {})
{
    // Indices are multiplied by 8, so k=20 gives gray 160. The first point matching (x, y) wins.
    return grayFrame(width, height, [&](int x, int y) {
        for (const auto& p : points)
            if (p[0] == x && p[1] == y)
                return p[2] * 8;
        return k * 8;
    });
}

// A device that sends the frames a test gives it.
class ScriptedSource final : public video::FrameSource {
public:
    QSize size{160, 120};
    bool opened = true;
    QList<video::FrameFormat> offered;

    QString description() const override { return QStringLiteral("Scripted"); }
    // open always succeeds and marks the source open.
    bool open(QString*) override { return opened = true; }
    void close() override { opened = false; }
    bool isOpen() const override { return opened; }
    QSize frameSize() const override { return size; }
    QList<video::FrameFormat> formats() const override { return offered; }
    video::FrameFormat format() const override { return video::FrameFormat{size, QStringLiteral("RGB 24 bit"), 15}; }
    // Any format is accepted, but only its size is kept; format() always reports RGB 24 bit at 15,
    // whatever offered holds.
    bool setFormat(const video::FrameFormat& f, QString*) override
    {
        size = f.size;
        return true;
    }
    QList<video::SourceControl> controls() const override { return {}; }
    void setControl(const QString&, int) override {}
    // Emits frameArrived with the frame the test supplies.
    void send(const video::Frame& f) { emit frameArrived(f); }
};

} // namespace sentrova::testing
