#pragma once
#include <QString>

namespace zentrafix {

// zentra.ini: two text lines, the left and the top edge of the main window in twips.
struct WindowPlace {
    static constexpr int kDefaultLeft = 900;
    static constexpr int kDefaultTop = 495;
    int left = kDefaultLeft;
    int top = kDefaultTop;
};

// Reads the file; a missing file or line, or a line that is empty, zero or not a number,
// gives the default for that value. Blanks around the numbers do not matter.
WindowPlace readZentraIni(const QString& path);

// Writes the two lines through a temporary file that then takes the file's place, so a
// failed write leaves the old content. Empty on success, else the system's reason.
QString writeZentraIni(const QString& path, const WindowPlace& place);

} // namespace zentrafix
