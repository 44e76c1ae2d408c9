/*
 * Turns captured video frames into JPEG pictures of quality kJpegQuality and names them "sv" plus
 * a zero-padded number. jpegOf encodes a frame in memory, so encoding errors and file errors are
 * reported apart. saveJpeg writes those bytes to a given path. saveNewPicture searches upward for
 * a free numbered name and depends on writeNewFile refusing a name that got taken in the meantime.
 */
#include "sentrova/alarm/picture_files.h"

#include "platform/settings/whole_file.h"
#include "platform/video/frame.h"
#include "platform/video/frame_picture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <limits>
#include <sys/stat.h>

namespace sentrova {

namespace {
constexpr int kJpegQuality = 75;

// Anything under the name counts, a link that leads nowhere included.
bool inUse(const QString& path)
{
    // lstat rather than stat, so a symbolic link counts as taken even when its target is missing,
    // and nothing is written through it.
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}
} // namespace

// 7 gives "sv0007.jpg"; 12345 keeps all five digits, "sv12345.jpg".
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

namespace {

std::optional<QByteArray> jpegOf(const video::Frame& frame, QString* reason)
{
    // A frame of zero size means nothing has been captured; checked before any image is made.
    if (frame.width() <= 0 || frame.height() <= 0) {
        *reason = QStringLiteral("no frame has come from the capture device");
        return std::nullopt;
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
        return std::nullopt;
    }
    return bytes;
}

} // namespace

bool saveJpeg(const video::Frame& frame, const QString& path, QString* reason)
{
    const std::optional<QByteArray> bytes = jpegOf(frame, reason);
    // Nothing is written when encoding failed; *reason then holds the encoder's message.
    return bytes && settings::writeWholeFile(path, *bytes, reason);
}

std::optional<qint32> saveNewPicture(const video::Frame& frame, const QString& folder, qint32 number, QString* reason)
{
    const std::optional<QByteArray> bytes = jpegOf(frame, reason);
    if (!bytes)
        return std::nullopt;
    const QDir dir(folder);
    // A negative start is raised to 0; the loop ends only by a write, a failure or running out of
    // numbers.
    for (qint32 n = std::max(number, 0);; ++n) {
        const QString path = dir.filePath(pictureFileName(n));
        // Only a name another file holds is stepped over; any other failure is the caller's
        // to tell.
        if (!inUse(path)) {
            switch (settings::writeNewFile(path, *bytes, reason)) {
            case settings::NewFile::Written: return n;
            case settings::NewFile::Failed: return std::nullopt;
            // Another writer took the name between the check and the write; the next number is
            // tried.
            case settings::NewFile::NameTaken: break;
            }
        }
        // Tested before ++n, so the counter never overflows.
        if (n == std::numeric_limits<qint32>::max()) {
            *reason = QStringLiteral("no picture number is left after %1").arg(pictureFileName(n));
            return std::nullopt;
        }
    }
}

} // namespace sentrova
