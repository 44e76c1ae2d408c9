// Two writers on one file. A write of the layer takes the file's write lock as it begins, so
// a writer that meets another's write waits for it (within the busy timeout) instead of
// being refused; a refusal leaves nothing that makes the next write more likely refused.
//
//   SUITE_WRITERS_SECONDS  how long each race of two processes runs, in seconds (1); 60
//                          gives the figures of a minute
#include "db_fixture.h"
#include "query_plans.h"

#include "platform/db/connection.h"
#include "platform/testing/child_process.h"
#include "platform/testing/environment.h"

#include <QRandomGenerator>
#include <atomic>
#include <chrono>
#include <functional>
#include <iostream>
#include <sqlite3.h>
#include <thread>

using namespace db;
using Clock = std::chrono::steady_clock;

namespace {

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
            // No sync: the hold ends as it is told, not when the disk is done.
            sqlite3_exec(h, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
            const bool began = sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK
                && sqlite3_exec(h, "INSERT INTO OTRA (N) VALUES (1)", nullptr, nullptr, nullptr) == SQLITE_OK;
            holding_ = began ? 1 : -1;
            std::this_thread::sleep_for(hold);
            committed_ = sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
            committedAt_ = Clock::now();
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
    Clock::time_point committedAt() const { return committedAt_; }

private:
    std::thread thread_;
    std::atomic<int> holding_{0};
    bool committed_ = false;
    Clock::time_point committedAt_;
};

class WriteLockTest : public DbTest {
protected:
    // CLIENTES numbered by SQLite (no AutoNumber), MONEDAS with an AutoNumber, and OTRA for
    // the other seat's writes; ten clients stored.
    void SetUp() override { make("DATOS.MDB"); }

