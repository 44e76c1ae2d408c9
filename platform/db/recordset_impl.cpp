#include "platform/db/recordset_impl.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/field_names.h"
#include "platform/db/recordset_notify.h"
#include "platform/db/recordset_paging.h"
#include "platform/db/sql_shape.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <sqlite3.h>

namespace db::detail {

namespace {

// The sets open on each connection, told when a rollback undoes what they show.
QHash<const Connection*, std::vector<std::weak_ptr<RecordsetImpl>>>& openSets()
{
    static QHash<const Connection*, std::vector<std::weak_ptr<RecordsetImpl>>> sets;
    return sets;
}

void registerSet(const Connection* conn, const std::shared_ptr<RecordsetImpl>& rs)
{
    std::vector<std::weak_ptr<RecordsetImpl>>& list = openSets()[conn];
    if (list.size() >= 16 && (list.size() & (list.size() - 1)) == 0)
        list.erase(std::remove_if(list.begin(), list.end(), [](const auto& w) { return w.expired(); }), list.end());
    list.push_back(rs);
}

} // namespace

std::shared_ptr<RecordsetImpl> RecordsetImpl::open(std::shared_ptr<Connection> conn, Definition def)
{
    conn->ensureOpen();
    std::shared_ptr<RecordsetImpl> rs(new RecordsetImpl());
    rs->conn_ = std::move(conn);
    rs->def_ = std::move(def);
    rs->build();
    registerSet(rs->conn_.get(), rs);
    return rs;
}

void RecordsetImpl::rolledBack(const Connection* conn)
{
    auto it = openSets().find(conn);
    if (it == openSets().end())
        return;
    std::vector<std::shared_ptr<RecordsetImpl>> live;
    for (const std::weak_ptr<RecordsetImpl>& w : it.value())
        if (auto rs = w.lock())
            live.push_back(std::move(rs));
    it.value().assign(live.begin(), live.end());
    for (const std::shared_ptr<RecordsetImpl>& rs : live)
        if (rs->isOpen())
            rs->afterRollback();
}

void RecordsetImpl::build()
{
    const ReadScope scope(*conn_);
    keys_.clear();
    tail_.clear();
    placed_.clear();
    rows_.clear();
    rowCache_.clear();
    pageFrom_ = 0;
    pageKeys_.clear();
    pageValues_.clear();
    current_ = nullptr;
    lastBlockFirst_ = 0;
    blockSql_.clear(); // the columns may have changed since
    lookup_.clear();
    lookupValid_ = false;
    complete_ = true;
    unread_.reset();
    cursorSet_ = false;
    pagesRead_ = 0;
    backRev_.clear();
    backLookup_.clear();
    backLookupValid_ = false;
    backSet_ = false;
    backPagesRead_ = 0;
    rowLoaded_ = false;
    onDeleted_ = false;
    engineNumbers_.reset();
    newRow_.clear();
    restThroughIndex_ = false;
    switch (def_.kind) {
    case SourceKind::Table: buildTable(); break;
    case SourceKind::SqlKeyed: buildSqlKeyed(); break;
    case SourceKind::Snapshot: buildSnapshot(); break;
    }
    pos_ = keys_.empty() ? -1 : 0;
}

void RecordsetImpl::ensureOpen() const
{
    if (closed_ || !conn_ || !conn_->isOpen())
        raise(ObjectClosed);
}

void RecordsetImpl::ensureUpdatable() const
{
    ensureOpen();
    if (!updatable())
        raise(ReadOnly);
}

bool RecordsetImpl::find(const Condition& c, Direction dir)
{
    ensureOpen();
    const bool forward = dir == Direction::First || dir == Direction::Next;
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
                sql += forward ? QStringLiteral(" AND rowid >= ? ORDER BY rowid") : QStringLiteral(" AND rowid <= ? ORDER BY rowid DESC");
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
        renderCondition(c, [this](const QString& f) { return resolveBase(f); }, sql, params);
    }
    noMatch_ = found < 0;
    if (found < 0)
        return false;
    moveTo(found, havePreloaded ? &preloaded : nullptr);
    return true;
}

