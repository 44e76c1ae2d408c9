/*
 * Opens a database file with none of the program's collations registered, as a stock shell would,
 * and probes it. stockReadFailures runs reads over every table and view. stockKeyedIndexProblems
 * finds indexes that use COLLATE SPANISH, checks that writes on their tables are refused at
 * prepare time and that lookups by value still find rows, then runs quick_check. Both open the
 * file through openPlain and gather SQLite's messages as text; run executes one statement to its
 * end and returns its failure, empty on success.
 */
#include "platform/testing/stock_reader.h"

#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <memory>
#include <sqlite3.h>

namespace testing_support {

namespace {

using Handle = std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)>;

// Wraps an identifier in double quotes and doubles any quote inside it, so a"b becomes "a""b" and
// can be spliced into SQL.
QString quoted(const QString& name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// Runs the statement to its end, collecting one column of its rows when asked; the failure
// text, empty when it ran.
QString run(sqlite3* db, const QString& sql, QStringList* values = nullptr, int column = 0)
{
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    // Only the first statement in sql is compiled, because the tail pointer is not asked for.
    int rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &stmt, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            // A NULL column value gives a null pointer from sqlite3_column_text, which is
            // collected as an empty string.
            if (values)
                *values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)));
        }
    }
    QString failure;
    // A failed prepare leaves its error code in rc, and a failed step ends the loop with one, so
    // anything but SQLITE_DONE becomes a message headed by the statement.
    if (rc != SQLITE_DONE)
        failure = sql + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db));
    // After a failed prepare stmt is null, and SQLite finalizes a null statement as a no-op.
    sqlite3_finalize(stmt);
    return failure;
}

// A plain connection to the file, under the key when there is one; the failure when it
// cannot be opened.
Handle openPlain(const QString& path, const QByteArray& key, int flags, QString* failure)
{
    sqlite3* raw = nullptr;
    // The handle is wrapped at once because sqlite3_open_v2 can hand one back even on failure; the
    // early return then lets db close it.
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, flags, nullptr);
    Handle db(raw, &sqlite3_close_v2);
    if (rc != SQLITE_OK) {
        *failure = path + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errstr(rc));
        return Handle(nullptr, &sqlite3_close_v2);
    }
    if (!key.isEmpty()) {
        QByteArray k = key;
        // Single quotes are doubled so the key stays inside the SQL string literal: ab'c becomes
        // 'ab''c'.
        k.replace('\'', "''");
        *failure = run(db.get(), QStringLiteral("PRAGMA key = '%1'").arg(QString::fromUtf8(k)));
        if (!failure->isEmpty())
            return Handle(nullptr, &sqlite3_close_v2);
    }
    return db;
}

// Only a to z are raised, so the second lookup differs from the stored value in ASCII case alone,
// while accented letters stay as they were.
QString asciiUpper(const QString& s)
{
    QString out = s;
    for (QChar& c : out)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return out;
}

// The rows WHERE column = value counts, the value bound as text.
qint64 countEqual(sqlite3* db, const QString& table, const QString& column, const QString& value, QString* failure)
{
    // Whole rows: a count, or the column alone, SQLite would read from the index.
    const QByteArray sql = QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(quoted(table), quoted(column)).toUtf8();
    sqlite3_stmt* stmt = nullptr;
    // -1 marks a failure: it stays -1 when the prepare fails, and is set back to -1 when stepping
    // ends in an error instead of SQLITE_DONE.
    qint64 n = -1;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) == SQLITE_OK) {
        const QByteArray v = value.toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy of the text, so the binding does not
        // depend on how long v lives.
        sqlite3_bind_text(stmt, 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        int rc;
        for (n = 0; (rc = sqlite3_step(stmt)) == SQLITE_ROW;)
            ++n;
        if (rc != SQLITE_DONE)
            n = -1;
    }
    // The message is the connection's latest SQLite error, with the SQL text in front.
    if (n < 0)
        *failure = QString::fromUtf8(sql) + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(stmt);
    return n;
}

} // namespace

