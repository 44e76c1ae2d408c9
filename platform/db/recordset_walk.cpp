#include "platform/db/connection.h"
#include "platform/db/field_names.h"
#include "platform/db/recordset_impl.h"
#include "platform/db/recordset_paging.h"

#include <algorithm>
#include <sqlite3.h>

namespace db::detail {

const IndexDef* comparisonIndex(const Condition& c, const TableDef& table)
{
    if (c.kind() != Condition::Kind::Compare)
        return nullptr;
    const Op op = c.op();
    if (op == Op::NotEqual || op == Op::Like || op == Op::IsNotNull)
        return nullptr;
    const SplitName name = splitName(c.field());
    if (!name.table.isEmpty() && !sameName(name.table, table.name))
        return nullptr;
    for (const IndexDef& idx : table.indexes)
        if (!idx.fields.isEmpty() && sameName(idx.fields.first(), name.field))
            return &idx;
    return nullptr;
}

void indexedTerms(const Condition& c, const TableDef& table, std::vector<const Condition*>& out)
{
    if (c.kind() == Condition::Kind::And) {
        indexedTerms(c.left(), table, out);
        indexedTerms(c.right(), table, out);
    } else if (comparisonIndex(c, table)) {
        out.push_back(&c);
    }
}

namespace {

constexpr int kWalkBlock = 32;           // rows tested against the filter in one statement
constexpr int kWalkBeforeWeighing = 512; // rows a walk looks at before it weighs the filter

} // namespace

bool RecordsetImpl::walks()
{
    if (walkRows_ < 0)
        walkRows_ = weighWalk();
    return walkRows_ > 0;
}

namespace {

// Whether SQLite runs the statement from an index, without sorting.
bool planUsesIndex(sqlite3* h, const QString& sql)
{
    const QByteArray plan = ("EXPLAIN QUERY PLAN " + sql).toUtf8();
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(h, plan.constData(), -1, &s, nullptr) != SQLITE_OK) {
        sqlite3_finalize(s);
        return false;
    }
    bool indexed = false, sorted = false;
    while (sqlite3_step(s) == SQLITE_ROW) {
        const QString detail = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 3)));
        indexed = indexed || detail.contains(QLatin1String("INDEX"));
        sorted = sorted || detail.contains(QLatin1String("TEMP B-TREE"));
    }
    sqlite3_finalize(s);
    return indexed && !sorted;
}

} // namespace

int RecordsetImpl::weighWalk()
{
    if (def_.kind != SourceKind::Table || pageOrder_.isEmpty() || pageFilter_.isEmpty())
        return 0;
    // The order must be read from an index as it stands: sorting the table to walk it
    // would cost what the walk saves. (SQLite plans some pages of a set by that index and
    // others, with the bounds of the rows read, by the filter's: the walk serves them all.)
    return planUsesIndex(conn_->handle(), pageSelect_ + pageOrderSql_) ? kWalkRows : 0;
}

bool RecordsetImpl::filterKeepsMany()
{
    // A filter that an index narrows to fewer rows than a walk may look at is read through
    // that index, as SQLite plans it.
    // Each field's comparisons are one range of its index.
    for (const IndexRange& range : indexedRanges(false)) {
        QString sql = QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 WHERE ").arg(quoteIdentifier(def_.table));
        ValueList params = range.params;
        sql += range.sql + QStringLiteral(" LIMIT ?)");
        params.push_back(Value(qint64(kWalkRows)));
        Query q(*conn_, sql);
        q.bindAll(params);
        if (q.step() && q.int64(0) < kWalkRows)
            return false;
    }
    return true;
}

