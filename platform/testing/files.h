#pragma once
#include <QByteArray>
#include <QString>

namespace testing_support {

// The whole content of a file; empty when it cannot be read.
QByteArray readFile(const QString& path);

// Writes a whole file; a failure fails the running test.
void writeFile(const QString& path, const QByteArray& bytes);

} // namespace testing_support
