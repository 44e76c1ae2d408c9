/*
 * Rewrites dots that cannot be group separators into the locale's decimal point. This happens only
 * where the locale groups with a dot; other locales get the text back unchanged and untrimmed.
 * "10.5" has one digit after its dot and becomes "10,5", while "1.234" keeps its dot.
 */
#include "platform/runtime/keypad_decimals.h"

#include <QLocale>

namespace runtime {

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
        const bool afterDigit = i > 0 && read[i - 1].isDigit();
        if (digits != 3 || !afterDigit)
            read.replace(i, 1, locale.decimalPoint());
    }
    return read;
}

} // namespace runtime
