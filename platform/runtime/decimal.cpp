/*
 * Builds and reads Decimal digit strings. decimalOf makes digits and a point position either from
 * a double, through scientific to_chars at the requested precision, or from a scaled integer
 * exactly. trimZeros brings each result to the form the header sets out. The remaining functions
 * round those digits or read them back out as an integer part, a fraction or general text.
 */
#include "platform/runtime/decimal.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace runtime::detail {
namespace {

void trimZeros(Decimal& d)
{
    const auto first = d.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        d.digits.clear();
        d.pointPos = 0;
        return;
    }
    d.digits.erase(0, first);
    d.pointPos -= int(first);
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
}

} // namespace

Decimal decimalOf(double value, int significant)
{
    char buf[64];
    // Scientific form with significant-1 decimals gives exactly `significant` correctly rounded
    // digits: 123.456 at 4 gives "1.235e+02".
    const auto res
        = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, significant - 1);
    const std::string text(buf, res.ptr);
    const auto e = text.find('e');
    Decimal d;
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.')
            d.digits += text[i];
    // The printed exponent places the point after the first digit, so pointPos is one more:
    // 1.235e+02 becomes 0.1235 x 10^3.
    d.pointPos = std::atoi(text.c_str() + e + 1) + 1;
    trimZeros(d);
    return d;
}

Decimal decimalOf(qint64 raw, int scale)
{
    // Negating through unsigned arithmetic also handles the minimum qint64, which has no positive
    // counterpart.
    const quint64 magnitude = raw < 0 ? quint64(0) - quint64(raw) : quint64(raw);
    Decimal d;
    d.digits = std::to_string(magnitude);
    d.pointPos = int(d.digits.size()) - scale;
    trimZeros(d);
    return d;
}

void roundHalfAway(Decimal& d, int decimals)
{
    const int keep = d.pointPos + decimals;
    if (keep >= int(d.digits.size()))
        return;
    // A negative keep means the value is below half of the last kept place, so it rounds to zero.
    if (keep < 0) {
        d = {};
        return;
    }
    // The first dropped digit alone decides half away from zero. Example: digits "12345" at
    // pointPos 1 with 3 decimals keep "1234" and drop '5', giving 1.235.
    const bool up = d.digits[std::size_t(keep)] >= '5';
    d.digits.resize(std::size_t(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[std::size_t(i)] == '9')
            d.digits[std::size_t(i--)] = '0';
        // A carry through all nines adds a leading 1: 0.996 at two places becomes "100", which is
        // trimmed to 1.
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.pointPos;
        } else {
            ++d.digits[std::size_t(i)];
        }
    }
    trimZeros(d);
}

std::string integerDigits(const Decimal& d)
{
    if (d.pointPos <= 0)
        return {};
    const auto n = std::size_t(d.pointPos);
    std::string out = d.digits.substr(0, n);
    // Zeros fill the gap when the point lies past the stored digits: "12" at pointPos 4 gives
    // "1200".
    out.append(n > out.size() ? n - out.size() : 0, '0');
    return out;
}

std::string fractionDigits(const Decimal& d, int count)
{
    std::string out;
    for (int j = 0; j < count; ++j) {
        const int i = d.pointPos + j;
        // Places before the first digit or after the last one read as zeros.
        out += (i >= 0 && i < int(d.digits.size())) ? d.digits[std::size_t(i)] : '0';
    }
    return out;
}

std::string generalText(const Decimal& d, int significant)
{
    if (d.isZero())
        return "0";
    const int exp10 = d.pointPos - 1;
    // With 15 significant digits, 1e15 gives "1E+15" and 0.000015 (exp10 -5) gives "1.5E-05".
    if (exp10 < -4 || exp10 >= significant) {
        std::string out(1, d.digits[0]);
        if (d.digits.size() > 1)
            out += '.' + d.digits.substr(1);
        const int a = std::abs(exp10);
        out += exp10 < 0 ? "E-" : "E+";
        if (a < 10)
            out += '0';
        return out + std::to_string(a);
    }
    std::string out = integerDigits(d);
    if (out.empty())
        out = "0";
    const int fraction = int(d.digits.size()) - d.pointPos;
    if (fraction > 0)
        out += '.' + fractionDigits(d, fraction);
    return out;
}

} // namespace runtime::detail
