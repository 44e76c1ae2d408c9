/*
 * Exercises record sets over four clients stored as GARCIA, ALONSO, GARRIDO, BLANCO: moves and
 * positions, filters and sorts that return new sets, Find and Seek, adding, editing and deleting,
 * bookmarks, requery, rollbacks and bad sources. A second fixture builds Classes and Pupils to
 * check SQL text. One-table selects there open as updatable dynasets, while joins and groups open
 * as read-only snapshots. Filters and sorts on those queries may name table columns that the query
 * does not show.
 */
#include "db_fixture.h"

#include <functional>
#include <string_view>

using namespace db;

class RecordsetTest : public DbTest {
protected:
    // SetUp rebuilds the four clients for each test, so rows added or deleted in one test never
    // reach another.
    void SetUp() override { db = createFourClients(); }
    Database db;
};

TEST_F(RecordsetTest, MovesThroughRowsWithEofAndBof)
{
    Recordset rs = db.openRecordset("CLIENTES");
    EXPECT_EQ(rs.type(), RecordsetType::Dynaset);
    EXPECT_EQ(rs.recordCount(), 4);
    EXPECT_FALSE(rs.bof());
    EXPECT_EQ(rs["CLIENTE"].toString(), "GARCIA"); // opens on the first row, stored order
    EXPECT_EQ(rs.absolutePosition(), 0);
    rs.moveLast();
    EXPECT_EQ(rs.value("CLIENTE").toString(), "BLANCO");
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    // Past the last row the position is -1, and any read or further move raises NoCurrentRecord.
    EXPECT_EQ(rs.absolutePosition(), -1);
    EXPECT_DB_ERROR(rs.value("CLIENTE"), NoCurrentRecord);
    EXPECT_DB_ERROR(rs.moveNext(), NoCurrentRecord);
    rs.movePrevious();
    EXPECT_EQ(rs.value("CLIENTE").toString(), "BLANCO");
    rs.moveFirst();
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());
    EXPECT_DB_ERROR(rs.movePrevious(), NoCurrentRecord);
    // Positions count from zero, so 2 is GARRIDO, the third stored row, and 9 lies outside the
    // four rows.
    rs.setAbsolutePosition(2);
    EXPECT_EQ(rs.value("CLIENTE").toString(), "GARRIDO");
    EXPECT_DB_ERROR(rs.setAbsolutePosition(9), InvalidArgument);
    EXPECT_EQ(rs.value("descuento").toInt(), 5); // field names without regard to case
    // A field may be named with its table as a prefix.
    EXPECT_EQ(rs.value("CLIENTES.TELEFONOS").toString(), "333");
    EXPECT_DB_ERROR(rs.value("NOEXISTE"), ItemNotFound);
}

TEST_F(RecordsetTest, FiltersAccumulateAndAnImpossibleOneGivesAnEmptySet)
{
    Recordset rs = db.openRecordset("CLIENTES");
    // filtered returns a new set. Filtering fives again adds to its condition rather than
    // replacing it, as the combined filter text shows.
    Recordset fives = rs.filtered(eq("DESCUENTO", 5));
    EXPECT_EQ(column(fives, "CLIENTE"), (QStringList{"GARCIA", "GARRIDO"}));
    Recordset narrower = fives.filtered(ge("CLIENTE", "GARR"));
    EXPECT_EQ(column(narrower, "CLIENTE"), (QStringList{"GARRIDO"}));
    EXPECT_EQ(narrower.filter().toText(), "DESCUENTO = 5 AND CLIENTE >= 'GARR'");
    // A range is two filters, ">=" then "<=".
    EXPECT_EQ(column(rs.filtered(ge("CLIENTE", "B")).filtered(le("CLIENTE", "GARCIA")).sorted("CLIENTE"), "CLIENTE"),
              (QStringList{"BLANCO", "GARCIA"}));

    // No client is named -1, so this set is empty and stands at both BOF and EOF.
    Recordset none = rs.filtered(eq("CLIENTE", "-1"));
    EXPECT_EQ(none.recordCount(), 0);
    EXPECT_TRUE(none.eof());
    EXPECT_TRUE(none.bof());
    EXPECT_DB_ERROR(none.moveFirst(), NoCurrentRecord);
    EXPECT_DB_ERROR(none.value("CLIENTE"), NoCurrentRecord);
    // A find on an empty set reports no match instead of raising.
    EXPECT_FALSE(none.findFirst(eq("CLIENTE", "GARCIA")));
    EXPECT_TRUE(none.noMatch());

    // Sorting keeps the filter; the original set is untouched.
    EXPECT_EQ(column(fives.sorted("CLIENTE", true), "CLIENTE"), (QStringList{"GARRIDO", "GARCIA"}));
    // rs still holds all four rows after the filtered and sorted copies were made from it.
    EXPECT_EQ(rs.recordCount(), 4);
}

