/*
 * Both readers treat text that is empty after trimming as empty and return the caller's default
 * unchanged. Any other text first goes through keypadDecimals, then is parsed by
 * Currency::fromText or CDbl, whose empty optional reports text that is no number.
 */
#include "zentrafix/core/typed_number.h"

#include "platform/runtime/currency.h"
#include "platform/runtime/keypad_decimals.h"
#include "platform/runtime/regional_number.h"

namespace zentrafix {

std::optional<runtime::Currency> readAmount(const QString& text, const runtime::Currency& empty)
{
    // Trimming first makes "  " read as empty rather than fail as no number.
    if (text.trimmed().isEmpty())
        return empty;
    return runtime::Currency::fromText(runtime::keypadDecimals(text));
}

std::optional<double> readNumber(const QString& text, double empty)
{
    if (text.trimmed().isEmpty())
        return empty;
    return runtime::CDbl(runtime::keypadDecimals(text));
}

} // namespace zentrafix