RecordsetImpl::Walked RecordsetImpl::walkOrder(bool back, int limit)
{
    // The unread rows in the set's order (or backwards), from the order's index alone.
    QString sql = pageSelect_ + QStringLiteral(" WHERE 1");
    ValueList params;
    const ColumnResolver resolve = [this](const QString& f) { return resolveOuter(f); };
    renderBetweenEnds(sql, params);
    // The filter's bounds on the order's first field narrow the walk to their range.
    if (const std::optional<ColumnRef> lead = resolve(pageOrder_.front().field.trimmed())) {
        std::vector<const Condition*> terms;
        indexedTerms(def_.where, *tdef_, terms);
        for (const Condition* term : terms) {
            const std::optional<ColumnRef> ref = resolve(term->field());
            if (ref && ref->sql == lead->sql) {
                sql += QStringLiteral(" AND ");
                renderCondition(*term, resolve, sql, params);
            }
        }
    }
    sql += back ? backOrderSql_ : pageOrderSql_;
    const int most = std::max(walkRows_, 4 * limit);
    params.push_back(Value(qint64(most)));

    QString test = QStringLiteral("SELECT rowid FROM %1 WHERE rowid IN (").arg(quoteIdentifier(def_.table));
    for (int i = 0; i < kWalkBlock; ++i)
        test += i == 0 ? QStringLiteral("?") : QStringLiteral(",?");
    test += QStringLiteral(") AND (") + pageFilter_ + QLatin1Char(')');

    Walked w;
    std::vector<qint64> block;
    block.reserve(kWalkBlock);
    std::vector<qint64> kept;
    // Tests the block walked; false once a page of rows is found.
    auto testBlock = [&] {
        if (block.empty())
            return true;
        ValueList ids;
        ids.reserve(kWalkBlock + pageParams_.size());
        for (int i = 0; i < kWalkBlock; ++i)
            ids.push_back(Value(block[size_t(std::min(i, int(block.size()) - 1))]));
        ids.insert(ids.end(), pageParams_.begin(), pageParams_.end());
        kept.clear();
        {
            Query q(*conn_, test);
            q.bindAll(ids);
            while (q.step())
                kept.push_back(q.int64(0));
        }
        for (qint64 key : block) {
            if (std::find(kept.begin(), kept.end(), key) == kept.end())
                continue;
            w.keys.push_back(key);
            if (int(w.keys.size()) == limit)
                return false;
        }
        block.clear();
        return true;
    };
    Query q(*conn_, sql);
    q.bindAll(params);
    int looked = 0;
    bool more = true;
    while (more && q.step()) {
        ++looked;
        block.push_back(q.int64(0));
        if (int(block.size()) == kWalkBlock || looked == most) {
            w.values = orderValuesFrom(q, 1);
            w.key = block.back();
            more = testBlock();
            if (more && looked >= kWalkBeforeWeighing && !filterWeighed_) {
                // Rows are slow to come: whether the filter's index gives fewer rows than a
                // walk would look at is worth knowing now.
                filterWeighed_ = true;
                if (!filterKeepsMany()) {
                    walkRows_ = 0;
                    return w; // read on as SQLite plans it, after the rows looked at
                }
            }
        }
    }
    if (!more || !testBlock())
        return w; // a page found
    w.ended = looked < most;
    return w;
}

int RecordsetImpl::takeWalked(const Walked& w, bool back, bool withRows)
{
    // The rows found, read by their ids in the set's order (or backwards), a statement for
    // as many as one may bind.
    int rows = 0;
    for (size_t from = 0; from < w.keys.size(); from += kRowsByKey) {
        const size_t to = std::min(w.keys.size(), from + kRowsByKey);
        QString sql = (withRows ? firstPageSelect_ : pageSelect_) + QStringLiteral(" WHERE rowid IN (");
        ValueList params;
        for (size_t i = from; i < to; ++i) {
            sql += i == from ? QStringLiteral("?") : QStringLiteral(",?");
            params.push_back(Value(w.keys[i]));
        }
        sql += QLatin1Char(')') + (back ? backOrderSql_ : pageOrderSql_);
        params.push_back(Value(qint64(to - from)));
        rows += back ? takeBackPage(sql, params, withRows, 0) : takePage(sql, params, withRows, 0);
    }
    return rows;
}

} // namespace db::detail