TEST_F(RecordsetTest, FindsInTheSetsOrderAndKeepsPlaceOnNoMatch)
{
    // Runs the same finds over the stored order and over CLIENTE order. In both orders GARCIA
    // comes before GARRIDO and ALONSO comes before BLANCO, so the expected rows are the same.
    for (Recordset rs : {db.openRecordset("CLIENTES"), db.openRecordset("CLIENTES").sorted("CLIENTE")}) {
        const bool sorted = !rs.sort().isEmpty();
        ASSERT_TRUE(rs.findFirst(eq("DESCUENTO", 5)));
        EXPECT_EQ(rs["CLIENTE"].toString(), "GARCIA");
        ASSERT_TRUE(rs.findNext(eq("DESCUENTO", 5)));
        EXPECT_EQ(rs["CLIENTE"].toString(), "GARRIDO");
        EXPECT_FALSE(rs.findNext(eq("DESCUENTO", 5)));
        EXPECT_TRUE(rs.noMatch());
        EXPECT_EQ(rs["CLIENTE"].toString(), "GARRIDO"); // stays where it was
        ASSERT_TRUE(rs.findLast(ne("DESCUENTO", 5)));
        EXPECT_EQ(rs["CLIENTE"].toString(), sorted ? "BLANCO" : "BLANCO");
        ASSERT_TRUE(rs.findPrevious(ne("DESCUENTO", 5)));
        EXPECT_EQ(rs["CLIENTE"].toString(), sorted ? "ALONSO" : "ALONSO");
        EXPECT_FALSE(rs.findFirst(eq("CLIENTE", "NADIE")));
        EXPECT_EQ(rs["CLIENTE"].toString(), "ALONSO");
        // Rows added through the set are found.
        addClient(rs, "ZAPATA", "999", 7);
        // ZAPATA, added through the set, is the only row with discount 7.
        ASSERT_TRUE(rs.findFirst(eq("DESCUENTO", 7)));
        EXPECT_EQ(rs["CLIENTE"].toString(), "ZAPATA");
        // Removing ZAPATA gives the second pass the same four rows.
        rs.remove();
    }
    Recordset rs = db.openRecordset("CLIENTES");
    EXPECT_DB_ERROR(rs.findFirst(eq("NOEXISTE", 1)), UnknownField);
    // Comparing text with the numeric DESCUENTO raises CriteriaTypeMismatch rather than reporting
    // no match.
    EXPECT_DB_ERROR(rs.findFirst(eq("DESCUENTO", "mucho")), CriteriaTypeMismatch);
    // A name with an apostrophe is just a value.
    EXPECT_FALSE(rs.findFirst(eq("CLIENTE", "O'Neil' OR 1=1 --")));
}

TEST_F(RecordsetTest, SeekOnANamedIndexOfATableSet)
{
    Recordset t = db.openRecordset("CLIENTES", RecordsetType::Table);
    // Seek needs an index chosen with setIndex, and setIndex accepts only an existing index name.
    EXPECT_DB_ERROR(t.seek("=", {Value("GARCIA")}), InvalidOperation); // no index chosen
    EXPECT_DB_ERROR(t.setIndex("INADA"), NotAnIndex);
    t.setIndex("ICLIENTE");
    // Choosing the index moves the set to the first key, ALONSO.
    EXPECT_EQ(t["CLIENTE"].toString(), "ALONSO"); // index order
    // Keys compare without regard to case, so garrido finds GARRIDO.
    ASSERT_TRUE(t.seek("=", {Value("garrido")}));
    EXPECT_EQ(t["TELEFONOS"].toString(), "333");
    // In index order ALONSO, BLANCO, GARCIA, GARRIDO, the first key at or after C is GARCIA, and
    // the nearest key below GARCIA is BLANCO.
    ASSERT_TRUE(t.seek(">=", {Value("C")}));
    EXPECT_EQ(t["CLIENTE"].toString(), "GARCIA");
    ASSERT_TRUE(t.seek("<", {Value("GARCIA")}));
    EXPECT_EQ(t["CLIENTE"].toString(), "BLANCO");
    t.moveNext();
    EXPECT_EQ(t["CLIENTE"].toString(), "GARCIA");
    EXPECT_FALSE(t.seek("=", {Value("PEREZ")}));
    EXPECT_TRUE(t.noMatch());
    EXPECT_EQ(t["CLIENTE"].toString(), "GARCIA");
    EXPECT_FALSE(t.seek(">", {Value("ZZ")}));
    // A table set adds rows too; the row just written is reached by LastModified.
    t.addNew();
    t["CLIENTE"] = "CASTRO";
    t.update();
    // lastModified gives the bookmark of the row just written, and setBookmark makes that row
    // current.
    t.setBookmark(t.lastModified());
    EXPECT_EQ(t["CLIENTE"].toString(), "CASTRO");
    // Seeking castro lands on that same row, so the added row is already in the index.
    ASSERT_TRUE(t.seek("=", {Value("castro")}));
    EXPECT_EQ(t.bookmark(), t.lastModified());

    Recordset d = db.openRecordset("CLIENTES");
    // Seek is refused on a dynaset, and filtered and sorted copies are refused on a table set.
    EXPECT_DB_ERROR(d.seek("=", {Value("GARCIA")}), InvalidOperation);
    EXPECT_DB_ERROR(t.filtered(eq("CLIENTE", "X")), InvalidOperation);
    EXPECT_DB_ERROR(t.sorted("CLIENTE"), InvalidOperation);
}

