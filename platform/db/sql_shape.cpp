/*
 * Decides whether SQL text is a SELECT and whether each result row comes from one table row. To do
 * this it collects upper-cased words found after SELECT, outside quotes, comments and parentheses,
 * and looks for DISTINCT or ALL first and for grouping or compound keywords anywhere.
 * looksLikeName separately checks that text is a bare name.
 */
#include "platform/db/sql_shape.h"

#include <QStringList>

namespace db::detail {

namespace {

bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

} // namespace

SqlShape analyseSql(const QString& sql)
{
    SqlShape shape;
    const QString t = sql.trimmed();
    // SELECT must be followed by a non-identifier character, so SELECTED fails. The size check
    // comes before t[6] is read.
    if (!t.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) || t.size() < 7 || isIdentChar(t[6]))
        return shape;
    shape.isSelect = true;
    // afterSelect starts right after the keyword, with any blank that follows it.
    shape.afterSelect = t.mid(6);
    shape.plainRows = true;

    // Words at the top level (outside quotes, comments and parentheses).
    QStringList words;
    int depth = 0;
    const QString& s = shape.afterSelect;
    for (int i = 0; i < s.size();) {
        const QChar c = s[i];
        // Quoted and bracketed parts are skipped whole; doubled quotes escape, except inside
        // brackets.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            ++i;
            while (i < s.size()) {
                if (s[i] == close) {
                    if (close != QLatin1Char(']') && i + 1 < s.size() && s[i + 1] == close) {
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            ++i;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < s.size() && s[i + 1] == QLatin1Char('-')) {
            // The newline itself is skipped later by the final ++i.
            while (i < s.size() && s[i] != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < s.size() && s[i + 1] == QLatin1Char('*')) {
            const int end = s.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? int(s.size()) : end + 2;
            continue;
        }
        if (c == QLatin1Char('(')) {
            ++depth;
            ++i;
            continue;
        }
        if (c == QLatin1Char(')')) {
            --depth;
            ++i;
            continue;
        }
        if (isIdentChar(c)) {
            int j = i;
            while (j < s.size() && isIdentChar(s[j]))
                ++j;
            // Words inside parentheses are not collected, so keywords in a subquery or a function
            // call leave plainRows alone.
            if (depth == 0)
                words << s.mid(i, j - i).toUpper();
            i = j;
            continue;
        }
        ++i;
    }
    // DISTINCT or ALL counts only as the first word after SELECT.
    if (!words.isEmpty() && (words.first() == QLatin1String("DISTINCT") || words.first() == QLatin1String("ALL")))
        shape.plainRows = false;
    for (const QString& w : words) {
        if (w == QLatin1String("GROUP") || w == QLatin1String("HAVING") || w == QLatin1String("UNION")
            || w == QLatin1String("INTERSECT") || w == QLatin1String("EXCEPT") || w == QLatin1String("VALUES"))
            shape.plainRows = false;
    }
    return shape;
}

bool looksLikeName(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    // Inner blanks are allowed, so ORDER DETAILS passes but a.b does not.
    for (QChar c : t)
        if (!isIdentChar(c) && c != QLatin1Char(' '))
            return false;
    return true;
}

} // namespace db::detail
