#pragma once
#include <QString>

namespace forms {

// The data folder as a program starts: when it cannot be made, the user is told which and
// why (folderNotMadeText) in a box titled title, and the result is empty.
QString startDataFolder(const QString& program, const QString& title);

} // namespace forms
