#pragma once
#include <QString>

namespace runtime {

// The text of a box as the user typed it, with the regional separators. Where the group
// separator is a dot, a dot not between a digit and exactly three digits is the decimal
// separator, as the numeric keypad types it: "10.5" is 10,5, ".125" is 0,125 and "1.234,5"
// is 1234,5 in Spanish. Read the result with CDbl.
QString keypadDecimals(const QString& text);

} // namespace runtime
