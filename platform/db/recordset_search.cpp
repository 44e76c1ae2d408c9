#include "platform/db/recordset_impl.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/recordset_notify.h"
#include "platform/db/recordset_paging.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace db::detail {

bool RecordsetImpl::find(const Condition& c, Direction dir)
{
    ensureOpen();
    if (schemaUnchecked_) {
        const ReadScope scope(*conn_);
        checkSchema();
    }
    // The look, the follow and the search read one state of the file, locking it once.
    std::optional<ReadScope> scope = readingOn(!complete_ && !firstPageDue_);
    lookAtFile();
    const bool forward = dir == Direction::First || dir == Direction::Next;
    if (dir == Direction::Next || dir == Direction::Previous)
        settle();
    // Rows written elsewhere may have left their place in the order: the search then reads
    // the set.
    followChanges(keptVersion_ >= 0 ? std::optional<qint64>(keptVersion_) : std::nullopt);
    if ((dir == Direction::First || dir == Direction::Last) && findInOrder(c, forward, scope))
        return !noMatch_;
    scope.reset();
    readFirstPage();
    // In row-id order the search reads the set only as far as the row it finds, from the
    // start or the end; any other search reads it to its end first.
    const bool lazy = sortedByKey_ && !complete_;
    if (!lazy)
        readAll();
    const int n = lazy && forward ? std::numeric_limits<int>::max() : size();
    // The range of positions the search may land on, walked from `first` towards `last`.
    int from = 0, to = n - 1;
    switch (dir) {
    case Direction::First:
    case Direction::Last: break;
    case Direction::Next: from = onDeleted_ ? pos_ : pos_ + 1; break;
    case Direction::Previous: to = pos_ - 1; break;
    }
    from = std::max(from, 0);
    to = std::min(to, n - 1);
    if (lazy && !reach(forward ? from : to))
        to = from - 1;
    int found = -1;
    ValueList preloaded;
    bool havePreloaded = false;

    if (from <= to) {
        if (def_.kind == SourceKind::Snapshot) {
            const ColumnResolver resolve = [this](const QString& f) { return resolveOuter(f); };
            for (int i = forward ? from : to; forward ? i <= to : i >= from; i += forward ? 1 : -1) {
                if (evaluateCondition(c, resolve, rows_[size_t(keyAt(i))])) {
                    found = i;
                    break;
                }
            }
        } else {
            const ColumnResolver resolve = [this](const QString& f) { return resolveBase(f); };
            QString sql = findSql_;
            ValueList params;
            renderCondition(c, resolve, sql, params);
            if (sortedByKey_) {
                // Row ids and positions run in the same order: the first member found is the one.
                sql += forward ? QStringLiteral(" AND rowid >= ? ORDER BY rowid")
                               : QStringLiteral(" AND rowid <= ? ORDER BY rowid DESC");
                params.push_back(Value(keyAt(forward ? from : to)));
                Query q(*conn_, sql);
                q.bindAll(params);
                while (q.step()) {
                    const int p = positionOf(q.int64(0));
                    if (p >= from && p <= to) {
                        found = p;
                        preloaded = rowFrom(q, 1);
                        havePreloaded = true;
                        break;
                    }
                }
            } else {
                Query q(*conn_, sql);
                q.bindAll(params);
                while (q.step()) {
                    const int p = positionOf(q.int64(0));
                    if (p < from || p > to)
                        continue;
                    if (found < 0 || (forward ? p < found : p > found))
                        found = p;
                }
            }
        }
    } else if (def_.kind != SourceKind::Snapshot) {
        // Nothing to search, but a bad field or value is still an error.
        QString sql;
        ValueList params;
        renderCondition(
            c, [this](const QString& f) { return resolveBase(f); }, sql, params);
    }
    noMatch_ = found < 0;
    if (found < 0)
        return false;
    moveTo(found, havePreloaded ? &preloaded : nullptr);
    return true;
}

