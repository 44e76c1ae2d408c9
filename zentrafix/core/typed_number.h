#pragma once
#include <QString>
#include <optional>

namespace runtime {
class Currency;
}

namespace zentrafix {

// The text of a box as the user typed it, with the regional separators. Where the group
// separator is a dot, a dot not followed by exactly three digits is the decimal separator,
// as the numeric keypad types it: "10.5" is 10,5 and "1.234,5" is 1234,5 in Spanish.
QString keypadDecimals(const QString& text);

// Reads an amount or a number typed in a box; an empty text reads as `empty`; nullopt when
// the text is no number.
std::optional<runtime::Currency> readAmount(const QString& text, const runtime::Currency& empty);
std::optional<double> readNumber(const QString& text, double empty);

} // namespace zentrafix
