#include "db_fixture.h"

using namespace db;

namespace {

TableDef numberedTable(const QString& name)
{
    TableDef t;
    t.name = name;
    t.fields = {FieldDef::autoNumber(QStringLiteral("ID")), FieldDef(QStringLiteral("NOMBRE"), FieldType::Text, 50)};
    return t;
}

qint64 addNamed(Recordset& rs, const QString& name)
{
    rs.addNew();
    const qint64 id = rs.value("ID").toInt64();
    rs["NOMBRE"] = name;
    rs.update();
    return id;
}

} // namespace

// Two programs (or two windows with their own connection) adding to one table.
TEST_F(DbTest, ConnectionsAddingInTurnGetNumbersOfTheirOwn)
{
    const QString path = file("colektra.dat");
    Database::create(path).createTable(numberedTable("MONEDAS"));
    Database a = Database::open(path);
    Database b = Database::open(path);
    Recordset ra = a.openRecordset("MONEDAS");
    Recordset rb = b.openRecordset("MONEDAS");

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

TEST_F(DbTest, NumbersReservedInsideTransactions)
{
    const QString path = file("t.mdb");
    Database::create(path).createTable(numberedTable("T"));
    Database a = Database::open(path);
    Database b = Database::open(path);
    Recordset ra = a.openRecordset("T");
    Recordset rb = b.openRecordset("T");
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
    EXPECT_EQ(b.scalar("SELECT count(*) FROM T WHERE ID = ?", {next}).toInt(), 1);
    EXPECT_EQ(b.scalar("SELECT count(*) FROM T").toInt(), 4);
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
