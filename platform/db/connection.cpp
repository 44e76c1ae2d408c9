#include "platform/db/connection.h"
#include "platform/db/collation.h"
#include "platform/db/condition_sql.h"
#include "platform/db/error.h"
#include "platform/db/file_lock.h"
#include "platform/db/schema_migration.h"
#include "platform/db/schema_text.h"
#include "platform/runtime/program_language.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <sqlite3.h>

namespace db::detail {

namespace {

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
    if (*type != FieldType::Text && *type != FieldType::Binary)
        *size = 0;
}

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
    return QStringLiteral("TEXT");
}

Connection::Connection() = default;

Connection::~Connection()
{
    close();
}

void Connection::open(const QString& path, bool exclusive, const QByteArray& key, bool readOnly)
{
    const QFileInfo info(path);
    if (path.isEmpty())
        raise(InvalidPath, path);
    if (!info.exists())
        raise(FileNotFound, path);
    if (info.isDir())
        raise(InvalidPath, path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        raise(ReadOnly, path);
    const QByteArray header = file.read(16);
    file.close();
    if (header.isEmpty())
        raise(UnrecognizedFormat, info.fileName());
    const bool plain = header == QByteArray("SQLite format 3", 16);

    lock_ = FileLock::acquire(path, exclusive, readOnly);
    path_ = path;
    exclusive_ = exclusive;
    readOnly_ = lock_->readOnly();
    encrypted_ = !plain && !key.isEmpty();
    openHandle(key);
    try {
        // A file from before text fields were declared NOCASE and indexed by their sort key
        // has its schema rewritten once; a fresh handle then reads the rewritten schema.
        if (migrateTextSchema(db_)) {
            sqlite3_close_v2(db_);
            db_ = nullptr;
            openHandle(key);
        }
        sqlite3_busy_timeout(db_, 3000);
        execute(QStringLiteral("PRAGMA foreign_keys = ON"));
        execute(QStringLiteral("PRAGMA cache_size = -8192"));
        // Nobody else may open the file: SQLite can keep its locks instead of taking
        // them again for every statement.
        if (exclusive)
            execute(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
    } catch (...) {
        close();
        throw;
    }
}

void Connection::openHandle(const QByteArray& key)
{
    const int rc = sqlite3_open_v2(QFile::encodeName(path_).constData(), &db_,
                                   (readOnly_ ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const int code = rc;
        sqlite3_close_v2(db_);
        db_ = nullptr;
        lock_.reset();
        if (code == SQLITE_CANTOPEN)
            raise(FileNotFound, path_);
        raise(EngineError, QString::fromUtf8(sqlite3_errstr(code)));
    }
    sqlite3_extended_result_codes(db_, 1);
    if (encrypted_)
        sqlite3_key(db_, key.constData(), int(key.size()));
    try {
        // The first read tells a wrong key or a foreign file.
        char* err = nullptr;
        const int check = sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &err);
        sqlite3_free(err);
        if (check != SQLITE_OK) {
            const int primary = check & 0xFF;
            const QString fileName = QFileInfo(path_).fileName();
            if (primary == SQLITE_NOTADB)
                raise(encrypted_ ? InvalidPassword : UnrecognizedFormat, encrypted_ ? QString() : fileName);
            if (primary == SQLITE_CORRUPT)
                raise(DatabaseDamaged, fileName);
            fail(check, Context::Open);
        }
        registerFunctions();
    } catch (...) {
        close();
        throw;
    }
}

void Connection::close()
{
    for (sqlite3_stmt* s : std::as_const(statements_))
        sqlite3_finalize(s);
    statements_.clear();
    tables_.clear();
    hasSequence_ = -1;
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    lock_.reset();
    savepointDepth = 0;
}

std::unique_ptr<FileLock> Connection::closeKeepingLock()
{
    std::unique_ptr<FileLock> lock = std::move(lock_);
    close();
    return lock;
}

void Connection::ensureOpen() const
{
    if (!db_)
        raise(ObjectClosed);
}

sqlite3_stmt* Connection::statement(const QString& sql, Context context)
{
    ensureOpen();
    auto it = statements_.constFind(sql);
    if (it != statements_.constEnd())
        return it.value();
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db_, utf8.constData(), int(utf8.size()), &stmt, &tail);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        fail(rc, context);
    }
    if (!stmt)
        raise(SyntaxError, inProgramLanguage("sentencia vacía", "empty statement"));
    // One statement at a time: anything after it would silently not run.
    if (tail && !QByteArray(tail).trimmed().isEmpty() && QByteArray(tail).trimmed() != ";") {
        sqlite3_finalize(stmt);
        raise(SyntaxError, inProgramLanguage("solo se admite una sentencia", "only one statement is taken"));
    }
    statements_.insert(sql, stmt);
    return stmt;
}

int Connection::execute(const QString& sql, const ValueList& params, Context context)
{
    Query q(*this, sql, context);
    q.bindAll(params);
    while (q.step()) {
    }
    return sqlite3_changes(db_);
}

