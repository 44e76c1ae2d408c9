#include "platform/db/connection.h"
#include "platform/db/condition_sql.h"
#include "platform/db/error.h"
#include "platform/db/schema_text.h"

#include <QRegularExpression>

namespace db::detail {

namespace {

// Turns the default text reported by table_info into a Value. NULL or nothing gives an empty
// Value, and outer parentheses are peeled one pair at a time. A quoted string is unquoted with
// doubled quotes undone; otherwise an integer, then a double is tried, and anything else gives an
// empty Value. Example: (('It''s')) gives It's, ( 42 ) gives the integer 42.
Value parseDefault(const QString& literal)
{
    QString t = literal.trimmed();
    if (t.isEmpty() || t.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        return Value();
    while (t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')')))
        t = t.mid(1, t.size() - 2).trimmed();
    if (t.size() >= 2 && t.startsWith(QLatin1Char('\'')) && t.endsWith(QLatin1Char('\''))) {
        QString s = t.mid(1, t.size() - 2);
        s.replace(QLatin1String("''"), QLatin1String("'"));
        return Value(s);
    }
    bool ok = false;
    const qint64 i = t.toLongLong(&ok);
    if (ok)
        return Value(i);
    const double d = t.toDouble(&ok);
    if (ok)
        return Value(d);
    return Value();
}

} // namespace

// Picks a FieldType by substring, tested in order so an earlier word wins: DATETIME is Date,
// BIGINT reaches INT and is Long, TINYINT is Byte before INT is tried. The first number in
// parentheses is read as the size: VARCHAR(50) gives Text, size 50. Empty or unmatched text is
// Text with typed false.
void typeFromDeclared(const QString& declared, FieldType* type, int* size, bool* typed)
{
    const QString d = declared.trimmed().toUpper();
    *size = 0;
    *typed = true;
    static const QRegularExpression sizeRe(QStringLiteral("\\(\\s*(\\d+)"));
    const QRegularExpressionMatch m = sizeRe.match(d);
    if (m.hasMatch())
        *size = m.captured(1).toInt();
    auto has = [&](const char* s) { return d.contains(QLatin1String(s)); };
    if (d.isEmpty()) {
        *typed = false;
        *type = FieldType::Text;
    } else if (has("BOOL") || has("YESNO") || has("BIT")) {
        *type = FieldType::Boolean;
    } else if (has("TINYINT") || has("BYTE")) {
        *type = FieldType::Byte;
    } else if (has("SMALLINT") || has("SHORT")) {
        *type = FieldType::Integer;
    } else if (has("CURRENCY") || has("MONEY")) {
        *type = FieldType::Currency;
    } else if (has("DATE") || has("TIME")) {
        *type = FieldType::Date;
    } else if (has("LONGTEXT") || has("MEMO") || has("CLOB")) {
        *type = FieldType::Memo;
    } else if (has("VARBINARY") || d.startsWith(QLatin1String("BINARY"))) {
        *type = FieldType::Binary;
    } else if (has("BLOB") || has("LONGBINARY")) {
        *type = FieldType::LongBinary;
    } else if (has("CHAR") || has("TEXT") || has("STRING")) {
        *type = FieldType::Text;
    } else if (has("INT") || has("LONG") || has("COUNTER")) {
        *type = FieldType::Long;
    } else if (has("FLOAT") || has("SINGLE")) {
        *type = FieldType::Single;
    } else if (has("REAL") || has("DOUB") || has("NUMERIC") || has("DECIMAL")) {
        *type = FieldType::Double;
    } else {
        *typed = false;
        *type = FieldType::Text;
    }
    // A number means a length only here: DECIMAL(10,2) gives Double with size 0.
    if (*type != FieldType::Text && *type != FieldType::Binary)
        *size = 0;
}

