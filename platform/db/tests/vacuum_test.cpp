// A VACUUM of the main file given to execute keeps the counters with a table that stands by
// while it runs. However the VACUUM ends, the file is left holding the caller's tables alone,
// and a caller's table under the standby's name keeps its rows.
#include "db_fixture.h"
#include "platform/db/connection.h"
#include "platform/testing/child_process.h"

#include <csignal>
#include <functional>
#include <random>
#include <sqlite3.h>
#include <utility>
#include <vector>

using namespace db;

namespace {

enum class Journal { Rollback, Wal, Encrypted };
// A caller's own table under the name the layer gives the table standing by: empty, of
// another definition; or made as the standby is, holding rows.
enum class Namesake { None, EmptyPlain, NumberedLikeTheStandby };
enum class End { Done, RefusedByReader, DropMeetsReader, OpenedElsewhereAsItBegins, Killed };

const char* name(Journal j)
{
    switch (j) {
    case Journal::Rollback: return "a rollback journal";
    case Journal::Wal: return "a write-ahead log";
    case Journal::Encrypted: return "encrypted";
    }
    return "";
}
const char* name(Namesake n)
{
    switch (n) {
    case Namesake::None: return "no table of the standby's name";
    case Namesake::EmptyPlain: return "a caller's empty plain table of the standby's name";
    case Namesake::NumberedLikeTheStandby: return "a caller's table made as the standby is";
    }
    return "";
}
const char* name(End e)
{
    switch (e) {
    case End::Done: return "done";
    case End::RefusedByReader: return "refused, a reader holding the file as it begins";
    case End::DropMeetsReader: return "done, a reader holding the file as it ends";
    case End::OpenedElsewhereAsItBegins: return "done, the file opened elsewhere as it begins";
    case End::Killed: return "killed";
    }
    return "";
}

// Calls act once, as the connection's VACUUM given by the caller begins (SQLITE_TRACE_STMT)
// or ends (SQLITE_TRACE_PROFILE).
class AtTheVacuum {
public:
    AtTheVacuum(Database& on, unsigned moment, std::function<void()> act)
        : handle_(on.connection()->handle()), act_(std::move(act))
    {
        sqlite3_trace_v2(handle_, moment, &AtTheVacuum::traced, this);
    }
    ~AtTheVacuum() { sqlite3_trace_v2(handle_, 0, nullptr, nullptr); }
    AtTheVacuum(const AtTheVacuum&) = delete;
    AtTheVacuum& operator=(const AtTheVacuum&) = delete;

private:
    static int traced(unsigned, void* self, void* statement, void*)
    {
        auto* me = static_cast<AtTheVacuum*>(self);
        if (me->act_ && QByteArray(sqlite3_sql(static_cast<sqlite3_stmt*>(statement))).startsWith("VACUUM"))
            std::exchange(me->act_, {})();
        return 0;
    }

