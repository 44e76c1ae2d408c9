#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QStringList>
#include <optional>

namespace settings {

// The lines of a text file: CR LF, LF and a lone CR each end a line; a last line without
// an end counts, and nothing after the last end is a line.
QList<QByteArrayView> splitLines(QByteArrayView bytes);

// The lines of a Windows-1252 text file, decoded.
QStringList textLines(QByteArrayView bytes);

// The bytes of a text file of these lines, each ended by CR LF, in Windows-1252.
// Nothing, with the character in *refused, when a line holds one the code page lacks.
std::optional<QByteArray> crlfText(const QStringList& lines, QChar* refused = nullptr);

} // namespace settings
