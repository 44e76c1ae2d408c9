/*
 * Implements Currency's conversions and arithmetic on the raw count of ten-thousandths. Text goes
 * through readRegionalNumber into digit parts, is scaled by 10^4 exactly in 128-bit integers and
 * is rounded once, half to even. Doubles are scaled and then rounded with roundHalfEven. Sums and
 * differences use overflow-checked 64-bit builtins, and products widen to 128 bits before
 * dividing. Any failure becomes Currency::none(), and each arithmetic operation passes an invalid
 * operand on as none.
 */
#include "platform/runtime/currency.h"

#include "platform/runtime/decimal.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/whole_number.h"

#include <cmath>

namespace runtime {
namespace {

using Wide = __int128;
// Digits pushed past this cap stay capped, so a long mantissa cannot overflow 128 bits; a capped
// value then fails the final limit check.
constexpr Wide kMagnitudeCap = Wide(1) << 64; // well past the range; stops growth

// Magnitude limit of a raw value: 2^63 - 1 for positive, 2^63 for negative amounts.
constexpr Wide limitOf(bool negative) { return negative ? (Wide(1) << 63) : (Wide(1) << 63) - 1; }

std::optional<Currency> fromWide(Wide raw)
{
    // The accepted range is -2^63 to 2^63-1, the span of qint64.
    if (raw > limitOf(false) || raw < -limitOf(true))
        return std::nullopt;
    return Currency::fromRaw(qint64(raw));
}

// The quotient n / d (d > 0), rounded to the nearest, an exact half to even.
Wide divideHalfEven(Wide n, Wide d)
{
    // C++ division truncates toward zero. Example: n = -25, d = 10 gives q = -2 and r = -5; twice
    // equals d and q is even, so q stays -2. With n = -35, q = -3 is odd, so the result moves away
    // from zero to -4.
    Wide q = n / d;
    const Wide r = n % d; // same sign as n
    const Wide twice = 2 * (r < 0 ? -r : r);
    if (twice > d || (twice == d && q % 2 != 0))
        q += n < 0 ? -1 : 1;
    return q;
}

std::optional<Currency> fromNumberText(const detail::NumberText& n)
{
    if (n.isWhole) {
        if (n.overflow)
            return std::nullopt;
        return Currency::fromRaw(n.whole * Currency::kScale);
    }
    std::string m = n.mantissa;
    // Example: "12.345" read as mantissa 12345 with two integer digits and exponent 0 gives shift
    // 0 - 3 + 4 = 1, so raw = 123450.
    long shift = n.exponent - (long(m.size()) - n.intCount) + 4; // raw = m x 10^shift
    const auto first = m.find_first_not_of('0');
    // A mantissa of all zeros is zero whatever the exponent.
    if (first == std::string::npos)
        return Currency();
    m.erase(0, first);

    Wide magnitude = 0;
    auto push = [&magnitude](char digit) { magnitude = std::min(kMagnitudeCap, magnitude * 10 + (digit - '0')); };
    if (shift >= 0) {
        // With no leading zero, 21 or more digits means at least 10^20, which is beyond 2^64. Such
        // a value is refused before any digit is pushed.
        if (long(m.size()) + shift > 20)
            return std::nullopt;
        for (char c : m)
            push(c);
        for (long i = 0; i < shift; ++i)
            push('0');
    } else {
        // keep counts the leading digits that land at or above the last raw place; the rest are
        // rounded off. Example: m = "123456" with shift -2 keeps 1234, then looks at '5' and the
        // nonzero '6' after it, giving 1235.
        const long keep = long(m.size()) + shift;
        if (keep < 0)
            return Currency(); // below half of the last place
        if (keep > 20)
            return std::nullopt;
        for (long i = 0; i < keep; ++i)
            push(m[std::size_t(i)]);
        const char firstDropped = m[std::size_t(keep)];
        const bool restNonZero = m.find_first_not_of('0', std::size_t(keep) + 1) != std::string::npos;
        // Half to even: a dropped "5" followed only by zeros rounds up only when the kept value is
        // odd.
        if (firstDropped > '5' || (firstDropped == '5' && (restNonZero || magnitude % 2 != 0)))
            magnitude += 1;
    }
    if (magnitude > limitOf(n.negative))
        return std::nullopt;
    return Currency::fromRaw(n.negative ? qint64(-magnitude) : qint64(magnitude));
}

} // namespace

std::optional<Currency> Currency::fromDouble(double value)
{
    // The multiplication by 10^4 happens in double, so the rounding sees the product as double
    // holds it.
    const double scaled = roundHalfEven(value * double(kScale));
    // 2^63 is exact in double; NaN fails both comparisons.
    if (!(scaled >= -9223372036854775808.0 && scaled < 9223372036854775808.0))
        return std::nullopt;
    return fromRaw(qint64(scaled));
}

std::optional<Currency> Currency::fromText(QStringView text, const QLocale& locale)
{
    const auto n = detail::readRegionalNumber(text, locale);
    if (!n)
        return std::nullopt;
    return fromNumberText(*n);
}

std::optional<Currency> Currency::fromInvariantText(QStringView text)
{
    // A comma is refused here so that the C locale does not take it as a grouping separator.
    if (text.contains(u',')) // no grouping in this form
        return std::nullopt;
    return fromText(text, QLocale::c());
}

double Currency::toDouble() const { return invalid_ ? std::nan("") : double(raw_) / double(kScale); }

QString Currency::toText(const QLocale& locale) const
{
    if (invalid_)
        return {};
    // decimalOf has already trimmed trailing zeros. Example: raw -1 gives digits "1" at pointPos
    // -3, so the text is "0", the decimal point and "0001", then the sign.
    const auto d = detail::decimalOf(raw_, 4);
    QString text = QString::fromLatin1(detail::integerDigits(d));
    if (text.isEmpty())
        text = u'0';
    const int fraction = int(d.digits.size()) - d.pointPos;
    if (fraction > 0)
        text += locale.decimalPoint() + QString::fromLatin1(detail::fractionDigits(d, fraction));
    return raw_ < 0 ? u'-' + text : text;
}

QString Currency::toInvariantText() const { return toText(QLocale::c()); }

Currency Currency::operator-() const
{
    // The minimum raw value has no positive counterpart, so negating it gives none.
    if (invalid_ || raw_ == std::numeric_limits<qint64>::min())
        return none();
    return fromRaw(-raw_);
}

Currency& Currency::operator+=(const Currency& other)
{
    qint64 sum = 0;
    // On failure *this itself becomes none, so one bad term carries through a chain of sums.
    if (invalid_ || other.invalid_ || __builtin_add_overflow(raw_, other.raw_, &sum))
        return *this = none();
    raw_ = sum;
    return *this;
}

Currency& Currency::operator-=(const Currency& other)
{
    qint64 difference = 0;
    if (invalid_ || other.invalid_ || __builtin_sub_overflow(raw_, other.raw_, &difference))
        return *this = none();
    raw_ = difference;
    return *this;
}

Currency Currency::product(const Currency& a, const Currency& b, qint64 divisor)
{
    if (!a.isValid() || !b.isValid() || divisor <= 0)
        return none();
    // Two raws multiply to a scale of 10^8, so dividing by kScale x divisor returns to 10^4 with a
    // single rounding. Example: 1.5 x 2.5 is 15000 x 25000 = 375000000, and / 10000 = 37500, which
    // is 3.75.
    const Wide raw = divideHalfEven(Wide(a.raw_) * Wide(b.raw_), Wide(kScale) * divisor);
    return fromWide(raw).value_or(none());
}

Currency operator*(const Currency& a, double b)
{
    if (!a.isValid())
        return Currency::none();
    return Currency::fromDouble(a.toDouble() * b).value_or(Currency::none());
}

Currency operator/(const Currency& a, double b)
{
    if (!a.isValid())
        return Currency::none();
    // Dividing by zero gives an infinity or NaN, which fromDouble refuses, so the result is none.
    return Currency::fromDouble(a.toDouble() / b).value_or(Currency::none());
}

} // namespace runtime
