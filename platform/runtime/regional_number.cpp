#include "platform/runtime/regional_number.h"

#include "platform/runtime/decimal.h"
#include "platform/runtime/number_text.h"

#include <cmath>

namespace runtime {

std::optional<double> CDbl(QStringView text, const QLocale& locale)
{
    const auto n = detail::readRegionalNumber(text, locale);
    if (!n)
        return std::nullopt;
    const double v = detail::toDouble(*n);
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

bool IsNumeric(QStringView text, const QLocale& locale) { return CDbl(text, locale).has_value(); }

QString CStr(double value, Precision precision, const QLocale& locale)
{
    if (!std::isfinite(value))
        return locale.toString(value);
    int digits = 15;
    if (precision == Precision::Single) {
        // Passing through float rounds to the nearest single-precision value before taking 7
        // digits.
        value = double(float(value));
        digits = 7;
    }
    const auto d = detail::decimalOf(value, digits);
    QString text = QString::fromLatin1(detail::generalText(d, digits));
    text.replace(u'.', locale.decimalPoint());
    // The "-" is added only when the rounded digits are not zero, so a tiny negative prints
    // without it.
    return (value < 0 && !d.isZero()) ? u'-' + text : text;
}

} // namespace runtime
