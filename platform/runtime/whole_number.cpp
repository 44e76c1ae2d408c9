/*
 * Rounds doubles and Currency amounts to the nearest whole number, halves to even, and narrows
 * them to 16 or 32 bits, giving nullopt where the result does not fit. Doubles go through
 * roundHalfEven and then fit. Currency amounts are rounded in integer arithmetic on the raw value
 * by wholeOf and range-checked by fitWhole, so no double rounding enters.
 */
#include "platform/runtime/whole_number.h"

#include "platform/runtime/currency.h"

#include <cmath>
#include <limits>

namespace runtime {
namespace {

template <typename Int>
std::optional<Int> fit(double rounded)
{
    // NaN fails both comparisons.
    if (!(rounded >= double(std::numeric_limits<Int>::min()) && rounded <= double(std::numeric_limits<Int>::max())))
        return std::nullopt;
    // The value is already whole and in range here, so the conversion is exact.
    return Int(rounded);
}

qint64 wholeOf(const Currency& c)
{
    const qint64 raw = c.raw();
    qint64 q = raw / Currency::kScale;
    // Division truncates toward zero. With a scale of 10000, raw -25000 gives q -2 and r -5000; r
    // equals -half and q is even, so q stays -2.
    const qint64 r = raw % Currency::kScale; // same sign as raw
    const qint64 half = Currency::kScale / 2;
    if (r > half || (r == half && (q % 2 != 0)))
        ++q;
    else if (r < -half || (r == -half && (q % 2 != 0)))
        --q;
    return q;
}

template <typename Int>
std::optional<Int> fitWhole(const Currency& c)
{
    if (!c.isValid())
        return std::nullopt;
    const qint64 q = wholeOf(c);
    if (q < std::numeric_limits<Int>::min() || q > std::numeric_limits<Int>::max())
        return std::nullopt;
    return Int(q);
}

} // namespace

double roundHalfEven(double value)
{
    if (!std::isfinite(value))
        return value;
    const double f = std::floor(value);
    const double diff = value - f;
    if (diff > 0.5)
        return f + 1;
    if (diff < 0.5)
        return f;
    // Reached only for an exact half. fmod keeps the sign: for -2.5, f is -3 and fmod gives -1, so
    // the result is -2.
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

std::optional<qint32> CLng(double value) { return fit<qint32>(roundHalfEven(value)); }
std::optional<qint16> CInt(double value) { return fit<qint16>(roundHalfEven(value)); }
std::optional<qint32> CLng(const Currency& value) { return fitWhole<qint32>(value); }
std::optional<qint16> CInt(const Currency& value) { return fitWhole<qint16>(value); }

} // namespace runtime
