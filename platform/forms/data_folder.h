#pragma once
#include <QString>
#include <future>

namespace forms {

// Where the folder that holds what sat beside the old program is: $<PROGRAM>_HOME when
// set, else <user data dir>/<program>; made or not.
QString dataFolderLocation(const QString& program);

// The data folder, made with its parents when missing; empty when it cannot be made
// (*reason, when given, then says why in the program's language).
QString dataFolder(const QString& program, QString* reason = nullptr);

// What the user is told when a data folder cannot be made: the folder and the system's
// reason, in the program's language.
QString folderNotMadeText(const QString& folder, const QString& reason);

// Removes what writers stopped midway left in the program's data folder
// (settings::removeStoppedWorkIn), on a thread of its own that neither the start nor the
// end of the program waits for; called once a run, at start. The future tells how many
// work files went, for whoever wants to know.
std::future<int> sweepDataFolder(const QString& program);

// A file in the program's data folder.
QString dataFile(const QString& program, const QString& name);

// Finds a file in a folder without regard to case; returns the full path of the match,
// or folder/name when there is none; empty when the folder is (a folder that could not be
// made), so that nothing lands in the current folder instead.
QString findFileNoCase(const QString& folder, const QString& name);

} // namespace forms
