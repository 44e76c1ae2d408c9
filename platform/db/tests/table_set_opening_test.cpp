// A table-type set reads nothing when it opens: its first page waits until its rows are
// asked for, and a set opened on a table whose definition the connection holds checks the
// schema in the transaction of its first statement. What it shows is what a set that read
// at once would show.
#include "db_fixture.h"
#include "query_plans.h"
#include "platform/db/connection.h"

#include <functional>
#include <sqlite3.h>

using namespace db;

// The fixture's four clients are ALONSO, BLANCO, GARCIA and GARRIDO, in ICLIENTE order.
class TableSetOpeningTest : public DbTest {
protected:
    void SetUp() override { db = createFourClients(); }
    // A table-type set in ICLIENTE order.
    Recordset openByName()
    {
        Recordset rs = db.openRecordset("CLIENTES", RecordsetType::Table);
        rs.setIndex("ICLIENTE");
        return rs;
    }
    // The bookmark key of the named row, taken from a separate filtered set, so bookmarks of the
    // table set can be compared without reading that set.
    qint64 keyOf(const QString& name)
    {
        Recordset rs = db.openRecordset("CLIENTES", eq("CLIENTE", name));
        return rs.bookmark().key;
    }
    Database db;
};

TEST_F(TableSetOpeningTest, OpeningAndSeekingRunTheSeekAlone)
{
    openByName(); // the table's definition is now held by the connection
    QString found;
    // statementsRunBy collects the statements run inside the lambda.
    const QStringList statements = statementsRunBy(db, [&] {
        Recordset rs = openByName();
        EXPECT_TRUE(rs.seek("=", {Value("GARRIDO")}));
        EXPECT_FALSE(rs.eof());
        found = rs["TELEFONOS"].toString();
    });
    EXPECT_EQ(found, "333");
    // Only one statement touches CLIENTES, the seek itself, so neither opening the set nor
    // setIndex ran one.
    EXPECT_EQ(statements.filter("CLIENTES").size(), 1) << statements.join('\n').toStdString();
}

