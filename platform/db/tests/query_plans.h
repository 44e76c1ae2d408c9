#pragma once
// What a record set asks of SQLite while work runs: the SELECT statements it runs on a
// table, each followed by how SQLite means to run it ("... => SEARCH TABLE ...; ..."), and
// the rows its statements hand back.
#include "platform/db/connection.h"
#include "platform/db/database.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <vector>

inline std::vector<QString> plansOf(db::Database& db, const QString& table, const std::function<void()>& work)
{
    struct Seen {
        QString quoted;
        std::vector<QString> statements;
    } seen{'"' + table + '"', {}};
    sqlite3* h = db.connection()->handle();
    sqlite3_trace_v2(
        h, SQLITE_TRACE_STMT,
        [](unsigned, void* ctx, void*, void* x) {
            auto* seen = static_cast<Seen*>(ctx);
            const QString sql = QString::fromUtf8(static_cast<const char*>(x));
            if (sql.startsWith("SELECT") && sql.contains(seen->quoted))
                seen->statements.push_back(sql);
            return 0;
        },
        &seen);
    work();
    sqlite3_trace_v2(h, 0, nullptr, nullptr);
    std::vector<QString> plans;
    for (const QString& sql : seen.statements) {
        sqlite3_stmt* s = nullptr;
        const QByteArray text = ("EXPLAIN QUERY PLAN " + sql).toUtf8();
        EXPECT_EQ(sqlite3_prepare_v2(h, text.constData(), -1, &s, nullptr), SQLITE_OK) << sql.toStdString();
        QStringList details;
        while (sqlite3_step(s) == SQLITE_ROW)
            details << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 3)));
        sqlite3_finalize(s);
        plans.push_back(sql + " => " + details.join("; "));
    }
    return plans;
}

// Rows the set's statements hand back while work runs (an aggregate counts as one row).
inline int rowsReadBy(db::Database& db, const std::function<void()>& work)
{
    int rows = 0;
    sqlite3* h = db.connection()->handle();
    sqlite3_trace_v2(
        h, SQLITE_TRACE_ROW,
        [](unsigned, void* ctx, void*, void*) {
            ++*static_cast<int*>(ctx);
            return 0;
        },
        &rows);
    work();
    sqlite3_trace_v2(h, 0, nullptr, nullptr);
    return rows;
}

// The statements a piece of work runs on the connection, as SQLite starts them.
inline QStringList statementsRunBy(db::Database& d, const std::function<void()>& work)
{
    QStringList statements;
    sqlite3* h = d.connection()->handle();
    sqlite3_trace_v2(
        h, SQLITE_TRACE_STMT,
        [](unsigned, void* list, void*, void* sql) {
            static_cast<QStringList*>(list)->append(QString::fromUtf8(static_cast<const char*>(sql)));
            return 0;
        },
        &statements);
    work();
    sqlite3_trace_v2(h, 0, nullptr, nullptr);
    return statements;
}
