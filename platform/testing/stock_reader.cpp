#include "platform/testing/stock_reader.h"

#include <QFile>
#include <memory>
#include <sqlite3.h>

namespace testing_support {

namespace {

using Handle = std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)>;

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
    int rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &stmt, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            if (values)
                *values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)));
        }
    }
    QString failure;
    if (rc != SQLITE_DONE)
        failure = sql + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(stmt);
    return failure;
}

} // namespace

QStringList stockReadFailures(const QString& path, const QByteArray& key)
{
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    Handle db(raw, &sqlite3_close_v2);
    if (rc != SQLITE_OK)
        return {path + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errstr(rc))};
    QStringList failures;
    if (!key.isEmpty()) {
        QByteArray k = key;
        k.replace('\'', "''");
        const QString failure = run(db.get(), QStringLiteral("PRAGMA key = '%1'").arg(QString::fromUtf8(k)));
        if (!failure.isEmpty())
            return {failure};
    }
    QStringList sources;
    const QString listed = run(db.get(),
                               QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') "
                                              "ORDER BY name"),
                               &sources);
    if (!listed.isEmpty())
        return {listed};
    for (const QString& source : sources) {
        const QString q = quoted(source);
        failures << run(db.get(), QStringLiteral("SELECT count(*) FROM %1").arg(q));
        QStringList columns;
        failures << run(db.get(), QStringLiteral("PRAGMA table_info(%1)").arg(q), &columns, 1);
        for (const QString& column : std::as_const(columns))
            failures << run(db.get(), QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(q, quoted(column)));
    }
    failures.removeAll(QString());
    return failures;
}

} // namespace testing_support
