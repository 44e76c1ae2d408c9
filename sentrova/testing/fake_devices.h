/*
 * Provides a list of fake capture devices. camera(index) makes a new ScriptedSource offering two
 * formats, and synthetic() makes a manually paced SyntheticSource of the set scene. Each call
 * keeps a raw pointer to what it made, so a test can drive it, but the caller owns the source and
 * the pointer is only usable while the caller keeps it.
 */
#pragma once
#include "platform/video/synthetic_source.h"
#include "sentrova/detection/capture_devices.h"
#include "sentrova/testing/fakes.h"

#include <QStringList>

namespace sentrova::testing {

// Cameras by name, each a scripted source offering two formats; the synthetic scene still.
class FakeDevices final : public CaptureDevices {
public:
    QStringList names;
    QList<int> failing; // cameras that do not connect
    video::SyntheticScene scene = video::SyntheticScene::still();
    ScriptedSource* lastCamera = nullptr;
    video::SyntheticSource* lastSynthetic = nullptr;

    QStringList cameras() const override { return names; }
    std::unique_ptr<video::FrameSource> camera(int index) override
    {
        // With two names, camera(2) and camera(-1) return null, as does any index listed in
        // failing.
        if (index < 0 || index >= names.size() || failing.contains(index))
            return nullptr;
        auto s = std::make_unique<ScriptedSource>();
        s->offered = {video::FrameFormat{QSize(160, 120), QStringLiteral("RGB 24 bit"), 15},
                      video::FrameFormat{QSize(320, 240), QStringLiteral("RGB 24 bit"), 15}};
        lastCamera = s.get();
        return s;
    }
    std::unique_ptr<video::FrameSource> synthetic() override
    {
        auto s = std::make_unique<video::SyntheticSource>(scene, video::SyntheticSource::Pacing::Manual);
        s->setFormat(video::FrameFormat{QSize(160, 120), {}, 10}, nullptr);
        lastSynthetic = s.get();
        return s;
    }
};

} // namespace sentrova::testing
