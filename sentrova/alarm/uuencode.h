#pragma once
#include <QByteArray>
#include <QString>

namespace sentrova {

// The bytes uuencoded as the uuencode tool writes them: "begin 644 <name>", lines of up to
// 45 bytes, "`" for a zero, the closing "`" line and "end"; each line ended by lineEnd.
QByteArray uuencode(const QByteArray& bytes, const QString& name, const QByteArray& lineEnd = "\n");

} // namespace sentrova