    void make(const QString& name)
    {
        path = file(name);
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

    // From `start`, adds rows through a set until `until`, now and then deleting one of its
    // own (A first stores many in one transaction); what it met: "<refusals before the busy
    // timeout> <refusals after it> <names stored>...", or the first other failure. A seat
    // refused after the whole timeout found the other holding the file at every look (one a
    // millisecond, and a seat that writes without a pause may hold it at each); one refused
    // sooner was refused without waiting.
    static QByteArray race(const QString& path, const QString& table, QChar me, Clock::time_point start,
                           Clock::time_point until)
    {
        int refused = 0, waited = 0;
        QStringList stored;
        const auto tryWrite = [&](const std::function<void()>& write) {
            const Clock::time_point began = Clock::now();
            try {
                write();
                return true;
            } catch (const Error& e) {
                if (e.number() != RecordLocked)
                    throw;
                ++(Clock::now() - began < std::chrono::milliseconds(2900) ? refused : waited);
                return false;
            }
        };
        try {
            Database db = Database::open(path);
            Recordset rs = db.openRecordset(table);
            QRandomGenerator rng(me.unicode());
            std::this_thread::sleep_until(start);
            if (me == 'A') {
                // A document of many lines stored at once: B's first write comes meanwhile.
                Transaction t(db);
                for (int line = 1; line <= 500; ++line) {
                    add(rs, QStringLiteral("A0-%1").arg(line));
                    stored << QStringLiteral("A0-%1").arg(line);
                }
                t.commit();
            }
            for (int made = 1; Clock::now() < until; ++made) {
                const QString name = QStringLiteral("%1%2").arg(me).arg(made);
                if (tryWrite([&] { add(rs, name); }))
                    stored << name;
                else
                    rs.cancelUpdate();
                if (stored.size() < 2 || rng.bounded(4u) != 0)
                    continue;
                const qsizetype victim = qsizetype(rng.bounded(quint32(stored.size())));
                if (tryWrite([&] { db.openRecordset(table, eq("NOMBRE", stored[victim])).remove(); }))
                    stored.removeAt(victim);
            }
        } catch (const Error& e) {
            return "failed: " + e.message().toUtf8();
        }
        return QByteArray::number(refused) + ' ' + QByteArray::number(waited) + ' ' + stored.join(' ').toUtf8();
    }

    QString path;
};

} // namespace

// Two processes add rows through a set to one table for a while, each now and then deleting
// one of its own; the second's first write comes as the first stores many rows at once. A
// table SQLite numbers itself takes each row's number from the counter in the file, in a
// transaction with the row; it meets no more refusals before the busy timeout
// than a table with an AutoNumber, whose rows SQLite numbers in one statement. Nothing is
// stored twice or lost.
TEST_F(WriteLockTest, TwoProcessesAddingRowsMeetNoMoreRefusalsWithoutAnAutoNumber)
{
    const auto seconds = std::chrono::seconds(testing_support::fromEnvironment("SUITE_WRITERS_SECONDS", 1));
    std::map<QString, int> refusals, afterWaiting;
    for (const char* table : {"CLIENTES", "MONEDAS"}) {
        SCOPED_TRACE(table);
        const QString t = QString::fromLatin1(table);
        const Clock::time_point start = Clock::now() + std::chrono::milliseconds(300);
        const Clock::time_point until = start + seconds;
        testing_support::ChildLimits limits;
        limits.deadline = seconds + std::chrono::seconds(30);
        const auto results = testing_support::runInChildren(
            {[&] { return race(path, t, 'A', start, until); },
             [&] { return race(path, t, 'B', start + std::chrono::milliseconds(1), until); }},
            limits);
        QStringList expected;
        for (const auto& r : results) {
            ASSERT_TRUE(r.exited && !r.report.startsWith("failed")) << r.report.left(300).toStdString();
            QStringList words = QString::fromUtf8(r.report).split(' ', Qt::SkipEmptyParts);
            refusals[t] += words.takeFirst().toInt();
            afterWaiting[t] += words.takeFirst().toInt();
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
    std::cout << "Refused in " << seconds.count() << " s, without an AutoNumber and with one: " << refusals["CLIENTES"]
              << " and " << refusals["MONEDAS"] << " before the busy timeout, " << afterWaiting["CLIENTES"] << " and "
              << afterWaiting["MONEDAS"] << " after it\n";
    EXPECT_LE(refusals["CLIENTES"], refusals["MONEDAS"]);
}

// A write that meets another seat's write waits for it and lands, however it begins: the
// first numbers of a fresh connection read what the file holds before they write, and a
// transaction may read before it writes.
TEST_F(WriteLockTest, AWriteThatMeetsAnothersWaitsForItAndLands)
{
    struct Case {
        const char* what;
        std::function<void(Database&)> write;
    };
    const std::vector<Case> cases{
        {"the first row a connection adds through a set",
         [](Database& d) {
             Recordset rs = d.openRecordset("CLIENTES");
             add(rs, "NUEVO");
         }},
        {"the first row a connection deletes through a set",
         [](Database& d) { d.openRecordset("CLIENTES", eq("NOMBRE", "C3")).remove(); }},
        {"a transaction that reads before it writes",
         [](Database& d) {
             Transaction t(d);
             const int clients = d.scalar("SELECT count(*) FROM CLIENTES").toInt();
             d.execute("UPDATE CLIENTES SET NOMBRE = ? WHERE NOMBRE = 'C5'", {QStringLiteral("%1").arg(clients)});
             t.commit();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Database db = Database::open(path);
        db.openRecordset("CLIENTES").moveLast(); // read before, as a window does
        const int before = db.scalar("SELECT count(*) FROM OTRA").toInt();
        OtherWriter other(path, std::chrono::milliseconds(300));
        ASSERT_TRUE(other.holding());
        const Clock::time_point start = Clock::now();
        try {
            c.write(db);
        } catch (const Error& e) {
            ADD_FAILURE() << "refused after " << (Clock::now() - start) / std::chrono::milliseconds(1)
                          << " ms: " << e.message().toStdString();
        }
        EXPECT_TRUE(other.finish());
        EXPECT_EQ(db.scalar("SELECT count(*) FROM OTRA").toInt(), before + 1);
    }
    Database db = Database::open(path);
    EXPECT_EQ(column(db.openRecordset("SELECT NOMBRE FROM CLIENTES ORDER BY rowid"), "NOMBRE"),
              QStringList({"C1", "C2", "C4", "10", "C6", "C7", "C8", "C9", "C10", "NUEVO"}));
}

// A write that meets another seat's write begins as soon as the other commits: the layer
// looks at the file again every millisecond, where SQLite's own wait looks ever more seldom
// (at 1, 3, 8, 18, 33, 53, 78 ms ...) and comes to the end of a hold of 64 ms some 15 ms
// late. The soonest of a few tries counts, so that a machine under load does not fail it.
TEST_F(WriteLockTest, AWriteThatWaitedBeginsRightAfterTheOtherCommits)
{
    Database db = Database::open(path);
    db.openRecordset("CLIENTES").moveLast();
    auto soonest = std::chrono::milliseconds(1000);
    for (int attempt = 0; attempt < 5 && soonest >= std::chrono::milliseconds(4); ++attempt) {
        OtherWriter other(path, std::chrono::milliseconds(64));
        ASSERT_TRUE(other.holding());
        Transaction t(db);
        const Clock::time_point began = Clock::now();
        t.commit();
        ASSERT_TRUE(other.finish());
        soonest = std::min(soonest, std::chrono::duration_cast<std::chrono::milliseconds>(began - other.committedAt()));
    }
    EXPECT_LT(soonest, std::chrono::milliseconds(4)) << soonest.count() << " ms after the other committed";
}

// A transaction holds the write lock from its start, and the other seat reads meanwhile
// without waiting.
TEST_F(WriteLockTest, AnotherSeatReadsWhileATransactionIsOpen)
{
    Database db = Database::open(path);
    Database other = Database::open(path);
    Transaction t(db);
    db.execute("INSERT INTO CLIENTES (NOMBRE) VALUES ('DENTRO')");
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(other.scalar("SELECT count(*) FROM CLIENTES").toInt(), 10);
    EXPECT_EQ(column(other.openRecordset("CLIENTES"), "NOMBRE").size(), 10);
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(500));
    t.commit();
    EXPECT_EQ(other.scalar("SELECT count(*) FROM CLIENTES").toInt(), 11);
}

// A write refused leaves nothing behind that the next write pays for: the next row added
// runs the statements the one before the refusal ran, and reads no schema first.
TEST_F(WriteLockTest, AWriteRefusedLeavesTheNextAsTheOneBefore)
{
    struct Case {
        const char* what;
        std::function<void(Database&, Recordset&)> refused; // throws the refusal
        int number;
    };
    const std::vector<Case> cases{
        {"the other seat held the file past the busy timeout",
         [this](Database& d, Recordset& rs) {
             OtherWriter other(path, std::chrono::milliseconds(400));
             sqlite3_busy_timeout(d.connection()->handle(), 100);
             try {
                 add(rs, "REFUSED");
             } catch (...) {
                 sqlite3_busy_timeout(d.connection()->handle(), 3000);
                 rs.cancelUpdate();
                 throw;
             }
         },
         RecordLocked},
        {"the row deleted was deleted elsewhere",
         [this](Database& d, Recordset&) {
             Recordset held = d.openRecordset("CLIENTES", eq("NOMBRE", "C2"));
             Database::open(path).execute("DELETE FROM CLIENTES WHERE NOMBRE = 'C2'");
             held.remove();
         },
         RecordDeleted},
    };
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        make(QStringLiteral("R%1.MDB").arg(++made));
        Database db = Database::open(path);
        Recordset rs = db.openRecordset("CLIENTES");
        add(rs, "FIRST");
        Database::open(path).execute("INSERT INTO OTRA (N) VALUES (1)");
        const QStringList before = statementsRunBy(db, [&] { add(rs, "BEFORE"); });
        EXPECT_DB_ERROR(c.refused(db, rs), c.number);
        Database::open(path).execute("INSERT INTO OTRA (N) VALUES (1)");
        const QStringList after = statementsRunBy(db, [&] { add(rs, "AFTER"); });
        EXPECT_EQ(after, before);
        EXPECT_EQ(after.filter("sqlite_master"), QStringList());
    }
}