// Each name written here reads back through typeFromDeclared as the same FieldType, e.g. LONGTEXT
// as Memo and INTEGER as Long. Binary without a size is written as 510 bytes; Text without one is
// TEXT, which reads back with size 0.
QString declaredType(const FieldDef& f)
{
    switch (f.type) {
    case FieldType::Boolean: return QStringLiteral("BOOLEAN");
    case FieldType::Byte: return QStringLiteral("TINYINT");
    case FieldType::Integer: return QStringLiteral("SMALLINT");
    case FieldType::Long: return QStringLiteral("INTEGER");
    case FieldType::Currency: return QStringLiteral("CURRENCY");
    case FieldType::Single: return QStringLiteral("FLOAT");
    case FieldType::Double: return QStringLiteral("DOUBLE");
    case FieldType::Date: return QStringLiteral("DATETIME");
    case FieldType::Binary: return QStringLiteral("VARBINARY(%1)").arg(f.size > 0 ? f.size : 510);
    case FieldType::Text: return f.size > 0 ? QStringLiteral("VARCHAR(%1)").arg(f.size) : QStringLiteral("TEXT");
    case FieldType::LongBinary: return QStringLiteral("BLOB");
    case FieldType::Memo: return QStringLiteral("LONGTEXT");
    }
    // Reached only for a value that no case above names.
    return QStringLiteral("TEXT");
}

void Connection::checkSchemaVersion()
{
    // True only while a read scope is open, so outside one every call asks the file again.
    if (schemaChecked_)
        return;
    Query q(*this, QStringLiteral("PRAGMA schema_version"));
    if (q.step()) {
        const int v = int(q.int64(0));
        if (v != schemaVersion_) {
            tables_.clear();
            schemaVersion_ = v;
            // A VACUUM elsewhere drops the counter table of a file without AUTOINCREMENT.
            if (!sequenceMade_)
                hasSequence_ = -1;
        }
    }
    // Within a read scope the file holds still once read: no other connection can change it.
    schemaChecked_ = readScopes_ > 0;
}

// Marks everything read from the schema as unknown. The next findTable reads the version and
// definitions afresh, and the -1 version keeps cachedTable answering null until then.
void Connection::schemaChanged()
{
    schemaChecked_ = false;
    hasSequence_ = -1;
    sequenceMade_ = false;
    tables_.clear();
    schemaVersion_ = -1;
}

// Ordered by rowid in sqlite_master; the engine's own sqlite_ tables are left out whatever the
// case of their letters.
QStringList Connection::tableNames()
{
    QStringList names;
    Query q(*this,
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                           "AND lower(substr(name, 1, 7)) <> 'sqlite_' ORDER BY rowid"));
    while (q.step())
        names << q.value(0, FieldType::Text).toString();
    return names;
}

// The key is the trimmed lower-case name, as SQLite names compare without case: 'Orders ' and
// 'orders' share one entry. A table not found returns null and is not cached, so one made later is
// still found.
std::shared_ptr<const TableDef> Connection::findTable(const QString& name)
{
    ensureOpen();
    checkSchemaVersion();
    const QString key = name.trimmed().toLower();
    auto it = tables_.constFind(key);
    if (it != tables_.constEnd())
        return it.value();
    std::shared_ptr<TableDef> def = loadTable(name.trimmed());
    if (def)
        tables_.insert(key, def);
    return def;
}

// Never reads the file: only what findTable last cached, or null when closed or after
// schemaChanged.
std::shared_ptr<const TableDef> Connection::cachedTable(const QString& name) const
{
    if (!db_ || schemaVersion_ < 0)
        return nullptr;
    return tables_.value(name.trimmed().toLower());
}

std::shared_ptr<const TableDef> Connection::table(const QString& name)
{
    std::shared_ptr<const TableDef> def = findTable(name);
    if (!def)
        raise(TableNotFound, name);
    return def;
}