TEST_F(RecordsetTest, DeleteThenMove)
{
    Recordset rs = db.openRecordset("CLIENTES");
    rs.setAbsolutePosition(1); // ALONSO
    rs.remove();
    // After a delete the set stays on the deleted row, at neither BOF nor EOF. Reading that row or
    // deleting it again raises RecordDeleted, and the count drops to three.
    EXPECT_FALSE(rs.eof());
    EXPECT_DB_ERROR(rs.value("CLIENTE"), RecordDeleted);
    EXPECT_DB_ERROR(rs.remove(), RecordDeleted);
    EXPECT_EQ(rs.recordCount(), 3);
    // Moving on from a deleted row goes to the next row still present.
    rs.moveNext();
    EXPECT_EQ(rs["CLIENTE"].toString(), "GARRIDO");
    // Deleting BLANCO at the end and moving next gives EOF. Deleting GARCIA at the start and
    // moving previous gives BOF, and moving next from there reaches GARRIDO, the only row left.
    rs.moveLast();
    rs.remove();
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    rs.moveFirst();
    rs.remove();
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());
    rs.moveNext();
    EXPECT_EQ(rs["CLIENTE"].toString(), "GARRIDO");
    EXPECT_EQ(db.scalar("SELECT count(*) FROM CLIENTES").toInt(), 1);
    // The last row deleted: a move to either end finds none and leaves the set at both ends.
    rs.remove();
    EXPECT_DB_ERROR(rs.moveFirst(), NoCurrentRecord);
    EXPECT_TRUE(rs.bof());
    EXPECT_TRUE(rs.eof());
    EXPECT_DB_ERROR(rs.moveLast(), NoCurrentRecord);
    EXPECT_TRUE(rs.eof());
}

TEST_F(RecordsetTest, AddNewThenCancelWritesNothing)
{
    Recordset rs = db.openRecordset("CLIENTES");
    // The set stands on ALONSO, the second stored row, when AddNew starts, and it is back there
    // after the cancel.
    rs.moveNext();
    rs.addNew();
    EXPECT_EQ(rs.editMode(), EditMode::Adding);
    rs["CLIENTE"] = "NUEVO";
    EXPECT_EQ(rs["CLIENTE"].toString(), "NUEVO"); // the edit buffer
    rs.cancelUpdate();
    EXPECT_EQ(rs.editMode(), EditMode::None);
    EXPECT_EQ(rs["CLIENTE"].toString(), "ALONSO");
    EXPECT_EQ(rs.recordCount(), 4);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM CLIENTES").toInt(), 4);
    // With no AddNew or Edit pending, cancelUpdate, update and setValue each raise
    // UpdateWithoutEdit.
    EXPECT_DB_ERROR(rs.cancelUpdate(), UpdateWithoutEdit);
    EXPECT_DB_ERROR(rs.update(), UpdateWithoutEdit);
    EXPECT_DB_ERROR(rs.setValue("CLIENTE", "X"), UpdateWithoutEdit);

    // Moving away from a pending AddNew drops it, as before.
    rs.addNew();
    rs["CLIENTE"] = "OTRO";
    rs.moveFirst();
    EXPECT_EQ(rs.editMode(), EditMode::None);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM CLIENTES").toInt(), 4);
}

