#include "platform/db/schema_migration.h"
#include "platform/db/collation.h"

#include <sqlite3.h>
#include <vector>

namespace db::detail {

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c.unicode() >= 0x80;
}

// The end of the token starting at i: a quoted name or string (doubled quotes inside), a
// [bracketed] name, a word, or one other character.
qsizetype tokenEnd(const QString& sql, qsizetype i)
{
    const qsizetype n = sql.size();
    const QChar c = sql[i];
    if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
        qsizetype j = i + 1;
        while (j < n) {
            if (sql[j] == c) {
                if (j + 1 < n && sql[j + 1] == c) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return n;
    }
    if (c == QLatin1Char('[')) {
        const qsizetype close = sql.indexOf(QLatin1Char(']'), i + 1);
        return close < 0 ? n : close + 1;
    }
    if (isWordChar(c)) {
        qsizetype j = i + 1;
        while (j < n && isWordChar(sql[j]))
            ++j;
        return j;
    }
    return i + 1;
}

// The end of the blank or comment starting at i, or i when there is none.
qsizetype blankEnd(const QString& sql, qsizetype i)
{
    const qsizetype n = sql.size();
    if (sql[i].isSpace())
        return i + 1;
    if (sql[i] == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
        const qsizetype eol = sql.indexOf(QLatin1Char('\n'), i);
        return eol < 0 ? n : eol + 1;
    }
    if (sql[i] == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
        const qsizetype close = sql.indexOf(QLatin1String("*/"), i + 2);
        return close < 0 ? n : close + 2;
    }
    return i;
}

// A name as written: quotes and brackets taken off.
QString unquoted(QStringView token)
{
    if (token.size() >= 2) {
        const QChar first = token.front();
        if (first == QLatin1Char('\'') || first == QLatin1Char('"') || first == QLatin1Char('`')
            || first == QLatin1Char('['))
            return token.mid(1, token.size() - 2).toString();
    }
    return token.toString();
}

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
};

struct Rewrite {
    qint64 rowid;
    QByteArray sql;
};

// The schema rows whose text names the old collation, with their new text. False when the
// schema cannot be read.
bool pendingRewrites(sqlite3* db, std::vector<Rewrite>& out)
{
    out.clear();
    Statement q(db, "SELECT rowid, sql FROM main.sqlite_master WHERE sql LIKE '%collate%'");
    if (!q.stmt)
        return false;
    int rc;
    while ((rc = sqlite3_step(q.stmt)) == SQLITE_ROW) {
        const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q.stmt, 1)),
                                              sqlite3_column_bytes(q.stmt, 1));
        const QString renamed = withTextCollationRenamed(sql);
        if (renamed != sql)
            out.push_back({sqlite3_column_int64(q.stmt, 0), renamed.toUtf8()});
    }
    return rc == SQLITE_DONE;
}

bool run(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool writeRewrites(sqlite3* db, const std::vector<Rewrite>& rewrites)
{
    int version = 0;
    {
        Statement q(db, "PRAGMA main.schema_version");
        if (!q.stmt || sqlite3_step(q.stmt) != SQLITE_ROW)
            return false;
        version = sqlite3_column_int(q.stmt, 0);
    }
    if (!run(db, "PRAGMA writable_schema = ON"))
        return false;
    bool ok = true;
    {
        Statement u(db, "UPDATE main.sqlite_master SET sql = ? WHERE rowid = ?");
        ok = u.stmt != nullptr;
        for (size_t i = 0; ok && i < rewrites.size(); ++i) {
            sqlite3_bind_text(u.stmt, 1, rewrites[i].sql.constData(), int(rewrites[i].sql.size()), SQLITE_STATIC);
            sqlite3_bind_int64(u.stmt, 2, rewrites[i].rowid);
            ok = sqlite3_step(u.stmt) == SQLITE_DONE && sqlite3_changes(db) == 1;
            sqlite3_reset(u.stmt);
        }
    }
    // Other connections to the file read the schema again.
    ok = ok && run(db, QByteArray("PRAGMA main.schema_version = " + QByteArray::number(version + 1)).constData());
    return run(db, "PRAGMA writable_schema = OFF") && ok;
}

} // namespace

QString withTextCollationRenamed(const QString& sql)
{
    QString out;
    out.reserve(sql.size() + 16);
    bool afterCollate = false;
    qsizetype i = 0;
    while (i < sql.size()) {
        const qsizetype blank = blankEnd(sql, i);
        if (blank > i) {
            out += QStringView(sql).mid(i, blank - i);
            i = blank;
            continue;
        }
        const qsizetype end = tokenEnd(sql, i);
        const QStringView token = QStringView(sql).mid(i, end - i);
        if (afterCollate && unquoted(token).compare(QLatin1String(kOldTextCollation), Qt::CaseInsensitive) == 0)
            out += QLatin1String(kTextCollation);
        else
            out += token;
        afterCollate = token.compare(QLatin1String("COLLATE"), Qt::CaseInsensitive) == 0;
        i = end;
    }
    return out;
}

bool migrateTextCollation(sqlite3* db)
{
    if (sqlite3_db_readonly(db, "main") != 0)
        return false;
    std::vector<Rewrite> rewrites;
    if (!pendingRewrites(db, rewrites) || rewrites.empty())
        return false;
    // Another connection writing the file makes this fail at once: the next open migrates.
    if (!run(db, "BEGIN IMMEDIATE"))
        return false;
    // Read again inside the transaction: nobody can change the schema from here on.
    if (pendingRewrites(db, rewrites) && !rewrites.empty() && writeRewrites(db, rewrites) && run(db, "COMMIT"))
        return true;
    if (!sqlite3_get_autocommit(db))
        run(db, "ROLLBACK");
    return false;
}

} // namespace db::detail
