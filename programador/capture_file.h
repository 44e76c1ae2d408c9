#pragma once
#include <QString>
#include <optional>

class QImage;

namespace programador {

class CaptureControl;

// The capture area that an entry of the capture type list asks for: 0 the whole screen,
// 1 the active window with its frame, 2 its client area. Nothing for other entries.
std::optional<qint32> areaForCaptureType(int listIndex);

// Takes a capture through the control and saves it as a Windows bitmap at path, whatever
// its extension. The picture is written beside the old file and then put in its place, so
// a failed capture or write leaves the previous file as it was. Empty on success,
// otherwise what went wrong. *picture receives what the control gave.
QString saveCapture(CaptureControl& control, int captureType, const QString& path, QImage* picture = nullptr);

} // namespace programador
