/*
 * Lists and opens the system's cameras from video::cameraDevices, in its order, and makes a
 * synthetic source with its own defaults.
 */
#include "sentrova/detection/capture_devices.h"

#include "platform/video/camera_source.h"
#include "platform/video/synthetic_source.h"

namespace sentrova {

QStringList SystemCaptureDevices::cameras() const
{
    QStringList names;
    for (const QCameraDevice& d : video::cameraDevices())
        names.append(d.description());
    return names;
}

std::unique_ptr<video::FrameSource> SystemCaptureDevices::camera(int index)
{
    // The device list is read afresh on each call, and an index outside it gives null rather than
    // a source.
    const QList<QCameraDevice> devices = video::cameraDevices();
    if (index < 0 || index >= devices.size())
        return nullptr;
    return std::make_unique<video::CameraSource>(devices.at(index));
}

std::unique_ptr<video::FrameSource> SystemCaptureDevices::synthetic()
{
    return std::make_unique<video::SyntheticSource>();
}

} // namespace sentrova
