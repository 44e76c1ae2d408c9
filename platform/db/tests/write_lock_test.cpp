// Two writers on one file. A write of the layer takes the file's write lock as it begins, so
// a writer that meets another's write waits for it (within the busy timeout) instead of
// being refused; a refusal leaves nothing that makes the next write more likely refused.
//
//   SUITE_WRITERS_SECONDS  how long each race of two processes runs (1); the figures of a
//                          run of 60 are the ones to set beside the engine's own
#include "db_fixture.h"

#include "platform/db/connection.h"
#include "platform/testing/child_process.h"

#include <QRandomGenerator>
#include <atomic>
#include <chrono>
#include <functional>
#include <iostream>
#include <set>
#include <sqlite3.h>
#include <thread>

using namespace db;
using Clock = std::chrono::steady_clock;

namespace {

int fromEnvironment(const char* name, int fallback)
{
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok ? v : fallback;
}

// Another seat on the file, through a plain SQLite connection on a thread of its own: it
// begins a write and holds the lock for a while before it commits.
class OtherWriter {
public:
    OtherWriter(const QString& path, std::chrono::milliseconds hold)
    {
        thread_ = std::thread([this, path, hold] {
            sqlite3* h = nullptr;
            sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
            sqlite3_busy_timeout(h, 3000);
            const bool began = sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK
                && sqlite3_exec(h, "INSERT INTO OTRA (N) VALUES (1)", nullptr, nullptr, nullptr) == SQLITE_OK;
            holding_ = began ? 1 : -1;
            std::this_thread::sleep_for(hold);
            committed_ = sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
            sqlite3_close_v2(h);
        });
        while (holding_ == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~OtherWriter() { finish(); }
    bool holding() const { return holding_ == 1; }
    bool finish()
    {
        if (thread_.joinable())
            thread_.join();
        return committed_;
    }

private:
    std::thread thread_;
    std::atomic<int> holding_{0};
    bool committed_ = false;
};

class WriteLockTest : public DbTest {
protected:
    // CLIENTES numbered by SQLite (no AutoNumber), MONEDAS with an AutoNumber, and OTRA for
    // the other seat's writes; ten clients stored.
    void SetUp() override
    {
        path = file("DATOS.MDB");
        Database made = Database::create(path);
        TableDef clients;
        clients.name = "CLIENTES";
        clients.fields = {FieldDef("NOMBRE", FieldType::Text, 50)};
        made.createTable(clients);
        TableDef coins;
        coins.name = "MONEDAS";
        coins.fields = {FieldDef::autoNumber("ID"), FieldDef("NOMBRE", FieldType::Text, 50)};
        made.createTable(coins);
        TableDef other;
        other.name = "OTRA";
        other.fields = {FieldDef("N", FieldType::Long)};
        made.createTable(other);
        for (int i = 1; i <= 10; ++i)
            made.execute("INSERT INTO CLIENTES (NOMBRE) VALUES (?)", {QStringLiteral("C%1").arg(i)});
    }

    static void add(Recordset& rs, const QString& name)
    {
        rs.addNew();
        rs["NOMBRE"] = name;
        rs.update();
    }

    // Adds rows through a set until `until`, now and then deleting one of its own; what it
    // met: "<refusals> <names stored>...", or the first other failure.
    static QByteArray race(const QString& path, const QString& table, QChar me, Clock::time_point until)
    {
        int refused = 0;
        QStringList stored;
        try {
            Database db = Database::open(path);
            Recordset rs = db.openRecordset(table);
            QRandomGenerator rng(me.unicode());
            for (int made = 1; Clock::now() < until; ++made) {
                const QString name = QStringLiteral("%1%2").arg(me).arg(made);
                try {
                    add(rs, name);
                    stored << name;
                } catch (const Error& e) {
                    if (e.number() != RecordLocked)
                        throw;
                    ++refused;
                    rs.cancelUpdate();
                }
                if (stored.size() < 2 || rng.bounded(4u) != 0)
                    continue;
                const qsizetype victim = qsizetype(rng.bounded(quint32(stored.size())));
                try {
                    Recordset own = db.openRecordset(table, eq("NOMBRE", stored[victim]));
                    own.remove();
                    stored.removeAt(victim);
                } catch (const Error& e) {
                    if (e.number() != RecordLocked)
                        throw;
                    ++refused;
                }
            }
        } catch (const Error& e) {
            return "failed: " + e.message().toUtf8();
        }
        return QByteArray::number(refused) + ' ' + stored.join(' ').toUtf8();
    }

    QString path;
};

} // namespace

// Two processes add rows through a set to one table for a while, each now and then deleting
// one of its own. A table SQLite numbers itself takes each row's number from the counter in
// the file, in a transaction with the row; it meets no more refusals than a table with an
// AutoNumber, whose rows SQLite numbers in one statement. Nothing is stored twice or lost.
TEST_F(WriteLockTest, TwoProcessesAddingRowsMeetNoMoreRefusalsWithoutAnAutoNumber)
{
    const auto seconds = std::chrono::seconds(fromEnvironment("SUITE_WRITERS_SECONDS", 1));
    std::map<QString, int> refusals;
    for (const char* table : {"CLIENTES", "MONEDAS"}) {
        SCOPED_TRACE(table);
        const QString t = QString::fromLatin1(table);
        const Clock::time_point until = Clock::now() + std::chrono::milliseconds(300) + seconds;
        testing_support::ChildLimits limits;
        limits.deadline = seconds + std::chrono::seconds(30);
        const auto results = testing_support::runInChildren(
            {[&] { return race(path, t, 'A', until); }, [&] { return race(path, t, 'B', until); }}, limits);
        QStringList expected;
        for (const auto& r : results) {
            ASSERT_TRUE(r.exited && !r.report.startsWith("failed")) << r.report.left(300).toStdString();
            QStringList words = QString::fromUtf8(r.report).split(' ', Qt::SkipEmptyParts);
            refusals[t] += words.takeFirst().toInt();
            expected << words;
        }
        Database db = Database::open(path);
        QStringList found = column(db.openRecordset(QStringLiteral("SELECT NOMBRE FROM %1 WHERE NOMBRE NOT LIKE "
                                                                   "'C#*' ORDER BY NOMBRE")
                                                        .arg(t)),
                                   "NOMBRE");
        expected.sort();
        found.sort();
        EXPECT_EQ(firstDifference(found, expected), "");
        EXPECT_GT(found.size(), 10);
    }
    std::cout << "Refused in " << seconds.count() << " s: " << refusals["CLIENTES"] << " without an AutoNumber, "
              << refusals["MONEDAS"] << " with one\n";
    EXPECT_LE(refusals["CLIENTES"], refusals["MONEDAS"]);
}
