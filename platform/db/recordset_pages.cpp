#include "platform/db/recordset_impl.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/field_names.h"
#include "platform/db/recordset_paging.h"

#include <algorithm>
#include <limits>
#include <sqlite3.h>

namespace db::detail {

namespace {

// The index a filter narrows the table by: one whose first field a top-level condition of
// the filter compares with =, <, <=, >, >= or IS NULL. SQLite searches it for the filter.
const IndexDef* narrowingIndex(const Condition& c, const TableDef& table)
{
    if (c.kind() == Condition::Kind::And) {
        if (const IndexDef* idx = narrowingIndex(c.left(), table))
            return idx;
        return narrowingIndex(c.right(), table);
    }
    return comparisonIndex(c, table);
}

// Whether a comparison of the filter holds on every row of a range that bounds the same
// field beyond a row of the set (which meets the comparison) on the side it looks to.
bool impliedBy(const Condition& c, LeadBound lead, const QString& column, const ColumnResolver& resolve)
{
    if (c.kind() != Condition::Kind::Compare || c.value().isNull())
        return false;
    const std::optional<ColumnRef> ref = resolve(c.field());
    if (!ref || ref->sql != column)
        return false;
    switch (c.op()) {
    case Op::Equal: return lead == LeadBound::Equal;
    case Op::Less:
    case Op::LessEqual: return lead == LeadBound::Equal || lead == LeadBound::Below;
    case Op::Greater:
    case Op::GreaterEqual: return lead == LeadBound::Equal || lead == LeadBound::Above;
    default: return false;
    }
}

// The filter less its top-level comparisons such a range already implies.
Condition withoutImplied(const Condition& c, LeadBound lead, const QString& column, const ColumnResolver& resolve)
{
    if (c.kind() == Condition::Kind::And)
        return withoutImplied(c.left(), lead, column, resolve) && withoutImplied(c.right(), lead, column, resolve);
    return impliedBy(c, lead, column, resolve) ? Condition() : c;
}

} // namespace

void RecordsetImpl::planPages()
{
    // The set's order: its sort, else its index, else the row ids.
    pageOrder_.clear();
    if (!def_.order.isEmpty()) {
        pageOrder_ = def_.order;
    } else {
        const IndexDef* idx = nullptr;
        if (!def_.index.isEmpty()) {
            idx = tdef_->index(def_.index);
            if (!idx)
                raise(NotAnIndex, def_.index);
        }
        if (idx)
            for (const QString& f : idx->fields)
                pageOrder_.append(Sort{f, false});
    }
    sortedByKey_ = pageOrder_.isEmpty();
    narrowedByIndex_ = sortedByKey_ && !def_.where.isEmpty() && narrowingIndex(def_.where, *tdef_);
    walkRows_ = -1;
    filterWeighed_ = false;
    keysFromIndex_.reset();
    const ColumnResolver resolve = [this](const QString& f) { return resolveOuter(f); };
    pageFilter_.clear();
    pageParams_.clear();
    if (!def_.where.isEmpty())
        renderCondition(def_.where, resolve, pageFilter_, pageParams_);
    QStringList selected{QStringLiteral("rowid")};
    for (const Sort& s : pageOrder_) {
        const std::optional<ColumnRef> ref = resolveOuter(s.field.trimmed());
        if (!ref)
            raise(UnknownField, s.field);
        selected << ref->sql;
    }
    pageSelect_
        = QStringLiteral("SELECT %1 FROM %2").arg(selected.join(QStringLiteral(", ")), quoteIdentifier(def_.table));
    // The first page brings its first rows whole: a set opened is a set shown.
    firstPageSelect_ = QStringLiteral("SELECT %1, %2 FROM %3")
                           .arg(selected.join(QStringLiteral(", ")), baseColumns_, quoteIdentifier(def_.table));
    pageOrderSql_ = QStringLiteral(" ORDER BY ");
    if (!pageOrder_.isEmpty()) {
        renderOrder(pageOrder_, resolve, pageOrderSql_);
        pageOrderSql_ += QStringLiteral(", ");
    }
    pageOrderSql_ += QStringLiteral("rowid LIMIT ?");
    backOrderSql_ = QStringLiteral(" ORDER BY ");
    if (!pageOrder_.isEmpty()) {
        renderOrder(reversed(pageOrder_), resolve, backOrderSql_);
        backOrderSql_ += QStringLiteral(", ");
    }
    backOrderSql_ += QStringLiteral("rowid DESC LIMIT ?");
}

void RecordsetImpl::renderUnread(QString& sql, ValueList& params) const
{
    if (!pageFilter_.isEmpty()) {
        sql += QStringLiteral(" AND (") + pageFilter_ + QLatin1Char(')');
        params.insert(params.end(), pageParams_.begin(), pageParams_.end());
    }
    renderBetweenEnds(sql, params);
}

void RecordsetImpl::renderBetweenEnds(QString& sql, ValueList& params) const
{
    if (cursorSet_) {
        sql += QStringLiteral(" AND ");
        const ColumnResolver resolve = [this](const QString& f) { return resolveOuter(f); };
        renderAfter(pageOrder_, resolve, cursorValues_, QStringLiteral("rowid"), cursorKey_, sql, params);
    }
    if (backSet_) {
        sql += QStringLiteral(" AND ");
        const ColumnResolver resolve = [this](const QString& f) { return resolveOuter(f); };
        renderBefore(pageOrder_, resolve, backValues_, QStringLiteral("rowid"), backKey_, sql, params);
    }
}

bool RecordsetImpl::readPage(int wanted, int span)
{
    if (complete_)
        return false;
    const std::optional<ReadScope> scope = readingOn();
    followChanges();
    if (restThroughIndex_ && pagesRead_ > 0) {
        // A narrowed set read on past its first page: when its filter's indexes give the
        // rest, or the filter keeps a few thousand rows more at most, they are read at once.
        restThroughIndex_ = false;
        if (readRestThroughIndex())
            return true;
        if (complete_)
            return false;
    }
    // The first page, and a page read to reach a position in it, bring their rows whole in
    // the same statement: a set opened or walked on is a set shown. Such pages are kept
    // small enough for their rows to be held.
    const bool withRows = pagesRead_ == 0 || (wanted >= int(keys_.size()) && wanted < int(keys_.size()) + kRowPage);
    // The first page holds a screen; the next ones grow, to a bound.
    const int growing = kFirstPage << std::min(std::max(pagesRead_ - 1, 0), 8);
    const int limit = pagesRead_ == 0 ? kOpeningRows : std::min(withRows ? kRowPage : kLargestPage, growing);
    const QString& select = withRows ? firstPageSelect_ : pageSelect_;

    if (withRows) {
        dropRowCache();
        pageFrom_ = int(keys_.size());
        pageKeys_.reserve(size_t(limit));
        rowCacheChanges_ = sqlite3_total_changes(conn_->handle());
    }
    int wantedRows = limit;
    int rows = 0;
    if (span == 0 && walks()) {
        const Walked w = walkOrder(false, limit);
        rows = takeWalked(w, false, withRows);
        if (int(w.keys.size()) == limit || w.ended) {
            ++pagesRead_;
            if (w.ended)
                finishReading();
            return rows > 0 || !complete_;
        }
        // The filter keeps too few rows where the walk looked: the rest of the page is read
        // as SQLite plans it, after the rows looked at, and so are the pages after it.
        cursorValues_ = w.values;
        cursorKey_ = w.key;
        cursorSet_ = true;
        walkRows_ = 0;
        wantedRows = limit - int(w.keys.size());
    }
    QString sql = select + QStringLiteral(" WHERE 1");
    ValueList params;
    renderUnread(sql, params);
    if (span > 0) {
        sql += QStringLiteral(" AND rowid < (SELECT min(rowid) FROM %1) + ?").arg(quoteIdentifier(def_.table));
        params.push_back(Value(qint64(span)));
    }
    sql += pageOrderSql_;
    params.push_back(Value(qint64(wantedRows)));
    const int more = takePage(sql, params, withRows, wantedRows);
    rows += more;
    ++pagesRead_;
    if (more < wantedRows)
        finishReading();
    return rows > 0;
}

int RecordsetImpl::takePage(const QString& sql, const ValueList& params, bool withRows, int cursorAt)
{
    const int orderColumns = int(pageOrder_.size());
    int rows = 0;
    int beyond = 0; // rows more than counted
    {
        Query q(*conn_, sql);
        q.bindAll(params);
        while (q.step()) {
            ++rows;
            const qint64 key = q.int64(0);
            cursorKey_ = key;
            const bool held = holds(key);
            if (!held) {
                if (lookupValid_)
                    lookup_.emplace(key, int(keys_.size()));
                keys_.push_back(key);
                beyond += tookUnread();
            }
            // A full page: the next one goes on after its last row's values.
            if (rows == cursorAt || cursorAt == 0)
                cursorValues_ = orderValuesFrom(q, 1);
            if (withRows && !held) {
                // The page's rows side by side, by position: one allocation for the page.
                keepPageRow(q, 1 + orderColumns);
                pageKeys_.push_back(key);
            } else if (withRows) {
                rowCache_[key] = rowFrom(q, 1 + orderColumns);
            }
        }
    }
    if (rows > 0)
        cursorSet_ = true;
    shiftRows(int(keys_.size()) - beyond, beyond);
    return rows;
}

int RecordsetImpl::tookUnread()
{
    if (!unread_)
        return 0;
    if (*unread_ == 0)
        return 1;
    --*unread_;
    return 0;
}

void RecordsetImpl::finishReading()
{
    // Rows counted and not found went since they were counted.
    if (unread_)
        shiftRows(int(keys_.size()), -*unread_);
    complete_ = true;
    unread_.reset();
    for (auto it = backRev_.rbegin(); it != backRev_.rend(); ++it) {
        if (lookupValid_)
            lookup_.emplace(*it, int(keys_.size()));
        keys_.push_back(*it);
    }
    backRev_.clear();
    backLookup_.clear();
    backLookupValid_ = false;
    backSet_ = false;
    for (qint64 key : tail_) {
        if (lookupValid_)
            lookup_.emplace(key, int(keys_.size()));
        if (sortedByKey_ && !keys_.empty() && key <= keys_.back())
            sortedByKey_ = false;
        keys_.push_back(key);
    }
    tail_.clear();
}

bool RecordsetImpl::readRestThroughIndex()
{
    // The rows after the first page, from the filter's indexes alone when they serve it;
    // else searched through the filter's index (the row-id bound written so that SQLite
    // does not walk the table by it instead). Not from the indexes when the filter has two
    // ranges or more and the rows read lie close together: a filter that keeps every other
    // row or more where reading stands is read on in pages at little cost, where its indexes
    // would give the row ids of most of the table, each range read whole, and past
    // kIndexedAtOnce only to be left for the statement below. One range is read from its
    // index even so: that costs one range at most, and rows close together where reading
    // stands may lie far apart further on.
    const bool dense
        = !keys_.empty() && cursorKey_ - keys_.front() < 2 * qint64(keys_.size()) && indexedRanges(true).size() > 1;
    if (std::optional<std::vector<qint64>> members = dense ? std::nullopt : membersThroughIndexes(kIndexedAtOnce)) {
        auto to = backSet_ ? std::lower_bound(members->begin(), members->end(), backKey_) : members->end();
        const std::vector<qint64> rest(std::upper_bound(members->begin(), to, cursorKey_), to);
        takeRest(rest);
        return !rest.empty();
    }
    QString sql = QStringLiteral("SELECT rowid FROM %1 WHERE (%2) AND +rowid > ? AND +rowid < ? LIMIT ?")
                      .arg(quoteIdentifier(def_.table), pageFilter_);
    ValueList params = pageParams_;
    params.push_back(Value(cursorKey_));
    params.push_back(Value(backSet_ ? backKey_ : std::numeric_limits<qint64>::max()));
    params.push_back(Value(qint64(kNarrowedAtOnce)));
    std::vector<qint64> rest;
    {
        Query q(*conn_, sql);
        q.bindAll(params);
        while (q.step())
            rest.push_back(q.int64(0));
    }
    if (rest.size() >= size_t(kNarrowedAtOnce))
        return false;
    std::sort(rest.begin(), rest.end());
    takeRest(rest);
    return !rest.empty();
}

void RecordsetImpl::takeRest(const std::vector<qint64>& rest)
{
    int beyond = 0;
    for (qint64 key : rest) {
        if (holds(key))
            continue;
        if (lookupValid_)
            lookup_.emplace(key, int(keys_.size()));
        keys_.push_back(key);
        beyond += tookUnread();
    }
    if (!rest.empty())
        cursorKey_ = rest.back();
    shiftRows(int(keys_.size()) - beyond, beyond);
    finishReading();
}

bool RecordsetImpl::readKeysAtOnce()
{
    // A whole table in row-id order, read far on: its row ids are read from its smallest
    // index (SQLite picks it for a statement that needs the row ids alone) and put in
    // order, where reading them in order walks the table's own pages, a card's worth each.
    if (!sortedByKey_ || !pageFilter_.isEmpty() || def_.kind != SourceKind::Table || complete_)
        return false;
    const std::optional<ReadScope> scope = readingOn();
    followChanges();
    if (!sortedByKey_) // rows taken out of row-id order
        return false;
    const QString sql
        = QStringLiteral("SELECT rowid FROM %1 WHERE +rowid > ? AND +rowid < ?").arg(quoteIdentifier(def_.table));
    if (!keysFromIndex_) {
        const QByteArray plan = ("EXPLAIN QUERY PLAN " + sql).toUtf8();
        sqlite3_stmt* s = nullptr;
        bool covering = false;
        if (sqlite3_prepare_v2(conn_->handle(), plan.constData(), -1, &s, nullptr) == SQLITE_OK)
            while (sqlite3_step(s) == SQLITE_ROW)
                covering = covering
                    || QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 3)))
                           .contains(QLatin1String("COVERING INDEX"));
        sqlite3_finalize(s);
        keysFromIndex_ = covering;
    }
    if (!*keysFromIndex_)
        return false;
    std::vector<qint64> rest;
    {
        Query q(*conn_, sql);
        q.bind(1, Value(cursorSet_ ? cursorKey_ : std::numeric_limits<qint64>::min()));
        q.bind(2, Value(backSet_ ? backKey_ : std::numeric_limits<qint64>::max()));
        while (q.step())
            rest.push_back(q.int64(0));
    }
    std::sort(rest.begin(), rest.end());
    if (!rest.empty())
        cursorSet_ = true;
    ++pagesRead_;
    takeRest(rest); // each row shown where the set put it, if it did
    return true;
}

