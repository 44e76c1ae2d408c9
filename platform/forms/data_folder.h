#pragma once
#include <QString>

namespace forms {

// The folder that holds what sat beside the old program: $<PROGRAM>_HOME when set,
// else <user data dir>/<program>. Created when missing; empty when it cannot be created.
QString dataFolder(const QString& program);

// A file in the program's data folder.
QString dataFile(const QString& program, const QString& name);

// Finds a file in a folder without regard to case; returns the full path of the match,
// or folder/name when there is none.
QString findFileNoCase(const QString& folder, const QString& name);

} // namespace forms