void Connection::checkSchemaVersion()
{
    if (schemaChecked_)
        return;
    Query q(*this, QStringLiteral("PRAGMA schema_version"));
    if (q.step()) {
        const int v = int(q.int64(0));
        if (v != schemaVersion_) {
            tables_.clear();
            schemaVersion_ = v;
        }
    }
    // Within a read scope the file holds still once read: no other connection can change it.
    schemaChecked_ = readScopes_ > 0;
}

void Connection::schemaChanged()
{
    schemaChecked_ = false;
    hasSequence_ = -1;
    tables_.clear();
    schemaVersion_ = -1;
}

QStringList Connection::tableNames()
{
    QStringList names;
    Query q(*this, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                  "AND lower(substr(name, 1, 7)) <> 'sqlite_' ORDER BY rowid"));
    while (q.step())
        names << q.value(0, FieldType::Text).toString();
    return names;
}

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
        Query q(*this, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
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
            if (q.int64(5) > 0) {
                ++pkCount;
                if (q.value(2, FieldType::Text).toString().trimmed().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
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
            idx.name = stored.startsWith(prefix, Qt::CaseInsensitive) ? stored.mid(prefix.size()) : stored;
            idx.unique = it->second;
            bool expressions = false;
            {
                Query iq(*this, QStringLiteral("PRAGMA index_info(%1)").arg(quoteIdentifier(stored)), Context::Schema);
                while (iq.step()) {
                    expressions = expressions || iq.isNull(2);
                    idx.fields << iq.value(2, FieldType::Text).toString();
                }
            }
            if (expressions) {
                // Text parts are es_key("field"): the field, as the index was declared.
                Query sq(*this, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?"),
                         Context::Schema);
                sq.bind(1, Value(stored));
                const std::vector<IndexTerm> terms = sq.step() ? indexTerms(sq.value(0, FieldType::Text).toString())
                                                               : std::vector<IndexTerm>();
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
        while (q.step()) {
            const int id = int(q.int64(0));
            if (id != currentId) {
                RelationDef r;
                r.foreignTable = q.value(2, FieldType::Text).toString();
                r.cascadeUpdate = q.value(5, FieldType::Text).toString().compare(QLatin1String("CASCADE"), Qt::CaseInsensitive) == 0;
                r.cascadeDelete = q.value(6, FieldType::Text).toString().compare(QLatin1String("CASCADE"), Qt::CaseInsensitive) == 0;
                def->relations.push_back(r);
                currentId = id;
            }
            def->relations.back().fields << q.value(3, FieldType::Text).toString();
            def->relations.back().foreignFields << q.value(4, FieldType::Text).toString();
        }
    }
    return def;
}

void Connection::ensureSequence()
{
    if (hasSequence_ < 0) {
        Query exists(*this, QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'sqlite_sequence'"));
        hasSequence_ = exists.step() ? 1 : 0;
    }
    if (hasSequence_ == 1)
        return;
    // A file whose row numbers were never counted by AUTOINCREMENT: SQLite makes the
    // counter table with the first such table, and keeps it when that one goes.
    const QString seed = quoteIdentifier(QStringLiteral("autonumber$seed"));
    const bool ownTransaction = sqlite3_get_autocommit(db_) != 0;
    try {
        if (ownTransaction)
            execute(QStringLiteral("BEGIN IMMEDIATE"));
        execute(QStringLiteral("CREATE TABLE %1 (n INTEGER PRIMARY KEY AUTOINCREMENT)").arg(seed), {}, Context::Schema);
        execute(QStringLiteral("DROP TABLE %1").arg(seed), {}, Context::Schema);
        if (ownTransaction)
            execute(QStringLiteral("COMMIT"));
    } catch (...) {
        if (ownTransaction && !sqlite3_get_autocommit(db_))
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    // Inside a transaction the new table goes if it rolls back; schemaChanged() forgets then.
    hasSequence_ = 1;
}

qint64 Connection::reserveAutoNumber(const TableDef& table)
{
    // The counter lives in the file (sqlite_sequence) and is raised by one statement, which
    // holds the write lock while it runs: every connection, in this process or another, gets
    // a number of its own. Rows stored with a number of their own count too: the next is
    // above the highest row. The statement hands the number it wrote to takeNumber().
    ensureSequence();
    const QString highest = QStringLiteral("(SELECT ifnull(max(rowid), 0) FROM %1)").arg(quoteIdentifier(table.name));
    const QString counter = QStringLiteral("UPDATE sqlite_sequence SET seq = autonumber_taken(max(seq, %1) + 1) WHERE name = ?")
                              .arg(highest);
    for (int attempt = 0; attempt < 2; ++attempt) {
        taken_ = 0;
        {
            Query q(*this, counter, Context::Insert);
            q.bind(1, Value(table.name));
            q.step();
        }
        if (sqlite3_changes(db_) > 0)
            return taken_;
        // The table's first number: its counter row is made once, by whoever comes first.
        Query q(*this, QStringLiteral("INSERT INTO sqlite_sequence (name, seq) SELECT ?1, 0 "
                                      "WHERE NOT EXISTS (SELECT 1 FROM sqlite_sequence WHERE name = ?1)"),
                Context::Insert);
        q.bind(1, Value(table.name));
        q.step();
    }
    raise(EngineError, QStringLiteral("sqlite_sequence"));
}

} // namespace db::detail