// Update leaves the set where it stood before AddNew; a set with no row stands before the
// one added, whether it was empty when it opened or its last row was deleted through it
// and a move tried, in a set of any kind.
TEST_F(RecordsetTest, ASetWithNoRowStandsBeforeTheRowAddedToIt)
{
    // Each way leaves the set with no row, at both BOF and EOF, before the same AddNew is made.
    const struct {
        const char* what;
        std::function<void(Recordset&)> empty;
    } ways[] = {
        {"empty from opening", [](Recordset&) {}},
        {"emptied, then MoveNext",
         [](Recordset& rs) {
             rs.remove();
             rs.moveNext();
         }},
        {"emptied, then MovePrevious",
         [](Recordset& rs) {
             rs.remove();
             rs.movePrevious();
         }},
        {"emptied, then MoveFirst",
         [](Recordset& rs) {
             rs.remove();
             EXPECT_DB_ERROR(rs.moveFirst(), NoCurrentRecord);
         }},
    };
    for (const bool tableSet : {false, true}) {
        for (const auto& way : ways) {
            SCOPED_TRACE(QStringLiteral("%1%2").arg(way.what, tableSet ? ", Table set on an index" : "").toStdString());
            db.execute("DELETE FROM CLIENTES");
            // Every way except the first needs one row to delete, so UNICO is inserted for those
            // ways.
            if (std::string_view(way.what) != "empty from opening")
                db.execute("INSERT INTO CLIENTES (CLIENTE) VALUES ('UNICO')");
            Recordset rs = db.openRecordset("CLIENTES", tableSet ? RecordsetType::Table : RecordsetType::Dynaset);
            // The Table set is put on ICLIENTE, so the check covers a table set on an index as
            // well as a dynaset.
            if (tableSet)
                rs.setIndex("ICLIENTE");
            way.empty(rs);
            ASSERT_TRUE(rs.bof() && rs.eof());
            rs.addNew();
            rs["CLIENTE"] = "NUEVO";
            rs.update();
            // Standing before the new row shows as BOF without EOF, with position -1 and no
            // current record; one moveNext then reaches NUEVO.
            EXPECT_TRUE(rs.bof());
            EXPECT_FALSE(rs.eof());
            EXPECT_EQ(rs.absolutePosition(), -1);
            EXPECT_DB_ERROR(rs.value("CLIENTE"), NoCurrentRecord);
            EXPECT_EQ(rs.recordCount(), 1);
            rs.moveNext();
            EXPECT_EQ(rs["CLIENTE"].toString(), "NUEVO");
        }
    }
}

TEST_F(RecordsetTest, AddedRowsGoToTheEndAndEditsStick)
{
    Recordset rs = db.openRecordset("CLIENTES").sorted("CLIENTE");
    // The set sorted by CLIENTE stands on ALONSO when the row is added.
    rs.moveFirst();
    rs.addNew();
    rs["CLIENTE"] = "AAA PRIMERO";
    // The scaled currency 1234567 is stored as that integer, true is stored as -1, and the date is
    // stored as year-month-day text, as the direct queries below read back.
    rs["SALDO"] = Value::fromCurrencyScaled(1234567);
    rs["ALTA"] = QDate(2024, 2, 29);
    rs["RECARGO"] = true;
    rs.update();
    EXPECT_EQ(rs["CLIENTE"].toString(), "ALONSO"); // still where it was
    EXPECT_EQ(rs.recordCount(), 5);
    rs.moveLast();
    EXPECT_EQ(rs["CLIENTE"].toString(), "AAA PRIMERO"); // at the end, not in sort order
    // Once the set is moved onto the added row, lastModified equals that row's bookmark.
    EXPECT_EQ(rs.lastModified(), rs.bookmark());
    EXPECT_EQ(rs["SALDO"].value(), Value::fromCurrencyScaled(1234567));
    EXPECT_EQ(rs["ALTA"].toDate(), QDate(2024, 2, 29));
    EXPECT_EQ(rs["RECARGO"].value(), Value(true));
    EXPECT_EQ(db.scalar("SELECT RECARGO FROM CLIENTES WHERE CLIENTE = 'AAA PRIMERO'").toInt(), -1);
    EXPECT_EQ(db.scalar("SELECT ALTA FROM CLIENTES WHERE CLIENTE = 'AAA PRIMERO'").toString(), "2024-02-29");
    EXPECT_EQ(db.scalar("SELECT SALDO FROM CLIENTES WHERE CLIENTE = 'AAA PRIMERO'").toInt64(), 1234567);

    rs.moveFirst();
    rs.edit();
    rs["TELEFONOS"] = "555";
    rs.update();
    EXPECT_EQ(rs["TELEFONOS"].toString(), "555");
    // A freshly opened set reads the changed telephone, which shows the edit reached the table.
    EXPECT_EQ(db.openRecordset("CLIENTES").filtered(eq("CLIENTE", "ALONSO"))["TELEFONOS"].toString(), "555");

    // Checks on what a field accepts.
    rs.edit();
    // Six characters overflow CP, text does not fit the numeric DESCUENTO, and 99999 is beyond its
    // range. Each raises its own error, and the edit stays open.
    EXPECT_DB_ERROR(rs.setValue("CP", "123456"), FieldTooSmall);
    EXPECT_DB_ERROR(rs.setValue("DESCUENTO", "mucho"), TypeMismatch);
    EXPECT_DB_ERROR(rs.setValue("DESCUENTO", 99999), Overflow);
    // Text that reads as a number is accepted and stored as the number 12.
    rs["DESCUENTO"] = "12";
    rs.update();
    EXPECT_EQ(rs["DESCUENTO"].value(), Value(12));
}

