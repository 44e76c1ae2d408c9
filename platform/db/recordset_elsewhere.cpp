#include "platform/db/connection.h"
#include "platform/db/recordset_impl.h"
#include "platform/db/recordset_notify.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <sqlite3.h>

namespace db::detail {

namespace {

constexpr qint64 kHeaderLookEvery = 1000; // microseconds: a move looks at the file's header at most so often

qint64 steadyMicroseconds()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

std::optional<ReadScope> RecordsetImpl::readingOn(bool when)
{
    // Nobody else writes a file opened exclusive, and this connection writes nothing while
    // the set reads.
    if (!when || conn_->exclusive())
        return std::nullopt;
    return std::optional<ReadScope>(std::in_place, *conn_);
}

void RecordsetImpl::readingOn(std::optional<ReadScope>& scope)
{
    if (!scope && !conn_->exclusive())
        scope.emplace(*conn_);
}

bool RecordsetImpl::holds(qint64 key)
{
    // Rows added through the set are placed too.
    if (!placed_.empty() && placed_.find(key) != placed_.end())
        return true;
    // Until something is written elsewhere, the rows read stay where pages found them.
    return elsewhere_ && (keyIndex(key) >= 0 || backIndex(key) >= 0);
}

void RecordsetImpl::wroteThrough(qint64 before)
{
    const qint64 after = sqlite3_total_changes(conn_->handle());
    if (looked_ && before == changesSeen_)
        changesSeen_ = after;
    if (keptVersion_ >= 0 && before == keptChanges_)
        keptChanges_ = after;
}

void RecordsetImpl::shiftRows(int position, int count)
{
    if (count == 0)
        return;
    if (pos_ >= position)
        pos_ = std::max(position, pos_ + count);
    notify([position, count](RecordsetListener& l, Recordset& r) { l.changedElsewhere(r, position, count); });
}

qint64 RecordsetImpl::fileVersion(qint64 unknown) const
{
    // A file opened exclusive has no other writer to count.
    if (conn_->exclusive())
        return unknown;
    Query q(*conn_, QStringLiteral("PRAGMA data_version"));
    return q.step() ? q.int64(0) : unknown;
}

qint64 RecordsetImpl::headerStamp() const
{
    // Every commit raises the change counter the file's header holds at byte 24, before its
    // size in pages (in an encrypted file every byte there changes with it). Read from
    // SQLite's own file, without the lock a statement takes: PRAGMA data_version costs a
    // hundred times as much.
    if (def_.kind == SourceKind::Snapshot || !conn_->isOpen() || conn_->exclusive())
        return 0;
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(conn_->handle(), "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file
        || !file->pMethods)
        return 0;
    // A file with a write-ahead log commits into the log, and its header changes only when
    // the log is copied back: there the counter is asked for. SQLite keeps the log open while
    // the file is in that mode (another tool may have set it since the file was opened); a
    // rollback journal is open only while this connection writes.
    sqlite3_file* journal = nullptr;
    if (sqlite3_file_control(conn_->handle(), "main", SQLITE_FCNTL_JOURNAL_POINTER, &journal) == SQLITE_OK && journal
        && journal->pMethods) {
        const qint64 version = fileVersion(0);
        return (version << 32) ^ sqlite3_total_changes(conn_->handle());
    }
    qint64 stamp = 0;
    if (file->pMethods->xRead(file, &stamp, sizeof stamp, 24) != SQLITE_OK)
        return 0;
    return stamp;
}

void RecordsetImpl::stampRows()
{
    rowsStamp_ = headerStamp();
    headerLookedAt_ = steadyMicroseconds();
}

void RecordsetImpl::lookAtHeader()
{
    if (def_.kind == SourceKind::Snapshot || conn_->exclusive())
        return;
    // Even that read costs a third of what a walk pays for a row: a walk reads it once a
    // millisecond.
    const qint64 now = steadyMicroseconds();
    if (now - headerLookedAt_ < kHeaderLookEvery)
        return;
    headerLookedAt_ = now;
    if (headerStamp() != rowsStamp_)
        dropRowCache();
}

void RecordsetImpl::lookAtFile()
{
    // One statement a look: a set looks when it jumps (MoveFirst, MoveLast, a position, a
    // bookmark, Find, Seek) and a grid once each time it draws, not at every row it reads.
    if (def_.kind == SourceKind::Snapshot || closed_ || firstPageDue_)
        return;
    const qint64 version = fileVersion(std::max<qint64>(keptVersion_, 0));
    // The connection's own writes other than through the set count too (a grid's rows); the
    // set reads its own rows again when it reads them (readRow), and follows them before
    // reading on.
    const qint64 changes = sqlite3_total_changes(conn_->handle());
    if (version == keptVersion_ && changes == keptChanges_)
        return;
    const bool knewBefore = keptVersion_ >= 0;
    const bool otherConnection = knewBefore && version != keptVersion_;
    keptVersion_ = version;
    keptChanges_ = changes;
    // Rows kept before the first look may be older than it: read again, quietly.
    if (!knewBefore || otherConnection)
        dropRowCache();
    if (!knewBefore)
        return;
    if (!complete_) {
        const std::optional<ReadScope> scope = readingOn();
        followChanges(version);
        return;
    }
    const int at = size();
    notify([at](RecordsetListener& l, Recordset& r) { l.changedElsewhere(r, at, 0); });
}

void RecordsetImpl::followChanges(std::optional<qint64> version)
{
    if (complete_ || closed_ || firstPageDue_ || def_.kind != SourceKind::Table)
        return;
    const qint64 changes = sqlite3_total_changes(conn_->handle());
    if (!version)
        version = fileVersion(fileVersion_);
    const bool changed = changes != changesSeen_ || *version != fileVersion_;
    changesSeen_ = changes;
    fileVersion_ = *version;
    if (!looked_) {
        looked_ = true; // before its first page the set holds nothing a change could move
        return;
    }
    if (!changed)
        return;
    elsewhere_ = true;
    dropRowCache();
    int told = takeStrays();
    if (unread_) {
        // Rows not read yet are known by their count alone: those it gained or lost are
        // told at its end, where rows read stand again (the rows read from the end).
        const int before = *unread_;
        unread_ = countUnread();
        shiftRows(int(keys_.size()) + std::min(before, *unread_), *unread_ - before);
        told += *unread_ - before;
    }
    if (told == 0) {
        // The count stands; the rows read may show new values.
        const int at = int(keys_.size());
        notify([at](RecordsetListener& l, Recordset& r) { l.changedElsewhere(r, at, 0); });
    }
}

std::vector<qint64> RecordsetImpl::membersRead(bool back)
{
    std::vector<qint64> rows;
    if (back ? !backSet_ : !cursorSet_)
        return rows;
    const ColumnResolver resolve = [this](const QString& f) { return resolveOuter(f); };
    const ValueList& values = back ? backValues_ : cursorValues_;
    // Up to the last row read from the start, from the earliest read from the end, each included.
    QString part = pageSelect_ + QStringLiteral(" WHERE 1");
    ValueList partParams;
    if (!pageFilter_.isEmpty()) {
        part += QStringLiteral(" AND (") + pageFilter_ + QLatin1Char(')');
        partParams.insert(partParams.end(), pageParams_.begin(), pageParams_.end());
    }
    part += QStringLiteral(" AND ");
    if (back)
        renderAfter(pageOrder_, resolve, values, QStringLiteral("rowid"), backKey_ - 1, part, partParams);
    else
        renderBefore(pageOrder_, resolve, values, QStringLiteral("rowid"), cursorKey_ + 1, part, partParams);
    // Where the part takes in the Nulls of the order's first field (first ascending, last
    // descending), SQLite would walk that index from its end: the Nulls and the other
    // values are searched apart, each as a range of it.
    std::vector<std::pair<QString, ValueList>> ranges{{QString(), {}}};
    if (!pageOrder_.isEmpty() && back == pageOrder_.front().descending) {
        const std::optional<ColumnRef> lead = resolveOuter(pageOrder_.front().field.trimmed());
        const QString column = orderTerm(lead->sql, lead->type);
        ranges = {{QStringLiteral(" AND ") + column + QStringLiteral(" IS NULL"), {}}};
        if (!values.front().isNull())
            ranges.push_back({QStringLiteral(" AND ") + column + QStringLiteral(" <= ?"), {values.front()}});
        if (back)
            std::reverse(ranges.begin(), ranges.end()); // descending: the Nulls last
    }
    for (const auto& [bound, boundParams] : ranges) {
        ValueList params = partParams;
        params.insert(params.end(), boundParams.begin(), boundParams.end());
        params.push_back(Value(std::numeric_limits<qint64>::max()));
        Query q(*conn_, part + bound + pageOrderSql_);
        q.bindAll(params);
        while (q.step())
            rows.push_back(q.int64(0));
    }
    return rows;
}

int RecordsetImpl::takeStrays()
{
    // In a sorted set a row read may have left the parts read, into the rows not read yet:
    // those it finds in neither part are counted there no more.
    const bool sorted = !pageOrder_.isEmpty();
    std::unordered_set<qint64> seen;
    std::vector<qint64> ahead, behind; // not held: among the rows read from the start, from the end
    for (const bool back : {false, true})
        for (qint64 key : membersRead(back)) {
            if (!holds(key))
                (back ? behind : ahead).push_back(key);
            else if (sorted)
                seen.insert(key);
        }
    strayed_.clear();
    if (sorted) {
        for (qint64 key : keys_)
            if (seen.find(key) == seen.end())
                strayed_.push_back(key);
        for (qint64 key : backRev_)
            if (seen.find(key) == seen.end())
                strayed_.push_back(key);
    }
    if (!ahead.empty()) {
        const int at = int(keys_.size());
        for (qint64 key : ahead) {
            if (sortedByKey_ && !keys_.empty() && key <= keys_.back())
                sortedByKey_ = false;
            if (lookupValid_)
                lookup_.emplace(key, int(keys_.size()));
            keys_.push_back(key);
        }
        shiftRows(at, int(ahead.size()));
    }
    if (!behind.empty()) {
        // Before the earliest row read from the end, in the set's order.
        const int at = restStart();
        backRev_.insert(backRev_.end(), behind.rbegin(), behind.rend());
        backLookupValid_ = false;
        sortedByKey_ = false;
        shiftRows(at, int(behind.size()));
    }
    return int(ahead.size() + behind.size());
}

} // namespace db::detail
