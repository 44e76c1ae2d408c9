#pragma once
#include "platform/video/frame.h"
#include "sentrova/detection/exclude_mask.h"
#include "sentrova/detection/motion_grid.h"

#include <QDateTime>
#include <QSize>

namespace sentrova {

// AlarmStep: 0 watching, 1 to 8 the steps of an alarm, 999 the first frame was looked at.
inline constexpr int kFirstFrameSeen = 999;

// What the parts of Sentrova share while it watches.
struct WatchState {
    bool Detecting = false;
    int AlarmStep = 0;
    int FrameCount = 0; // 1 to 6501, over and over
    QDateTime LastAlarmTime;
    int MotionLevel = 0;
    ExcludeMask excludeMask;
    MotionGrid grid;    // the sample points and their references
    video::Frame frame; // the last frame taken
    QSize captureSize;  // W and H of every comparison

    // The arrays made anew for frames of this size; every pixel watched.
    void resize(QSize size)
    {
        excludeMask.resize(size.width(), size.height());
        grid.resize(size.width(), size.height());
        frame = {};
    }
};

} // namespace sentrova
