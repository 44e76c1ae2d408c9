#include "platform/db/recordset_impl.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/recordset_paging.h"

#include <algorithm>
#include <sqlite3.h>

namespace db::detail {

// Reads up to a block of rows by id.
QString rowBlockSql(const QString& columns, const QString& quotedTable)
{
    QStringList marks;
    for (int i = 0; i < kRowBlock; ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid IN (%3)")
        .arg(columns, quotedTable, marks.join(QLatin1Char(',')));
}

ValueList RecordsetImpl::rowFrom(Query& q, int first) const
{
    ValueList row;
    row.reserve(fields_.size());
    for (int i = 0; i < int(fields_.size()); ++i)
        row.push_back(q.value(first + i, fields_[size_t(i)].type, fields_[size_t(i)].typed));
    return row;
}

ValueList RecordsetImpl::fetchByKey(qint64 key)
{
    if (def_.kind == SourceKind::Snapshot) {
        if (key < 0 || key >= qint64(rows_.size()))
            raise(RecordDeleted);
        return rows_[size_t(key)];
    }
    Query q(*conn_, fetchSql_);
    q.bind(1, Value(key));
    if (!q.step())
        raise(RecordDeleted);
    ValueList row;
    row.reserve(fields_.size());
    for (int i = 0; i < int(fields_.size()); ++i)
        row.push_back(q.value(i, fields_[i].type, fields_[i].typed));
    return row;
}

const Value* RecordsetImpl::currentRow()
{
    if (!floating_)
        readFirstPage();
    requireCurrent();
    if (!rowLoaded_) {
        if (floating_) {
            ownRow_ = fetchByKey(*floating_);
            current_ = ownRow_.data();
        } else {
            current_ = readRow(pos_);
        }
        rowLoaded_ = true;
    }
    return current_;
}

ValueList RecordsetImpl::rowAt(int position)
{
    ensureOpen();
    readFirstPage();
    if (!reach(position))
        raise(NoCurrentRecord);
    const Value* row = position == pos_ && rowLoaded_ && !onDeleted_ ? current_ : readRow(position);
    return ValueList(row, row + fields_.size());
}

void RecordsetImpl::dropRowCache(bool withPage)
{
    // The current row stays loaded: it goes on being read from a copy of its own.
    if (rowLoaded_ && current_ && current_ != ownRow_.data() && def_.kind != SourceKind::Snapshot) {
        ownRow_.assign(current_, current_ + fields_.size());
        current_ = ownRow_.data();
    }
    rowCache_.clear();
    if (withPage) {
        pageKeys_.clear(); // its values stay, to be written over by the next page
        stampRows();
    }
}

void RecordsetImpl::keepPageRow(const Query& q, int first)
{
    const size_t n = fields_.size();
    const size_t at = pageKeys_.size() * n;
    if (pageValues_.size() < at + n)
        pageValues_.resize(at + n);
    Value* row = pageValues_.data() + at;
    for (size_t i = 0; i < n; ++i) {
        // Made in its place, without a value in between.
        row[i].~Value();
        try {
            new (row + i) Value(q.value(first + int(i), fields_[i].type, fields_[i].typed));
        } catch (...) {
            new (row + i) Value();
            throw;
        }
    }
}

const Value* RecordsetImpl::readRow(int position)
{
    const qint64 key = keyAt(position);
    if (def_.kind == SourceKind::Snapshot) {
        if (key < 0 || key >= qint64(rows_.size()))
            raise(RecordDeleted);
        return rows_[size_t(key)].data();
    }
    // Rows are read a block at a time, in one statement: a statement costs the file's
    // locking, a row by itself little. Any write on the connection drops the rows kept.
    const qint64 changes = sqlite3_total_changes(conn_->handle());
    if (changes != rowCacheChanges_) {
        dropRowCache();
        rowCacheChanges_ = changes;
    }
    const size_t inPage = size_t(position - pageFrom_);
    if (position >= pageFrom_ && inPage < pageKeys_.size() && pageKeys_[inPage] == key)
        return pageValues_.data() + inPage * fields_.size();
    auto cached = rowCache_.find(key);
    if (cached != rowCache_.end())
        return cached->second.data();
    const bool backward = position < lastBlockFirst_;
    const int first = backward ? std::max(0, position - kRowBlock + 1) : position;
    lastBlockFirst_ = first;
    if (blockSql_.isEmpty())
        blockSql_ = rowBlockSql(baseColumns_, quoteIdentifier(def_.table));
    ValueList params;
    for (int p = first; p < first + kRowBlock; ++p)
        params.push_back(Value(known(p) ? keyAt(p) : key));
    if (rowCache_.size() > 4 * kRowBlock)
        dropRowCache(false);
    if (rowCache_.empty() && pageKeys_.empty())
        stampRows();
    {
        Query q(*conn_, blockSql_);
        q.bindAll(params);
        while (q.step())
            rowCache_.try_emplace(q.int64(0), rowFrom(q, 1)); // a row kept stays as it is: it may be current
    }
    cached = rowCache_.find(key);
    if (cached == rowCache_.end())
        raise(RecordDeleted);
    return cached->second.data();
}

} // namespace db::detail
