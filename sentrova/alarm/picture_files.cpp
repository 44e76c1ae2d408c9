#include "sentrova/alarm/picture_files.h"

#include "platform/settings/file_writer.h"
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

QString pictureFileName(qint32 number)
{
    return QStringLiteral("sv%1.jpg").arg(number, 4, 10, QLatin1Char('0'));
}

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
    settings::FileWriter file(path);
    if (!file.open()) {
        *reason = file.errorString();
        return false;
    }
    QImageWriter writer(&file, "jpg");
    writer.setQuality(kJpegQuality);
    if (!writer.write(image)) {
        *reason = writer.errorString();
        file.cancel();
        return false;
    }
    if (!file.commit()) {
        *reason = file.errorString();
        return false;
    }
    return true;
}

} // namespace sentrova