void RecordsetImpl::readAll()
{
    while (readPage()) {
    }
}

int RecordsetImpl::countAfter(const ValueList& values, qint64 key)
{
    const QString from
        = QStringLiteral("(SELECT count(*) FROM ") + quoteIdentifier(def_.table) + QStringLiteral(" WHERE ");
    std::vector<SqlPart> parts;
    if (values.empty())
        parts.push_back(SqlPart{QStringLiteral("1"), {}});
    else
        parts = afterRanges(
            pageOrder_, [this](const QString& f) { return resolveOuter(f); }, values, QStringLiteral("rowid"), key);
    // The rows counted from are rows of the set: a range beyond one on the side a filter's
    // bound on the order's first field looks to meets that bound already, and SQLite 3.15
    // would check it on every row of the range instead of searching the index by both.
    const ColumnResolver resolve = [this](const QString& f) { return resolveOuter(f); };
    const std::optional<ColumnRef> lead
        = pageOrder_.isEmpty() ? std::nullopt : resolve(pageOrder_.front().field.trimmed());
    QStringList terms;
    ValueList params;
    for (SqlPart& p : parts) {
        QString term = from + p.sql;
        params.insert(params.end(), p.params.begin(), p.params.end());
        if (!pageFilter_.isEmpty()) {
            const Condition rest = lead && p.lead != LeadBound::None
                ? withoutImplied(def_.where, p.lead, lead->sql, resolve)
                : def_.where;
            if (!rest.isEmpty()) {
                term += QStringLiteral(" AND (");
                renderCondition(rest, resolve, term, params);
                term += QLatin1Char(')');
            }
        }
        terms << term + QLatin1Char(')');
    }
    Query q(*conn_, QStringLiteral("SELECT ") + terms.join(QStringLiteral(" + ")));
    q.bindAll(params);
    return q.step() ? int(q.int64(0)) : 0;
}

