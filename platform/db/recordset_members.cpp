#include "platform/db/connection.h"
#include "platform/db/recordset_impl.h"
#include "platform/db/recordset_paging.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <limits>

namespace db::detail {

namespace {

int leaves(const Condition& c) { return c.kind() == Condition::Kind::And ? leaves(c.left()) + leaves(c.right()) : 1; }

// Appends the row ids the statement gives.
void appendRowIds(Connection& conn, const QString& sql, const ValueList& params, std::vector<qint64>& out)
{
    Query q(conn, sql);
    q.bindAll(params);
    while (q.step())
        out.push_back(q.int64(0));
}

} // namespace

std::vector<RecordsetImpl::IndexRange> RecordsetImpl::indexedRanges(bool whole) const
{
    std::vector<const Condition*> terms;
    indexedTerms(def_.where, *tdef_, terms);
    if (whole && int(terms.size()) != leaves(def_.where))
        return {};
    const ColumnResolver resolve = [this](const QString& f) { return resolveOuter(f); };
    std::vector<IndexRange> ranges;
    for (const Condition* term : terms) {
        const std::optional<ColumnRef> ref = resolve(term->field());
        if (!ref)
            return {};
        auto it = std::find_if(ranges.begin(), ranges.end(), [&](const IndexRange& r) { return r.column == ref->sql; });
        if (it == ranges.end()) {
            ranges.push_back(IndexRange{ref->sql, {}, {}});
            it = ranges.end() - 1;
        } else {
            it->sql += QStringLiteral(" AND ");
        }
        renderCondition(*term, resolve, it->sql, it->params);
    }
    return ranges;
}

QString RecordsetImpl::rowIdIn(const std::vector<qint64>& ids, size_t from, ValueList& params)
{
    // SQLite builds the list anew at each run.
    const size_t width = std::clamp<size_t>(std::bit_ceil(ids.size() - from), 8, kRowsByKey);
    for (size_t i = from; i < from + width; ++i)
        params.push_back(Value(ids[std::min(i, ids.size() - 1)]));
    return QStringLiteral("rowid IN (?") + QStringLiteral(",?").repeated(qsizetype(width) - 1) + QLatin1Char(')');
}

std::vector<qint64> RecordsetImpl::keptById(const std::vector<qint64>& ids, const QString& extra,
                                            const ValueList& extraParams)
{
    std::vector<qint64> kept;
    for (size_t from = 0; from < ids.size(); from += kRowsByKey) {
        ValueList params;
        const QString sql = QStringLiteral("SELECT rowid FROM %1 WHERE ").arg(quoteIdentifier(def_.table))
            + rowIdIn(ids, from, params) + QStringLiteral(" AND ") + extra;
        params.insert(params.end(), extraParams.begin(), extraParams.end());
        appendRowIds(*conn_, sql, params, kept);
    }
    std::sort(kept.begin(), kept.end());
    return kept;
}

std::optional<std::vector<qint64>> RecordsetImpl::membersThroughIndexes(int most)
{
    // Every comparison of the filter must be one an index serves, joined by AND.
    if (def_.kind != SourceKind::Table || def_.where.isEmpty())
        return std::nullopt;
    const std::vector<IndexRange> ranges = indexedRanges(true);
    if (ranges.empty())
        return std::nullopt;
    const QString table = quoteIdentifier(def_.table);
    // Each field's range counted from its index up to a probe, in one statement: a range
    // under it is known whole. The ranges are read narrowest first, each up to kRangeSpread
    // times the narrowest read before it, and the rows kept are tested by id against those
    // wider.
    const qint64 probe = std::min(most, kRangeProbe);
    auto counted = [&](qint64 cap) {
        QString sql = QStringLiteral("SELECT ");
        ValueList params;
        for (size_t i = 0; i < ranges.size(); ++i) {
            sql += QStringLiteral("%1(SELECT count(*) FROM (SELECT 1 FROM %2 WHERE %3 LIMIT ?))")
                       .arg(i == 0 ? QString() : QStringLiteral(", "), table, ranges[i].sql);
            params.insert(params.end(), ranges[i].params.begin(), ranges[i].params.end());
            params.push_back(Value(cap));
        }
        std::vector<std::pair<qint64, size_t>> sizes; // rows counted, range
        Query q(*conn_, sql);
        q.bindAll(params);
        const bool done = q.step();
        for (size_t i = 0; i < ranges.size(); ++i)
            sizes.emplace_back(done ? q.int64(int(i)) : cap, i);
        return sizes;
    };
    // A short probe first: a range under it is the narrowest, known whole, and those it
    // reaches are wider than kRangeSpread times it or read up to that.
    std::vector<std::pair<qint64, size_t>> bySize = counted(std::min<qint64>(probe, kRangeFirstProbe));
    if (probe > kRangeFirstProbe
        && std::all_of(bySize.begin(), bySize.end(), [](const auto& s) { return s.first >= kRangeFirstProbe; }))
        bySize = counted(probe);
    std::stable_sort(bySize.begin(), bySize.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (bySize.size() > 1 && bySize.front().first < kRangeFirstProbe) {
        // The narrowest holds a few rows, counted whole: one statement reads them through its
        // index and tests the other ranges on each.
        const IndexRange& narrowest = ranges[bySize.front().second];
        QString sql = QStringLiteral("SELECT rowid FROM %1 WHERE rowid IN (SELECT rowid FROM %1 WHERE %2)")
                          .arg(table, narrowest.sql);
        ValueList params = narrowest.params;
        for (size_t k = 1; k < bySize.size(); ++k) {
            const IndexRange& other = ranges[bySize[k].second];
            sql += QStringLiteral(" AND ") + other.sql;
            params.insert(params.end(), other.params.begin(), other.params.end());
        }
        std::vector<qint64> members;
        appendRowIds(*conn_, sql, params, members);
        std::sort(members.begin(), members.end());
        return members;
    }
    std::vector<qint64> members;
    bool first = true;
    qint64 limit = most;
    QString wider = QStringLiteral("1");
    ValueList widerParams;
    bool anyWider = false;
    for (const auto& [rows, i] : bySize) {
        std::vector<qint64> keys;
        if (rows <= limit) {
            ValueList bounded = ranges[i].params;
            bounded.push_back(Value(limit + 1));
            appendRowIds(*conn_, QStringLiteral("SELECT rowid FROM %1 WHERE %2 LIMIT ?").arg(table, ranges[i].sql),
                         bounded, keys);
        }
        if (rows > limit || qint64(keys.size()) > limit) {
            wider += QStringLiteral(" AND ") + ranges[i].sql;
            widerParams.insert(widerParams.end(), ranges[i].params.begin(), ranges[i].params.end());
            anyWider = true; // IS NULL has no parameter
            continue;
        }
        // Only the first range read is bound by `most`; those after it by kRangeSpread times
        // the fewest rows read, past `most` too: testing the rows kept by id against a range
        // a little wider would read a table row for each.
        const qint64 spread = kRangeSpread * std::max<qint64>(qint64(keys.size()), 1);
        limit = first ? spread : std::min(limit, spread);
        std::sort(keys.begin(), keys.end());
        if (first) {
            members = std::move(keys);
            first = false;
            continue;
        }
        std::vector<qint64> both;
        std::set_intersection(members.begin(), members.end(), keys.begin(), keys.end(), std::back_inserter(both));
        members = std::move(both);
    }
    if (first)
        return std::nullopt; // every range holds `most` rows or more: SQLite counts or reads them
    if (anyWider && !members.empty())
        members = keptById(members, wider, widerParams);
    return members;
}

std::optional<int> RecordsetImpl::countThroughIndexes()
{
    const ColumnResolver resolve = [this](const QString& f) { return resolveOuter(f); };
    // Bounds on the order's first field alone are counted as ranges of its index as they stand.
    if (!pageOrder_.isEmpty()) {
        const std::optional<ColumnRef> lead = resolve(pageOrder_.front().field.trimmed());
        const std::vector<IndexRange> ranges = indexedRanges(true);
        if (std::all_of(ranges.begin(), ranges.end(),
                        [&](const IndexRange& r) { return lead && r.column == lead->sql; }))
            return std::nullopt;
    }
    if (pageOrder_.isEmpty()) {
        const std::vector<IndexRange> ranges = indexedRanges(true);
        if (ranges.size() == 1) {
            // One range in row-id order: SQLite counts it from the index alone, less the
            // rows read at either end.
            QString sql = QStringLiteral("SELECT count(*) FROM %1 WHERE %2 AND +rowid > ? AND +rowid < ?")
                              .arg(quoteIdentifier(def_.table), ranges.front().sql);
            ValueList params = ranges.front().params;
            params.push_back(Value(cursorSet_ ? cursorKey_ : std::numeric_limits<qint64>::min()));
            params.push_back(Value(backSet_ ? backKey_ : std::numeric_limits<qint64>::max()));
            Query q(*conn_, sql);
            q.bindAll(params);
            return q.step() ? int(q.int64(0)) : 0;
        }
    }
    const std::optional<std::vector<qint64>> found = membersThroughIndexes(kIndexedRows);
    if (!found)
        return std::nullopt;
    const std::vector<qint64>& members = *found;
    if (pageOrder_.isEmpty()) {
        // In row-id order the rows read are those up to the cursor's row id and from the
        // earliest read from the end.
        auto from = cursorSet_ ? std::upper_bound(members.begin(), members.end(), cursorKey_) : members.begin();
        auto to = backSet_ ? std::lower_bound(from, members.end(), backKey_) : members.end();
        return int(to - from);
    }
    // Less the rows read from the start (up to the cursor's row) and from the end, as the
    // order's index gives them, when the set found its pages walking that index and they
    // are no more than the rows of the filter; otherwise the rows of the filter are tested
    // by id. (A set that stopped walking has looked at thousands of rows of the index.)
    auto isMember = [&](qint64 key) { return std::binary_search(members.begin(), members.end(), key); };
    const QString table = quoteIdentifier(def_.table);
    int n = int(members.size());
    auto lessBeyond = [&](bool before, const ValueList& values, qint64 key) {
        QString sql = QStringLiteral("SELECT rowid FROM %1 WHERE ").arg(table);
        ValueList params;
        if (before)
            renderBefore(pageOrder_, resolve, values, QStringLiteral("rowid"), key, sql, params);
        else
            renderAfter(pageOrder_, resolve, values, QStringLiteral("rowid"), key, sql, params);
        sql += QStringLiteral(" LIMIT ?");
        params.push_back(Value(qint64(members.size()) + 1));
        int beyond = 0, read = 0;
        {
            Query q(*conn_, sql);
            q.bindAll(params);
            while (q.step()) {
                ++read;
                beyond += isMember(q.int64(0)) ? 1 : 0;
            }
        }
        if (read > int(members.size()))
            return false;
        n -= beyond;
        // The row itself, while it still sorts where it was read: a change since has put it
        // among the rows just taken away, or on the other side.
        QString self = QStringLiteral("SELECT 1 FROM %1 WHERE rowid = ? AND NOT ").arg(table);
        ValueList selfParams{Value(key)};
        renderAfter(pageOrder_, resolve, values, QStringLiteral("rowid"), key, self, selfParams);
        self += QStringLiteral(" AND NOT ");
        renderBefore(pageOrder_, resolve, values, QStringLiteral("rowid"), key, self, selfParams);
        if (isMember(key)) {
            Query q(*conn_, self);
            q.bindAll(selfParams);
            n -= q.step() ? 1 : 0;
        }
        return true;
    };
    if (walkRows_ > 0 && (!cursorSet_ || lessBeyond(true, cursorValues_, cursorKey_))
        && (!backSet_ || lessBeyond(false, backValues_, backKey_)))
        return n;
    QString between = QStringLiteral("1");
    ValueList betweenParams;
    renderBetweenEnds(between, betweenParams);
    return int(keptById(members, between, betweenParams).size());
}

} // namespace db::detail
