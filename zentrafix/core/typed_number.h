#pragma once
#include <QString>
#include <optional>

namespace runtime {
class Currency;
}

namespace zentrafix {

// Reads an amount or a number typed in a box (runtime::keypadDecimals, then the regional
// settings); an empty text reads as `empty`; nullopt when the text is no number.
std::optional<runtime::Currency> readAmount(const QString& text, const runtime::Currency& empty);
std::optional<double> readNumber(const QString& text, double empty);

} // namespace zentrafix
