#include "platform/db/recordset_impl.h"
#include "platform/db/connection.h"
#include "platform/db/recordset_paging.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace db::detail {

namespace {

// The key's index in `keys` through `lookup`, made again from `keys` when not `valid`; -1
// when the key is not there.
int indexIn(const std::vector<qint64>& keys, std::unordered_map<qint64, int>& lookup, bool& valid, qint64 key)
{
    if (!valid) {
        lookup.clear();
        lookup.reserve(keys.size());
        for (size_t i = 0; i < keys.size(); ++i)
            lookup.emplace(keys[i], int(i));
        valid = true;
    }
    auto it = lookup.find(key);
    return it == lookup.end() ? -1 : it->second;
}

} // namespace

int RecordsetImpl::restStart() const { return int(keys_.size()) + (complete_ ? 0 : unread_.value_or(0)); }

int RecordsetImpl::tailStart() const { return restStart() + int(backRev_.size()); }

int RecordsetImpl::recordCount()
{
    readFirstPage();
    if (unread_) {
        // Counted before: counted again when something was written elsewhere since.
        const std::optional<ReadScope> scope = readingOn();
        followChanges();
    }
    return size();
}

int RecordsetImpl::size()
{
    if (complete_)
        return int(keys_.size());
    // Counting may first take rows written elsewhere among those read: the parts are sized after it.
    const int unread = unreadRows();
    return int(keys_.size()) + unread + int(backRev_.size()) + int(tail_.size());
}

bool RecordsetImpl::reach(int position)
{
    if (position < 0)
        return false;
    while (position >= int(keys_.size()) && !complete_) {
        const int ahead = position - int(keys_.size());
        if (!tail_.empty() || !backRev_.empty() || unread_ || ahead > kLargestPage) {
            const int rest = int(keys_.size()) + unreadRows();
            if (position >= rest)
                break; // read from the end, added through the set, or past the end
            if (rest - position < ahead) {
                readBackPage(); // nearer the end: read from there
                continue;
            }
            if (ahead > kLargestPage && readKeysAtOnce())
                continue;
        }
        readPage(position);
    }
    if (position < int(keys_.size()))
        return true;
    return !complete_ && position >= restStart() && position < tailStart() + int(tail_.size());
}

qint64 RecordsetImpl::keyAt(int position) const
{
    if (position < int(keys_.size()))
        return keys_[size_t(position)];
    const int tail = tailStart();
    if (position < tail)
        return backRev_[size_t(tail - 1 - position)];
    return tail_[size_t(position - tail)];
}

int RecordsetImpl::backIndex(qint64 key)
{
    if (backRev_.empty())
        return -1;
    if (sortedByKey_) {
        auto it = std::lower_bound(backRev_.begin(), backRev_.end(), key, std::greater<qint64>());
        return it != backRev_.end() && *it == key ? int(it - backRev_.begin()) : -1;
    }
    return indexIn(backRev_, backLookup_, backLookupValid_, key);
}

bool RecordsetImpl::nearerTheEnd(qint64 key)
{
    // An unread row with fewer unread rows after it than before it is reached sooner from
    // the end. In row-id order the row ids tell the distances closely enough; otherwise the
    // counts stop at the smaller side, and a row far from both ends is weighed against the
    // set's count when that is known or cheap (the whole table).
    if (sortedByKey_) {
        qint64 last = backKey_;
        if (!backSet_) {
            Query q(*conn_, QStringLiteral("SELECT max(rowid) FROM %1").arg(quoteIdentifier(def_.table)));
            last = q.step() ? q.int64(0) : key;
        }
        return last - key < key - (cursorSet_ ? cursorKey_ : 0);
    }
    const ValueList values = orderValuesOf(key);
    const ColumnResolver resolve = [this](const QString& f) { return resolveOuter(f); };
    // A set that walks its order's index reads as many rows of the index as lie between,
    // whatever its filter keeps: those are counted, from the index alone.
    const bool walked = walks();
    auto countTo = [&](bool after, int most) {
        QString sql = QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 WHERE 1").arg(quoteIdentifier(def_.table));
        ValueList params;
        if (walked)
            renderBetweenEnds(sql, params);
        else
            renderUnread(sql, params);
        sql += QStringLiteral(" AND ");
        if (after)
            renderAfter(pageOrder_, resolve, values, QStringLiteral("rowid"), key, sql, params);
        else
            renderBefore(pageOrder_, resolve, values, QStringLiteral("rowid"), key, sql, params);
        sql += QStringLiteral(" LIMIT ?)");
        params.push_back(Value(qint64(most)));
        Query q(*conn_, sql);
        q.bindAll(params);
        return q.step() ? int(q.int64(0)) : 0;
    };
    const int after = countTo(true, kLargestPage);
    if (after < kLargestPage)
        return countTo(false, after + 1) > after;
    if (walked) {
        const int all = countTo(true, std::numeric_limits<int>::max() - 1); // index rows only
        return countTo(false, all + 1) > all;
    }
    if (!unread_ && !(pageFilter_.isEmpty() && pageOrder_.isEmpty()))
        return false;
    const int half = unreadRows() / 2;
    return countTo(false, half + 1) > half;
}

