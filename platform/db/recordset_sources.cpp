/*
 * Sets up a recordset from its source: a table, a keyed SQL query over one table, or a snapshot
 * read whole into memory. Result columns are learned by preparing the query and asking SQLite for
 * each column's name, table, origin column and declared type. Table sets take their fields and SQL
 * texts from a shape shared per table definition through a static cache. Keyed SQL sets load only
 * row ids into keys_, and rows are read later by id through fetchSql_ and findSql_. Snapshot sets
 * copy every row into rows_ and use its index there as its key.
 */
#include "platform/db/recordset_impl.h"
#include "platform/db/connection.h"
#include "platform/db/field_names.h"
#include "platform/db/recordset_paging.h"
#include "platform/db/sql_shape.h"

#include <algorithm>
#include <sqlite3.h>

namespace db::detail {

namespace {

// One result column as SQLite describes it; name, table, origin and declared type are empty where
// SQLite gives none, as for an expression.
struct ProbeColumn {
    QString name;
    QString table;
    QString origin;
    QString declared;
};

std::vector<ProbeColumn> probeColumns(Connection& conn, const QString& sql)
{
    // The statement's column metadata is read without stepping it, so no row is fetched here.
    sqlite3_stmt* stmt = conn.statement(sql);
    std::vector<ProbeColumn> cols;
    const int n = sqlite3_column_count(stmt);
    for (int i = 0; i < n; ++i) {
        auto str = [](const char* p) { return p ? QString::fromUtf8(p) : QString(); };
        ProbeColumn c;
        c.name = str(sqlite3_column_name(stmt, i));
        c.table = str(sqlite3_column_table_name(stmt, i));
        c.origin = str(sqlite3_column_origin_name(stmt, i));
        c.declared = str(sqlite3_column_decltype(stmt, i));
        const char* dbName = sqlite3_column_database_name(stmt, i);
        // A column from another attached database keeps no table, so it is never matched against
        // the definitions of the main one.
        if (dbName && qstrcmp(dbName, "main") != 0)
            c.table.clear();
        cols.push_back(c);
    }
    return cols;
}

FieldInfo fieldFromDef(const FieldDef& f, const QString& table)
{
    FieldInfo info;
    info.name = f.name;
    info.type = f.type;
    info.size = f.size;
    info.required = f.required;
    info.autoIncrement = f.autoIncrement;
    // An autoincrement field is never marked updatable.
    info.updatable = !f.autoIncrement;
    info.table = table;
    info.sourceField = f.name;
    return info;
}

// What a table set takes from its table's definition alone, made once per definition (a
// changed schema brings a new definition) and shared by the sets opened on it.
struct TableShape {
    // Held weakly so the cache keeps no definition alive; an expired entry marks a definition
    // already freed.
    std::weak_ptr<const TableDef> def;
    std::vector<FieldInfo> fields;
    QHash<QString, int> byName;
    std::vector<QString> quotedName;
    QString baseColumns;
    QString fetchSql;
    QString findSql;
    QString blockSql;
};

} // namespace

void RecordsetImpl::buildTable(bool reloadTable)
{
    const std::shared_ptr<const TableDef> tdef = reloadTable || !tdef_ ? conn_->table(def_.table) : tdef_;
    if (reloadTable)
        schemaUnchecked_ = false;
    tdef_ = tdef;
    seekSql_.clear();
    def_.table = tdef->name;

    // Keyed by the definition's address, which may be reused after that definition is freed: the
    // lock() check below then sees a different definition and rebuilds the shape.
    static std::unordered_map<const TableDef*, std::shared_ptr<const TableShape>> shapes;
    auto found = shapes.find(tdef.get());
    if (found == shapes.end() || found->second->def.lock() != tdef) {
        // Pruning starts at 64 entries and drops only expired definitions, so the map can stay
        // larger while all its definitions live.
        if (shapes.size() >= 64)
            std::erase_if(shapes, [](const auto& entry) { return entry.second->def.expired(); });
        fields_.clear();
        QStringList cols;
        for (const FieldDef& f : tdef->fields) {
            fields_.push_back(fieldFromDef(f, tdef->name));
            cols << quoteIdentifier(f.name);
        }
        // The shape copies byName_ and quotedName_ only after indexFields() has run on the new
        // fields.
        indexFields();
        auto shape = std::make_shared<TableShape>();
        shape->def = tdef;
        shape->fields = fields_;
        shape->byName = byName_;
        shape->quotedName = quotedName_;
        const QString qt = quoteIdentifier(tdef->name);
        shape->baseColumns = cols.join(QStringLiteral(", "));
        // fetchSql reads one row by id; findSql ends in WHERE for a rendered condition; blockSql
        // reads up to kRowBlock ids in one statement.
        shape->fetchSql = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(shape->baseColumns, qt);
        shape->findSql = QStringLiteral("SELECT rowid, %1 FROM %2 WHERE ").arg(shape->baseColumns, qt);
        shape->blockSql = rowBlockSql(shape->baseColumns, qt);
        found = shapes.insert_or_assign(tdef.get(), std::move(shape)).first;
    }
    const TableShape& shape = *found->second;
    // Each set takes its own copy of the shared vectors and strings.
    fields_ = shape.fields;
    byName_ = shape.byName;
    // A table's fields are named as the table names them.
    quotedName_ = shape.quotedName;
    quotedSource_ = shape.quotedName;
    baseColumns_ = shape.baseColumns;
    fetchSql_ = shape.fetchSql;
    findSql_ = shape.findSql;
    blockSql_ = shape.blockSql;
    const QString qt = quoteIdentifier(tdef->name);
    planPages();
    if (narrowedByIndex_) {
        // A filter an index narrows. When it keeps many rows, the first rows in row-id order
        // already fill the first page: the set goes on in pages as any other.
        complete_ = false;
        // Reads the first page with a span of kDenseSpan; if that alone yields kOpeningRows keys,
        // the filter keeps many rows and paging goes on as usual.
        readPage(-1, kDenseSpan);
        if (int(keys_.size()) >= kOpeningRows) {
            restThroughIndex_ = true;
            return;
        }
        // Few rows: they are found through the index (SQLite searches it, instead of walking
        // the table in row-id order) and put in row-id order here, or all of them from the
        // filter's indexes alone when those serve it. The rows of the first page stay kept.
        // When the index finds many, walking the table finds pages sooner.
        keys_.clear();
        // Paging state is reset and the set is marked complete, as its keys are about to be loaded
        // in full.
        cursorSet_ = false;
        pagesRead_ = 0;
        complete_ = true;
        unread_.reset();
        if (std::optional<std::vector<qint64>> members = membersThroughIndexes(kIndexedAtOnce)) {
            keys_ = std::move(*members);
            return;
        }
        // An always-true WHERE gives renderUnread a clause to add the filter's terms to.
        QString sql = QStringLiteral("SELECT rowid FROM %1 WHERE 1").arg(qt);
        ValueList params;
        renderUnread(sql, params);
        // The limit tells few rows from many: with a limit of 500 and 120 rows returned, those 120
        // are all the members; 500 returned means there may be more, and the set falls back to
        // pages.
        sql += QStringLiteral(" LIMIT ?");
        params.push_back(Value(qint64(kNarrowedAtOnce)));
        loadKeys(sql, params, 0);
        if (int(keys_.size()) < kNarrowedAtOnce) {
            // Rows found through an index come in index order and are sorted into row-id order
            // here.
            std::sort(keys_.begin(), keys_.end());
            return;
        }
        keys_.clear();
    }
    complete_ = false;
    // A table-type set is opened to Seek or to walk its index: its first page waits until
    // its rows are asked for. Any other set is opened to be shown.
    if (def_.type == RecordsetType::Table)
        firstPageDue_ = true;
    else
        readPage();
}

void RecordsetImpl::buildSqlKeyed()
{
    // The table's definition is fetched again each time the set is built.
    const std::shared_ptr<const TableDef> tdef = conn_->table(def_.table);
    tdef_ = tdef;
    const SqlShape shape = analyseSql(def_.sql);
    // Wrapping the query as a subquery gives the column names an outer statement sees, which is
    // how filters and sorts name them.
    const std::vector<ProbeColumn> cols = probeColumns(*conn_, QStringLiteral("SELECT * FROM (%1)").arg(def_.sql));
    fields_.clear();
    byName_.clear();
    QStringList sourceCols;
    for (const ProbeColumn& c : cols) {
        // A column traced to a field of the table takes that field's definition; the query's own
        // name or alias is kept as the field's name.
        const FieldDef* f = tdef->field(c.origin);
        FieldInfo info = f ? fieldFromDef(*f, tdef->name) : FieldInfo();
        info.name = c.name;
        fields_.push_back(info);
        sourceCols << quoteIdentifier(info.sourceField);
    }
    indexFields();
    baseColumns_ = sourceCols.join(QStringLiteral(", "));
    fetchSql_ = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(baseColumns_, quoteIdentifier(tdef->name));
    findSql_ = QStringLiteral("SELECT rowid, %1 FROM %2 WHERE ").arg(baseColumns_, quoteIdentifier(tdef->name));

    // Filters and sorts may name columns of the table the query does not show: the inner
    // statement brings them along under names of its own.
    hiddenColumns_.clear();
    collectHiddenFields(def_.where);
    // Each sort field is passed as an IsNull comparison only to reuse the condition walk.
    for (const Sort& s : def_.order)
        collectHiddenFields(Condition::compare(s.field, Op::IsNull));
    const QString qt = quoteIdentifier(def_.table);
    // For hidden columns x and y the inner statement starts with the rowid as __rowid__, then x as
    // __base0__ and y as __base1__, followed by the query's own select list.
    QString inner = QStringLiteral("SELECT %1.rowid AS \"__rowid__\", ").arg(qt);
    for (int i = 0; i < hiddenColumns_.size(); ++i)
        inner += QStringLiteral("%1.%2 AS \"__base%3__\", ").arg(qt, quoteIdentifier(hiddenColumns_[i])).arg(i);
    inner += shape.afterSelect.trimmed();

    ValueList params = def_.params;
    if (def_.where.isEmpty() && def_.order.isEmpty()) {
        // With no filter or sort the inner statement's first column, the rowid, is the key.
        loadKeys(inner, params, 0);
    } else {
        QString sql = QStringLiteral("SELECT \"__rowid__\" FROM (") + inner + QStringLiteral(")");
        const ColumnResolver resolve = [this](const QString& f) { return resolveOuter(f); };
        if (!def_.where.isEmpty()) {
            sql += QStringLiteral(" WHERE ");
            renderCondition(def_.where, resolve, sql, params);
        }
        if (!def_.order.isEmpty()) {
            sql += QStringLiteral(" ORDER BY ");
            renderOrder(def_.order, resolve, sql);
        }
        loadKeys(sql, params, 0);
    }
    // Keys follow the query's order, not row-id order.
    sortedByKey_ = false;
}

void RecordsetImpl::collectHiddenFields(const Condition& c)
{
    switch (c.kind()) {
    case Condition::Kind::Empty: return;
    case Condition::Kind::And:
    case Condition::Kind::Or:
        collectHiddenFields(c.left());
        collectHiddenFields(c.right());
        return;
    case Condition::Kind::Compare:
        // A field the query already shows needs no hidden column; a name already collected is not
        // added twice, compared without case, so each hidden column keeps the alias number of its
        // first appearance.
        if (fieldIndex(c.field()) >= 0)
            return;
        if (const FieldDef* f = hiddenBaseField(c.field())) {
            if (!hiddenColumns_.contains(f->name, Qt::CaseInsensitive))
                hiddenColumns_ << f->name;
        }
        return;
    }
}

void RecordsetImpl::collectJoinedColumns(const Condition& c, const QString& afterSelect)
{
    switch (c.kind()) {
    case Condition::Kind::Empty: return;
    case Condition::Kind::And:
    case Condition::Kind::Or:
        collectJoinedColumns(c.left(), afterSelect);
        collectJoinedColumns(c.right(), afterSelect);
        return;
    case Condition::Kind::Compare: break;
    }
    // Fields already shown or already joined, and names with no table part, are left alone.
    if (fieldIndex(c.field()) >= 0 || joinedColumn(c.field()) >= 0)
        return;
    const SplitName name = splitName(c.field());
    if (name.table.isEmpty())
        return;
    const auto tdef = conn_->findTable(name.table);
    const FieldDef* f = tdef ? tdef->field(name.field) : nullptr;
    if (!f)
        return;
    // Only a table the query reads from by that name: otherwise the field stays unknown.
    const QByteArray probe = QStringLiteral("SELECT %1.%2, %3")
                                 .arg(quoteIdentifier(tdef->name), quoteIdentifier(f->name), afterSelect.trimmed())
                                 .toUtf8();
    sqlite3_stmt* stmt = nullptr;
    // The probe is prepared and finalized at once, never run: it compiles only if the query reads
    // from a table by that name.
    const int rc = sqlite3_prepare_v2(conn_->handle(), probe.constData(), int(probe.size()), &stmt, nullptr);
    sqlite3_finalize(stmt);
    if (rc == SQLITE_OK)
        joinedColumns_.push_back(JoinedColumn{tdef->name, f->name, f->type});
}

void RecordsetImpl::buildSnapshot()
{
    // Without SQL, the snapshot reads the table's whole contents.
    const QString base = def_.sql.isEmpty() ? QStringLiteral("SELECT * FROM ") + quoteIdentifier(def_.table) : def_.sql;
    const std::vector<ProbeColumn> cols = probeColumns(*conn_, QStringLiteral("SELECT * FROM (%1)").arg(base));
    fields_.clear();
    byName_.clear();
    snapshotTable_.clear();
    bool oneTable = true;
    for (const ProbeColumn& c : cols) {
        FieldInfo info;
        info.name = c.name;
        info.table = c.table;
        info.sourceField = c.origin;
        // The declared type is a first guess; a column traced to a known table field takes that
        // field's definition instead.
        typeFromDeclared(c.declared, &info.type, &info.size, &info.typed);
        if (!c.table.isEmpty() && !c.origin.isEmpty()) {
            if (const auto tdef = conn_->findTable(c.table)) {
                if (const FieldDef* f = tdef->field(c.origin)) {
                    info.type = f->type;
                    info.size = f->size;
                    info.typed = true;
                    info.required = f->required;
                    info.autoIncrement = f->autoIncrement;
                }
            }
        }
        // snapshotTable_ keeps a name only when every column comes from that same table; any
        // column without a table or from another table clears it.
        if (c.table.isEmpty() || (!snapshotTable_.isEmpty() && !sameName(snapshotTable_, c.table)))
            oneTable = false;
        else
            snapshotTable_ = c.table;
        fields_.push_back(info);
    }
    indexFields();
    if (!oneTable)
        snapshotTable_.clear();

    // Filters and sorts may name fields of the joined tables the query does not show.
    joinedColumns_.clear();
    const SqlShape shape = analyseSql(base);
    QString inner = base;
    // Joined columns are added only for a query of plain rows.
    if (shape.plainRows) {
        collectJoinedColumns(def_.where, shape.afterSelect);
        for (const Sort& s : def_.order)
            collectJoinedColumns(Condition::compare(s.field, Op::IsNull), shape.afterSelect);
        if (!joinedColumns_.empty()) {
            // Joined columns come first in the inner statement, so with two joined columns and
            // three fields, fields are read from columns 2 to 4 and the joined values from 0 and
            // 1, giving a row of f0, f1, f2, j0, j1.
            inner = QStringLiteral("SELECT ");
            for (size_t i = 0; i < joinedColumns_.size(); ++i)
                inner += QStringLiteral("%1.%2 AS \"__joined%3__\", ")
                             .arg(quoteIdentifier(joinedColumns_[i].table), quoteIdentifier(joinedColumns_[i].field))
                             .arg(i);
            inner += shape.afterSelect.trimmed();
        }
    }

    QString sql = base;
    ValueList params = def_.params;
    if (!def_.where.isEmpty() || !def_.order.isEmpty()) {
        sql = QStringLiteral("SELECT * FROM (") + inner + QStringLiteral(")");
        const ColumnResolver resolve = [this](const QString& f) { return resolveOuter(f); };
        if (!def_.where.isEmpty()) {
            sql += QStringLiteral(" WHERE ");
            renderCondition(def_.where, resolve, sql, params);
        }
        if (!def_.order.isEmpty()) {
            sql += QStringLiteral(" ORDER BY ");
            renderOrder(def_.order, resolve, sql);
        }
    }
    Query q(*conn_, sql);
    q.bindAll(params);
    const int n = int(fields_.size());
    const int joined = int(joinedColumns_.size());
    while (q.step()) {
        ValueList row;
        row.reserve(size_t(n + joined));
        for (int i = 0; i < n; ++i)
            row.push_back(q.value(joined + i, fields_[i].type, fields_[i].typed));
        for (int i = 0; i < joined; ++i)
            row.push_back(q.value(i, joinedColumns_[size_t(i)].type, true));
        // A row's key is its index in rows_, so keys rise with position and the set counts as
        // sorted by key.
        keys_.push_back(qint64(rows_.size()));
        rows_.push_back(std::move(row));
    }
    sortedByKey_ = true;
}

void RecordsetImpl::loadKeys(const QString& sql, const ValueList& params, int keyColumn)
{
    Query q(*conn_, sql);
    q.bindAll(params);
    // Any keys loaded before are replaced, not added to.
    keys_.clear();
    while (q.step())
        keys_.push_back(q.int64(keyColumn));
}

} // namespace db::detail
