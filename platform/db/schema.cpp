// Table definitions: reading them back and creating tables, fields and indexes.
#include "platform/db/collation.h"
#include "platform/db/condition_sql.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"

#include <QSet>

namespace db {

using detail::Connection;
using detail::quoteIdentifier;

namespace {

// Returns the open connection behind a database handle and raises ObjectClosed when the pointer is
// null or the connection is closed; each public method below calls it before doing anything else.
Connection& live(const std::shared_ptr<Connection>& conn)
{
    if (!conn || !conn->isOpen())
        raise(ObjectClosed);
    return *conn;
}

// Renders a value as an SQL literal for a DEFAULT clause, working from its storage form rather
// than the value as given.
QString literal(const Value& v)
{
    const Value s = detail::storageForm(v);
    switch (s.kind()) {
    case Value::Null: return QStringLiteral("NULL");
    case Value::Int: return QString::number(s.toInt64());
    // Seventeen significant digits are enough for any double to read back as the same number.
    case Value::Double: return QString::number(s.toDouble(), 'g', 17);
    // Bytes become a hex blob literal: the two bytes 0x01 and 0xFF give X'01ff'.
    case Value::Binary: return QStringLiteral("X'") + QString::fromLatin1(s.toBytes().toHex()) + QLatin1Char('\'');
    // Every other kind is written as quoted text with each single quote doubled, so O'Brien
    // becomes 'O''Brien'.
    default: {
        QString t = s.toString();
        t.replace(QLatin1Char('\''), QLatin1String("''"));
        return QLatin1Char('\'') + t + QLatin1Char('\'');
    }
    }
}

// Raises InvalidArgument for a name that is blank after trimming or that holds a NUL character.
void checkName(const QString& name)
{
    if (name.trimmed().isEmpty() || name.contains(QChar(0)))
        raise(InvalidArgument, inProgramLanguage("nombre vacío", "empty name"));
}

// Builds one column clause of CREATE TABLE or ADD COLUMN, checking the field's name first.
QString columnSql(const FieldDef& f)
{
    checkName(f.name);
    QString sql = quoteIdentifier(f.name) + QLatin1Char(' ');
    // An AutoNumber must be a Long and returns early as the rowid alias, so it gets no collation,
    // NOT NULL or default.
    if (f.autoIncrement) {
        if (f.type != FieldType::Long)
            raise(InvalidArgument,
                  inProgramLanguage("un Autonumérico es Entero largo: '%1'", "an AutoNumber is a Long Integer: '%1'")
                      .arg(f.name));
        return sql + QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    }
    sql += detail::declaredType(f);
    if (f.type == FieldType::Text || f.type == FieldType::Memo)
        sql += QStringLiteral(" COLLATE ") + QLatin1String(kTextCollation);
    if (f.required)
        sql += QStringLiteral(" NOT NULL");
    // The default is coerced to the field's own type before it is written, so the stored literal
    // matches the column.
    if (!f.defaultValue.isNull())
        sql += QStringLiteral(" DEFAULT ") + literal(coerce(f.defaultValue, f.type, f.name));
    return sql;
}

// Builds CREATE [UNIQUE] INDEX for one index definition; each listed field must exist in the
// table, or UnknownField is raised.
QString indexSql(const TableDef& table, const IndexDef& index)
{
    checkName(index.name);
    if (index.fields.isEmpty())
        raise(InvalidArgument,
              inProgramLanguage("índice sin campos: '%1'", "index without fields: '%1'").arg(index.name));
    QStringList cols;
    for (const QString& f : index.fields) {
        const FieldDef* field = table.field(f);
        if (!field)
            raise(UnknownField, f);
        cols << detail::orderTerm(quoteIdentifier(field->name), field->type);
    }
    // The SQL name joins table and index with '$': index ByDate on table Orders is created as
    // "Orders$ByDate", so equal index names on different tables do not clash.
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(),
             quoteIdentifier(table.name + QLatin1Char('$') + index.name), quoteIdentifier(table.name),
             cols.join(QStringLiteral(", ")));
}

// Tells whether the given fields identify one parent row: either a single AutoNumber field, or a
// unique index with exactly these fields in this order, with names compared case-insensitively. A
// unique index on (A, B) does not match the fields (B, A).
bool keyOf(const TableDef& parent, const QStringList& fields)
{
    if (fields.size() == 1) {
        const FieldDef* f = parent.field(fields.first());
        if (f && f->autoIncrement)
            return true;
    }
    for (const IndexDef& idx : parent.indexes) {
        if (!idx.unique || idx.fields.size() != fields.size())
            continue;
        bool same = true;
        for (int i = 0; i < fields.size() && same; ++i)
            same = idx.fields[i].compare(fields[i], Qt::CaseInsensitive) == 0;
        if (same)
            return true;
    }
    return false;
}

} // namespace

