#include "zentrafix/masters/type_ahead.h"

#include "platform/db/condition.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

#include <optional>

namespace zentrafix {

namespace {

// Beyond this many rows beginning as the text does, the first stored is found sooner by
// walking the rows in stored order.
constexpr int kMostCandidates = 256;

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

// The letters of a text as the collation compares them before accents (base letter, no case),
// so the texts that begin with the same letters sort together.
QString letters(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case 0xDF: c = QLatin1Char('S'); break; // ß
        case 0xD8:
        case 0xF8: c = QLatin1Char('O'); break; // Ø ø
        case 0xD0:
        case 0xF0: c = QLatin1Char('D'); break; // Ð ð
        default:
            if (const QString d = c.decomposition(); !d.isEmpty() && d.at(0).unicode() < 128 && d.at(0).isLetter())
                c = d.at(0);
        }
        out += c.toUpper();
    }
    return out;
}

// The matching row stored first among those of `sorted` from its first row on while their
// letters begin with `lead`; nullopt when there are more than kMostCandidates of them.
struct Walk {
    db::Recordset set;
    std::optional<db::Bookmark> first;
    bool tooMany = false;
};

Walk walk(db::Recordset sorted, const QString& field, const QString& prefix, const QString& lead)
{
    Walk w{sorted, std::nullopt, false};
    int seen = 0;
    for (; !sorted.eof(); sorted.moveNext()) {
        const db::Value v = sorted.value(field);
        if (!letters(v.toString()).startsWith(lead))
            break;
        if (++seen > kMostCandidates) {
            w.tooMany = true;
            break;
        }
        if (begins(v, prefix)) {
            const db::Bookmark here = sorted.bookmark();
            if (!w.first || here.key < w.first->key)
                w.first = here;
        }
    }
    return w;
}

db::Recordset inStoredOrder(db::Database& database, const QString& table, const db::Condition& where,
                            const QString& field, const QString& prefix)
{
    db::Recordset stored = database.openRecordset(table, where);
    // The database narrows the walk to the candidates (the collation already ignores case;
    // a value may also start with blanks); each candidate is then checked exactly.
    const db::Condition candidates
        = db::like(field, literalPattern(prefix) + QLatin1Char('*')) || db::like(field, QStringLiteral(" *"));
    for (bool found = stored.findFirst(candidates); found; found = stored.findNext(candidates))
        if (begins(stored.value(field), prefix))
            return stored;
    return {};
}

} // namespace

db::Recordset findTypedPrefix(db::Database& database, const QString& table, const db::Condition& where,
                              const QString& field, const QString& typed)
{
    const QString t = typed.trimmed().toUpper();
    if (t.isEmpty()) {
        db::Recordset stored = database.openRecordset(table, where);
        return stored.eof() ? db::Recordset() : stored;
    }
    // The rows that begin with the text and those that begin with a blank lie each in one
    // stretch of the field's order: they are read through its index, not the whole table.
    const auto narrowed = [&](const db::Condition& range) { return where.isEmpty() ? range : where && range; };
    const db::SortList order{db::Sort{field}};
    Walk named = walk(database.openRecordset(table, narrowed(db::ge(field, t)), order), field, t, letters(t));
    if (named.tooMany)
        return inStoredOrder(database, table, where, field, t);
    const QString blank = QStringLiteral(" ");
    Walk blanks = walk(
        database.openRecordset(table, narrowed(db::ge(field, blank) && db::lt(field, QStringLiteral("!"))), order),
        field, t, blank);
    if (blanks.tooMany)
        return inStoredOrder(database, table, where, field, t);
    Walk* best = nullptr;
    for (Walk* w : {&named, &blanks})
        if (w->first && (!best || w->first->key < best->first->key))
            best = w;
    if (!best)
        return {};
    best->set.setBookmark(*best->first);
    return best->set;
}

} // namespace zentrafix
