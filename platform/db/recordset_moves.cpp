#include "platform/db/recordset_impl.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/recordset_notify.h"
#include "platform/db/recordset_paging.h"

#include <algorithm>
#include <utility>

namespace db::detail {

void RecordsetImpl::requireCurrent() const
{
    if (onDeleted_)
        raise(RecordDeleted);
    if (!hasCurrent())
        raise(NoCurrentRecord);
}

bool RecordsetImpl::hasCurrent() const
{
    if (onDeleted_)
        return false;
    if (floating_)
        return true;
    if (pos_ < 0)
        return false;
    if (pos_ < int(keys_.size()))
        return true;
    return (!tail_.empty() || !backRev_.empty()) && pos_ >= restStart() && pos_ < tailStart() + int(tail_.size());
}

void RecordsetImpl::moveTo(int newPos, ValueList* preloaded, std::optional<qint64> floating)
{
    notify([](RecordsetListener& l, Recordset& r) { l.aboutToMove(r); });
    discardEdit();
    pos_ = floating ? -1 : newPos;
    floating_ = floating;
    if (!floating)
        rowsSinceFound_ = 0;
    onDeleted_ = false;
    rowLoaded_ = false;
    if (preloaded && hasCurrent()) {
        ownRow_ = std::move(*preloaded);
        current_ = ownRow_.data();
        rowLoaded_ = true;
    }
    notify([](RecordsetListener& l, Recordset& r) { l.moved(r); });
}

bool RecordsetImpl::bof()
{
    if (firstPageDue_ && floating_ && !onDeleted_)
        return false; // a row found by a Seek: the set is not empty and has a current row
    readFirstPage();
    if (!onDeleted_ && isEmpty())
        return true;
    return !onDeleted_ && !floating_ && pos_ < 0;
}

bool RecordsetImpl::eof()
{
    if (firstPageDue_ && floating_ && !onDeleted_)
        return false;
    readFirstPage();
    if (!onDeleted_ && isEmpty())
        return true;
    if (onDeleted_ || pos_ < 0 || hasCurrent())
        return false;
    return pos_ >= size();
}

void RecordsetImpl::failOnEmpty()
{
    // The set's last row was deleted through it: it now stands at both ends, as an empty set does.
    onDeleted_ = false;
    rowLoaded_ = false;
    raise(NoCurrentRecord);
}

void RecordsetImpl::moveFirst()
{
    ensureOpen();
    readFirstPage();
    lookAtFile();
    if (isEmpty())
        failOnEmpty();
    moveTo(0);
}

void RecordsetImpl::moveLast()
{
    ensureOpen();
    readFirstPage();
    lookAtFile();
    if (isEmpty())
        failOnEmpty();
    notify([](RecordsetListener& l, Recordset& r) { l.aboutToMove(r); });
    discardEdit();
    // Storing the boxes may have added a row: the last row is taken afterwards. A set not
    // read to its end reads its last rows from there.
    if (!complete_ && tail_.empty() && backRev_.empty() && unreadRows() > 0)
        readBackPage();
    pos_ = size() - 1;
    floating_.reset();
    onDeleted_ = false;
    rowLoaded_ = false;
    notify([](RecordsetListener& l, Recordset& r) { l.moved(r); });
}

void RecordsetImpl::moveNext()
{
    ensureOpen();
    readFirstPage();
    lookAtHeader();
    settle();
    if (onDeleted_) {
        moveTo(reach(pos_) ? pos_ : size());
        return;
    }
    if (eof())
        raise(NoCurrentRecord);
    moveTo(reach(pos_ + 1) ? pos_ + 1 : size());
}

void RecordsetImpl::movePrevious()
{
    ensureOpen();
    readFirstPage();
    lookAtHeader();
    settle();
    if (!onDeleted_ && bof())
        raise(NoCurrentRecord);
    // From a deleted row too the row before is reached: it may be one read from the end.
    // Rows taken as the set reads there come before the current row: it moves on with them.
    if (pos_ > 0)
        reach(pos_ - 1);
    moveTo(std::max(-1, pos_ - 1));
}

void RecordsetImpl::setAbsolutePosition(int p)
{
    ensureOpen();
    readFirstPage();
    lookAtFile();
    if (!reach(p))
        raise(InvalidArgument, QString::number(p));
    moveTo(p);
}

Bookmark RecordsetImpl::bookmark()
{
    ensureOpen();
    if (!floating_)
        readFirstPage();
    requireCurrent();
    return Bookmark{currentKey(), true};
}

void RecordsetImpl::setBookmark(const Bookmark& b)
{
    ensureOpen();
    if (!b.valid)
        raise(InvalidBookmark);
    if (schemaUnchecked_) {
        const ReadScope scope(*conn_);
        checkSchema();
    }
    lookAtFile();
    if (floatTo(b.key))
        return;
    readFirstPage();
    const int p = positionOf(b.key);
    if (p < 0)
        raise(InvalidBookmark);
    moveTo(p);
}

int RecordsetImpl::absolutePosition()
{
    readFirstPage();
    settle();
    return hasCurrent() ? pos_ : -1;
}

qint64 RecordsetImpl::currentKey() const { return floating_ ? *floating_ : keyAt(pos_); }

bool RecordsetImpl::floatTo(qint64 key, ValueList* preloaded, bool member, ValueList values)
{
    if (complete_ || def_.kind == SourceKind::Snapshot || loadedPosition(key) >= 0
        || (!member && !isUnreadMember(key, &values)))
        return false;
    moveTo(-1, preloaded, key);
    floatingValues_ = std::move(values);
    return true;
}

void RecordsetImpl::settle()
{
    readFirstPage();
    if (!floating_ || onDeleted_)
        return;
    const qint64 key = *floating_;
    floating_.reset();
    const int sinceFound = std::exchange(rowsSinceFound_, 0);
    int p = positionOf(key);
    if (p < 0 && def_.type == RecordsetType::Table && !def_.index.isEmpty()) {
        // A row written where the set had read already: a table set shows it in its place.
        bool stored = false;
        {
            Query q(*conn_, QStringLiteral("SELECT 1 FROM %1 WHERE rowid = ?").arg(quoteIdentifier(def_.table)));
            q.bind(1, Value(key));
            stored = q.step();
        }
        if (stored) {
            pos_ = placeByIndex(key);
            // The rows not read yet may have been counted with it among them: counted again,
            // the rows after them move back.
            const std::optional<ReadScope> scope = readingOn();
            followChanges();
            return;
        }
    }
    // Changed since it was found, among the rows read or out of the set. A change not
    // followed yet may have brought it among the rows read, and counts the rest again; the
    // place of a row gone is sought in the same state of the file.
    std::optional<ReadScope> scope;
    if (p < 0) {
        readingOn(scope);
        followChanges();
        p = loadedPosition(key);
    }
    if (p >= 0) {
        pos_ = p;
        return;
    }
    standWhereFound(key, sinceFound);
}

void RecordsetImpl::standWhereFound(qint64 key, int sinceFound)
{
    onDeleted_ = true;
    rowLoaded_ = false;
    pos_ = -1;
    // A row the set holds keeps its place whatever its values now, and the found row was one
    // of the rows not read yet: it stands before the first of those that comes after its
    // values as found. A set read to its end since (a grid read every row while the row was
    // current) holds every row and no longer tells which were not read: it stands before the
    // first of its rows that comes after those values. The first rows read after it was found
    // (sinceFound) were rows not read yet when it was: it stands before the first of them that
    // comes after those values, if one does. The rows of the filter after them are taken in
    // the set's order, a batch at a time, until one is such a row.
    const bool amongUnread = !complete_;
    const ColumnResolver resolve = [this](const QString& f) { return resolveOuter(f); };
    ValueList from = floatingValues_;
    qint64 fromKey = key;
    if (amongUnread && sinceFound > 0 && sinceFound <= int(keys_.size())) {
        QString after;
        ValueList afterParams;
        renderAfter(pageOrder_, resolve, from, QStringLiteral("rowid"), fromKey, after, afterParams);
        const std::vector<qint64> read(keys_.begin(), keys_.begin() + sinceFound);
        const std::vector<qint64> beyond = keptById(read, after, afterParams);
        for (int i = 0; i < sinceFound; ++i)
            if (std::binary_search(beyond.begin(), beyond.end(), read[size_t(i)])) {
                pos_ = i;
                return;
            }
    }
    for (int limit = kFirstPage;; limit = std::min(2 * limit, kLargestPage)) {
        QString sql = pageSelect_ + QStringLiteral(" WHERE 1");
        ValueList params;
        if (amongUnread) {
            renderUnread(sql, params);
        } else if (!pageFilter_.isEmpty()) {
            sql += QStringLiteral(" AND (") + pageFilter_ + QLatin1Char(')');
            params = pageParams_;
        }
        sql += QStringLiteral(" AND ");
        renderAfter(pageOrder_, resolve, from, QStringLiteral("rowid"), fromKey, sql, params);
        params.push_back(Value(qint64(limit)));
        std::optional<qint64> next;
        int rows = 0;
        {
            Query q(*conn_, sql + pageOrderSql_);
            q.bindAll(params);
            while (!next && q.step()) {
                ++rows;
                fromKey = q.int64(0);
                from = orderValuesFrom(q, 1);
                if ((loadedPosition(fromKey) < 0) == amongUnread)
                    next = fromKey;
            }
        }
        if (next && (pos_ = positionOf(*next)) >= 0)
            return;
        if (!next && rows < limit)
            break;
    }
    // None comes after it: before the rows read from the end and those added through the
    // set, whose positions follow the rows not read yet; at the end of a set read whole.
    unreadRows();
    pos_ = restStart();
}

} // namespace db::detail