QStringList Database::tableNames() const { return live(conn_).tableNames(); }

bool Database::hasTable(const QString& name) const { return live(conn_).findTable(name) != nullptr; }

// Returns a copy of the definition that the connection holds.
TableDef Database::tableDef(const QString& name) const { return *live(conn_).table(name); }

// Validates everything first (name, fields, relations, index names) and only then writes, so a
// definition that fails a check leaves the file untouched.
void Database::createTable(const TableDef& table)
{
    Connection& c = live(conn_);
    checkName(table.name);
    if (table.fields.isEmpty())
        raise(InvalidArgument,
              inProgramLanguage("tabla sin campos: '%1'", "table without fields: '%1'").arg(table.name));
    if (c.findTable(table.name))
        raise(TableExists, table.name);
    QSet<QString> seen;
    int autoCount = 0;
    QStringList parts;
    for (const FieldDef& f : table.fields) {
        // Field names are compared lower-cased: a table with fields "Id" and "ID" raises
        // FieldExists.
        if (seen.contains(f.name.toLower()))
            raise(FieldExists, f.name);
        seen.insert(f.name.toLower());
        autoCount += f.autoIncrement ? 1 : 0;
        parts << columnSql(f);
    }
    if (autoCount > 1)
        raise(InvalidArgument,
              inProgramLanguage("más de un campo Autonumérico en '%1'", "more than one AutoNumber field in '%1'")
                  .arg(table.name));
    // Each relation needs at least one field, and as many local fields as foreign ones.
    for (const RelationDef& r : table.relations) {
        if (r.fields.isEmpty() || r.fields.size() != r.foreignFields.size())
            raise(InvalidArgument,
                  inProgramLanguage("relación con '%1'", "relationship with '%1'").arg(r.foreignTable));
        // A relation back to the table itself is checked against the definition being created,
        // since the connection does not know that table yet.
        const bool self = r.foreignTable.compare(table.name, Qt::CaseInsensitive) == 0;
        const std::shared_ptr<const TableDef> parent
            = self ? std::make_shared<TableDef>(table) : c.table(r.foreignTable);
        for (const QString& f : r.fields)
            if (!table.field(f))
                raise(UnknownField, f);
        for (const QString& f : r.foreignFields)
            if (!parent->field(f))
                raise(UnknownField, r.foreignTable + QLatin1Char('.') + f);
        // SQLite relates rows through a unique index in the columns' declared collation, and
        // text columns are indexed in ours only.
        for (const QString& f : r.foreignFields)
            if (const FieldType t = parent->field(f)->type; t == FieldType::Text || t == FieldType::Memo)
                raise(InvalidArgument,
                      inProgramLanguage("una relación no puede apoyarse en un campo de texto: '%1.%2'",
                                        "a relationship cannot rest on a text field: '%1.%2'")
                          .arg(r.foreignTable, f));
        // The parent fields must form a key as keyOf decides, or the relation is refused.
        if (!keyOf(*parent, r.foreignFields))
            raise(InvalidArgument,
                  inProgramLanguage("la relación necesita un índice único en '%1' (%2)",
                                    "the relationship needs a unique index on '%1' (%2)")
                      .arg(r.foreignTable, r.foreignFields.join(QStringLiteral(", "))));
        QStringList from, to;
        for (const QString& f : r.fields)
            from << quoteIdentifier(f);
        for (const QString& f : r.foreignFields)
            to << quoteIdentifier(f);
        parts << QStringLiteral("FOREIGN KEY (%1) REFERENCES %2 (%3)%4%5")
                     .arg(from.join(QStringLiteral(", ")), quoteIdentifier(parent->name), to.join(QStringLiteral(", ")),
                          r.cascadeDelete ? QStringLiteral(" ON DELETE CASCADE") : QString(),
                          r.cascadeUpdate ? QStringLiteral(" ON UPDATE CASCADE") : QString());
    }
    // Index names may not repeat within the table, compared lower-cased.
    QSet<QString> indexNames;
    for (const IndexDef& idx : table.indexes) {
        if (indexNames.contains(idx.name.toLower()))
            raise(InvalidArgument, inProgramLanguage("índice repetido: '%1'", "index named twice: '%1'").arg(idx.name));
        indexNames.insert(idx.name.toLower());
    }
    Database& self = *this;
    // The table and all of its indexes are created inside one transaction, which is committed only
    // after every statement has run.
    Transaction tx(self);
    c.execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteIdentifier(table.name), parts.join(QStringLiteral(", "))),
              {}, detail::Context::Schema);
    for (const IndexDef& idx : table.indexes)
        c.execute(indexSql(table, idx), {}, detail::Context::Schema);
    tx.commit();
    // The connection is told the schema changed only after the commit.
    c.schemaChanged();
}

