#include "platform/db/bulk_change_cache.h"
#include "platform/db/tests/db_fixture.h"
#include "platform/testing/files.h"

#include <optional>

// Under a small page cache a long change writes pages into the file before it commits; under
// the cache of a bulk change they wait in memory for the commit. A rollback leaves the data
// as they were either way, and the former limit comes back after the scope, also when the
// scope ends by an error.
TEST_F(DbTest, ABulkChangeKeepsItsPagesInMemoryUntilItCommits)
{
    const QString path = file(QStringLiteral("colektra.dat"));
    db::Database db = createClients(QStringLiteral("colektra.dat"), QStringLiteral("clave"));
    db.execute(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 3000) "
                              "INSERT INTO CLIENTES (CLIENTE, TELEFONOS, SALDO) "
                              "SELECT printf('CLIENTE %05d', x), printf('%040d', x), x FROM n"));
    db.execute(QStringLiteral("PRAGMA cache_size = 20"));
    // The clients whose balance is not their number plus what the committed changes added.
    int added = 0;
    const auto wrong = [&] {
        return db
            .scalar(QStringLiteral("SELECT COUNT(*) FROM CLIENTES WHERE SALDO <> CAST(substr(CLIENTE, 9) AS "
                                   "INTEGER) + ?"),
                    {added})
            .toInt();
    };
    const struct {
        const char* what;
        bool bulk;
        bool commit;
    } cases[] = {
        {"small cache, rolled back", false, false},
        {"bulk change cache, rolled back", true, false},
        {"bulk change cache, committed", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray start = testing_support::readFile(path);
        {
            std::optional<db::BulkChangeCache> cache;
            if (c.bulk)
                cache.emplace(db, 4096);
            db::Transaction t(db);
            EXPECT_EQ(db.execute(QStringLiteral("UPDATE CLIENTES SET SALDO = SALDO + 1")), 3000);
            EXPECT_EQ(testing_support::readFile(path) == start, c.bulk);
            if (c.commit) {
                t.commit();
                ++added;
            }
        }
        EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA cache_size")).toInt(), 20);
        EXPECT_EQ(wrong(), 0);
    }
    EXPECT_DB_ERROR(([&] {
                        db::BulkChangeCache cache(db, 4096);
                        db::Transaction t(db);
                        db.execute(QStringLiteral("UPDATE CLIENTES SET SALDO = SALDO + 1"));
                        db.execute(QStringLiteral("UPDATE CLIENTES SET NINGUNO = 1"));
                    }()),
                    db::UnknownField);
    EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA cache_size")).toInt(), 20);
    EXPECT_EQ(wrong(), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}
