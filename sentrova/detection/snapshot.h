#pragma once
#include <QString>

namespace video {
class Frame;
}

namespace sentrova {

// Writes the frame as a BMP file; false, with the reason, when there is no frame or the
// file could not be written.
bool saveSnapshot(const video::Frame& frame, const QString& path, QString* reason);

} // namespace sentrova
