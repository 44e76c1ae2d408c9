#include "zentrafix/billing/amount_text.h"

#include "platform/runtime/currency.h"
#include "platform/runtime/format_number.h"
#include "platform/runtime/regional_number.h"

#include <QLocale>

namespace zentrafix {

using runtime::Currency;

namespace {

QString trimmed(QString text)
{
    const QString separator = QLocale().decimalPoint();
    if (text.endsWith(separator))
        text.chop(separator.size());
    if (text.isEmpty() || text == QLatin1String("-"))
        return QStringLiteral("0");
    return text;
}

} // namespace

QString amountText(const Currency& value, const QString& pattern)
{
    if (!value.isValid())
        return {};
    return trimmed(runtime::Format(value, pattern));
}

QString amountText(double value, const QString& pattern) { return trimmed(runtime::Format(value, pattern)); }

QString plainText(const Currency& value) { return value.toText(); }

QString plainText(double value) { return runtime::CStr(value); }

} // namespace zentrafix
