#pragma once
#include <QByteArray>
#include <QString>

namespace video {
class Frame;
}

namespace sentrova {

// The name of an alarm's picture: "sv", the number with at least four digits, ".jpg".
QString pictureFileName(qint32 number);

// The name that stands for an alarm without a picture.
inline constexpr const char* kNoPicture = "no_pic.jpg";

// The picture the program sends for an alarm without one.
QByteArray noPictureJpeg();

// Saves the frame as a JPEG file of quality 75. False, with the reason, when it was not saved.
bool saveJpeg(const video::Frame& frame, const QString& path, QString* reason);

} // namespace sentrova