TEST_F(RecordsetTest, BookmarkBringsTheRowBack)
{
    Recordset rs = db.openRecordset("CLIENTES");
    rs.setAbsolutePosition(2);
    const Bookmark mark = rs.bookmark();
    rs.moveFirst();
    rs.setBookmark(mark);
    EXPECT_EQ(rs["CLIENTE"].toString(), "GARRIDO");
    // A bookmark serves sets over the same table, and not a deleted row.
    Recordset sorted = rs.sorted("CLIENTE");
    // The sorted set made from rs accepts rs's bookmark and lands on GARRIDO, which is fourth in
    // CLIENTE order, so its position is 3.
    sorted.setBookmark(mark);
    EXPECT_EQ(sorted["CLIENTE"].toString(), "GARRIDO");
    EXPECT_EQ(sorted.absolutePosition(), 3);
    // Deleting GARRIDO makes its bookmark invalid, and an empty Bookmark is invalid too.
    rs.remove();
    EXPECT_DB_ERROR(rs.setBookmark(mark), InvalidBookmark);
    EXPECT_DB_ERROR(rs.setBookmark(Bookmark()), InvalidBookmark);
}

TEST_F(RecordsetTest, RequeryShowsWhatOthersWrote)
{
    Recordset a = db.openRecordset("CLIENTES");
    Recordset b = db.openRecordset("CLIENTES");
    // b adds DIAZ and edits GARCIA. a keeps its count of four, so it does not see the new row, but
    // it reads GARCIA's new telephone because that is the row a stands on.
    addClient(b, "DIAZ");
    b.moveFirst();
    b.edit();
    b["TELEFONOS"] = "000";
    b.update();
    EXPECT_EQ(a.recordCount(), 4);
    EXPECT_EQ(a["TELEFONOS"].toString(), "000"); // rows are read when shown
    // b deletes GARCIA, and moving a away and back onto that row raises RecordDeleted.
    b.remove();
    a.moveNext();
    a.movePrevious();
    EXPECT_DB_ERROR(a.value("CLIENTE"), RecordDeleted); // deleted elsewhere
    // requery rebuilds the set: GARCIA is gone and DIAZ is in, so there are four rows again,
    // starting at ALONSO.
    a.requery();
    EXPECT_EQ(a.recordCount(), 4);
    EXPECT_EQ(a["CLIENTE"].toString(), "ALONSO");
}

TEST_F(RecordsetTest, ClosedDatabaseClosesItsSets)
{
    Recordset rs = db.openRecordset("CLIENTES");
    // Closing the database closes its open sets, and a closed database opens no new ones.
    db.close();
    EXPECT_FALSE(rs.isOpen());
    EXPECT_DB_ERROR(rs.moveNext(), ObjectClosed);
    EXPECT_DB_ERROR(db.openRecordset("CLIENTES"), ObjectClosed);
}

TEST_F(RecordsetTest, BadSourcesAreClearErrors)
{
    EXPECT_DB_ERROR(db.openRecordset("NOEXISTE"), TableNotFound);
    EXPECT_DB_ERROR(db.openRecordset("SELECT * FROM NOEXISTE"), TableNotFound);
    EXPECT_DB_ERROR(db.openRecordset("SELECT NOCAMPO FROM CLIENTES"), UnknownField);
    EXPECT_DB_ERROR(db.openRecordset("SELEC * FROM CLIENTES"), SyntaxError);
    EXPECT_DB_ERROR(db.openRecordset("CLIENTES", eq("NOCAMPO", 1)), UnknownField);
    EXPECT_DB_ERROR(db.openRecordset("CLIENTES", eq("ALTA", "ayer")), CriteriaTypeMismatch);
    EXPECT_DB_ERROR(db.openRecordset("CLIENTES").sorted("NOCAMPO"), UnknownField);
    // A Table set needs a table name, not a SELECT.
    EXPECT_DB_ERROR(db.openRecordset("SELECT * FROM CLIENTES", RecordsetType::Table), InvalidOperation);
    // A placeholder with no value, or two statements in one text, is refused as SyntaxError; the
    // count of four after it shows the DELETE never ran.
    EXPECT_DB_ERROR(db.execute("INSERT INTO CLIENTES (CLIENTE) VALUES (?)", {}), SyntaxError);
    EXPECT_DB_ERROR(db.execute("DELETE FROM CLIENTES; DROP TABLE CLIENTES"), SyntaxError);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM CLIENTES").toInt(), 4);
}