bool RecordsetImpl::findInOrder(const Condition& c, bool forward, std::optional<ReadScope>& scope)
{
    // The first (or last) match in the set's order is the first row of one statement, when
    // the set holds its rows in that order alone: none added through it, none kept in an
    // older place, none read from its end. In row-id order a row changed through the set
    // keeps the place of its id: those rows are searched by id besides, as they may have
    // left the filter.
    if (complete_ || def_.kind != SourceKind::Table || !tail_.empty() || !backRev_.empty() || elsewhere_
        || (!placed_.empty() && (!sortedByKey_ || placed_.size() > size_t(kRowsByKey))))
        return false;
    QString condition;
    ValueList conditionParams;
    renderCondition(
        c, [this](const QString& f) { return resolveBase(f); }, condition, conditionParams);
    std::optional<qint64> key;
    ValueList row, values;
    const int orderColumns = int(pageOrder_.size());
    const auto firstOf = [&](QString sql, ValueList params) {
        sql = firstPageSelect_ + QStringLiteral(" WHERE ") + condition + sql
            + (forward ? pageOrderSql_ : backOrderSql_);
        params.insert(params.begin(), conditionParams.begin(), conditionParams.end());
        params.push_back(Value(qint64(1)));
        Query q(*conn_, sql);
        q.bindAll(params);
        if (!q.step())
            return;
        const qint64 k = q.int64(0);
        if (key && (forward ? k > *key : k < *key))
            return;
        key = k;
        values = orderValuesFrom(q, 1);
        row = rowFrom(q, 1 + orderColumns);
    };
    firstOf(pageFilter_.isEmpty() ? QString() : QStringLiteral(" AND (") + pageFilter_ + QLatin1Char(')'), pageParams_);
    if (!placed_.empty()) {
        ValueList ids;
        const QString among = rowIdIn(std::vector<qint64>(placed_.begin(), placed_.end()), 0, ids);
        firstOf(QStringLiteral(" AND ") + among, ids);
    }
    scope.reset();
    if (!key) {
        noMatch_ = true;
        return true;
    }
    // In row-id order a match past the last row read is one of the rows still to read.
    if (floatTo(*key, &row, sortedByKey_ && (!cursorSet_ || *key > cursorKey_), values)) {
        noMatch_ = false;
        return true;
    }
    const int p = positionOf(*key);
    if (p < 0)
        return false; // written by another connection where the set has read: not one of its rows
    noMatch_ = false;
    moveTo(p, &row);
    return true;
}

void RecordsetImpl::setIndex(const QString& name)
{
    ensureOpen();
    if (def_.type != RecordsetType::Table)
        raise(InvalidOperation);
    const IndexDef* idx = tdef_->index(name);
    if (!idx && recheckSchema())
        idx = tdef_->index(name); // made since the definition the set holds was read
    if (!idx)
        raise(NotAnIndex, name);
    notify([](RecordsetListener& l, Recordset& r) { l.aboutToMove(r); });
    discardEdit();
    def_.index = idx->name;
    build(false);
    notify([](RecordsetListener& l, Recordset& r) { l.reset(r); });
    notify([](RecordsetListener& l, Recordset& r) { l.moved(r); });
}

