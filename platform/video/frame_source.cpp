/*
 * Formats text such as "640 x 480, YUYV, 30 fps", leaving out an empty pixel format or a zero
 * rate.
 */
#include "platform/video/frame_source.h"

namespace video {

QString FrameFormat::text() const
{
    QString t = QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
    if (!pixelFormat.isEmpty())
        t += QStringLiteral(", ") + pixelFormat;
    if (frameRate > 0)
        t += QStringLiteral(", %1 fps").arg(frameRate, 0, 'g', 4);
    return t;
}

FrameSource::~FrameSource() = default;

} // namespace video