TEST_F(RecordsetTest, ARollbackTakesFromOpenSetsTheRowsItUndidAndGivesBackThoseItRestored)
{
    // Counts how often the sorted set tells its listeners that it was reset.
    struct Resets : RecordsetListener {
        int count = 0;
        void reset(Recordset&) override { ++count; }
    } resets;
    Recordset all = db.openRecordset("CLIENTES");
    Recordset sorted = db.openRecordset("CLIENTES").sorted("CLIENTE");
    Recordset table = db.openRecordset("CLIENTES", RecordsetType::Table);
    sorted.addListener(&resets);
    // all stands on GARRIDO, stored position 2, when the transaction starts.
    all.setAbsolutePosition(2);
    {
        // The transaction ends without a commit, so leaving the scope rolls it back. The rows
        // added through all and sorted are removed, and ALONSO and BLANCO, deleted through a set
        // and through SQL, come back.
        Transaction tx(db);
        addClient(all, "ZAPATA");
        addClient(sorted, "ABAD");
        // ABAD was appended at the end, so the first sorted row is still ALONSO.
        sorted.moveFirst(); // ALONSO
        sorted.remove();
        db.execute("DELETE FROM CLIENTES WHERE CLIENTE = 'BLANCO'");
    }                                                // rolled back uncommitted
    EXPECT_GE(resets.count, 1);                      // the grid hears of it
    EXPECT_EQ(all["CLIENTE"].toString(), "GARRIDO"); // the current row stays current
    EXPECT_EQ(all.absolutePosition(), 2);
    EXPECT_EQ(column(all, "CLIENTE"), (QStringList{"GARCIA", "ALONSO", "GARRIDO", "BLANCO"}));
    EXPECT_EQ(column(sorted, "CLIENTE"), (QStringList{"ALONSO", "BLANCO", "GARCIA", "GARRIDO"}));
    EXPECT_EQ(table.recordCount(), 4);

    // Only what the rolled back part wrote goes.
    {
        Transaction outer(db);
        addClient(all, "DIAZ");
        {
            // Rolling back the inner transaction removes only EGEA; DIAZ, added in the outer
            // transaction, stays after the commit.
            Transaction inner(db);
            addClient(all, "EGEA");
            inner.rollback();
        }
        outer.commit();
    }
    EXPECT_EQ(column(all, "CLIENTE"), (QStringList{"GARCIA", "ALONSO", "GARRIDO", "BLANCO", "DIAZ"}));
    sorted.removeListener(&resets);
}

// Queries written as SQL text in a program's code.
class QueryTest : public DbTest {
protected:
    void SetUp() override
    {
        db = Database::create(file("Teacher.mdb"));
        TableDef classes;
        classes.name = "Classes";
        classes.fields = {FieldDef::autoNumber("IDClass"), FieldDef("IDsched", FieldType::Long),
                          FieldDef("ClassName", FieldType::Text, 40), FieldDef("GradSys", FieldType::Integer)};
        db.createTable(classes);
        TableDef pupils;
        pupils.name = "Pupils";
        pupils.fields = {FieldDef::autoNumber("IDPupil"), FieldDef("IDClass", FieldType::Long),
                         FieldDef("Last name", FieldType::Text, 40), FieldDef("Coeff", FieldType::Single)};
        pupils.relations = {RelationDef{{"IDClass"}, "Classes", {"IDClass"}, true, false}};
        db.createTable(pupils);
        // Classes get IDs 1 Math and 2 Art under schedule 1, and 3 Math under schedule 2. Smith
        // and Jones are in class 1, and Brown is in class 2.
        db.execute("INSERT INTO Classes (IDsched, ClassName) VALUES (1, 'Math'), (1, 'Art'), (2, 'Math')");
        db.execute("INSERT INTO Pupils (IDClass, [Last name]) VALUES (1, 'Smith'), (1, 'Jones'), (2, 'Brown')");
    }
    Database db;
};

TEST_F(QueryTest, SingleTableSelectIsAnUpdatableDynaset)
{
    Recordset rs = db.openRecordset("SELECT * from Classes WHERE IDsched = ?", RecordsetType::Dynaset, {Value(1)});
    EXPECT_EQ(rs.type(), RecordsetType::Dynaset);
    EXPECT_TRUE(rs.isUpdatable());
    EXPECT_EQ(rs.recordCount(), 2);
    rs.addNew();
    // The AutoNumber key is filled as soon as AddNew starts. Three rows already exist, so the new
    // key exceeds 3, and it cannot be set by hand.
    const qint64 id = rs["IDClass"].toInt64(); // the new key is there before the row is stored
    EXPECT_GT(id, 3);
    EXPECT_DB_ERROR(rs.setValue("IDClass", 77), FieldNotUpdatable);
    rs["IDsched"] = 1;
    rs["ClassName"] = "Music";
    rs.update();
    rs.setBookmark(rs.lastModified());
    EXPECT_EQ(rs["IDClass"].toInt64(), id);
    EXPECT_EQ(rs["ClassName"].toString(), "Music");
    EXPECT_EQ(db.scalar("SELECT ClassName FROM Classes WHERE IDClass = ?", {Value(id)}).toString(), "Music");
    // A LIKE pattern on a number compares the number's text, so 2 matches class Art.
    ASSERT_TRUE(rs.findFirst(like("IDClass", "2"))); // LIKE on a number, as " IDPupil LIKE " & n
    EXPECT_EQ(rs["ClassName"].toString(), "Art");
    // m* matches Math and Music without regard to case; findNext passes Art and reaches Music,
    // which was added last.
    ASSERT_TRUE(rs.findFirst(like("ClassName", "m*")));
    EXPECT_EQ(rs["ClassName"].toString(), "Math");
    ASSERT_TRUE(rs.findNext(like("ClassName", "m*")));
    EXPECT_EQ(rs["ClassName"].toString(), "Music");

    // Aliases name the fields; the set still writes to the table.
    Recordset aliased = db.openRecordset("SELECT IDClass AS Id, ClassName AS Nombre FROM Classes ORDER BY ClassName");
    EXPECT_TRUE(aliased.isUpdatable());
    EXPECT_EQ(aliased.fieldNames(), (QStringList{"Id", "Nombre"}));
    EXPECT_EQ(aliased["Nombre"].toString(), "Art");
    aliased.edit();
    aliased["Nombre"] = "Arts";
    aliased.update();
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Classes WHERE ClassName = 'Arts'").toInt(), 1);
    // A filter may use the table's own column name and matches math without regard to case. Art is
    // now Arts, so the Math classes 1 and 3 remain.
    EXPECT_EQ(column(aliased.filtered(eq("Classes.ClassName", "math")), "Id"), (QStringList{"1", "3"}));
}

