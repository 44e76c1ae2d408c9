#include "platform/db/tests/db_fixture.h"
#include "platform/testing/files.h"
#include "platform/testing/full_disk.h"

#include <QDir>
#include <functional>

// Where no file may grow past a size, as on a full disk, the engine calls the failure an I/O
// error or, inside the compaction's export, a plain error: either way the layer says the
// disk is full, and the data stay as they were (a compaction does not touch the original;
// a rolled-back write puts its pages back, encrypted afresh).
TEST_F(DbTest, AFullDiskIsReportedAsSuchAndKeepsTheData)
{
    const QString key = QStringLiteral("clave");
    {
        db::Database db = createClients(QStringLiteral("colektra.dat"), key);
        db::Recordset rs = db.openRecordset(QStringLiteral("CLIENTES"));
        db::Transaction tx(db);
        for (int i = 0; i < 300; ++i)
            addClient(rs, QStringLiteral("CLIENTE %1").arg(i), QString(40, QLatin1Char('9')));
        tx.commit();
    }
    const QString path = file(QStringLiteral("colektra.dat"));
    const QByteArray before = testing_support::readFile(path);
    const QStringList entries = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const auto numberOf = [](const std::function<void()>& write) {
        try {
            write();
        } catch (const db::Error& e) {
            return QString::number(e.number()) + QLatin1Char(' ') + e.description();
        }
        return QStringLiteral("written");
    };
    const struct {
        const char* what;
        long room;
        bool sameBytes;
        std::function<void()> write;
    } cases[] = {
        {"compaction, no room at all", 0, true, [&] { db::Database::compact(path, key); }},
        {"compaction, room for a few pages", 8192, true, [&] { db::Database::compact(path, key); }},
        {"rows that make the file grow", long(before.size()), false,
         [&] {
             db::Database db = db::Database::open(path, db::OpenMode::Shared, key);
             db::Recordset rs = db.openRecordset(QStringLiteral("CLIENTES"));
             db::Transaction tx(db);
             for (int i = 0; i < 2000; ++i) {
                 rs.addNew();
                 rs[QStringLiteral("CLIENTE")] = QStringLiteral("OTRO CLIENTE %1").arg(i);
                 rs[QStringLiteral("TELEFONOS")] = QString(40, QLatin1Char('8'));
                 rs.update();
             }
             tx.commit();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString told = testing_support::reportOnFullDisk([&] { return numberOf(c.write); }, c.room);
        EXPECT_EQ(told, QString::number(db::DiskFull) + QLatin1Char(' ') + db::errorText(db::DiskFull));
        if (c.sameBytes)
            EXPECT_EQ(testing_support::readFile(path), before);
        db::Database db = db::Database::open(path, db::OpenMode::Shared, key);
        EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM CLIENTES")).toInt(), 300);
        db.close();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), entries);
    }
}
