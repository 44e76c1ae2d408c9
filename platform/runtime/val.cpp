/*
 * Converts numbers to and from text without regard to locale. Val reads the leading number and
 * turns it into a double. Str writes 15 significant digits after a sign column.
 */
#include "platform/runtime/val.h"

#include "platform/runtime/decimal.h"
#include "platform/runtime/number_text.h"

#include <cmath>

namespace runtime {

double Val(QStringView text) { return detail::toDouble(detail::readLeadingNumber(text)); }

QString Str(double value)
{
    if (std::isnan(value))
        return QStringLiteral(" nan");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-inf") : QStringLiteral(" inf");
    const auto d = detail::decimalOf(value, 15);
    std::string text = detail::generalText(d, 15);
    // Drops the zero before the point, so "0.5" becomes ".5"; a lone "0" stays.
    if (text.size() > 1 && text.starts_with("0."))
        text.erase(0, 1);
    // A negative value whose decimal form is zero gets a blank, not "-".
    return QString::fromLatin1((value < 0 && !d.isZero()) ? "-" : " ") + QString::fromLatin1(text);
}

} // namespace runtime
