#include "programador/time_entry.h"

namespace programador {

double leadingNumber(const QString& text)
{
    // Blanks are removed everywhere, not only at the ends, so " 2 3 " becomes 23.
    QString s;
    for (QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            s += c;

    int i = 0;
    QString number;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        number += s[i++];
    bool digits = false;
    while (i < s.size() && s[i] >= u'0' && s[i] <= u'9') {
        number += s[i++];
        digits = true;
    }
    if (i < s.size() && s[i] == u'.') {
        number += s[i++];
        while (i < s.size() && s[i] >= u'0' && s[i] <= u'9') {
            number += s[i++];
            digits = true;
        }
    }
    // A sign or point with no digit next to it, as in "-" or ".", reads 0.
    if (!digits)
        return 0;
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E' || s[i] == u'd' || s[i] == u'D')) {
        QString exponent = QStringLiteral("e");
        int j = i + 1;
        if (j < s.size() && (s[j] == u'+' || s[j] == u'-'))
            exponent += s[j++];
        bool expDigits = false;
        while (j < s.size() && s[j] >= u'0' && s[j] <= u'9') {
            exponent += s[j++];
            expDigits = true;
        }
        // An exponent with no digits is left off, so "2e" reads 2.
        if (expDigits)
            number += exponent;
    }
    bool ok = false;
    const double v = number.toDouble(&ok);
    return ok ? v : 0;
}

std::optional<int> wholeEntry(const QString& text, int max)
{
    const QString digits = text.trimmed();
    // At most nine digits keeps toInt within int range. With no sign allowed the value cannot be
    // negative, so only max needs a check.
    if (digits.isEmpty() || digits.size() > 9)
        return std::nullopt;
    for (QChar c : digits)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const int value = digits.toInt();
    if (value > max)
        return std::nullopt;
    return value;
}

} // namespace programador
