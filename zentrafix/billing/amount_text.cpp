/*
 * Turns amounts into screen text: the pattern forms wrap the value in an optional for
 * formatAmount, and the plain forms use the currency's own text or runtime::CStr.
 */
#include "zentrafix/billing/amount_text.h"

#include "zentrafix/printing/text_columns.h"

#include "platform/runtime/currency.h"
#include "platform/runtime/regional_number.h"

namespace zentrafix {

using runtime::Currency;

QString amountText(const Currency& value, const QString& pattern)
{
    // An invalid currency shows blank instead of reaching formatAmount.
    if (!value.isValid())
        return {};
    return formatAmount(std::optional<Currency>(value), pattern);
}

QString amountText(double value, const QString& pattern) { return formatAmount(std::optional<double>(value), pattern); }

QString plainText(const Currency& value) { return value.toText(); }

QString plainText(double value) { return runtime::CStr(value); }

} // namespace zentrafix
