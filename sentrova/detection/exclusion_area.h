#pragma once

namespace sentrova {

class ExcludeMask;

// The one excluded rectangle, in picture pixels: x1 <= x < x2, y1 <= y < y2. It lives for
// the run of the program and is shown again whenever the editor opens.
struct ExclusionArea {
    int AreaX1 = 0;
    int AreaY1 = 0;
    int AreaX2 = 0;
    int AreaY2 = 0;
};

// Rounds to the nearest whole number, halves to the even one.
int roundHalfEven(double v);

// The pointer over a picture of width x height, as the editor samples it: beyond the right
// or bottom edge it becomes the last column or row, left of or above the picture 0; a value
// equal to the width or the height stays.
struct PointerSample {
    double x = 0;
    int y = 0;
};
PointerSample clampPointer(double x, double y, int width, int height);

// A drag from one corner to the other ends: the area takes the corners in order, every
// pixel of the picture is watched again, then the area's pixels are excluded.
void applyDrag(ExclusionArea& area, ExcludeMask& mask, int x1, int y1, int x2, int y2, int pictureWidth,
               int pictureHeight);

// Clear: no area, every pixel of the picture watched.
void clearArea(ExclusionArea& area, ExcludeMask& mask, int pictureWidth, int pictureHeight);

} // namespace sentrova
