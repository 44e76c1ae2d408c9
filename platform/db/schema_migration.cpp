#include "platform/db/schema_migration.h"
#include "platform/db/collation.h"
#include "platform/db/connection.h"
#include "platform/db/schema_text.h"
#include "platform/db/upgrade_progress.h"

#include <QList>
#include <QSet>
#include <QStringList>
#include <QtDebug>
#include <sqlite3.h>
#include <algorithm>
#include <vector>

namespace db::detail {

namespace {

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* db, const QByteArray& sql) { sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool next() { return stmt && sqlite3_step(stmt) == SQLITE_ROW; }
    QString text(int col) const
    {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, col)),
                                 sqlite3_column_bytes(stmt, col));
    }
};

QByteArray quoted(const QString& name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return (QLatin1Char('"') + n + QLatin1Char('"')).toUtf8();
}

struct Rewrite {
    qint64 rowid;
    QByteArray sql;
};

// The schema rows whose text names the old collation, with their new text. False when the
// schema cannot be read.
bool pendingRenames(sqlite3* db, std::vector<Rewrite>& out)
{
    out.clear();
    Statement q(db, "SELECT rowid, sql FROM main.sqlite_master WHERE instr(upper(sql), 'COLLATE') > 0");
    if (!q.stmt)
        return false;
    int rc;
    while ((rc = sqlite3_step(q.stmt)) == SQLITE_ROW) {
        const QString sql = q.text(1);
        const QString renamed = withTextCollationRenamed(sql);
        if (renamed != sql)
            out.push_back({sqlite3_column_int64(q.stmt, 0), renamed.toUtf8()});
    }
    return rc == SQLITE_DONE;
}

struct Reindex {
    QByteArray name;
    QByteArray table;
    QByteArray sql; // the statement over the sort key
};

QString lower(const QString& s) { return s.toLower(); }

// The text columns of a table, lower-cased.
QSet<QString> textColumns(sqlite3* db, const QString& table)
{
    QSet<QString> out;
    Statement q(db, "PRAGMA main.table_info(" + quoted(table) + ")");
    while (q.next()) {
        FieldType type;
        int size = 0;
        bool typed = false;
        typeFromDeclared(q.text(2), &type, &size, &typed);
        if (typed && (type == FieldType::Text || type == FieldType::Memo))
            out.insert(lower(q.text(1)));
    }
    return out;
}

// Columns other tables' relations point to, per table, lower-cased and sorted: SQLite needs
// a unique index on exactly those bare columns, so such an index stays as it is.
QHash<QString, QList<QStringList>> parentKeys(sqlite3* db)
{
    QHash<QString, QList<QStringList>> out;
    QStringList tables;
    {
        Statement q(db, "SELECT name FROM main.sqlite_master WHERE type = 'table'");
        while (q.next())
            tables << q.text(0);
    }
    for (const QString& t : std::as_const(tables)) {
        Statement q(db, "PRAGMA main.foreign_key_list(" + quoted(t) + ")");
        QHash<int, std::pair<QString, QStringList>> byId;
        while (q.next()) {
            auto& [parent, columns] = byId[sqlite3_column_int(q.stmt, 0)];
            parent = lower(q.text(2));
            columns << lower(q.text(4));
        }
        for (auto& [parent, columns] : byId) {
            columns.sort();
            out[parent] << columns;
        }
    }
    return out;
}

// The indexes with a text part not ordered in our index collation (es_key("col"), or the
// bare column in its declared collation), with the statement that makes them in it. False
// when the schema cannot be read.
bool pendingReindexes(sqlite3* db, std::vector<Reindex>& out)
{
    out.clear();
    Statement q(db, "SELECT name, tbl_name, sql FROM main.sqlite_master WHERE type = 'index' AND sql IS NOT NULL");
    if (!q.stmt)
        return false;
    QHash<QString, QList<QStringList>> parents;
    bool parentsRead = false;
    int rc;
    while ((rc = sqlite3_step(q.stmt)) == SQLITE_ROW) {
        const QString sql = q.text(2);
        const std::vector<IndexTerm> terms = indexTerms(sql);
        const QSet<QString> text = textColumns(db, q.text(1));
        QString rewritten = sql;
        QStringList columns;
        bool stale = false;
        // Back to front, so that the positions ahead stay valid.
        for (auto it = terms.rbegin(); it != terms.rend(); ++it) {
            columns << lower(it->field);
            // A bare part under a collation of its own is left as it is.
            const bool ours = it->collation.isEmpty()
                || it->collation.compare(QLatin1String(kTextCollation), Qt::CaseInsensitive) == 0
                || it->collation.compare(QLatin1String(kOldTextCollation), Qt::CaseInsensitive) == 0;
            if (!(it->keyed || ours) || !text.contains(lower(it->field)))
                continue;
            stale = true;
            rewritten.replace(it->begin, it->collationEnd - it->begin,
                              QString::fromUtf8(quoted(it->field)) + QStringLiteral(" COLLATE ")
                                  + QLatin1String(kIndexCollation));
        }
        if (!stale)
            continue;
        if (!parentsRead) {
            parents = parentKeys(db);
            parentsRead = true;
        }
        columns.sort();
        if (parents.value(lower(q.text(1))).contains(columns))
            continue;
        out.push_back({quoted(q.text(0)), quoted(q.text(1)), rewritten.toUtf8()});
    }
    return rc == SQLITE_DONE;
}

