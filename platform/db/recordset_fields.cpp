/*
 * Maps the names that callers, filters and sorts use onto the set's fields and onto SQL columns.
 * indexFields builds the name hash and the quoted names from fields_. fieldIndex, resolveOuter and
 * resolveBase look names up through them, falling back to the table's hidden columns for SqlKeyed
 * sets and to joined columns for snapshots. findField adds one schema recheck before giving up,
 * and value reads from the current row, the edit buffer or a row read afresh.
 */
#include "platform/db/recordset_impl.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/field_names.h"

namespace db::detail {

const FieldDef* RecordsetImpl::hiddenBaseField(const QString& rawName) const
{
    // Only a SqlKeyed set's base table can supply a field the query does not show, and a name
    // qualified by another table gives nullptr.
    if (def_.kind != SourceKind::SqlKeyed || !tdef_)
        return nullptr;
    const SplitName name = splitName(rawName);
    if (!name.table.isEmpty() && !sameName(name.table, tdef_->name))
        return nullptr;
    return tdef_->field(name.field);
}

int RecordsetImpl::joinedColumn(const QString& rawName) const
{
    if (joinedColumns_.empty())
        return -1;
    const SplitName name = splitName(rawName);
    for (size_t i = 0; i < joinedColumns_.size(); ++i)
        if (sameName(joinedColumns_[i].table, name.table) && sameName(joinedColumns_[i].field, name.field))
            return int(i);
    return -1;
}

void RecordsetImpl::indexFields()
{
    byName_.clear();
    quotedName_.clear();
    quotedSource_.clear();
    // Walking backwards makes the earliest field win: with two fields named "ID", insert leaves
    // index 0 under both "ID" and "id".
    for (int i = int(fields_.size()) - 1; i >= 0; --i) {
        byName_.insert(fields_[size_t(i)].name, i);
        byName_.insert(fields_[size_t(i)].name.toLower(), i);
    }
    // quotedName_ and quotedSource_ stay parallel to fields_, with one entry per field.
    for (const FieldInfo& f : fields_) {
        quotedName_.push_back(quoteIdentifier(f.name));
        quotedSource_.push_back(quoteIdentifier(f.sourceField));
    }
}

int RecordsetImpl::fieldIndex(const QString& rawName) const
{
    auto exact = byName_.constFind(rawName);
    if (exact != byName_.constEnd())
        return exact.value();
    // The lowercase keys make this lookup case-insensitive, so "[Name]" finds a field stored as
    // "name".
    const QString name = stripBrackets(rawName);
    auto it = byName_.constFind(name.toLower());
    if (it != byName_.constEnd())
        return it.value();
    const SplitName split = splitName(rawName);
    // A qualified name that matches no field of its table gives -1 rather than trying the bare
    // field name.
    if (!split.table.isEmpty()) {
        for (int i = 0; i < int(fields_.size()); ++i)
            if (sameName(fields_[i].table, split.table)
                && (sameName(fields_[i].sourceField, split.field) || sameName(fields_[i].name, split.field)))
                return i;
        return -1;
    }
    for (int i = 0; i < int(fields_.size()); ++i)
        if (sameName(fields_[i].sourceField, split.field))
            return i;
    return -1;
}

int RecordsetImpl::findField(const QString& name)
{
    const int i = fieldIndex(name);
    // recheckSchema clears schemaUnchecked_, so unknown names cost at most one schema check over
    // the set's life.
    if (i < 0 && recheckSchema())
        return fieldIndex(name);
    return i;
}

int RecordsetImpl::requireField(const QString& name)
{
    // A closed set raises ObjectClosed before any name is looked up.
    ensureOpen();
    const int i = findField(name);
    if (i < 0)
        raise(ItemNotFound, name);
    return i;
}

const FieldInfo& RecordsetImpl::fieldInfo(int i) const
{
    if (i < 0 || i >= int(fields_.size()))
        raise(ItemNotFound, QString::number(i));
    return fields_[i];
}

std::optional<ColumnRef> RecordsetImpl::resolveOuter(const QString& field) const
{
    const int i = fieldIndex(field);
    // A snapshot's unknown name may be a joined column, placed after the set's fields in each row,
    // so its index counts on from fields_.size().
    if (i < 0 && def_.kind == SourceKind::Snapshot) {
        const int j = joinedColumn(field);
        if (j < 0)
            return std::nullopt;
        ColumnRef ref;
        ref.sql = QStringLiteral("\"__joined%1__\"").arg(j);
        ref.type = joinedColumns_[size_t(j)].type;
        ref.index = int(fields_.size()) + j;
        return ref;
    }
    // A hidden base column has no place in fields_, so the ref's index keeps its default.
    if (i < 0) {
        const FieldDef* f = hiddenBaseField(field);
        const int h = f ? int(hiddenColumns_.indexOf(f->name)) : -1;
        if (h < 0)
            return std::nullopt;
        ColumnRef ref;
        ref.sql = QStringLiteral("\"__base%1__\"").arg(h);
        ref.type = f->type;
        return ref;
    }
    const FieldInfo& f = fields_[i];
    ColumnRef ref;
    // A table set's statement reads the table itself, so its columns are named as the table names
    // them; other sets use the name the set gives each field.
    ref.sql = def_.kind == SourceKind::Table ? quotedSource_[size_t(i)] : quotedName_[size_t(i)];
    ref.type = f.type;
    ref.typed = f.typed;
    ref.index = i;
    return ref;
}

std::optional<ColumnRef> RecordsetImpl::resolveBase(const QString& field) const
{
    const int i = fieldIndex(field);
    // A field without a source column resolves to nothing, the same as an unknown name.
    if (i < 0 || fields_[i].sourceField.isEmpty()) {
        const FieldDef* f = i < 0 ? hiddenBaseField(field) : nullptr;
        if (!f)
            return std::nullopt;
        ColumnRef ref;
        ref.sql = quoteIdentifier(f->name);
        ref.type = f->type;
        return ref;
    }
    ColumnRef ref;
    ref.sql = quotedSource_[size_t(i)];
    ref.type = fields_[i].type;
    ref.typed = fields_[i].typed;
    ref.index = i;
    return ref;
}

Value RecordsetImpl::value(int i)
{
    // The current row's field, read already: as a form or a report reads most fields.
    if (rowLoaded_ && mode_ == EditMode::None && !closed_ && size_t(i) < fields_.size() && conn_->isOpen())
        return current_[i];
    ensureOpen();
    if (i < 0 || i >= int(fields_.size()))
        raise(ItemNotFound, QString::number(i));
    if (rowLoaded_ && mode_ == EditMode::None) // the current row, read already
        return current_[i];
    if (mode_ != EditMode::None) {
        // A new row's autonumber is reserved the first time it is read, so it shows before the row
        // is stored.
        if (mode_ == EditMode::Adding && buffer_[i].isNull() && fields_[size_t(i)].autoIncrement)
            reserveAutoNumberOf(i);
        return buffer_[i];
    }
    // The current row is not read yet, so currentRow reads it.
    return currentRow()[i];
}

} // namespace db::detail
