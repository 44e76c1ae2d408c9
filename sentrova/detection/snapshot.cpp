/*
 * Converts the frame to an RGB888 BMP in memory, then writes the bytes whole to the path, giving
 * the failure's reason through reason.
 */
#include "sentrova/detection/snapshot.h"

#include "platform/settings/whole_file.h"
#include "platform/video/frame.h"

#include <QBuffer>
#include <QImage>

namespace sentrova {

bool saveSnapshot(const video::Frame& frame, const QString& path, QString* reason)
{
    QString ignored;
    // reason is optional; pointing it at a local lets the code below write through it without null
    // checks.
    if (!reason)
        reason = &ignored;
    const QImage image = frame.toImage();
    if (image.isNull()) {
        *reason = QStringLiteral("the capture device has shown no picture yet");
        return false;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The image is converted to RGB888 first, so the bitmap is written as 24-bit.
    if (!image.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP")) {
        *reason = QStringLiteral("the picture could not be made into a bitmap");
        return false;
    }
    return settings::writeWholeFile(path, bytes, reason);
}

} // namespace sentrova