    sqlite3* handle_;
    std::function<void()> act_;
};

// Another connection holds the file: a reader keeps others from writing a file with a
// rollback journal; with a write-ahead log only another's write does.
void holdFile(Database& other, Journal journal)
{
    EXPECT_EQ(sqlite3_exec(other.connection()->handle(),
                           journal == Journal::Wal ? "BEGIN IMMEDIATE" : "BEGIN; SELECT count(*) FROM CLIENTES",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
}

class VacuumTest : public DbTest {
protected:
    // Clients 1 to 15 added through a set, 16 and 17 put in by SQL and deleted: the next
    // client added through a set takes 18.
    void makeFile(Journal journal, Namesake namesake)
    {
        path = file(QStringLiteral("V%1.MDB").arg(++made));
        key = journal == Journal::Encrypted ? QStringLiteral("clave") : QString();
        Database d = Database::create(path, key);
        if (journal == Journal::Wal)
            ASSERT_EQ(d.scalar("PRAGMA journal_mode = WAL").toString(), "wal");
        d.execute("CREATE TABLE CLIENTES (NOMBRE VARCHAR(50), TELEFONO VARCHAR(20))");
        if (namesake == Namesake::EmptyPlain) {
            d.execute("CREATE TABLE \"autonumber$seed\" (NOTA VARCHAR(20))");
        } else if (namesake == Namesake::NumberedLikeTheStandby) {
            d.execute("CREATE TABLE \"autonumber$seed\" (n INTEGER PRIMARY KEY AUTOINCREMENT)");
            d.execute("INSERT INTO \"autonumber$seed\" DEFAULT VALUES");
            d.execute("INSERT INTO \"autonumber$seed\" DEFAULT VALUES");
        }
        Transaction t(d);
        for (int i = 1; i <= 15; ++i)
            add(d, QStringLiteral("C%1").arg(i));
        t.commit();
        d.execute("INSERT INTO CLIENTES (NOMBRE) VALUES ('C16'), ('C17')");
        d.execute("DELETE FROM CLIENTES WHERE rowid > 15");
    }

    // Adds a client through a set, as a window does; its row number.
    static qint64 add(Database& on, const QString& client)
    {
        try {
            Recordset rs = on.openRecordset("CLIENTES");
            rs.addNew();
            rs["NOMBRE"] = client;
            rs.update();
        } catch (const Error& e) {
            ADD_FAILURE() << client.toStdString() << " not added: " << e.description().toStdString();
            return 0;
        }
        return on.scalar("SELECT rowid FROM CLIENTES WHERE NOMBRE = ?", {client}).toInt64();
    }

    // Every name in the file's schema, and the tables the layer lists, each sorted.
    static std::string schema(Database& on)
    {
        const QString names
            = on.scalar("SELECT group_concat(name, ' ') FROM (SELECT name FROM sqlite_master ORDER BY name)")
                  .toString();
        QStringList tables = on.tableNames();
        tables.sort();
        return (names + " / " + tables.join(' ')).toStdString();
    }

    // How many VM steps the VACUUM of a file made so takes, from the call to its return.
    qint64 vacuumSteps(Journal journal, Namesake namesake)
    {
        makeFile(journal, namesake);
        Database d = Database::open(path, OpenMode::Shared, key);
        qint64 steps = 0;
        sqlite3_progress_handler(
            d.connection()->handle(), 1,
            [](void* count) {
                ++*static_cast<qint64*>(count);
                return 0;
            },
            &steps);
        d.execute("VACUUM");
        return steps;
    }

    // Makes a file, vacuums it through execute to the end given, and adds a client through a
    // set on the connection that vacuumed (or, after a kill, opened next) and on another.
    // killedAt: the step of the VACUUM's call a kill comes at.
    void endVacuum(Journal journal, Namesake namesake, End end, qint64 killedAt)
    {
        SCOPED_TRACE(end == End::Killed ? "at step " + std::to_string(killedAt) : std::string());
        makeFile(journal, namesake);
        Database db;
        Database other;
        if (end == End::Killed) {
            const testing_support::ChildResult child = testing_support::runInChild(
                [&] {
                    Database theirs = Database::open(path, OpenMode::Shared, key);
                    qint64 left = killedAt;
                    sqlite3_progress_handler(
                        theirs.connection()->handle(), 1,
                        [](void* count) {
                            if (--*static_cast<qint64*>(count) == 0)
                                ::raise(SIGKILL);
                            return 0;
                        },
                        &left);
                    theirs.execute("VACUUM");
                    return QByteArray("vacuumed");
                },
                {});
            EXPECT_FALSE(child.exited) << child.report.toStdString();
            db = Database::open(path, OpenMode::Shared, key);
        } else {
            db = Database::open(path, OpenMode::Shared, key);
            const bool reader = end == End::RefusedByReader || end == End::DropMeetsReader;
            if (reader) {
                other = Database::open(path, OpenMode::Shared, key);
                // The vacuuming connection gives up on the reader at once.
                sqlite3_busy_timeout(db.connection()->handle(), 10);
            }
            const AtTheVacuum at(db, end == End::DropMeetsReader ? SQLITE_TRACE_PROFILE : SQLITE_TRACE_STMT, [&] {
                if (reader)
                    holdFile(other, journal);
                else if (end == End::OpenedElsewhereAsItBegins)
                    other = Database::open(path, OpenMode::Shared, key);
            });
            if (end == End::RefusedByReader) {
                EXPECT_DB_ERROR(db.execute("VACUUM"), RecordLocked);
            } else {
                try {
                    db.execute("VACUUM");
                } catch (const Error& e) {
                    ADD_FAILURE() << "VACUUM: " << e.number() << " " << e.description().toStdString();
                }
            }
            if (reader)
                sqlite3_exec(other.connection()->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        }
        const std::string expected = namesake == Namesake::None
            ? "CLIENTES sqlite_sequence / CLIENTES"
            : "CLIENTES autonumber$seed sqlite_sequence / CLIENTES autonumber$seed";
        EXPECT_EQ(add(db, "NUEVO"), 18);
        EXPECT_EQ(schema(db), expected);
        Database next = Database::open(path, OpenMode::Shared, key);
        EXPECT_EQ(add(next, "OTRO"), 19);
        EXPECT_EQ(schema(next), expected);
        if (namesake == Namesake::NumberedLikeTheStandby)
            EXPECT_EQ(next.scalar("SELECT count(*) FROM \"autonumber$seed\"").toInt(), 2);
    }

    QString path;
    QString key;
    int made = 0;
};

} // namespace

// Each way a VACUUM given to execute ends, on each kind of file, with and without a caller's
// table under the standby's name. A kill comes at a random step of the VACUUM's call in a
// forked copy. Afterwards the schema holds the caller's tables and the counters alone, from
// the next write of the connection that vacuumed or the next opening of the file on; a
// caller's table keeps its rows, and the next clients added through a set, on that
// connection and on another, take 18 and 19.
TEST_F(VacuumTest, AVacuumEndedAnyWayLeavesTheCallersTablesAloneAndTheCounters)
{
    std::vector<End> ends = {End::Done, End::RefusedByReader, End::DropMeetsReader, End::OpenedElsewhereAsItBegins};
    ends.insert(ends.end(), 3, End::Killed);
    std::mt19937 random{std::random_device{}()};
    for (const Journal journal : {Journal::Rollback, Journal::Wal, Journal::Encrypted})
        for (const Namesake namesake : {Namesake::None, Namesake::EmptyPlain, Namesake::NumberedLikeTheStandby}) {
            // Every opening of an encrypted file derives its key, a slow step by design.
            if (journal == Journal::Encrypted && namesake != Namesake::None)
                continue;
            qint64 steps = 0;
            for (const End end : ends) {
                SCOPED_TRACE(QStringLiteral("%1, %2, %3").arg(name(journal), name(namesake), name(end)).toStdString());
                try {
                    if (end == End::Killed && steps == 0)
                        steps = vacuumSteps(journal, namesake);
                    endVacuum(journal, namesake, end,
                              end == End::Killed ? std::uniform_int_distribution<qint64>(1, steps)(random) : 0);
                } catch (const Error& e) {
                    ADD_FAILURE() << e.number() << " " << e.description().toStdString();
                }
            }
        }
}