int RecordsetImpl::unreadRows()
{
    if (complete_)
        return 0;
    if (!unread_) {
        const std::optional<ReadScope> scope = readingOn();
        followChanges();
        if (!unread_)
            unread_ = countUnread();
    }
    return *unread_;
}

int RecordsetImpl::countUnread()
{
    const QString table = quoteIdentifier(def_.table);
    auto count = [&](const QString& extra, const ValueList& extraParams) {
        QString sql = QStringLiteral("SELECT count(*) FROM ") + table + QStringLiteral(" WHERE ");
        ValueList params = extraParams;
        sql += extra.isEmpty() ? QStringLiteral("1") : extra;
        renderUnread(sql, params);
        Query q(*conn_, sql);
        q.bindAll(params);
        return q.step() ? int(q.int64(0)) : 0;
    };
    int n = 0;
    if (pageFilter_.isEmpty() && pageOrder_.isEmpty() && (cursorSet_ || backSet_)) {
        // The whole table in row-id order: SQLite counts a table whole from its pages,
        // without visiting its rows, so the rows read at either end are taken away.
        Query q(*conn_,
                QStringLiteral("SELECT (SELECT count(*) FROM %1) - (SELECT count(*) FROM %1 WHERE rowid <= ?)"
                               " - (SELECT count(*) FROM %1 WHERE rowid >= ?)")
                    .arg(table));
        q.bind(1, Value(cursorSet_ ? cursorKey_ : std::numeric_limits<qint64>::min()));
        q.bind(2, Value(backSet_ ? backKey_ : std::numeric_limits<qint64>::max()));
        n = q.step() ? int(q.int64(0)) : 0;
    } else if (!pageOrder_.isEmpty() && (cursorSet_ || backSet_)) {
        // In a sorted set the rows between the two ends read are those after the last
        // row read from the start less those from the earliest row read from the end on,
        // each counted as ranges of the order's index.
        if (const std::optional<int> counted = pageFilter_.isEmpty() ? std::nullopt : countThroughIndexes()) {
            n = *counted;
        } else {
            n = cursorSet_ ? countAfter(cursorValues_, cursorKey_) : countAfter({}, 0);
            if (backSet_)
                n -= countAfter(backValues_, backKey_ - 1);
        }
    } else if (const std::optional<int> counted = pageFilter_.isEmpty() ? std::nullopt : countThroughIndexes()) {
        n = *counted;
    } else {
        n = count(QString(), {});
    }
    // Rows the set placed itself are shown where it put them, and rows read that a change
    // elsewhere moved among these stay where they were read: not counted again.
    std::vector<qint64> held(placed_.begin(), placed_.end());
    for (qint64 key : strayed_)
        if (placed_.find(key) == placed_.end())
            held.push_back(key);
    for (size_t from = 0; from < held.size(); from += kRowsByKey) {
        ValueList ids;
        const QString among = rowIdIn(held, from, ids);
        n -= count(among, ids);
    }
    return std::max(0, n);
}

