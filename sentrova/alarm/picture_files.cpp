#include "sentrova/alarm/picture_files.h"

#include "platform/settings/whole_file.h"
#include "platform/video/frame.h"
#include "platform/video/frame_picture.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

namespace sentrova {

namespace {
constexpr int kJpegQuality = 75;
}

QString pictureFileName(qint32 number) { return QStringLiteral("sv%1.jpg").arg(number, 4, 10, QLatin1Char('0')); }

QByteArray noPictureJpeg()
{
    // A gray picture crossed out.
    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(QColor(128, 128, 128));
    {
        QPainter p(&image);
        p.setPen(QPen(Qt::white, 3));
        p.drawLine(0, 0, 159, 119);
        p.drawLine(0, 119, 159, 0);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(kJpegQuality);
    writer.write(image);
    return bytes;
}

bool saveJpeg(const video::Frame& frame, const QString& path, QString* reason)
{
    if (frame.width() <= 0 || frame.height() <= 0) {
        *reason = QStringLiteral("no frame has come from the capture device");
        return false;
    }
    QImage image(frame.width(), frame.height(), QImage::Format_RGB32);
    video::drawFrame(frame, image);
    // Made in memory first: a writer on the file itself hides the system's reason.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(kJpegQuality);
    if (!writer.write(image)) {
        *reason = QStringLiteral("the picture could not be made into a JPEG file: ") + writer.errorString();
        return false;
    }
    return settings::writeWholeFile(path, bytes, reason);
}

} // namespace sentrova