std::shared_ptr<TableDef> Connection::loadTable(const QString& name)
{
    QString realName;
    {
        // Finds the stored spelling without case, so the definition carries the name as it was
        // created.
        Query q(*this,
                QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                               "AND name = ? COLLATE NOCASE AND lower(substr(name, 1, 7)) <> 'sqlite_'"));
        q.bind(1, Value(name));
        if (!q.step())
            return nullptr;
        realName = q.value(0, FieldType::Text).toString();
    }
    auto def = std::make_shared<TableDef>();
    def->name = realName;
    const QString quoted = quoteIdentifier(realName);
    int pkCount = 0;
    {
        Query q(*this, QStringLiteral("PRAGMA table_info(%1)").arg(quoted), Context::Schema);
        while (q.step()) {
            FieldDef f;
            f.name = q.value(1, FieldType::Text).toString();
            bool typed = true;
            typeFromDeclared(q.value(2, FieldType::Text).toString(), &f.type, &f.size, &typed);
            f.required = q.int64(3) != 0;
            f.defaultValue = parseDefault(q.value(4, FieldType::Text).toString());
            // A primary key position above zero marks a key column. Declared exactly INTEGER (not
            // INT or BIGINT), it is SQLite's alias for the rowid.
            if (q.int64(5) > 0) {
                ++pkCount;
                if (q.value(2, FieldType::Text)
                        .toString()
                        .trimmed()
                        .compare(QLatin1String("INTEGER"), Qt::CaseInsensitive)
                    == 0)
                    f.autoIncrement = true;
            }
            def->fields.push_back(f);
        }
    }
    if (pkCount != 1) {
        // Only a lone INTEGER PRIMARY KEY is the row's own number.
        for (FieldDef& f : def->fields)
            f.autoIncrement = false;
    }
    // The row number is never null, so such a field always counts as required.
    for (FieldDef& f : def->fields)
        if (f.autoIncrement)
            f.required = true;
    {
        Query q(*this, QStringLiteral("PRAGMA index_list(%1)").arg(quoted), Context::Schema);
        std::vector<std::pair<QString, bool>> indexes;
        while (q.step())
            indexes.push_back({q.value(1, FieldType::Text).toString(), q.int64(2) != 0});
        for (auto it = indexes.rbegin(); it != indexes.rend(); ++it) {
            IndexDef idx;
            const QString stored = it->first;
            const QString prefix = realName + QLatin1Char('$');
            // Stored index names are table$index; the prefix comes off without case, so
            // Orders$ByDate lists as ByDate, and an index named otherwise keeps its full name.
            idx.name = stored.startsWith(prefix, Qt::CaseInsensitive) ? stored.mid(prefix.size()) : stored;
            idx.unique = it->second;
            bool expressions = false;
            {
                Query iq(*this, QStringLiteral("PRAGMA index_info(%1)").arg(quoteIdentifier(stored)), Context::Schema);
                while (iq.step()) {
                    // index_info gives no column name for an expression part; its slot is filled
                    // from the index's SQL below.
                    expressions = expressions || iq.isNull(2);
                    idx.fields << iq.value(2, FieldType::Text).toString();
                }
            }
            if (expressions) {
                // Text parts of a file not brought to the present form yet are es_key("field"):
                // the field, as the index was declared.
                Query sq(*this, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?"),
                         Context::Schema);
                sq.bind(1, Value(stored));
                const std::vector<IndexTerm> terms
                    = sq.step() ? indexTerms(sq.value(0, FieldType::Text).toString()) : std::vector<IndexTerm>();
                // Terms are matched to parts by position; a part beyond the parsed terms stays
                // empty.
                for (int i = 0; i < idx.fields.size() && i < int(terms.size()); ++i)
                    if (idx.fields[i].isEmpty())
                        idx.fields[i] = terms[size_t(i)].field;
            }
            def->indexes.push_back(idx);
        }
    }
    {
        Query q(*this, QStringLiteral("PRAGMA foreign_key_list(%1)").arg(quoted), Context::Schema);
        int currentId = -1;
        // Rows of one key share an id and come together, one per column pair. A new id starts a
        // RelationDef, and each row adds its from and to fields, so a two-column key gives one
        // relation with two fields on each side.
        while (q.step()) {
            const int id = int(q.int64(0));
            if (id != currentId) {
                RelationDef r;
                r.foreignTable = q.value(2, FieldType::Text).toString();
                // Columns 5 and 6 are the on-update and on-delete actions; only CASCADE counts,
                // and any other action reads as false.
                r.cascadeUpdate
                    = q.value(5, FieldType::Text).toString().compare(QLatin1String("CASCADE"), Qt::CaseInsensitive)
                    == 0;
                r.cascadeDelete
                    = q.value(6, FieldType::Text).toString().compare(QLatin1String("CASCADE"), Qt::CaseInsensitive)
                    == 0;
                def->relations.push_back(r);
                currentId = id;
            }
            def->relations.back().fields << q.value(3, FieldType::Text).toString();
            def->relations.back().foreignFields << q.value(4, FieldType::Text).toString();
        }
    }
    return def;
}

} // namespace db::detail
