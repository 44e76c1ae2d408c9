#pragma once
#include <QString>

namespace zentrafix {

// The program's manual: HTML pages built into the program (what MANUAL.BAT opened).
QString manualBook();

// Opens the manual at its contents without waiting; a manual that cannot be opened is
// passed over silently.
void openManual();

} // namespace zentrafix
