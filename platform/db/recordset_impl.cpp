#include "platform/db/recordset_impl.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/recordset_notify.h"

#include <algorithm>
#include <optional>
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

std::shared_ptr<RecordsetImpl> RecordsetImpl::openOnCachedTable(std::shared_ptr<Connection> conn, const QString& table)
{
    conn->ensureOpen();
    const std::shared_ptr<const TableDef> tdef = conn->cachedTable(table);
    if (!tdef)
        return nullptr;
    std::shared_ptr<RecordsetImpl> rs(new RecordsetImpl());
    rs->conn_ = std::move(conn);
    rs->def_.kind = SourceKind::Table;
    rs->def_.type = RecordsetType::Table;
    rs->def_.table = tdef->name;
    rs->tdef_ = tdef;
    rs->schemaUnchecked_ = true;
    rs->build(false);
    registerSet(rs->conn_.get(), rs);
    return rs;
}

void RecordsetImpl::checkSchema()
{
    if (!schemaUnchecked_)
        return;
    schemaUnchecked_ = false;
    const std::shared_ptr<const TableDef> now = conn_->table(def_.table);
    if (now == tdef_)
        return;
    tdef_ = now;
    build(false);
}

bool RecordsetImpl::recheckSchema()
{
    if (!schemaUnchecked_ || !isOpen())
        return false;
    const ReadScope scope(*conn_);
    checkSchema();
    return true;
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

void RecordsetImpl::build(bool reloadTable)
{
    std::optional<ReadScope> scope;
    if (reloadTable)
        scope.emplace(*conn_);
    firstPageDue_ = false;
    keys_.clear();
    tail_.clear();
    placed_.clear();
    rows_.clear();
    rowCache_.clear(); // the rows kept from now on stamp the header as they are read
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
    looked_ = false;
    elsewhere_ = false;
    strayed_.clear();
    rowLoaded_ = false;
    onDeleted_ = false;
    engineNumbers_.reset();
    newRow_.clear();
    restThroughIndex_ = false;
    keptVersion_ = -1;
    switch (def_.kind) {
    case SourceKind::Table: buildTable(reloadTable); break;
    case SourceKind::SqlKeyed: buildSqlKeyed(); break;
    case SourceKind::Snapshot: buildSnapshot(); break;
    }
    if (def_.kind != SourceKind::Snapshot && !firstPageDue_) {
        // Where its rows were read from, in the same read: a later look compares with it. A
        // set whose first page waits reads nothing yet, and looks when it reads.
        keptVersion_ = looked_ ? fileVersion_ : fileVersion(0);
        keptChanges_ = sqlite3_total_changes(conn_->handle());
    }
    pos_ = keys_.empty() ? -1 : 0;
    floating_.reset();
    rowsSinceFound_ = 0;
}

void RecordsetImpl::readFirstPage()
{
    if (!firstPageDue_)
        return;
    if (!isOpen()) {
        firstPageDue_ = false;
        complete_ = true; // nothing more can be read: the set shows what it holds
        return;
    }
    // One statement, in a transaction of its own as raw SQLite's would be, with the schema
    // check when the set still owes it.
    std::optional<ReadScope> scope;
    if (schemaUnchecked_) {
        scope.emplace(*conn_);
        checkSchema();
    }
    firstPageDue_ = false;
    keptVersion_ = -1;
    readingOn(scope);
    lookAtFile();
    readPage();
    if (floating_) {
        // Found by a Seek before this page was read: a row of the page takes its place.
        const int p = onDeleted_ ? -1 : loadedPosition(*floating_);
        if (p >= 0) {
            pos_ = p;
            floating_.reset();
        } else if (!onDeleted_) {
            rowsSinceFound_ = int(keys_.size());
        }
    } else if (!onDeleted_) {
        pos_ = keys_.empty() ? -1 : 0;
    }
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
        readFirstPage();
        const bool hadCurrent = hasCurrent();
        const qint64 current = hadCurrent ? currentKey() : 0;
        build();
        readFirstPage();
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
    firstPageDue_ = false;
    schemaUnchecked_ = false;
    mode_ = EditMode::None;
    keys_.clear();
    tail_.clear();
    backRev_.clear();
    backLookup_.clear();
    backSet_ = false;
    placed_.clear();
    strayed_.clear();
    complete_ = true;
    rows_.clear();
    lookup_.clear();
    ownRow_.clear();
    current_ = nullptr;
    rowLoaded_ = false;
    buffer_.clear();
    pos_ = -1;
    floating_.reset();
    notify([](RecordsetListener& l, Recordset& r) { l.reset(r); });
}

bool RecordsetImpl::isOpen() const { return !closed_ && conn_ && conn_->isOpen(); }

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
