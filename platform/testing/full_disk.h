#pragma once
#include "platform/testing/child_process.h"

#include <QString>

namespace testing_support {

// The body run in a child process where a file cannot grow beyond `bytes` bytes: a write
// past that fails as on a full disk.
ChildResult runOnFullDisk(const std::function<QByteArray()>& body, long bytes = 0);

// Runs a save where a file cannot grow beyond `room` bytes and returns what it reported:
// the error it returned or the message it showed the user; a note saying so when the
// child did not end normally.
QString reportOnFullDisk(const std::function<QString()>& save, long room = 0);

// The system's reason a save on a full disk must pass on, in the program's language.
QString fullDiskReason();

// Puts `old` in the file, runs the save on a full disk (reportOnFullDisk), and checks that
// the file still holds `old`, that its folder holds nothing it did not hold before, and that
// the save passed on the system's reason.
void expectFullDiskKeepsFile(const QString& path, const QByteArray& old, const std::function<QString()>& save,
                             long room = 0);

} // namespace testing_support
