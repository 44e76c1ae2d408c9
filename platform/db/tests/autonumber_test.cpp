#include "db_fixture.h"

using namespace db;

namespace {

// Two connections on one file with a numbered table, as two programs (or two windows with
// a connection each) have it, and a set on the table through each.
class AutoNumberTest : public DbTest {
protected:
    void SetUp() override
    {
        const QString path = file("colektra.dat");
        TableDef t;
        t.name = "MONEDAS";
        t.fields
            = {FieldDef::autoNumber(QStringLiteral("ID")), FieldDef(QStringLiteral("NOMBRE"), FieldType::Text, 50)};
        Database::create(path).createTable(t);
        a = Database::open(path);
        b = Database::open(path);
        ra = a.openRecordset("MONEDAS");
        rb = b.openRecordset("MONEDAS");
    }

    static qint64 addNamed(Recordset& rs, const QString& name)
    {
        rs.addNew();
        const qint64 id = rs.value("ID").toInt64();
        rs["NOMBRE"] = name;
        rs.update();
        return id;
    }

    Database a, b;
    Recordset ra, rb;
};

} // namespace

TEST_F(AutoNumberTest, ConnectionsAddingInTurnGetNumbersOfTheirOwn)
{
    // Both reserve before either stores: the old engine showed the number at AddNew.
    ra.addNew();
    rb.addNew();
    const qint64 first = ra.value("ID").toInt64();
    const qint64 second = rb.value("ID").toInt64();
    EXPECT_NE(first, second);
    ra["NOMBRE"] = "peseta";
    rb["NOMBRE"] = "duro";
    rb.update();
    ra.update();

    QList<qint64> ids{first, second};
    for (int i = 0; i < 3; ++i) {
        ids << addNamed(ra, QStringLiteral("a%1").arg(i));
        ids << addNamed(rb, QStringLiteral("b%1").arg(i));
    }
    // A row written by plain SQL and a row given its number by the program count too.
    a.execute("INSERT INTO MONEDAS (NOMBRE) VALUES ('sql')");
    ids << a.scalar("SELECT max(ID) FROM MONEDAS").toInt64();
    b.execute("INSERT INTO MONEDAS (ID, NOMBRE) VALUES (100, 'cien')");
    ids << 100;
    ids << addNamed(ra, "after");
    EXPECT_EQ(ids.back(), 101);

    EXPECT_EQ(QSet<qint64>(ids.begin(), ids.end()).size(), ids.size());
    EXPECT_EQ(a.scalar("SELECT count(*) FROM MONEDAS").toInt(), ids.size());
}

TEST_F(AutoNumberTest, NumbersReservedInsideTransactions)
{
    {
        Transaction tx(a);
        EXPECT_EQ(addNamed(ra, "x"), 1);
        EXPECT_EQ(addNamed(ra, "y"), 2);
        tx.commit();
    }
    EXPECT_EQ(addNamed(rb, "z"), 3);
    {
        Transaction tx(a);
        addNamed(ra, "rolled back");
    }
    const qint64 next = addNamed(rb, "w");
    EXPECT_GE(next, 4);
    EXPECT_EQ(b.scalar("SELECT count(*) FROM MONEDAS WHERE ID = ?", {next}).toInt(), 1);
    {
        // A number shown at AddNew stays reserved when the transaction ends before Update.
        Transaction tx(a);
        ra.addNew();
        tx.commit();
    }
    EXPECT_NE(addNamed(rb, "v"), ra.value("ID").toInt64());
    ra["NOMBRE"] = "late";
    ra.update();
    EXPECT_EQ(b.scalar("SELECT count(*) FROM MONEDAS").toInt(), 6);
}

// A file whose numbered table was made without AUTOINCREMENT has no counter table yet.
TEST_F(DbTest, AFileWithoutACounterTableGetsOne)
{
    const QString path = file("plain.mdb");
    Database::create(path).execute("CREATE TABLE PLAIN (ID INTEGER PRIMARY KEY, NOMBRE VARCHAR(50))");
    Database a = Database::open(path);
    Database b = Database::open(path);
    a.execute("INSERT INTO PLAIN (ID, NOMBRE) VALUES (7, 'seven')");
    Recordset ra = a.openRecordset("PLAIN");
    Recordset rb = b.openRecordset("PLAIN");
    ra.addNew();
    rb.addNew();
    EXPECT_EQ(ra.value("ID").toInt64(), 8);
    EXPECT_EQ(rb.value("ID").toInt64(), 9);
    ra.update();
    rb.update();
    EXPECT_EQ(a.tableNames(), QStringList{"PLAIN"});
    EXPECT_EQ(a.scalar("SELECT count(*) FROM PLAIN").toInt(), 3);
}

// Rows whose number nobody reads before Update get it as they are stored; they never take
// a number another connection showed at AddNew, with the table's counter declared
// (AUTOINCREMENT) or not.
TEST_F(DbTest, NumbersNotReadBeforeUpdateNeverTakeAReservedOne)
{
    const struct {
        const char* table;
        const char* create;
    } tables[] = {
        {"COUNTED", "CREATE TABLE COUNTED (ID INTEGER PRIMARY KEY AUTOINCREMENT, NOMBRE VARCHAR(50))"},
        {"PLAIN", "CREATE TABLE PLAIN (ID INTEGER PRIMARY KEY, NOMBRE VARCHAR(50))"},
    };
    const QString path = file("mixed.mdb");
    {
        Database db = Database::create(path);
        for (const auto& t : tables)
            db.execute(t.create);
    }
    Database a = Database::open(path);
    Database b = Database::open(path);
    for (const auto& t : tables) {
        SCOPED_TRACE(t.table);
        Recordset ra = a.openRecordset(t.table);
        Recordset rb = b.openRecordset(t.table);
        rb.addNew();
        const qint64 shown = rb.value("ID").toInt64();
        EXPECT_EQ(shown, 1);
        for (int i = 0; i < 2; ++i) {
            ra.addNew();
            ra["NOMBRE"] = QStringLiteral("a%1").arg(i);
            ra.update();
            const qint64 stored = a.scalar(QStringLiteral("SELECT max(ID) FROM %1").arg(t.table)).toInt64();
            EXPECT_NE(stored, shown);
            ra.setBookmark(ra.lastModified());
            EXPECT_EQ(ra.value("ID").toInt64(), stored); // the set knows the row by its number
        }
        rb["NOMBRE"] = "b";
        rb.update();
        EXPECT_EQ(b.scalar(QStringLiteral("SELECT NOMBRE FROM %1 WHERE ID = ?").arg(t.table), {shown}).toString(), "b");
        EXPECT_EQ(b.scalar(QStringLiteral("SELECT count(DISTINCT ID) FROM %1").arg(t.table)).toInt(), 3);
    }
}