void RecordsetImpl::setIndex(const QString& name)
{
    ensureOpen();
    if (def_.type != RecordsetType::Table)
        raise(InvalidOperation);
    const IndexDef* idx = tdef_->index(name);
    if (!idx)
        raise(NotAnIndex, name);
    notify([](RecordsetListener& l, Recordset& r) { l.aboutToMove(r); });
    discardEdit();
    def_.index = idx->name;
    build();
    notify([](RecordsetListener& l, Recordset& r) { l.reset(r); });
    notify([](RecordsetListener& l, Recordset& r) { l.moved(r); });
}

bool RecordsetImpl::seek(Op op, const ValueList& key)
{
    ensureOpen();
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
            marks << valueTerm(*tdef_, idx->fields[int(i)]);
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
        cached = seekSql_.insert(cacheKey, QStringLiteral("SELECT rowid, %1 FROM %2 WHERE %3 ORDER BY %4 LIMIT 1")
                                               .arg(baseColumns_, quoteIdentifier(def_.table), where,
                                                    order.join(QStringLiteral(", "))));
    }
    qint64 foundKey = 0;
    bool found = false;
    ValueList row;
    {
        Query q(*conn_, cached.value());
        q.bindAll(params);
        if (q.step()) {
            found = true;
            foundKey = q.int64(0);
            row = rowFrom(q, 1);
        }
    }
    noMatch_ = !found;
    if (!found)
        return false;
    int p = positionOf(foundKey);
    if (p < 0) // a row written since the set read that part: a table set shows it in its place
        p = placeByIndex(foundKey);
    moveTo(p, &row);
    return true;
}

std::shared_ptr<RecordsetImpl> RecordsetImpl::derive(const Condition* extraWhere, const SortList* newOrder) const
{
    ensureOpen();
    if (def_.type == RecordsetType::Table)
        raise(InvalidOperation, extraWhere ? QStringLiteral("Filter") : QStringLiteral("Sort"));
    Definition def = def_;
    if (extraWhere)
        def.where = def.where && *extraWhere;
    if (newOrder)
        def.order = *newOrder;
    return open(conn_, def);
}

void RecordsetImpl::requery()
{
    ensureOpen();
    notify([](RecordsetListener& l, Recordset& r) { l.aboutToMove(r); });
    discardEdit();
    build();
    noMatch_ = false;
    notify([](RecordsetListener& l, Recordset& r) { l.reset(r); });
    notify([](RecordsetListener& l, Recordset& r) { l.moved(r); });
}

void RecordsetImpl::afterRollback()
{
    // The rows the rollback took away go, the ones it brought back come; the current row
    // stays current when it is still there. A row being added or edited stays so: storing
    // it again after a failed transaction is the usual way on.
    try {
        const bool hadCurrent = hasCurrent();
        const qint64 current = hadCurrent ? keyAt(pos_) : 0;
        build();
        noMatch_ = false;
        if (hadCurrent && def_.kind != SourceKind::Snapshot) {
            const int p = positionOf(current);
            if (p >= 0)
                pos_ = p;
        }
    } catch (const Error&) {
        // The set's table itself went with the rollback: the set closes.
        close();
        return;
    }
    notify([](RecordsetListener& l, Recordset& r) { l.reset(r); });
    notify([](RecordsetListener& l, Recordset& r) { l.moved(r); });
}

void RecordsetImpl::close()
{
    if (closed_)
        return;
    closed_ = true;
    mode_ = EditMode::None;
    keys_.clear();
    tail_.clear();
    backRev_.clear();
    backLookup_.clear();
    backSet_ = false;
    placed_.clear();
    complete_ = true;
    rows_.clear();
    lookup_.clear();
    ownRow_.clear();
    current_ = nullptr;
    rowLoaded_ = false;
    buffer_.clear();
    pos_ = -1;
    notify([](RecordsetListener& l, Recordset& r) { l.reset(r); });
}

bool RecordsetImpl::isOpen() const
{
    return !closed_ && conn_ && conn_->isOpen();
}

void RecordsetImpl::addListener(RecordsetListener* l)
{
    if (l && std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end())
        listeners_.push_back(l);
}

void RecordsetImpl::removeListener(RecordsetListener* l)
{
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), l), listeners_.end());
}

} // namespace db::detail