TEST_F(QueryTest, JoinsAndGroupsAreReadOnlySnapshots)
{
    // A join opens as a read-only snapshot, so addNew and remove raise ReadOnly.
    Recordset join = db.openRecordset("SELECT Pupils.[Last name], Classes.ClassName AS Clase FROM Pupils JOIN Classes "
                                      "ON Classes.IDClass = Pupils.IDClass");
    EXPECT_EQ(join.type(), RecordsetType::Snapshot);
    EXPECT_FALSE(join.isUpdatable());
    EXPECT_DB_ERROR(join.addNew(), ReadOnly);
    EXPECT_DB_ERROR(join.remove(), ReadOnly);
    EXPECT_EQ(join.recordCount(), 3);
    // ART matches Art without regard to case, and Brown is its only pupil.
    ASSERT_TRUE(join.findFirst(eq("Clase", "ART")));
    EXPECT_EQ(join["Last name"].toString(), "Brown");
    EXPECT_EQ(column(join.sorted("Last name"), "Last name"), (QStringList{"Brown", "Jones", "Smith"}));
    // Filtering keeps class 1's pupils, Smith and Jones, and the descending sort puts Smith first.
    EXPECT_EQ(column(join.filtered(eq("Classes.ClassName", "Math")).sorted("Pupils.Last name", true), "Last name"),
              (QStringList{"Smith", "Jones"}));

    // A GROUP BY query is a snapshot too; class 1 holds two pupils.
    Recordset counts = db.openRecordset("SELECT IDClass, count(*) AS n FROM Pupils GROUP BY IDClass");
    EXPECT_EQ(counts.type(), RecordsetType::Snapshot);
    EXPECT_EQ(counts["n"].toInt(), 2);
}

TEST_F(QueryTest, ProgramQueryNarrowedByAStructuredSelection)
{
    // A collection's filter: the program's query, then the user's conditions and order.
    const Selection filter{eq("Classes.ClassName", "Math") && gt("Classes.IDsched", "0"), {Sort{"IDClass", true}}};
    // The empty braces leave the set type at its default; the selection's condition and order are
    // added to the program's query.
    Recordset rs = db.openRecordset("SELECT * FROM Classes", {}, filter.where, filter.order);
    // The Math classes with IDsched above 0 are 1 and 3, listed by IDClass descending.
    EXPECT_EQ(column(rs, "IDClass"), (QStringList{"3", "1"}));
    EXPECT_EQ(filter.toText(), " WHERE Classes.ClassName = 'Math' AND Classes.IDsched > '0' ORDER BY IDClass DESC");
    // Text that is not a number is refused against IDsched, and a table the query does not read is
    // refused as unknown.
    EXPECT_DB_ERROR(db.openRecordset("SELECT * FROM Classes", {}, eq("Classes.IDsched", "uno")), CriteriaTypeMismatch);
    EXPECT_DB_ERROR(db.openRecordset("SELECT * FROM Classes", {}, eq("Otra.IDsched", 1)), UnknownField);
}

