#include "platform/db/recordset_impl.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/recordset_notify.h"

#include <sqlite3.h>

namespace db::detail {

void RecordsetImpl::setValue(int i, const Value& v)
{
    ensureOpen();
    const FieldInfo& f = fieldInfo(i);
    if (mode_ == EditMode::None)
        raise(UpdateWithoutEdit);
    if (!f.updatable)
        raise(FieldNotUpdatable, f.name);
    Value c = coerce(v, f.type, f.name);
    if ((f.type == FieldType::Text) && f.size > 0 && c.toString().size() > f.size)
        raise(FieldTooSmall, f.name);
    if (f.type == FieldType::Binary && f.size > 0 && c.toBytes().size() > f.size)
        raise(FieldTooSmall, f.name);
    buffer_[i] = std::move(c);
    dirty_[i] = true;
}

void RecordsetImpl::discardEdit()
{
    if (mode_ == EditMode::None)
        return;
    mode_ = EditMode::None;
    buffer_.clear();
    dirty_.clear();
    notify([](RecordsetListener& l, Recordset& r) { l.editModeChanged(r); });
}

void RecordsetImpl::addNew()
{
    ensureUpdatable();
    readFirstPage();
    discardEdit();
    if (newRow_.size() != fields_.size()) {
        // A new row starts from the fields' default values, worked out once per set. An
        // AutoNumber is reserved when it is read before Update (reserveAutoNumberOf);
        // otherwise the row gets it as it is stored.
        newRow_.assign(fields_.size(), Value());
        for (size_t i = 0; i < fields_.size(); ++i) {
            const FieldInfo& f = fields_[i];
            if (f.autoIncrement)
                continue;
            if (const FieldDef* def = tdef_->field(f.sourceField); def && !def->defaultValue.isNull()) {
                try {
                    newRow_[i] = coerce(def->defaultValue, f.type, f.name);
                } catch (const Error&) {
                    newRow_[i] = def->defaultValue;
                }
            }
        }
    }
    buffer_ = newRow_;
    dirty_.assign(fields_.size(), false);
    mode_ = EditMode::Adding;
    notify([](RecordsetListener& l, Recordset& r) { l.editModeChanged(r); });
}

void RecordsetImpl::reserveAutoNumberOf(int i)
{
    const qint64 before = sqlite3_total_changes(conn_->handle());
    buffer_[size_t(i)] = Value(engineNumbersRows() ? conn_->reserveAutoNumber(*tdef_) : conn_->takeRowNumber(*tdef_));
    wroteThrough(before);
    dirty_[size_t(i)] = true;
}

bool RecordsetImpl::engineNumbersRows()
{
    // A table declared AUTOINCREMENT has SQLite number a new row past its counter in the
    // file (sqlite_sequence), where reservations are counted too. A table without would get
    // the number after its highest row: one reserved elsewhere, or a deleted row's.
    if (!engineNumbers_) {
        Query q(*conn_,
                QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
        q.bind(1, Value(def_.table));
        engineNumbers_ = q.step()
            && q.value(0, FieldType::Text).toString().contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
    }
    return *engineNumbers_;
}

void RecordsetImpl::edit()
{
    ensureUpdatable();
    readFirstPage();
    requireCurrent();
    // A row found without its position that has left the set since is not edited.
    if (floating_ && !isUnreadMember(*floating_)) {
        settle();
        requireCurrent();
    }
    const qint64 key = currentKey();
    const ValueList row = fetchByKey(key);
    ownRow_ = row;
    current_ = ownRow_.data();
    rowLoaded_ = true;
    discardEdit();
    buffer_ = row;
    dirty_.assign(fields_.size(), false);
    editKey_ = key;
    mode_ = EditMode::Editing;
    notify([](RecordsetListener& l, Recordset& r) { l.editModeChanged(r); });
}

void RecordsetImpl::update()
{
    ensureUpdatable();
    readFirstPage();
    if (mode_ == EditMode::None)
        raise(UpdateWithoutEdit);
    if (!inUpdate_) {
        inUpdate_ = true;
        try {
            notify([](RecordsetListener& l, Recordset& r) { l.aboutToUpdate(r); });
        } catch (...) {
            inUpdate_ = false;
            throw;
        }
        inUpdate_ = false;
    }
    if (mode_ == EditMode::None)
        raise(UpdateWithoutEdit);
    const QString qt = quoteIdentifier(def_.table);
    if (mode_ == EditMode::Adding) {
        // A set with no row stands before the new one, however it became empty.
        const bool wasEmpty = !onDeleted_ && !hasCurrent() && isEmpty();
        int autoNumber = -1;
        for (size_t i = 0; i < fields_.size(); ++i) {
            const FieldInfo& f = fields_[i];
            if (f.autoIncrement)
                autoNumber = int(i);
            if (!buffer_[i].isNull() || !f.required || f.autoIncrement)
                continue;
            const FieldDef* def = tdef_->field(f.sourceField);
            if (!def || def->defaultValue.isNull())
                raise(RequiredFieldNull, f.name);
        }
        // The row's number comes from the table's counter unless SQLite keeps one (or the row
        // has its AutoNumber already): taken with the row, in one transaction.
        const bool numbered = !engineNumbersRows() && (autoNumber < 0 || buffer_[size_t(autoNumber)].isNull());
        const qint64 before = sqlite3_total_changes(conn_->handle());
        WriteScope scope(*conn_, numbered);
        const qint64 number = numbered ? conn_->takeRowNumber(*tdef_) : 0;
        const bool numberedByRowId = numbered && autoNumber < 0;
        std::vector<bool> mask(fields_.size(), false);
        ValueList params;
        if (numberedByRowId)
            params.push_back(Value(number));
        for (size_t i = 0; i < fields_.size(); ++i) {
            const bool given = numbered && int(i) == autoNumber;
            if (!given && buffer_[i].isNull())
                continue;
            mask[i] = true;
            params.push_back(given ? Value(number) : buffer_[i]); // bound in storage form
        }
        if (mask != insertMask_ || numberedByRowId != insertByRowId_ || insertSql_.isEmpty()) {
            QStringList cols, marks;
            if (numberedByRowId) {
                cols << QStringLiteral("rowid");
                marks << QStringLiteral("?");
            }
            for (size_t i = 0; i < fields_.size(); ++i) {
                if (!mask[i])
                    continue;
                cols << quoteIdentifier(fields_[i].sourceField);
                marks << QStringLiteral("?");
            }
            insertSql_ = cols.isEmpty()
                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(qt)
                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(qt, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
            insertMask_ = mask;
            insertByRowId_ = numberedByRowId;
        }
        {
            Query q(*conn_, insertSql_, Context::Insert);
            q.bindAll(params);
            q.step();
        }
        if (numbered)
            conn_->rowStored();
        // Read before the commit: a counter the commit makes is a row inserted too.
        const qint64 key = sqlite3_last_insert_rowid(conn_->handle());
        scope.commit();
        conn_->settleDeleted();
        wroteThrough(before);
        mode_ = EditMode::None;
        buffer_.clear();
        dirty_.clear();
        lastModified_ = Bookmark{key, true};
        int p = -1;
        if (def_.type == RecordsetType::Table && !def_.index.isEmpty()) {
            p = placeByIndex(key);
        } else {
            appendKey(key);
            if (!listeners_.empty())
                p = size() - 1;
        }
        if (wasEmpty)
            pos_ = -1;
        if (p >= 0)
            notify([p](RecordsetListener& l, Recordset& r) { l.rowInserted(r, p); });
        notify([](RecordsetListener& l, Recordset& r) { l.editModeChanged(r); });
        return;
    }
    // Editing. A row found without its position takes its place first, by the values it has
    // before the change: the place it keeps. In a whole table in row-id order no value moves
    // a row or takes it out: it stays unplaced, and no rows are read to place it.
    const bool valuesKeepPlace = def_.kind == SourceKind::Table && pageFilter_.isEmpty() && pageOrder_.isEmpty();
    if (floating_ && *floating_ == editKey_ && !valuesKeepPlace)
        settle();
    QStringList sets;
    ValueList params;
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (!dirty_[i])
            continue;
        const FieldInfo& f = fields_[i];
        if (buffer_[i].isNull() && f.required)
            raise(RequiredFieldNull, f.name);
        sets << quoteIdentifier(f.sourceField) + QStringLiteral(" = ?");
        params.push_back(buffer_[i]); // bound in storage form
    }
    const qint64 key = editKey_;
    if (!sets.isEmpty()) {
        params.push_back(Value(key));
        const qint64 before = sqlite3_total_changes(conn_->handle());
        Query q(*conn_, QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(qt, sets.join(QStringLiteral(", "))),
                Context::Update);
        q.bindAll(params);
        q.step();
        const bool changed = sqlite3_changes(conn_->handle()) > 0;
        conn_->settleDeleted();
        wroteThrough(before);
        if (!changed)
            raise(RecordDeleted);
    }
    mode_ = EditMode::None;
    buffer_.clear();
    dirty_.clear();
    rowLoaded_ = false;
    lastModified_ = Bookmark{key, true};
    // A row changed in a set not read to its end keeps its place: pages read later do not
    // bring it again where its new values would put it, and searches look for it there.
    if (!complete_ && !valuesKeepPlace)
        placed_.insert(key);
    const int p = valuesKeepPlace ? loadedPosition(key) : positionOf(key);
    if (p >= 0)
        notify([p](RecordsetListener& l, Recordset& r) { l.rowChanged(r, p); });
    notify([](RecordsetListener& l, Recordset& r) { l.editModeChanged(r); });
}

void RecordsetImpl::cancelUpdate()
{
    ensureOpen();
    if (mode_ == EditMode::None)
        raise(UpdateWithoutEdit);
    discardEdit();
}

void RecordsetImpl::remove()
{
    ensureUpdatable();
    readFirstPage();
    requireCurrent();
    settle();
    requireCurrent();
    const qint64 key = keyAt(pos_);
    {
        const qint64 before = sqlite3_total_changes(conn_->handle());
        const bool numbered = !engineNumbersRows();
        WriteScope scope(*conn_, numbered);
        if (numbered)
            conn_->keepNumberOf(*tdef_, key);
        int deleted = 0;
        {
            Query q(*conn_, QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoteIdentifier(def_.table)),
                    Context::Delete);
            q.bind(1, Value(key));
            q.step();
            deleted = sqlite3_changes(conn_->handle());
        }
        wroteThrough(before);
        if (deleted == 0)
            raise(RecordDeleted); // the scope drops the counter's raise
        scope.commit();
        conn_->settleDeleted();
    }
    discardEdit();
    const int p = pos_;
    const int tail = tailStart();
    if (p < int(keys_.size())) {
        keys_.erase(keys_.begin() + p);
    } else if (p < tail) {
        backRev_.erase(backRev_.begin() + (tail - 1 - p));
        backLookupValid_ = false;
    } else {
        tail_.erase(tail_.begin() + (p - tail));
    }
    placed_.erase(key);
    lookupValid_ = false;
    onDeleted_ = true;
    rowLoaded_ = false;
    notify([p](RecordsetListener& l, Recordset& r) { l.rowRemoved(r, p); });
}

} // namespace db::detail
