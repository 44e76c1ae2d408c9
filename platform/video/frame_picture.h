#pragma once

class QImage;

namespace video {

class Frame;

// Draws the frame into picture (QImage::Format_RGB32), scaled to the picture's size by
// taking the nearest pixel, upright. Only the pixels the picture shows are read and
// converted; the frame's bytes are not copied.
void drawFrame(const Frame& frame, QImage& picture);

} // namespace video