TEST_F(QueryTest, FiltersAndSortsOnAOneTableQueryMayNameTheTablesOtherColumns)
{
    // The view shows only IDClass and ClassName, yet the filters, sorts and finds below name
    // IDsched.
    db.execute("CREATE VIEW VistaClases AS SELECT IDClass, ClassName FROM Classes");
    for (const char* source : {"SELECT * FROM VistaClases", "VistaClases", "SELECT IDClass, ClassName FROM Classes"}) {
        SCOPED_TRACE(source);
        Recordset rs = db.openRecordset(source, {}, eq("Classes.IDsched", 1));
        EXPECT_EQ(rs.fieldNames(), (QStringList{"IDClass", "ClassName"}));
        // Schedule 1 holds classes 1 and 2, the same count as filtering the table directly, and
        // the set stays updatable.
        EXPECT_EQ(column(rs, "IDClass"), (QStringList{"1", "2"}));
        EXPECT_EQ(rs.recordCount(), db.openRecordset("Classes", eq("IDsched", 1)).recordCount());
        EXPECT_TRUE(rs.isUpdatable());
        const SortList bySchedule{Sort{"IDsched", true}, Sort{"ClassName"}};
        // Schedule 2 comes first and gives class 3; schedule 1, ordered by name, gives Art (2)
        // before Math (1).
        EXPECT_EQ(column(db.openRecordset(source, {}, Condition(), bySchedule), "IDClass"),
                  (QStringList{"3", "2", "1"}));
        EXPECT_EQ(column(db.openRecordset(source, {}, Condition(), {}).filtered(eq("IDsched", 2)), "IDClass"),
                  (QStringList{"3"}));
        ASSERT_TRUE(rs.findFirst(eq("IDsched", 1) && eq("ClassName", "Art")));
        EXPECT_EQ(rs["IDClass"].toInt(), 2);
    }
    // The view does not read Pupils, so naming Pupils fails.
    EXPECT_DB_ERROR(db.openRecordset("VistaClases", {}, eq("Pupils.IDClass", 1)), UnknownField);
}

TEST_F(QueryTest, FiltersAndSortsOnAJoinMayNameFieldsOfItsTablesTheQueryDoesNotShow)
{
    // Adams joins class 3 with Coeff 2.5 and Jones gets Coeff 1, while Smith and Brown were
    // inserted without a Coeff.
    db.execute("INSERT INTO Pupils (IDClass, [Last name], Coeff) VALUES (3, 'Adams', 2.5)");
    db.execute("UPDATE Pupils SET Coeff = 1 WHERE [Last name] = 'Jones'");
    const char* join
        = "SELECT Pupils.[Last name] AS Alumno, Classes.ClassName AS Clase FROM Pupils LEFT JOIN Classes ON "
          "Classes.IDClass = Pupils.IDClass";
    db.execute(QStringLiteral("CREATE VIEW VistaAlumnos AS ") + join);
    const struct {
        const char* what;
        Condition where;
        SortList order;
        QStringList expected;
    } cases[] = {
        {"a joined table's hidden code", eq("Pupils.IDClass", 1), {Sort{"Alumno"}}, {"Jones", "Smith"}},
        {"bracketed, with a shown field",
         eq("[Classes].[IDsched]", 2) || eq("Clase", "Art"),
         {Sort{"Alumno"}},
         {"Adams", "Brown"}},
        {"hidden field in the sort",
         {},
         {Sort{"Classes.IDClass", true}, Sort{"Pupils.Coeff"}},
         {"Adams", "Brown", "Smith", "Jones"}},
        {"hidden number against a range", gt("Pupils.Coeff", 0.5), {Sort{"Pupils.Coeff", true}}, {"Adams", "Jones"}},
    };
    for (const char* source : {join, "VistaAlumnos", "SELECT * FROM VistaAlumnos"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(source) + ": " + c.what);
            Recordset rs = db.openRecordset(source, {}, c.where, c.order);
            EXPECT_EQ(rs.fieldNames(), (QStringList{"Alumno", "Clase"}));
            // Expected names come from hidden fields: class 1 gives Jones and Smith, schedule 2
            // (class 3) gives Adams, Art gives Brown, and Coeff above 0.5 gives Adams at 2.5 and
            // Jones at 1.
            EXPECT_EQ(column(rs, "Alumno"), c.expected);
            if (!c.where.isEmpty()) {
                // Filtering an opened snapshot afterwards must keep as many rows as filtering at
                // open; a case with no condition has nothing to compare.
                EXPECT_EQ(column(db.openRecordset(source, RecordsetType::Snapshot).filtered(c.where), "Alumno").size(),
                          c.expected.size());
            }
        }
        SCOPED_TRACE(source);
        // A find within the set may name the hidden field its filter brought.
        Recordset narrowed = db.openRecordset(source, {}, ne("Pupils.IDClass", 2), {Sort{"Alumno"}});
        ASSERT_TRUE(narrowed.findFirst(eq("Pupils.IDClass", 3)));
        EXPECT_EQ(narrowed["Alumno"].toString(), "Adams");
        // The filter's hidden field serves the find but is not part of a row, which still has only
        // the two shown fields.
        EXPECT_EQ(narrowed.rowAt(0).size(), size_t(2));
        // Neither a table the query does not read nor a field the table lacks is taken.
        EXPECT_DB_ERROR(db.openRecordset(source, {}, eq("Otra.IDClass", 1)), UnknownField);
        // A field that a joined table lacks is refused in a filter and in a sort.
        EXPECT_DB_ERROR(db.openRecordset(source, {}, eq("Pupils.Nada", 1)), UnknownField);
        EXPECT_DB_ERROR(db.openRecordset(source, {}, Condition(), {Sort{"Classes.Nada"}}), UnknownField);
    }
}