bool RecordsetImpl::seek(Op op, const ValueList& key)
{
    ensureOpen();
    // A set opened on a cached definition checks the schema in the transaction of its Seek.
    std::optional<ReadScope> scope;
    if (schemaUnchecked_) {
        scope.emplace(*conn_);
        checkSchema();
    }
    if (def_.type != RecordsetType::Table)
        raise(InvalidOperation, QStringLiteral("Seek"));
    if (def_.index.isEmpty())
        raise(InvalidOperation, inProgramLanguage("Seek sin índice activo", "Seek without a current index"));
    const IndexDef* idx = tdef_->index(def_.index);
    if (!idx)
        raise(NotAnIndex, def_.index);
    if (key.empty() || key.size() > size_t(idx->fields.size()))
        raise(InvalidArgument, QStringLiteral("Seek"));
    if (op == Op::Like || op == Op::IsNull || op == Op::IsNotNull || op == Op::NotEqual)
        raise(InvalidArgument, opText(op));
    // A set not read to its end follows changes elsewhere as Seek reads (a row it finds
    // among the rows read takes its index place); one read to its end looks here.
    if (complete_) {
        readingOn(scope);
        lookAtFile();
    }

    ValueList params;
    params.reserve(key.size());
    for (size_t i = 0; i < key.size(); ++i) {
        const QString& name = idx->fields[int(i)];
        const FieldDef* f = tdef_->field(name);
        try {
            params.push_back(storageForm(f ? coerce(key[i], f->type, name) : key[i]));
        } catch (const Error&) {
            raise(CriteriaTypeMismatch, name);
        }
    }
    if (op != Op::Equal && key.size() > 1)
        params.insert(params.begin(), params.front()); // the first field's bound, below
    const int cacheKey = int(op) * 64 + int(key.size());
    auto cached = seekSql_.constFind(cacheKey);
    if (cached == seekSql_.constEnd()) {
        const bool backward = op == Op::Less || op == Op::LessEqual;
        QStringList cols, marks;
        for (size_t i = 0; i < key.size(); ++i) {
            cols << orderTerm(*tdef_, idx->fields[int(i)]);
            marks << QStringLiteral("?");
        }
        QString where;
        if (op == Op::Equal) {
            QStringList parts;
            for (int i = 0; i < cols.size(); ++i)
                parts << cols[i] + QStringLiteral(" = ") + marks[i];
            where = parts.join(QStringLiteral(" AND "));
        } else if (cols.size() == 1) {
            where = cols.first() + QLatin1Char(' ') + opText(op) + QLatin1Char(' ') + marks.first();
        } else {
            // The first field's bound alone lets the index be searched; the row value then
            // settles the rest.
            where = cols.first() + (backward ? QStringLiteral(" <= ") : QStringLiteral(" >= ")) + marks.first()
                + QStringLiteral(" AND (") + cols.join(QStringLiteral(", ")) + QStringLiteral(") ") + opText(op)
                + QStringLiteral(" (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        // The same order the set walks the index in; fields held equal add nothing to it (and
        // naming them keeps SQLite from reading the index in its order).
        QStringList order;
        for (int i = op == Op::Equal ? int(key.size()) : 0; i < idx->fields.size(); ++i)
            order << orderTerm(*tdef_, idx->fields[i]) + (backward ? QStringLiteral(" DESC") : QString());
        order << (backward ? QStringLiteral("rowid DESC") : QStringLiteral("rowid"));
        // The row with its order values first, as a page brings it.
        cached = seekSql_.insert(cacheKey,
                                 QStringLiteral("%1 WHERE %2 ORDER BY %3 LIMIT 1")
                                     .arg(firstPageSelect_, where, order.join(QStringLiteral(", "))));
    }
    qint64 foundKey = 0;
    bool found = false;
    ValueList row, values;
    {
        Query q(*conn_, cached.value());
        q.bindAll(params);
        if (q.step()) {
            found = true;
            foundKey = q.int64(0);
            values = orderValuesFrom(q, 1);
            row = rowFrom(q, 1 + int(pageOrder_.size()));
        }
    }
    scope.reset();
    noMatch_ = !found;
    if (!found)
        return false;
    // A row not read yet is current before its position is known: the set reads up to it,
    // or counts the rows before it, only when asked.
    if (floatTo(foundKey, &row, true, std::move(values)))
        return true;
    int p = positionOf(foundKey);
    if (p < 0) // a row written since the set read that part: a table set shows it in its place
        p = placeByIndex(foundKey);
    moveTo(p, &row);
    return true;
}

} // namespace db::detail
