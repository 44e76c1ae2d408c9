// Row numbers of tables that SQLite numbers itself (no AUTOINCREMENT): a row added through
// the layer never takes the number of a row deleted before, so a set that held the deleted
// row never takes the new one for it.
#include "db_fixture.h"
#include "platform/testing/child_process.h"

#include <QFile>
#include <functional>
#include <optional>
#include <sqlite3.h>

using namespace db;

namespace {

enum class Opening { Unsorted, Sorted, TableOnIndex };
enum class Deleter { OtherSet, OtherConnection };
enum class Act { EditUpdate, Delete, OldBookmark };

const char* name(Opening o)
{
    switch (o) {
    case Opening::Unsorted: return "unsorted";
    case Opening::Sorted: return "sorted";
    case Opening::TableOnIndex: return "a Table set on its index";
    }
    return "";
}
const char* name(Deleter d) { return d == Deleter::OtherSet ? "another set on the connection" : "another connection"; }
const char* name(Act a)
{
    switch (a) {
    case Act::EditUpdate: return "Edit and Update";
    case Act::Delete: return "Delete";
    case Act::OldBookmark: return "the old bookmark";
    }
    return "";
}

class RowNumbersTest : public DbTest {
protected:
    // Clients C01 to C10, stored by SQL as another tool stores them: numbered 1 to 10.
    void makeClients(const QString& fileName)
    {
        db.close();
        path = file(fileName);
        db = Database::create(path);
        TableDef t;
        t.name = "CLIENTES";
        t.fields = {FieldDef("NOMBRE", FieldType::Text, 50), FieldDef("TELEFONO", FieldType::Text, 20)};
        t.indexes = {IndexDef{"INOMBRE", {"NOMBRE"}, false}};
        db.createTable(t);
        for (int i = 1; i <= 10; ++i)
            db.execute("INSERT INTO CLIENTES (NOMBRE) VALUES (?)",
                       {QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0'))});
    }

    static Recordset open(Database& on, Opening o)
    {
        switch (o) {
        case Opening::Unsorted: return on.openRecordset("CLIENTES");
        case Opening::Sorted: return on.openRecordset("CLIENTES", Condition(), {Sort{"NOMBRE"}});
        case Opening::TableOnIndex: {
            Recordset rs = on.openRecordset("CLIENTES", RecordsetType::Table);
            rs.setIndex("INOMBRE");
            return rs;
        }
        }
        return {};
    }

    // Deletes a client and adds another through a set, as a window does.
    static void replace(Database& on, const QString& deleted, const QString& added)
    {
        Recordset rs = on.openRecordset("CLIENTES", eq("NOMBRE", deleted));
        rs.remove();
        rs.addNew();
        rs["NOMBRE"] = added;
        rs.update();
    }

    // Each row as number, name and telephone, in number order.
    std::string stored()
    {
        return column(db.openRecordset("SELECT rowid || ' ' || NOMBRE || ' ' || ifnull(TELEFONO, '-') AS R "
                                       "FROM CLIENTES ORDER BY rowid"),
                      "R")
            .join("; ")
            .toStdString();
    }

    qint64 numberOf(const QString& client)
    {
        return db.scalar("SELECT rowid FROM CLIENTES WHERE NOMBRE = ?", {client}).toInt64();
    }

    Database db;
    QString path;
    int made = 0;
};

} // namespace

// A set has read its last client and holds it; elsewhere that client is deleted and a new
// one added. Edit, Delete and the old bookmark say the row was deleted, and the new row is
// left as it was stored.
TEST_F(RowNumbersTest, ARowDeletedElsewhereIsNeverTakenForTheRowAddedAfterIt)
{
    for (const Opening opening : {Opening::Unsorted, Opening::Sorted, Opening::TableOnIndex})
        for (const Deleter deleter : {Deleter::OtherSet, Deleter::OtherConnection})
            for (const Act act : {Act::EditUpdate, Act::Delete, Act::OldBookmark}) {
                SCOPED_TRACE(QStringLiteral("%1, deleted by %2, then %3")
                                 .arg(name(opening), name(deleter), name(act))
                                 .toStdString());
                makeClients(QStringLiteral("R%1.MDB").arg(++made));
                Recordset rs = open(db, opening);
                rs.moveLast();
                ASSERT_EQ(rs["NOMBRE"].toString(), "C10");
                const Bookmark held = rs.bookmark();
                if (act == Act::OldBookmark)
                    rs.moveFirst();

                Database second;
                replace(deleter == Deleter::OtherSet ? db : (second = Database::open(path)), "C10", "ZULEMA NUEVA");
                const std::string before = stored();

                switch (act) {
                case Act::EditUpdate:
                    try {
                        rs.edit();
                        rs["TELEFONO"] = "555 12 12";
                        rs.update();
                        ADD_FAILURE() << "stored over the row of " << rs["NOMBRE"].toString().toStdString();
                    } catch (const Error& e) {
                        EXPECT_EQ(e.number(), RecordDeleted) << e.description().toStdString();
                    }
                    break;
                case Act::Delete: EXPECT_DB_ERROR(rs.remove(), RecordDeleted); break;
                case Act::OldBookmark:
                    try {
                        rs.setBookmark(held);
                        const QString shown = rs["NOMBRE"].toString();
                        ADD_FAILURE() << "the bookmark brought " << shown.toStdString();
                    } catch (const Error& e) {
                        EXPECT_EQ(e.number(), RecordDeleted) << e.description().toStdString();
                    }
                    break;
                }
                EXPECT_EQ(stored(), before);
                EXPECT_GT(numberOf("ZULEMA NUEVA"), 10);
            }
}

// A file stored before the counter existed keeps its rows and their numbers; the first row
// added goes after the highest, and from then on no number comes back, whoever deletes.
TEST_F(RowNumbersTest, AFileWithoutCounterKeepsItsNumbersAndCountsOnFromTheHighest)
{
    for (const bool counterTable : {false, true}) {
        SCOPED_TRACE(counterTable ? "a counter table without the table's counter" : "no counter table");
        makeClients(QStringLiteral("F%1.MDB").arg(++made));
        // Numbers with a gap, as years of use leave them; C10 is number 14.
        db.execute("UPDATE CLIENTES SET rowid = rowid + 4 WHERE rowid > 6");
        if (counterTable) {
            db.execute("CREATE TABLE OTRA (N INTEGER PRIMARY KEY AUTOINCREMENT)");
            db.execute("INSERT INTO OTRA (N) VALUES (900)");
        }
        const std::string kept = stored();
        db.close();
        db = Database::open(path);
        Recordset rs = db.openRecordset("CLIENTES");
        rs.addNew();
        rs["NOMBRE"] = "NUEVO";
        rs.update();
        EXPECT_EQ(stored().substr(0, kept.size() + 2), kept + "; ");
        EXPECT_EQ(numberOf("NUEVO"), 15);
        replace(db, "NUEVO", "OTRO");
        EXPECT_EQ(numberOf("OTRO"), 16);
        Database other = Database::open(path);
        other.execute("DELETE FROM CLIENTES WHERE NOMBRE = 'OTRO'");
        replace(other, "C10", "ZOE");
        EXPECT_EQ(numberOf("ZOE"), 17);
        if (counterTable)
            EXPECT_EQ(db.scalar("SELECT seq FROM sqlite_sequence WHERE name = 'OTRA'").toInt64(), 900);
    }
}

// Rows added in a transaction are counted in the file as it commits: whatever else the
// transaction did (rows deleted, rows inserted by SQL, a nested transaction rolled back),
// a number given in it never comes back; and a transaction rolled back gives back none
// that another connection has had since.
TEST_F(RowNumbersTest, NumbersGivenInATransactionNeverComeBack)
{
    const auto add = [](Recordset& rs, const QString& client) {
        rs.addNew();
        rs["NOMBRE"] = client;
        rs.update();
    };
    struct Case {
        const char* what;
        std::function<void(Database&, Recordset&)> inTransaction;
        qint64 highest; // the highest number given
    };
    const std::vector<Case> cases{
        {"the last row added deleted",
         [&](Database&, Recordset& rs) {
             add(rs, "A1");
             add(rs, "A2");
             add(rs, "A3");
             rs.setBookmark(rs.lastModified());
             rs.remove();
         },
         13},
        {"rows inserted by SQL between",
         [&](Database& d, Recordset& rs) {
             add(rs, "A1");
             d.execute("INSERT INTO CLIENTES (NOMBRE) VALUES ('S1')");
             add(rs, "A2");
             d.execute("DELETE FROM CLIENTES WHERE NOMBRE = 'A2'");
         },
         13},
        {"a nested transaction rolled back",
         [&](Database& d, Recordset& rs) {
             {
                 Transaction inner(d);
                 add(rs, "A1");
                 add(rs, "A2");
             }
             add(rs, "A3");
             rs.setBookmark(rs.lastModified());
             rs.remove();
         },
         13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeClients(QStringLiteral("T%1.MDB").arg(++made));
        {
            Transaction t(db);
            Recordset rs = db.openRecordset("CLIENTES");
            c.inTransaction(db, rs);
            t.commit();
        }
        Database other = Database::open(path);
        Recordset rs = other.openRecordset("CLIENTES");
        add(rs, "B1");
        EXPECT_EQ(numberOf("B1"), c.highest + 1);
    }

    SCOPED_TRACE("a transaction rolled back");
    makeClients(QStringLiteral("T%1.MDB").arg(++made));
    Recordset mine = db.openRecordset("CLIENTES");
    {
        Transaction t(db);
        add(mine, "A1");
    }
    Database other = Database::open(path);
    Recordset theirs = other.openRecordset("CLIENTES");
    for (const char* client : {"B1", "B2", "B3"})
        add(theirs, client);
    other.execute("DELETE FROM CLIENTES WHERE NOMBRE IN ('B2', 'B3')");
    Transaction t(db);
    add(mine, "A2");
    t.commit();
    EXPECT_EQ(numberOf("A2"), 14);
}

// Compaction and a new key write the file again: the counters go with the rows.
TEST_F(RowNumbersTest, CompactionKeepsTheCounters)
{
    for (const bool newKey : {false, true}) {
        SCOPED_TRACE(newKey ? "a new key" : "compaction");
        makeClients(QStringLiteral("K%1.MDB").arg(++made));
        replace(db, "C10", "ZOE");
        replace(db, "ZOE", "ZULEMA");
        EXPECT_EQ(numberOf("ZULEMA"), 12);
        db.execute("DELETE FROM CLIENTES WHERE NOMBRE = 'ZULEMA'");
        db.close();
        if (newKey)
            Database::changeKey(path, {}, "clave");
        else
            Database::compact(path);
        db = Database::open(path, OpenMode::Shared, newKey ? "clave" : "");
        Recordset rs = db.openRecordset("CLIENTES");
        rs.addNew();
        rs["NOMBRE"] = "NUEVO";
        rs.update();
        EXPECT_EQ(numberOf("NUEVO"), 13);
    }
}

// In a table declared AUTOINCREMENT SQLite numbers a row by the counter in the file: an
// AutoNumber shown at AddNew inside a transaction is written there at once, so the row
// SQLite numbers next does not take it, whatever the transaction added before.
TEST_F(RowNumbersTest, AutoNumbersShownInATransactionAreNotGivenBySQLite)
{
    makeClients("A.MDB");
    TableDef t;
    t.name = "MONEDAS";
    t.fields = {FieldDef::autoNumber("ID"), FieldDef("NOMBRE", FieldType::Text, 50)};
    db.createTable(t);
    Recordset clients = db.openRecordset("CLIENTES");
    Recordset shownFirst = db.openRecordset("MONEDAS");
    Recordset shownSecond = db.openRecordset("MONEDAS");
    Recordset notShown = db.openRecordset("MONEDAS");
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "the first transaction" : "the next");
        Transaction tx(db);
        clients.addNew();
        clients["NOMBRE"] = "NUEVO";
        clients.update();
        for (Recordset* rs : {&shownFirst, &shownSecond}) {
            rs->addNew();
            EXPECT_GT(rs->value("ID").toInt64(), 0);
        }
        notShown.addNew();
        notShown["NOMBRE"] = "numbered by SQLite";
        notShown.update();
        for (Recordset* rs : {&shownFirst, &shownSecond}) {
            (*rs)["NOMBRE"] = "shown";
            rs->update();
        }
        tx.commit();
    }
    EXPECT_EQ(db.scalar("SELECT count(DISTINCT ID) FROM MONEDAS").toInt(), 6);
}

// The counter stands at 15 and row 16 is put in by SQL; a set holds it. It is deleted
// through a set, by SQL naming it, or by SQL emptying the table, on the connection that adds
// next or on another, outside a transaction, in one that commits, or (on the same
// connection) in the transaction that adds the next row, after a row added there. The row
// added next through a set takes a number above it, and the set that held it is told the
// row is gone.
TEST_F(RowNumbersTest, ARowDeletedHoweverIsNeverTakenForTheNextRowAdded)
{
    enum class How { Set, Sql, WholeTable };
    enum class Where { Outside, InATransaction, WithTheNextRow };
    const auto how = [](How h) {
        return h == How::Set ? "through a set" : h == How::Sql ? "by SQL" : "by SQL emptying the table";
    };
    const auto where = [](Where w) {
        return w == Where::Outside       ? "outside a transaction"
            : w == Where::InATransaction ? "in a transaction"
                                         : "in the transaction that adds the next row";
    };
    const auto add = [](Database& on, const QString& client) {
        Recordset rs = on.openRecordset("CLIENTES");
        rs.addNew();
        rs["NOMBRE"] = client;
        rs.update();
    };
    for (const How h : {How::Set, How::Sql, How::WholeTable})
        for (const Where w : {Where::Outside, Where::InATransaction, Where::WithTheNextRow})
            for (const bool sameConnection : {true, false}) {
                if (w == Where::WithTheNextRow && !sameConnection)
                    continue; // the transaction holds the file: no other connection writes
                SCOPED_TRACE(QStringLiteral("deleted %1 %2 on %3")
                                 .arg(how(h), where(w), sameConnection ? "the same connection" : "another")
                                 .toStdString());
                makeClients(QStringLiteral("D%1.MDB").arg(++made));
                for (int i = 11; i <= 15; ++i)
                    add(db, QStringLiteral("C%1").arg(i));
                std::optional<Transaction> adding;
                if (w == Where::WithTheNextRow) {
                    adding.emplace(db);
                    add(db, "EN LA TRANSACCION");
                }
                db.execute("INSERT INTO CLIENTES (NOMBRE) VALUES ('POR SQL')");
                const qint64 bySql = numberOf("POR SQL");
                ASSERT_EQ(bySql, w == Where::WithTheNextRow ? 17 : 16);
                Recordset held = open(db, Opening::Unsorted);
                held.moveLast();
                ASSERT_EQ(held["NOMBRE"].toString(), "POR SQL");

                Database other = sameConnection ? Database() : Database::open(path);
                Database& deleter = sameConnection ? db : other;
                {
                    std::optional<Transaction> deleting;
                    if (w == Where::InATransaction)
                        deleting.emplace(deleter);
                    switch (h) {
                    case How::Set: deleter.openRecordset("CLIENTES", eq("NOMBRE", "POR SQL")).remove(); break;
                    case How::Sql: deleter.execute("DELETE FROM CLIENTES WHERE NOMBRE = 'POR SQL'"); break;
                    case How::WholeTable: deleter.execute("DELETE FROM CLIENTES"); break;
                    }
                    if (deleting)
                        deleting->commit();
                }
                add(db, "NUEVO");
                if (adding)
                    adding->commit();
                EXPECT_EQ(numberOf("NUEVO"), bySql + 1);
                try {
                    held.edit();
                    held["TELEFONO"] = "555 12 12";
                    held.update();
                    ADD_FAILURE() << "stored over the row of " << held["NOMBRE"].toString().toStdString();
                } catch (const Error& e) {
                    EXPECT_EQ(e.number(), RecordDeleted) << e.description().toStdString();
                }
                held.close();
                other.close();
                // Another process's connection finds the counter past it too.
                Database later = Database::open(path);
                add(later, "DESPUES");
                EXPECT_EQ(numberOf("DESPUES"), bySql + 2);
            }
}

// A write rolled back, in a transaction or alone, leaves the counters right: a counter table
// it made goes with it and is made again, and rows it deleted and then put back count as
// deleted (numbers are passed over, never given twice).
TEST_F(RowNumbersTest, AWriteRolledBackLeavesTheCountersRight)
{
    // A file that never had a counter table, with the client's name unique.
    path = file("U.MDB");
    db = Database::create(path);
    db.execute("CREATE TABLE CLIENTES (NOMBRE VARCHAR(50), TELEFONO VARCHAR(20))");
    db.execute("CREATE UNIQUE INDEX UNICO ON CLIENTES (NOMBRE)");
    db.execute("INSERT INTO CLIENTES (NOMBRE) VALUES ('C01')");
    Recordset rs = db.openRecordset("CLIENTES");
    rs.addNew();
    rs["NOMBRE"] = "C01";
    EXPECT_DB_ERROR(rs.update(), DuplicateValue);
    rs.cancelUpdate();
    rs.addNew();
    rs["NOMBRE"] = "C02";
    rs.update();
    EXPECT_EQ(numberOf("C02"), 2);

    {
        Transaction t(db);
        db.execute("DELETE FROM CLIENTES WHERE NOMBRE = 'C02'");
        rs.addNew();
        rs["NOMBRE"] = "DESHECHO";
        rs.update();
    }
    EXPECT_EQ(stored(), "1 C01 -; 2 C02 -");
    Database other = Database::open(path);
    Recordset theirs = other.openRecordset("CLIENTES");
    theirs.addNew();
    theirs["NOMBRE"] = "C03";
    theirs.update();
    EXPECT_EQ(numberOf("C03"), 3);
    rs.addNew();
    rs["NOMBRE"] = "C04";
    rs.update();
    EXPECT_EQ(numberOf("C04"), 4);
}

// Rows a cascade deletes count as well: an SQL DELETE's cascade raises the counter in the file
// with the delete, so that another connection passes those numbers; a set's delete cascading
// counts on its own connection at once.
TEST_F(RowNumbersTest, RowsACascadeDeletesAreNeverTakenForTheNextRowAdded)
{
    for (const bool bySet : {false, true}) {
        SCOPED_TRACE(bySet ? "the invoice deleted through a set" : "the invoice deleted by SQL");
        path = file(QStringLiteral("C%1.MDB").arg(++made));
        db = Database::create(path);
        db.execute("CREATE TABLE FACTURAS (NUMERO INTEGER UNIQUE)");
        db.execute("CREATE TABLE LINEAS (NUMERO INTEGER REFERENCES FACTURAS (NUMERO) ON DELETE CASCADE, "
                   "CODIGO VARCHAR(10))");
        db.execute("INSERT INTO FACTURAS (NUMERO) VALUES (1)");
        for (const char* code : {"A", "B", "C"})
            db.execute("INSERT INTO LINEAS (NUMERO, CODIGO) VALUES (1, ?)", {QString::fromLatin1(code)});
        if (bySet)
            db.openRecordset("FACTURAS", eq("NUMERO", 1)).remove();
        else
            db.execute("DELETE FROM FACTURAS WHERE NUMERO = 1");
        ASSERT_EQ(db.scalar("SELECT count(*) FROM LINEAS").toInt(), 0);
        db.execute("INSERT INTO FACTURAS (NUMERO) VALUES (2)");
        Database other = Database::open(path);
        Recordset lines = (bySet ? db : other).openRecordset("LINEAS");
        lines.addNew();
        lines["NUMERO"] = 2;
        lines["CODIGO"] = "D";
        lines.update();
        EXPECT_EQ(db.scalar("SELECT rowid FROM LINEAS WHERE CODIGO = 'D'").toInt64(), 4);
    }
}

// The counter stands at 15 and rows 16 and 17 are put in by SQL; a set holds row 16. A
// statement given to execute deletes them however it is written, or a trigger does, or a
// set's delete cascades into a table with no counter yet. The row added next through a set,
// on the same connection, on one opened after it closed or in another process, takes 18.
TEST_F(RowNumbersTest, ADeleteHoweverWrittenGivesNoNumberBack)
{
    struct Case {
        const char* what;
        QString table;       // the table whose rows go
        bool counted = true; // rows 1 to 15 added through a set; else by SQL, with no counter
        QStringList before;  // statements that set the case up
        std::function<void(Database&)> deleting;
        QString columns = "NOMBRE VARCHAR(50)";
    };
    const auto sql = [](const QString& statement) { return [statement](Database& on) { on.execute(statement); }; };
    const QString t = "CLIENTES";
    const QStringList emptyingTrigger{"CREATE TABLE OTRA (N INTEGER)", "INSERT INTO OTRA (N) VALUES (1)",
                                      "CREATE TRIGGER VACIAR AFTER DELETE ON OTRA BEGIN DELETE FROM CLIENTES; END"};
    const std::vector<Case> cases{
        {"main.\"T\"", t, true, {}, sql("DELETE FROM main.\"CLIENTES\"")},
        {"\"main\".\"T\"", t, true, {}, sql("DELETE FROM \"main\".\"CLIENTES\"")},
        {"NOT INDEXED", t, true, {}, sql("DELETE FROM CLIENTES NOT INDEXED")},
        {"a comment before", t, true, {}, sql("/* all */ DELETE FROM CLIENTES")},
        {"a comment inside", t, true, {}, sql("DELETE /* all */ FROM CLIENTES")},
        {"a comment after", t, true, {}, sql("DELETE FROM CLIENTES -- all")},
        {"WITH", t, true, {}, sql("WITH x AS (SELECT 1) DELETE FROM CLIENTES")},
        {"a name outside ASCII", "AÑOS", true, {}, sql("DELETE FROM AÑOS")},
        {"WHERE after a comment", t, true, {}, sql("/* two */ DELETE FROM CLIENTES WHERE rowid > 15")},
        {"WHERE after WITH",
         t,
         true,
         {},
         sql("WITH x AS (SELECT 15 AS n) DELETE FROM CLIENTES WHERE rowid > (SELECT n FROM x)")},
        {"a trigger fired by SQL", t, true, emptyingTrigger, sql("DELETE FROM OTRA")},
        {"a trigger fired by a set", t, true, emptyingTrigger, [](Database& on) { on.openRecordset("OTRA").remove(); }},
        {"a set's delete cascading to a table with no counter",
         "LINEAS",
         false,
         {"CREATE TABLE FACTURAS (NUMERO INTEGER UNIQUE)", "INSERT INTO FACTURAS (NUMERO) VALUES (1)"},
         [](Database& on) {
             on.openRecordset("FACTURAS").remove();
             on.execute("INSERT INTO FACTURAS (NUMERO) VALUES (1)"); // for the row added next
         },
         "NOMBRE VARCHAR(50), NUMERO INTEGER DEFAULT 1 REFERENCES FACTURAS (NUMERO) ON DELETE CASCADE"},
        {"a set's delete firing a trigger into a table with no counter", t, false, emptyingTrigger,
         [](Database& on) { on.openRecordset("OTRA").remove(); }},
        {"a set's edit firing a trigger",
         t,
         true,
         {"CREATE TABLE OTRA (N INTEGER)", "INSERT INTO OTRA (N) VALUES (1)",
          "CREATE TRIGGER VACIAR AFTER UPDATE ON OTRA BEGIN DELETE FROM CLIENTES WHERE rowid > 15; END"},
         [](Database& on) {
             Recordset rs = on.openRecordset("OTRA");
             rs.edit();
             rs["N"] = 2;
             rs.update();
         }},
        {"a set's add to a table SQLite numbers firing a trigger",
         t,
         true,
         {"CREATE TABLE OTRA (ID INTEGER PRIMARY KEY AUTOINCREMENT, N INTEGER)",
          "CREATE TRIGGER VACIAR AFTER INSERT ON OTRA BEGIN DELETE FROM CLIENTES; END"},
         [](Database& on) {
             Recordset rs = on.openRecordset("OTRA");
             rs.addNew();
             rs["N"] = 2;
             rs.update();
         }},
    };
    enum class Adder { Same, OpenedAfter, OtherProcess };
    const auto add = [](Database& on, const QString& table) {
        Recordset rs = on.openRecordset(table);
        rs.addNew();
        rs["NOMBRE"] = "NUEVO";
        rs.update();
        return on.scalar(QStringLiteral("SELECT rowid FROM \"%1\" WHERE NOMBRE = 'NUEVO'").arg(table)).toInt64();
    };
    for (const Case& c : cases)
        for (const Adder adder : {Adder::Same, Adder::OpenedAfter, Adder::OtherProcess}) {
            SCOPED_TRACE(QStringLiteral("%1, the next row added %2")
                             .arg(QString::fromUtf8(c.what),
                                  adder == Adder::Same              ? "on the same connection"
                                      : adder == Adder::OpenedAfter ? "on a connection opened after"
                                                                    : "in another process")
                             .toStdString());
            db.close();
            path = file(QStringLiteral("S%1.MDB").arg(++made));
            db = Database::create(path);
            db.execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(c.table, c.columns));
            for (const QString& statement : c.before)
                db.execute(statement);
            {
                Recordset rs = db.openRecordset(c.table);
                for (int i = 1; i <= 15; ++i) {
                    if (!c.counted) {
                        db.execute(QStringLiteral("INSERT INTO \"%1\" (NOMBRE) VALUES ('C%2')").arg(c.table).arg(i));
                        continue;
                    }
                    rs.addNew();
                    rs["NOMBRE"] = QStringLiteral("C%1").arg(i);
                    rs.update();
                }
            }
            for (const char* client : {"C16", "C17"})
                db.execute(QStringLiteral("INSERT INTO \"%1\" (NOMBRE) VALUES (?)").arg(c.table),
                           {QString::fromLatin1(client)});
            Recordset held = db.openRecordset(c.table);
            held.moveLast();
            held.movePrevious();
            ASSERT_EQ(held["NOMBRE"].toString(), "C16");

            c.deleting(db);
            ASSERT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM \"%1\" WHERE rowid > 15").arg(c.table)).toInt(),
                      0);
            switch (adder) {
            case Adder::Same:
                EXPECT_EQ(add(db, c.table), 18);
                EXPECT_DB_ERROR(held.remove(), RecordDeleted);
                break;
            case Adder::OpenedAfter: {
                held.close();
                db.close();
                db = Database::open(path);
                EXPECT_EQ(add(db, c.table), 18);
                break;
            }
            case Adder::OtherProcess: {
                const testing_support::ChildResult child = testing_support::runInChild(
                    [&] {
                        Database theirs = Database::open(path);
                        return QByteArray::number(add(theirs, c.table));
                    },
                    {});
                EXPECT_EQ(child.report, "18");
                break;
            }
            }
        }
}