// The file is opened read-write so the write statements are prepared against a writable
// connection; they are never stepped, and everything else run here only reads.
QStringList stockKeyedIndexProblems(const QString& path, const QByteArray& key)
{
    QString failure;
    Handle db = openPlain(path, key, SQLITE_OPEN_READWRITE, &failure);
    if (!db)
        return {failure};
    QStringList indexes;
    // Each row is the table name and the index's CREATE statement joined by a newline; section()
    // splits the two apart below.
    failure = run(db.get(),
                  QStringLiteral("SELECT tbl_name || char(10) || sql FROM sqlite_master "
                                 "WHERE type = 'index' AND sql LIKE '%COLLATE SPANISH%'"),
                  &indexes);
    if (!failure.isEmpty())
        return {failure};
    // A file with no such index is itself a problem, so a check cannot pass by finding nothing to
    // try.
    if (indexes.isEmpty())
        return {path + QStringLiteral(": no index over a text column to try")};
    QStringList problems;
    QStringList done;
    // Captures a double-quoted column name, which may contain doubled quotes, followed by COLLATE
    // SPANISH; only the first such column in an index's SQL is matched, and an index whose column
    // name is not quoted is skipped below.
    static const QRegularExpression keyed(QStringLiteral("\"((?:[^\"]|\"\")*)\"\\s+COLLATE\\s+SPANISH\\b"));
    for (const QString& entry : std::as_const(indexes)) {
        const QString table = entry.section(QLatin1Char('\n'), 0, 0);
        const QRegularExpressionMatch m = keyed.match(entry.section(QLatin1Char('\n'), 1));
        // The table name and the raw captured name make the key, so a column covered by several
        // indexes is probed only once.
        if (!m.hasMatch() || done.contains(table + QLatin1Char('.') + m.captured(1)))
            continue;
        // The capture is unescaped, "" back to ", before quoted() escapes it again for the
        // statements.
        const QString column = m.captured(1).replace(QLatin1String("\"\""), QLatin1String("\""));
        done << table + QLatin1Char('.') + m.captured(1);
        // (A DELETE of every row empties the indexes without the key, and is allowed.)
        for (const QString& write :
             {QStringLiteral("INSERT INTO %1 DEFAULT VALUES"), QStringLiteral("UPDATE %1 SET %2 = %2 WHERE rowid = -1"),
              QStringLiteral("DELETE FROM %1 WHERE rowid = -1")}) {
            QString text = write;
            // replace fills every occurrence, including the %1 and %2 that each appear twice in
            // the UPDATE template.
            const QByteArray sql = text.replace(QLatin1String("%1"), quoted(table))
                                       .replace(QLatin1String("%2"), quoted(column))
                                       .toUtf8();
            sqlite3_stmt* stmt = nullptr;
            // A write that prepares was accepted without the collation and is reported; refusal is
            // expected only with the missing-SPANISH message, and any other error is reported with
            // its text.
            if (sqlite3_prepare_v2(db.get(), sql.constData(), -1, &stmt, nullptr) == SQLITE_OK)
                problems << QString::fromUtf8(sql) + QStringLiteral(": accepted");
            else if (!QString::fromUtf8(sqlite3_errmsg(db.get()))
                          .contains(QLatin1String("no such collation sequence: SPANISH")))
                problems << QString::fromUtf8(sql) + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db.get()));
            sqlite3_finalize(stmt); // never stepped
        }
        QStringList values;
        // NOT INDEXED makes SQLite take the sample values from the table rows rather than from the
        // index whose collation this connection lacks; at most three values are taken.
        failure = run(db.get(),
                      QStringLiteral("SELECT %2 FROM %1 NOT INDEXED WHERE %2 IS NOT NULL LIMIT 3")
                          .arg(quoted(table), quoted(column)),
                      &values);
        if (!failure.isEmpty())
            problems << failure;
        for (const QString& v : std::as_const(values)) {
            // Each sample is looked up as stored and in ASCII capitals, so 'ana' is tried as 'ana'
            // and as 'ANA', and each lookup must find at least one row.
            for (const QString& typed : {v, asciiUpper(v)}) {
                // A result below 1 is reported as the not-found line when failure is empty, and as
                // the failure text otherwise.
                if (countEqual(db.get(), table, column, typed, &failure) < 1)
                    problems << (failure.isEmpty() ? QStringLiteral("%1.%2 = '%3': not found").arg(table, column, typed)
                                                   : failure);
            }
        }
    }
    QStringList check;
    // A sound file gives the single row ok; otherwise the rows describing problems are joined into
    // one entry.
    failure = run(db.get(), QStringLiteral("PRAGMA quick_check"), &check);
    if (!failure.isEmpty())
        problems << failure;
    else if (check != QStringList{QStringLiteral("ok")})
        problems << QStringLiteral("quick_check: ") + check.join(QLatin1Char('\n'));
    return problems;
}

QStringList stockReadFailures(const QString& path, const QByteArray& key)
{
    QString failure;
    Handle db = openPlain(path, key, SQLITE_OPEN_READONLY, &failure);
    if (!db)
        return {failure};
    QStringList failures;
    QStringList sources;
    const QString listed = run(db.get(),
                               QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') "
                                              "ORDER BY name"),
                               &sources);
    if (!listed.isEmpty())
        return {listed};
    for (const QString& source : sources) {
        const QString q = quoted(source);
        // run returns an empty string on success, so failures gathers empty entries that are
        // removed further down.
        failures << run(db.get(), QStringLiteral("SELECT count(*) FROM %1").arg(q));
        QStringList columns;
        // Column 1 of table_info's rows holds the column name, and only that column is collected.
        failures << run(db.get(), QStringLiteral("PRAGMA table_info(%1)").arg(q), &columns, 1);
        for (const QString& column : std::as_const(columns))
            failures << run(db.get(), QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(q, quoted(column)));
    }
    failures.removeAll(QString());
    // A statement SQLite would answer from one of our text indexes alone (a count, or only
    // indexed columns) is refused: the shell needs the extension for it, and never gets a
    // wrong answer.
    static const QString refused = QStringLiteral(": no such collation sequence: SPANISH");
    // Only messages ending in the missing-SPANISH text are dropped; any other error, including
    // another missing collation, is kept.
    failures.erase(
        std::remove_if(failures.begin(), failures.end(), [](const QString& f) { return f.endsWith(refused); }),
        failures.end());
    return failures;
}

} // namespace testing_support