bool RecordsetImpl::readBackPage()
{
    if (complete_)
        return false;
    const std::optional<ReadScope> scope = readingOn();
    followChanges();
    unreadRows(); // the rows read from the end are placed after those still to read
    // The first page from the end brings its rows whole, as the first page does.
    const bool withRows = backPagesRead_ == 0;
    const int limit = withRows ? kOpeningRows : std::min(kLargestPage, kFirstPage << std::min(backPagesRead_ - 1, 8));
    const QString& select = withRows ? firstPageSelect_ : pageSelect_;
    if (withRows) {
        const qint64 changes = sqlite3_total_changes(conn_->handle());
        dropRowCache(changes != rowCacheChanges_);
        rowCacheChanges_ = changes;
    }
    int wantedRows = limit;
    int rows = 0;
    if (walks()) {
        const Walked w = walkOrder(true, limit);
        rows = takeWalked(w, true, withRows);
        if (int(w.keys.size()) == limit || w.ended) {
            ++backPagesRead_;
            if (w.ended)
                finishReading(); // met the rows read from the start
            return rows > 0 || !complete_;
        }
        backValues_ = w.values;
        backKey_ = w.key;
        backSet_ = true;
        walkRows_ = 0;
        wantedRows = limit - int(w.keys.size());
    }
    QString sql = select + QStringLiteral(" WHERE 1");
    ValueList params;
    renderUnread(sql, params);
    sql += backOrderSql_;
    params.push_back(Value(qint64(wantedRows)));
    const int more = takeBackPage(sql, params, withRows, wantedRows);
    rows += more;
    ++backPagesRead_;
    if (more < wantedRows)
        finishReading(); // met the rows read from the start
    return rows > 0;
}