// A table with no AutoNumber: rows 1 to 15 added through a set, 16 and 17 put in by SQL and
// deleted, on the connection that vacuums next or on another opened before; then the file is
// vacuumed through execute. SQLite's VACUUM keeps the counters only while a table numbered by
// AUTOINCREMENT exists. The next two rows added through a set, one on each connection, take
// 18 and 19.
TEST_F(RowNumbersTest, AVacuumGivenToExecuteKeepsTheCounters)
{
    const auto add = [this](Database& on, const QString& client) -> qint64 {
        try {
            Recordset rs = on.openRecordset("CLIENTES");
            rs.addNew();
            rs["NOMBRE"] = client;
            rs.update();
        } catch (const Error& e) {
            ADD_FAILURE() << client.toStdString() << " not added: " << e.description().toStdString();
            return 0;
        }
        return numberOf(client);
    };
    for (const char* deleting : {"DELETE FROM CLIENTES WHERE rowid > 15", "DELETE FROM CLIENTES"})
        for (const bool deletedByVacuumer : {true, false})
            for (const bool vacuumerFirst : {true, false}) {
                SCOPED_TRACE(QStringLiteral("%1 on %2, the first row added on %3")
                                 .arg(QString::fromLatin1(deleting),
                                      deletedByVacuumer ? "the connection that vacuums" : "another",
                                      vacuumerFirst ? "the connection that vacuumed" : "the other")
                                 .toStdString());
                path = file(QStringLiteral("V%1.MDB").arg(++made));
                db = Database::create(path);
                db.execute("CREATE TABLE CLIENTES (NOMBRE VARCHAR(50), TELEFONO VARCHAR(20))");
                {
                    Transaction t(db);
                    for (int i = 1; i <= 15; ++i)
                        add(db, QStringLiteral("C%1").arg(i));
                    t.commit();
                }
                db.execute("INSERT INTO CLIENTES (NOMBRE) VALUES ('C16')");
                db.execute("INSERT INTO CLIENTES (NOMBRE) VALUES ('C17')");
                Database other = Database::open(path);
                (deletedByVacuumer ? db : other).execute(QString::fromLatin1(deleting));

                db.execute("VACUUM");
                EXPECT_EQ(db.tableNames(), QStringList{"CLIENTES"});
                Database& first = vacuumerFirst ? db : other;
                Database& second = vacuumerFirst ? other : db;
                EXPECT_EQ(add(first, "NUEVO"), 18);
                EXPECT_EQ(add(second, "OTRO"), 19);
                other.close();
                db.close();
            }
}

// Another tool vacuums a file whose tables SQLite numbers itself, and its counter table goes.
// A connection that used the counters before makes them again for its next row.
TEST_F(RowNumbersTest, AVacuumByAnotherToolLeavesTheConnectionAdding)
{
    path = file("W.MDB");
    db = Database::create(path);
    db.execute("CREATE TABLE CLIENTES (NOMBRE VARCHAR(50), TELEFONO VARCHAR(20))");
    for (int i = 1; i <= 10; ++i)
        db.execute("INSERT INTO CLIENTES (NOMBRE) VALUES (?)", {QStringLiteral("C%1").arg(i)});
    const auto add = [this](const QString& client) {
        Recordset rs = db.openRecordset("CLIENTES");
        rs.addNew();
        rs["NOMBRE"] = client;
        rs.update();
        return numberOf(client);
    };
    ASSERT_EQ(add("C11"), 11);
    sqlite3* tool = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &tool, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    char* error = nullptr;
    const int vacuumed = sqlite3_exec(tool, "VACUUM", nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close_v2(tool);
    ASSERT_EQ(vacuumed, SQLITE_OK) << message;
    EXPECT_EQ(add("C12"), 12);
}
