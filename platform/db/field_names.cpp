/*
 * Splits field names as programs write them into an optional table part and a field part, removing
 * one pair of brackets or double quotes from each part.
 */
#include "platform/db/field_names.h"

namespace db::detail {

QString stripBrackets(QString s)
{
    s = s.trimmed();
    // Only one matching outer pair comes off, so "[[x]]" becomes "[x]"; a lone "[" or an unmatched
    // pair stays as written.
    if (s.size() >= 2
        && ((s.startsWith(QLatin1Char('[')) && s.endsWith(QLatin1Char(']')))
            || (s.startsWith(QLatin1Char('"')) && s.endsWith(QLatin1Char('"')))))
        s = s.mid(1, s.size() - 2);
    return s;
}

SplitName splitName(const QString& raw)
{
    const QString s = raw.trimmed();
    int dot = -1;
    const QChar last = s.isEmpty() ? QChar() : s.back();
    // A quoted last part may contain dots. Its opening mark is searched before the closing one,
    // and the name counts as qualified only when a dot comes right before it. For example,
    // "[Table].[Field]" splits at 7, but "[Name.With dot]" has its opening mark at 0 and so stays
    // whole.
    if (last == QLatin1Char(']') || last == QLatin1Char('"')) {
        const QChar open = last == QLatin1Char(']') ? QLatin1Char('[') : QLatin1Char('"');
        const int start = int(s.lastIndexOf(open, s.size() - 2));
        if (start > 0 && s[start - 1] == QLatin1Char('.'))
            dot = start - 1;
    } else {
        dot = int(s.lastIndexOf(QLatin1Char('.')));
    }
    // A dot at 0, as in ".Field", leaves the name unqualified and the dot kept.
    if (dot <= 0)
        return {QString(), stripBrackets(s)};
    return {stripBrackets(s.left(dot)), stripBrackets(s.mid(dot + 1))};
}

} // namespace db::detail