int RecordsetImpl::takeBackPage(const QString& sql, const ValueList& params, bool withRows, int cursorAt)
{
    const int orderColumns = int(pageOrder_.size());
    int rows = 0;
    int beyond = 0; // rows more than counted
    {
        Query q(*conn_, sql);
        q.bindAll(params);
        while (q.step()) {
            ++rows;
            const qint64 key = q.int64(0);
            backKey_ = key;
            if (rows == cursorAt || cursorAt == 0)
                backValues_ = orderValuesFrom(q, 1);
            if (holds(key))
                continue;
            if (backLookupValid_)
                backLookup_.emplace(key, int(backRev_.size()));
            backRev_.push_back(key);
            beyond += tookUnread();
            if (withRows)
                rowCache_[key] = rowFrom(q, 1 + orderColumns);
        }
    }
    if (rows > 0)
        backSet_ = true;
    shiftRows(restStart(), beyond);
    return rows;
}

ValueList RecordsetImpl::orderValuesOf(qint64 key)
{
    if (pageOrder_.isEmpty())
        return {};
    QStringList cols;
    for (const Sort& s : pageOrder_)
        cols << resolveOuter(s.field)->sql;
    Query q(*conn_,
            QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                .arg(cols.join(QStringLiteral(", ")), quoteIdentifier(def_.table)));
    q.bind(1, Value(key));
    if (!q.step())
        raise(RecordDeleted);
    return orderValuesFrom(q, 0);
}

ValueList RecordsetImpl::orderValuesFrom(Query& q, int first) const
{
    // As stored, untyped: cursors bind them back to the same columns.
    ValueList values;
    values.reserve(size_t(pageOrder_.size()));
    for (int i = 0; i < int(pageOrder_.size()); ++i)
        values.push_back(q.value(first + i, FieldType::Text, false));
    return values;
}

} // namespace db::detail
