#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace runtime {

// Windows-1252, the code page of every fixed-record and settings file of the suite.
// Decoding never fails (the five unassigned bytes map to the C1 controls, as Windows does).
QString fromCp1252(QByteArrayView bytes);

// Encoding refuses text the code page cannot hold instead of writing it wrong:
// nullopt, and *firstBad (when given) receives the first character that does not fit.
std::optional<QByteArray> toCp1252(const QString& text, QChar* firstBad = nullptr);

bool fitsCp1252(const QString& text);

} // namespace runtime
