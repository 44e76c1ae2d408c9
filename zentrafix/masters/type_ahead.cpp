#include "zentrafix/masters/type_ahead.h"

#include "platform/db/condition.h"
#include "platform/db/recordset.h"

namespace zentrafix {

namespace {

// The text as a LIKE pattern that matches only itself: each wildcard character in brackets.
QString literalPattern(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('#') || c == QLatin1Char('['))
            out += QLatin1Char('[') + c + QLatin1Char(']');
        else
            out += c;
    }
    return out;
}

bool begins(const db::Value& value, const QString& prefix)
{
    return value.toString().trimmed().toUpper().startsWith(prefix);
}

} // namespace

bool findTypedPrefix(db::Recordset& stored, const QString& field, const QString& typed)
{
    const QString t = typed.trimmed().toUpper();
    if (stored.recordCount() == 0)
        return false;
    stored.moveFirst();
    if (t.isEmpty())
        return true;
    // The database narrows the walk to the candidates (the collation already ignores
    // case; a value may also start with blanks); each candidate is then checked exactly.
    const db::Condition candidates = db::like(field, literalPattern(t) + QLatin1Char('*')) ||
                                     db::like(field, QStringLiteral(" *"));
    for (bool found = stored.findFirst(candidates); found; found = stored.findNext(candidates))
        if (begins(stored.value(field), t))
            return true;
    return false;
}

} // namespace zentrafix
