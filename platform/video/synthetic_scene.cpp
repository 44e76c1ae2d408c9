/*
 * Plays a list of timed segments. at() sums their durations and folds the time into the script:
 * modulo the total when looping, otherwise held at the last millisecond. It then reports the
 * segment the time falls in, with its progress and interpolated light.
 */
#include "platform/video/synthetic_scene.h"

#include <utility>

namespace video {

SyntheticScene::SyntheticScene(QList<SceneSegment> segments, bool loop) : segments_(std::move(segments)), loop_(loop) {}

SyntheticScene SyntheticScene::demo()
{
    return SyntheticScene({{4000, false, 0, 0, 0},
                           {4000, true, 0, 0, 0},
                           {4000, false, 6, 0, 0},
                           {2000, false, 0, 0, -70},
                           {2000, false, 0, -70, 0}},
                          true);
}

SyntheticScene SyntheticScene::still() { return SyntheticScene({{1000, false, 0, 0, 0}}, true); }

SceneMoment SyntheticScene::at(qint64 ms) const
{
    qint64 total = 0;
    for (const SceneSegment& s : segments_)
        total += s.durationMs;
    // An empty script, or one with no total length, gives a default moment.
    if (segments_.isEmpty() || total <= 0)
        return {};
    if (ms < 0)
        ms = 0;
    if (loop_)
        ms %= total;
    else if (ms >= total)
        ms = total - 1;
    for (const SceneSegment& s : segments_) {
        if (ms < s.durationMs) {
            const double t = double(ms) / s.durationMs;
            SceneMoment m;
            m.box = s.box;
            m.boxProgress = t;
            m.intoMs = ms;
            m.stretchMs = s.durationMs;
            m.noise = s.noise;
            // Light moves linearly and truncates toward zero. In demo's dimming segment, 1000 of
            // 2000 ms gives 0 + int(-70 * 0.5) = -35.
            m.light = s.lightFrom + int((s.lightTo - s.lightFrom) * t);
            return m;
        }
        ms -= s.durationMs;
    }
    return {};
}

} // namespace video