bool RecordsetImpl::isEmpty()
{
    while (keys_.empty() && tail_.empty() && !complete_)
        readPage();
    return keys_.empty() && tail_.empty();
}

bool RecordsetImpl::isUnreadMember(qint64 key, ValueList* values)
{
    if (complete_)
        return false;
    QString sql = values ? pageSelect_ + QStringLiteral(" WHERE rowid = ?")
                         : QStringLiteral("SELECT 1 FROM %1 WHERE rowid = ?").arg(quoteIdentifier(def_.table));
    ValueList params{Value(key)};
    renderUnread(sql, params);
    Query q(*conn_, sql);
    q.bindAll(params);
    if (!q.step())
        return false;
    if (values)
        *values = orderValuesFrom(q, 1);
    return true;
}

bool RecordsetImpl::known(int position) const
{
    if (position < 0)
        return false;
    if (position < int(keys_.size()))
        return true;
    return (!tail_.empty() || !backRev_.empty()) && (complete_ || unread_) && position >= restStart()
        && position < tailStart() + int(tail_.size());
}

int RecordsetImpl::keyIndex(qint64 key)
{
    if (sortedByKey_) {
        auto it = std::lower_bound(keys_.begin(), keys_.end(), key);
        return it != keys_.end() && *it == key ? int(it - keys_.begin()) : -1;
    }
    return indexIn(keys_, lookup_, lookupValid_, key);
}

int RecordsetImpl::loadedPosition(qint64 key)
{
    if (const int i = keyIndex(key); i >= 0)
        return i;
    if (const int j = backIndex(key); j >= 0)
        return tailStart() - 1 - j;
    auto t = std::find(tail_.begin(), tail_.end(), key);
    if (t != tail_.end())
        return tailStart() + int(t - tail_.begin());
    return -1;
}

int RecordsetImpl::positionOf(qint64 key)
{
    if ((!tail_.empty() || !backRev_.empty()) && !complete_)
        unreadRows(); // their positions follow the rows not read yet
    const int p = loadedPosition(key);
    if (p >= 0 || !isUnreadMember(key))
        return p;
    // A row the set has not read yet: read on to it, from the end when that is nearer.
    if (nearerTheEnd(key)) {
        while (readBackPage() && !complete_)
            if (const int j = backIndex(key); j >= 0)
                return tailStart() - 1 - j;
        return loadedPosition(key);
    }
    if (sortedByKey_ && key - (cursorSet_ ? cursorKey_ : 0) > kLargestPage && readKeysAtOnce())
        return loadedPosition(key);
    while (!complete_) {
        const size_t before = keys_.size();
        readPage();
        for (size_t i = before; i < keys_.size(); ++i)
            if (keys_[i] == key)
                return int(i);
    }
    return loadedPosition(key);
}

void RecordsetImpl::appendKey(qint64 key)
{
    const bool wasAtEnd = !onDeleted_ && pos_ > 0 && !hasCurrent() && pos_ >= int(keys_.size());
    if (complete_) {
        if (sortedByKey_ && !keys_.empty() && key <= keys_.back())
            sortedByKey_ = false;
        keys_.push_back(key);
        if (lookupValid_)
            lookup_.emplace(key, int(keys_.size()) - 1);
    } else {
        tail_.push_back(key);
        placed_.insert(key);
    }
    if (wasAtEnd)
        ++pos_;
}

bool RecordsetImpl::comesAfter(qint64 key, const ValueList& values, qint64 valuesKey)
{
    QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE rowid = ? AND ").arg(quoteIdentifier(def_.table));
    ValueList params{Value(key)};
    const ColumnResolver resolve = [this](const QString& f) { return resolveOuter(f); };
    renderAfter(pageOrder_, resolve, values, QStringLiteral("rowid"), valuesKey, sql, params);
    Query q(*conn_, sql);
    q.bindAll(params);
    return q.step();
}

int RecordsetImpl::placeByIndex(qint64 key)
{
    // A row of a table set in index order: after the rows not read yet it comes when they
    // are read; among the rows read, it is put in its place.
    if (isUnreadMember(key)) {
        if (unread_) {
            // Counted before it was added: the rows after the unread ones move on by one.
            if (pos_ >= restStart())
                ++pos_;
            ++*unread_;
        }
        const int p = positionOf(key);
        if (p >= 0)
            return p;
    }
    const ValueList values = orderValuesOf(key);
    if (!complete_ && !backRev_.empty() && comesAfter(key, backValues_, backKey_)) {
        // Among the rows read from the end.
        const int n = int(backRev_.size());
        int lo = 0, hi = n;
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (comesAfter(backRev_[size_t(n - 1 - mid)], values, key))
                hi = mid;
            else
                lo = mid + 1;
        }
        const int position = restStart() + lo;
        backRev_.insert(backRev_.begin() + (n - lo), key);
        backLookupValid_ = false;
        if (pos_ >= position)
            ++pos_;
        return position;
    }
    int lo = 0, hi = int(keys_.size());
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (comesAfter(keys_[size_t(mid)], values, key))
            hi = mid;
        else
            lo = mid + 1;
    }
    keys_.insert(keys_.begin() + lo, key);
    if (!complete_)
        placed_.insert(key);
    lookupValid_ = false;
    if (pos_ >= lo)
        ++pos_;
    return lo;
}

} // namespace db::detail