// Adds one column to an existing table through ALTER TABLE.
void Database::addField(const QString& tableName, const FieldDef& field)
{
    Connection& c = live(conn_);
    const std::shared_ptr<const TableDef> table = c.table(tableName);
    if (table->field(field.name))
        raise(FieldExists, field.name);
    // An AutoNumber column can only come with CREATE TABLE, so adding one here is refused.
    if (field.autoIncrement)
        raise(InvalidOperation,
              inProgramLanguage("un Autonumérico solo al crear la tabla",
                                "an AutoNumber only when the table is created"));
    // Rows that already exist take the new column's default, so a required column without a
    // default is refused.
    if (field.required && field.defaultValue.isNull())
        raise(InvalidArgument,
              inProgramLanguage("un campo requerido añadido necesita un valor predeterminado: '%1'",
                                "a required field added needs a default value: '%1'")
                  .arg(field.name));
    c.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quoteIdentifier(table->name), columnSql(field)), {},
              detail::Context::Schema);
    c.schemaChanged();
}

// Adds one index to an existing table, raising InvalidArgument when the table already has an index
// of that name.
void Database::createIndex(const QString& tableName, const IndexDef& index)
{
    Connection& c = live(conn_);
    const std::shared_ptr<const TableDef> table = c.table(tableName);
    if (table->index(index.name))
        raise(InvalidArgument,
              inProgramLanguage("el índice '%1' ya existe", "the index '%1' already exists").arg(index.name));
    c.execute(indexSql(*table, index), {}, detail::Context::Schema);
    c.schemaChanged();
}

void Database::dropTable(const QString& tableName)
{
    Connection& c = live(conn_);
    const std::shared_ptr<const TableDef> table = c.table(tableName);
    // Uses the table name as stored rather than as the caller spelled it, and runs under the
    // Delete context instead of Schema.
    c.execute(QStringLiteral("DROP TABLE %1").arg(quoteIdentifier(table->name)), {}, detail::Context::Delete);
    c.schemaChanged();
}

} // namespace db
