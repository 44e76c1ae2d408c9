#pragma once
#include <QList>
#include <QtGlobal>

namespace video {

// A stretch of the scripted scene: the still background and, over it, what happens.
struct SceneSegment {
    int durationMs = 0;
    bool box = false;  // a box crosses the picture from left to right over the stretch, or
                       // sooner where it would move less than 8 pixels a frame
    int noise = 0;     // every channel of every pixel moves by up to this much, frame by frame
    int lightFrom = 0; // brightness added to every channel, going from lightFrom to lightTo
    int lightTo = 0;
};

// What the scene shows at one moment.
struct SceneMoment {
    bool box = false;
    double boxProgress = 0; // 0: the box just left of the picture, 1: just right of it
    qint64 intoMs = 0;      // how long ago the stretch began
    int stretchMs = 0;      // how long the stretch lasts
    int noise = 0;
    int light = 0;
};

// A script of segments, played once or over and over.
class SyntheticScene {
public:
    SyntheticScene() = default;
    SyntheticScene(QList<SceneSegment> segments, bool loop);

    // Still for 4 s, a box crossing for 4 s, noise for 4 s, the light dimming and coming
    // back for 4 s; again and again.
    static SyntheticScene demo();
    static SyntheticScene still();

    SceneMoment at(qint64 ms) const;
    const QList<SceneSegment>& segments() const { return segments_; }

private:
    QList<SceneSegment> segments_;
    bool loop_ = false;
};

} // namespace video
