#pragma once
#include <QByteArray>
#include <QString>

namespace testing_support {

// The whole content of a file; empty when it cannot be read.
QByteArray readFile(const QString& path);

// Writes a whole file; a failure fails the running test.
void writeFile(const QString& path, const QByteArray& bytes);

// The permission bits of a file or folder (0600, 0755...); 0 when it cannot be looked at.
unsigned fileMode(const QString& path);

} // namespace testing_support
