#pragma once
#include <QString>
#include <QStringList>

class QWidget;

namespace arcanilla {

inline constexpr auto kProgramTitle = "Arcanilla";
inline constexpr auto kCheckFile = "check.ok";
inline constexpr auto kReleaseArchive = "release.rar";

// The program folder: the program's data folder, where the files that sat beside the old
// program live.
QString programFolder();

// What ships, installed unpacked beside the executable.
QString shippedFolder();

// Copies into the program folder every shipped file that is not there yet, so a fresh folder
// gets the card pictures and meaning texts and a damaged one is mended; files already there
// are left as they are. "check.ok" comes along only with a "release.rar" copied in the same
// pass. Returns the names copied; on a failing copy *error describes it and the rest still
// goes on.
QStringList installShippedFiles(const QString& shippedFolder, const QString& programFolder, QString* error);

// The five lines shown before the meaning texts are unpacked.
QString unpackNotice();

// The one-time unpacking: when "check.ok" is in the folder, tells the user, unpacks
// "release.rar" there and removes "check.ok" once every file came out. A failure is shown
// and leaves "check.ok" in place, so the next start tries again. Returns true when nothing
// was left to do or everything went well.
bool runFirstStartStep(const QString& programFolder, QWidget* parent = nullptr);

} // namespace arcanilla
