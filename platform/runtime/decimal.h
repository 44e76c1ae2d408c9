#pragma once
#include <QtGlobal>
#include <string>

// Internal to platform/runtime: numbers as decimal digit strings, shared by the text
// conversions, Format and Currency. Not for use outside this folder.
namespace runtime::detail {

// A non-negative number: value = 0.<digits> x 10^pointPos. No leading or trailing zeros in
// `digits`; zero has no digits. The sign is kept by the caller.
struct Decimal {
    std::string digits;
    int pointPos = 0;
    bool isZero() const { return digits.empty(); }
};

// |value| correctly rounded to `significant` digits; value must be finite.
Decimal decimalOf(double value, int significant);
// |raw| x 10^-scale, exact.
Decimal decimalOf(qint64 raw, int scale);

// Rounds to `decimals` places after the point, halves away from zero.
void roundHalfAway(Decimal& d, int decimals);

// The digits before the point ("" for a value below 1) and the first `count` after it.
std::string integerDigits(const Decimal& d);
std::string fractionDigits(const Decimal& d, int count);

// The shortest text of d in the manner of the old runtime's general number text
// (printf "%.<n>G": exponent form below 1E-4 and from 1E+<n> up, "1E+15", "1.5E-05"),
// with '.' as decimal point and a leading "0" before it for values below 1.
std::string generalText(const Decimal& d, int significant);

} // namespace runtime::detail
