#include "zentrafix/core/typed_number.h"

#include "platform/runtime/currency.h"
#include "platform/runtime/regional_number.h"

#include <QLocale>

namespace zentrafix {

QString keypadDecimals(const QString& text)
{
    const QLocale locale;
    if (locale.groupSeparator() != QLatin1String("."))
        return text;
    QString read = text.trimmed();
    for (qsizetype i = read.indexOf(u'.'); i >= 0; i = read.indexOf(u'.', i + 1)) {
        qsizetype digits = 0;
        while (i + 1 + digits < read.size() && read[i + 1 + digits].isDigit())
            ++digits;
        if (digits != 3)
            read.replace(i, 1, locale.decimalPoint());
    }
    return read;
}

std::optional<runtime::Currency> readAmount(const QString& text, const runtime::Currency& empty)
{
    if (text.trimmed().isEmpty())
        return empty;
    return runtime::Currency::fromText(keypadDecimals(text));
}

std::optional<double> readNumber(const QString& text, double empty)
{
    if (text.trimmed().isEmpty())
        return empty;
    return runtime::CDbl(keypadDecimals(text));
}

} // namespace zentrafix