bool run(sqlite3* db, const QByteArray& sql)
{
    return sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The rows an index is made over, as the weight of its step in the progress told.
qint64 rowsOf(sqlite3* db, const QByteArray& table)
{
    Statement q(db, "SELECT max(rowid) FROM main." + table);
    return q.next() ? std::max<qint64>(1, sqlite3_column_int64(q.stmt, 0)) : 1;
}

// Where the rebuild stands, told again while an index is made so that a window showing it
// moves on and stays painted. Making an index runs about ten of SQLite's steps a row.
struct RebuildProgress {
    static constexpr int kStepsTold = 10000;
    static constexpr int kStepsPerRow = 10;
    qint64 total = 1;
    qint64 done = 0;   // rows of the indexes made
    qint64 weight = 0; // rows of the one being made
    qint64 steps = 0;  // SQLite's steps since it began

    int percent() const
    {
        const qint64 inStep = std::min(steps / kStepsPerRow, weight * 9 / 10);
        return int((done + inStep) * 100 / total);
    }
};

int toldWhileRunning(void* context)
{
    auto* progress = static_cast<RebuildProgress*>(context);
    progress->steps += RebuildProgress::kStepsTold;
    reportUpgrade(progress->percent());
    return 0;
}

bool reindex(sqlite3* db, const std::vector<Reindex>& reindexes)
{
    const bool told = upgradeWatched() && !reindexes.empty();
    std::vector<qint64> weights;
    RebuildProgress progress;
    if (told) {
        progress.total = 0;
        for (const Reindex& r : reindexes)
            progress.total += weights.emplace_back(rowsOf(db, r.table));
        reportUpgrade(0);
        sqlite3_progress_handler(db, RebuildProgress::kStepsTold, toldWhileRunning, &progress);
    }
    bool ok = true;
    for (size_t i = 0; ok && i < reindexes.size(); ++i) {
        const Reindex& r = reindexes[i];
        if (told) {
            progress.weight = weights[i];
            progress.steps = 0;
        }
        if (!run(db, "DROP INDEX main." + r.name) || !run(db, r.sql)) {
            qWarning("%s: the indexes could not be made again (%s); the file opens as it was, nothing is lost",
                     sqlite3_db_filename(db, "main"), sqlite3_errmsg(db));
            ok = false;
        } else if (told) {
            progress.done += weights[i];
            progress.weight = 0;
            reportUpgrade(progress.percent());
        }
    }
    if (told)
        sqlite3_progress_handler(db, 0, nullptr, nullptr);
    return ok;
}

bool writeRenames(sqlite3* db, const std::vector<Rewrite>& rewrites)
{
    if (rewrites.empty())
        return true;
    int version = 0;
    {
        Statement q(db, "PRAGMA main.schema_version");
        if (!q.next())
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
    ok = ok && run(db, "PRAGMA main.schema_version = " + QByteArray::number(version + 1));
    return run(db, "PRAGMA writable_schema = OFF") && ok;
}

} // namespace

bool migrateTextSchema(sqlite3* db)
{
    if (sqlite3_db_readonly(db, "main") != 0)
        return false;
    std::vector<Rewrite> renames;
    std::vector<Reindex> reindexes;
    if (!pendingRenames(db, renames) || !pendingReindexes(db, reindexes) || (renames.empty() && reindexes.empty()))
        return false;
    // Another connection writing the file makes this fail at once: the next open migrates.
    if (!run(db, "BEGIN IMMEDIATE"))
        return false;
    // Read again inside the transaction: nobody can change the schema from here on. The
    // indexes first, through the schema the handle holds; then the text of what is left.
    if (pendingReindexes(db, reindexes) && reindex(db, reindexes) && pendingRenames(db, renames)
        && writeRenames(db, renames) && run(db, "COMMIT"))
        return true;
    if (!sqlite3_get_autocommit(db))
        run(db, "ROLLBACK");
    return false;
}

} // namespace db::detail
