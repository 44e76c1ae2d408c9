#pragma once
#include <QStringList>
#include <memory>

namespace video {
class FrameSource;
}

namespace sentrova {

// The device menu holds the cameras at indexes 0 to 8 and the synthetic scene at 9.
inline constexpr int kLastCameraIndex = 8;
inline constexpr int kSyntheticIndex = 9;

// Where the capture devices come from; tests give their own.
class CaptureDevices {
public:
    virtual ~CaptureDevices() = default;
    // The cameras' names, in the system's order.
    virtual QStringList cameras() const = 0;
    virtual std::unique_ptr<video::FrameSource> camera(int index) = 0;
    virtual std::unique_ptr<video::FrameSource> synthetic() = 0;
};

// The system's cameras (Qt Multimedia) and the demo scene at 30 frames a second.
class SystemCaptureDevices final : public CaptureDevices {
public:
    QStringList cameras() const override;
    std::unique_ptr<video::FrameSource> camera(int index) override;
    std::unique_ptr<video::FrameSource> synthetic() override;
};

} // namespace sentrova