TEST_F(TableSetOpeningTest, TheFirstThingAskedOfAFreshSetFindsItAsIfItHadReadAtOnce)
{
    struct Case {
        const char* what;
        std::function<void(Recordset&)> act;
        QString current; // the current row's name afterwards; empty: none
    };
    // Each act is the very first thing done to an unread set whose current row would be ALONSO.
    // The DESCUENTO finds show that GARCIA and GARRIDO have 5, and that a find or seek with no
    // match leaves ALONSO current.
    const Case cases[] = {
        {"the first row's field", [](Recordset&) {}, "ALONSO"},
        {"BOF", [](Recordset& rs) { EXPECT_FALSE(rs.bof()); }, "ALONSO"},
        {"EOF", [](Recordset& rs) { EXPECT_FALSE(rs.eof()); }, "ALONSO"},
        {"RecordCount", [](Recordset& rs) { EXPECT_EQ(rs.recordCount(), 4); }, "ALONSO"},
        {"position", [](Recordset& rs) { EXPECT_EQ(rs.absolutePosition(), 0); }, "ALONSO"},
        {"MoveNext", [](Recordset& rs) { rs.moveNext(); }, "BLANCO"},
        {"MovePrevious",
         [](Recordset& rs) {
             // From the first row, a move back reaches BOF without EOF, and the move forward
             // returns to ALONSO.
             rs.movePrevious();
             EXPECT_TRUE(rs.bof());
             EXPECT_FALSE(rs.eof());
             rs.moveNext();
         },
         "ALONSO"},
        {"MoveLast", [](Recordset& rs) { rs.moveLast(); }, "GARRIDO"},
        {"MoveFirst", [](Recordset& rs) { rs.moveFirst(); }, "ALONSO"},
        {"a position", [](Recordset& rs) { rs.setAbsolutePosition(2); }, "GARCIA"},
        {"a row by position", [](Recordset& rs) { EXPECT_EQ(rs.rowAt(3)[0].toString(), "GARRIDO"); }, "ALONSO"},
        {"FindFirst", [](Recordset& rs) { EXPECT_TRUE(rs.findFirst(eq("DESCUENTO", 5))); }, "GARCIA"},
        {"FindLast", [](Recordset& rs) { EXPECT_TRUE(rs.findLast(eq("DESCUENTO", 5))); }, "GARRIDO"},
        {"FindNext", [](Recordset& rs) { EXPECT_TRUE(rs.findNext(eq("DESCUENTO", 5))); }, "GARCIA"},
        {"FindFirst with no match", [](Recordset& rs) { EXPECT_FALSE(rs.findFirst(eq("DESCUENTO", 7))); }, "ALONSO"},
        {"Seek", [](Recordset& rs) { EXPECT_TRUE(rs.seek("=", {Value("garcia")})); }, "GARCIA"},
        {"Seek with no match",
         [](Recordset& rs) {
             EXPECT_FALSE(rs.seek("=", {Value("NADIE")}));
             EXPECT_TRUE(rs.noMatch());
         },
         "ALONSO"},
        {"Seek past the last", [](Recordset& rs) { EXPECT_FALSE(rs.seek(">", {Value("Z")})); }, "ALONSO"},
        {"bookmark", [this](Recordset& rs) { EXPECT_EQ(rs.bookmark().key, keyOf("ALONSO")); }, "ALONSO"},
        {"a bookmark set",
         [this](Recordset& rs) {
             rs.setBookmark({keyOf("BLANCO"), true});
         },
         "BLANCO"},
        {"an edit",
         [](Recordset& rs) {
             rs.edit();
             rs["TELEFONOS"] = "999";
             rs.update();
             EXPECT_EQ(rs["TELEFONOS"].toString(), "999");
         },
         "ALONSO"},
        {"a row added",
         [](Recordset& rs) {
             rs.addNew();
             rs["CLIENTE"] = "ABAD";
             rs.update();
             // The added row raises the count from 4 to 5 while ALONSO stays current.
             EXPECT_EQ(rs.recordCount(), 5);
         },
         "ALONSO"},
        {"a delete",
         [](Recordset& rs) {
             rs.remove();
             // Reading the removed current row raises RecordDeleted. The next move lands on
             // BLANCO, and the count drops from 4 to 3.
             EXPECT_DB_ERROR(rs.value("CLIENTE"), RecordDeleted);
             rs.moveNext();
             EXPECT_EQ(rs.recordCount(), 3);
         },
         "BLANCO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case opens its own Database, so no held definition or open set carries over from
        // the case before it.
        Database d = Database::open(file("DATOS.MDB"));
        d.openRecordset("CLIENTES", RecordsetType::Table); // held: the next one opens without a statement
        Recordset rs = d.openRecordset("CLIENTES", RecordsetType::Table);
        rs.setIndex("ICLIENTE");
        c.act(rs);
        EXPECT_EQ(rs["CLIENTE"].toString(), c.current);
        // The rest of the set is where it would be.
        const int at = rs.absolutePosition();
        rs.moveNext();
        if (!rs.eof())
            EXPECT_EQ(rs.absolutePosition(), at + 1);
        rs.moveFirst();
        EXPECT_EQ(rs.absolutePosition(), 0);
        // Undoes what the cases wrote so the next case starts from the same four rows: the added
        // ABAD, the edited phone, and the ALONSO removed by the delete case.
        d.execute("DELETE FROM CLIENTES WHERE CLIENTE = 'ABAD'");
        d.execute("UPDATE CLIENTES SET TELEFONOS = '222' WHERE CLIENTE = 'ALONSO'");
        if (QString(c.what) == "a delete") {
            Recordset back = d.openRecordset("CLIENTES");
            addClient(back, "ALONSO", "222", 0);
        }
    }
}

TEST_F(TableSetOpeningTest, AnEmptyTableIsEmptyFromItsFirstQuestion)
{
    db.execute("DELETE FROM CLIENTES");
    openByName();
    // Each entry is the first question put to a fresh set on the empty table. Afterwards the set
    // must still show BOF, EOF and a count of zero, and every move or read that needs a row raises
    // NoCurrentRecord.
    const std::function<void(Recordset&)> firsts[] = {
        [](Recordset& rs) { EXPECT_TRUE(rs.bof()); },
        [](Recordset& rs) { EXPECT_TRUE(rs.eof()); },
        [](Recordset& rs) { EXPECT_EQ(rs.recordCount(), 0); },
        [](Recordset& rs) { EXPECT_DB_ERROR(rs.value("CLIENTE"), NoCurrentRecord); },
        [](Recordset& rs) { EXPECT_DB_ERROR(rs.moveNext(), NoCurrentRecord); },
        [](Recordset& rs) { EXPECT_DB_ERROR(rs.moveFirst(), NoCurrentRecord); },
        [](Recordset& rs) { EXPECT_DB_ERROR(rs.bookmark(), NoCurrentRecord); },
        [](Recordset& rs) { EXPECT_EQ(rs.absolutePosition(), -1); },
        [](Recordset& rs) {
            EXPECT_FALSE(rs.seek("=", {Value("GARCIA")}));
            EXPECT_TRUE(rs.noMatch());
        },
        [](Recordset& rs) { EXPECT_FALSE(rs.findFirst(eq("CLIENTE", "GARCIA"))); },
    };
    for (size_t i = 0; i < std::size(firsts); ++i) {
        SCOPED_TRACE(i);
        Recordset rs = openByName();
        firsts[i](rs);
        EXPECT_TRUE(rs.bof());
        EXPECT_TRUE(rs.eof());
        EXPECT_EQ(rs.recordCount(), 0);
    }
    Recordset rs = openByName();
    // A row added through a set on an empty table counts at once and is reached by moveFirst.
    addClient(rs, "NUEVO");
    EXPECT_EQ(rs.recordCount(), 1);
    rs.moveFirst();
    EXPECT_EQ(rs["CLIENTE"].toString(), "NUEVO");
}

TEST_F(TableSetOpeningTest, WritesOfAnotherConnectionBeforeTheFirstReadAreSeen)
{
    Database other = Database::open(file("DATOS.MDB"));
    openByName();
    Recordset rs = openByName();
    // Both writes land after the set opened but before it read anything, so its first read sees
    // them.
    other.execute("INSERT INTO CLIENTES (CLIENTE) VALUES ('ABAD')");
    other.execute("DELETE FROM CLIENTES WHERE CLIENTE = 'GARRIDO'");
    EXPECT_FALSE(rs.bof());
    // Four rows, as one was added and one deleted.
    EXPECT_EQ(rs.recordCount(), 4);
    EXPECT_EQ(column(rs, "CLIENTE"), (QStringList{"ABAD", "ALONSO", "BLANCO", "GARCIA"}));
    EXPECT_FALSE(openByName().seek("=", {Value("GARRIDO")}));

    // A row found before the first page is read, then deleted elsewhere.
    Recordset found = openByName();
    ASSERT_TRUE(found.seek("=", {Value("BLANCO")}));
    // The seek has already read BLANCO, so the current row still shows it. The count and the
    // listing are read afterwards, so they lack it.
    other.execute("DELETE FROM CLIENTES WHERE CLIENTE = 'BLANCO'");
    EXPECT_FALSE(found.eof());
    EXPECT_EQ(found["CLIENTE"].toString(), "BLANCO"); // read with the Seek
    EXPECT_EQ(found.recordCount(), 3);
    EXPECT_EQ(column(found, "CLIENTE"), (QStringList{"ABAD", "ALONSO", "GARCIA"}));

    // Emptied elsewhere before anything was read.
    Recordset emptied = openByName();
    // Nothing has been read yet, so the set finds the table empty from its first question.
    other.execute("DELETE FROM CLIENTES");
    EXPECT_TRUE(emptied.bof());
    EXPECT_TRUE(emptied.eof());
    EXPECT_EQ(emptied.recordCount(), 0);
}

TEST_F(TableSetOpeningTest, ASchemaChangedElsewhereIsFoundByTheFirstStatement)
{
    db::TableDef temp;
    temp.name = "TEMPORAL";
    temp.fields = {db::FieldDef("NOMBRE", db::FieldType::Text, 20)};
    db.createTable(temp);
    db.execute("INSERT INTO TEMPORAL (NOMBRE) VALUES ('uno')");
    Database other = Database::open(file("DATOS.MDB"));
    // The connection now holds the definitions of both tables, and TEMPORAL has been read once.
    openByName();
    db.openRecordset("TEMPORAL", RecordsetType::Table).eof();

    other.execute("ALTER TABLE CLIENTES ADD COLUMN NOTAS TEXT(20)");
    other.execute("UPDATE CLIENTES SET NOTAS = 'nota ' || CLIENTE");
    {
        Recordset rs = openByName();
        ASSERT_TRUE(rs.seek("=", {Value("GARCIA")}));
        EXPECT_EQ(rs["NOTAS"].toString(), "nota GARCIA");
        // The field count includes the column added through the other connection.
        EXPECT_EQ(rs.fieldCount(), 8);
    }
    {
        Recordset rs = db.openRecordset("CLIENTES", RecordsetType::Table);
        EXPECT_EQ(rs["NOTAS"].toString(), "nota GARCIA"); // the first row read, stored order
    }
    // A field or an index made elsewhere is known before anything is read.
    other.execute("ALTER TABLE CLIENTES ADD COLUMN ZONA INTEGER");
    other.execute("UPDATE CLIENTES SET ZONA = length(CLIENTE)");
    EXPECT_EQ(db.openRecordset("CLIENTES", RecordsetType::Table)["ZONA"].toInt(), 6); // GARCIA, stored first
    // Made elsewhere as CLIENTES$IZONA, the index is named IZONA in setIndex.
    other.execute("CREATE INDEX \"CLIENTES$IZONA\" ON CLIENTES (ZONA)");
    {
        Recordset rs = db.openRecordset("CLIENTES", RecordsetType::Table);
        rs.setIndex("IZONA");
        // Seven is the length of GARRIDO, the only seven-letter name among the four.
        ASSERT_TRUE(rs.seek("=", {Value(7)}));
        EXPECT_EQ(rs["CLIENTE"].toString(), "GARRIDO");
    }
    other.execute("ALTER TABLE CLIENTES ADD COLUMN RUTA INTEGER");
    EXPECT_GE(db.openRecordset("CLIENTES", RecordsetType::Table).fieldIndex("RUTA"), 0);
    other.execute("DROP TABLE TEMPORAL");
    // The table dropped elsewhere makes TableNotFound come from the block that opens and first
    // reads it.
    EXPECT_DB_ERROR(
        {
            Recordset rs = db.openRecordset("TEMPORAL", RecordsetType::Table);
            rs.eof();
        },
        TableNotFound);
    other.execute("DROP INDEX \"CLIENTES$ICLIENTE\"");
    // The index dropped elsewhere is no longer known to this connection, and using it raises
    // NotAnIndex.
    EXPECT_DB_ERROR(
        {
            Recordset rs = db.openRecordset("CLIENTES", RecordsetType::Table);
            rs.setIndex("ICLIENTE");
            rs.seek("=", {Value("GARCIA")});
        },
        NotAnIndex);
}
