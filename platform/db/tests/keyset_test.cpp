// Record sets on a table read their rows in pages as they are reached: the rows, their
// order and their count must be those of the whole set read at once.
#include "db_fixture.h"
#include "platform/db/collation.h"
#include "platform/db/connection.h"
#include "query_plans.h"

#include <QSet>
#include <sqlite3.h>

using namespace db;

namespace {

constexpr int kRows = 1500; // several pages

class KeysetTest : public DbTest {
protected:
    void SetUp() override
    {
        db = Database::create(file("DOCS.MDB"));
        TableDef t;
        t.name = "DOCUMENTOS";
        t.fields = {FieldDef::autoNumber("ID"), FieldDef("CLIENTE", FieldType::Text, 50),
                    FieldDef("IMPORTE", FieldType::Long), FieldDef("FECHA", FieldType::Date)};
        t.indexes = {IndexDef{"ICLIENTE", {"CLIENTE"}, false}, IndexDef{"IFECHA", {"FECHA"}, false}};
        db.createTable(t);
        // Names equal but for case and accents, Nulls, and many equal values: the places
        // where a page could end between rows the order holds equal.
        db.execute(
            QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %1) "
                           "INSERT INTO DOCUMENTOS (CLIENTE, IMPORTE, FECHA) SELECT "
                           "CASE WHEN x % 7 = 0 THEN NULL WHEN x % 3 = 0 THEN 'garcía ' || (x % 40) "
                           "ELSE 'GARCIA ' || (x % 40) END, CASE WHEN x % 5 = 0 THEN NULL ELSE (x * 37) % 100 END, "
                           "date('2020-01-01', '+' || (x % 400) || ' days') FROM n")
                .arg(kRows));
    }

    // The same rows read at once, as a snapshot ordered in SQL, ties by ID.
    QStringList expectedIds(const Condition& where, SortList order)
    {
        order.append(Sort{"ID", false});
        return column(
            db.openRecordset("SELECT * FROM DOCUMENTOS", RecordsetType::Snapshot).filtered(where).sorted(order), "ID");
    }

    // A table T of `rows` rows: ID, N = 10, 20, 30... and an empty text X; an index IN on N
    // when asked.
    Database numbers(const QString& name, int rows, bool indexed = true)
    {
        Database d = Database::create(file(name));
        TableDef t;
        t.name = "T";
        t.fields = {FieldDef::autoNumber("ID"), FieldDef("N", FieldType::Long), FieldDef("X", FieldType::Text, 20)};
        if (indexed)
            t.indexes = {IndexDef{"IN", {"N"}, false}};
        d.createTable(t);
        d.execute("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < ?) "
                  "INSERT INTO T (N, X) SELECT x * 10, '' FROM n",
                  {rows});
        return d;
    }

    Database db;
};

TEST_F(KeysetTest, ReadingInPagesGivesTheRowsOfAWholeReadInTheSameOrder)
{
    const QDate june(2020, 6, 1);
    struct Case {
        const char* what;
        Condition where;
        SortList order;
        SortList expectedOrder; // the order the set is expected in
    };
    const std::vector<Case> cases = {
        {"stored order", {}, {}, {}},
        {"text with ties and Nulls", {}, {Sort{"CLIENTE"}}, {Sort{"CLIENTE"}}},
        {"text descending", {}, {Sort{"CLIENTE", true}}, {Sort{"CLIENTE", true}}},
        {"number with Nulls, then text",
         {},
         {Sort{"IMPORTE"}, Sort{"CLIENTE", true}},
         {Sort{"IMPORTE"}, Sort{"CLIENTE", true}}},
        {"number descending", {}, {Sort{"IMPORTE", true}}, {Sort{"IMPORTE", true}}},
        {"filter on an indexed date", ge("FECHA", june), {}, {}},
        {"filter on a field without index: stored order", lt("IMPORTE", 40), {}, {}},
        {"indexed text and another field", ge("CLIENTE", "g") && lt("IMPORTE", 50), {}, {}},
        {"filtered and sorted", ne("IMPORTE", 3), {Sort{"FECHA", true}}, {Sort{"FECHA", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList expected = expectedIds(c.where, c.expectedOrder);
        Recordset rs = db.openRecordset("DOCUMENTOS", c.where, c.order);
        EXPECT_EQ(rs.recordCount(), expected.size()); // counted before the rows are read
        QStringList forward;
        for (; !rs.eof(); rs.moveNext())
            forward << rs["ID"].toString();
        EXPECT_EQ(forward, expected);

        Recordset again = db.openRecordset("DOCUMENTOS", c.where, c.order);
        again.moveLast();
        QStringList backward;
        for (; !again.bof(); again.movePrevious())
            backward.prepend(again["ID"].toString());
        EXPECT_EQ(backward, expected);

        Recordset jump = db.openRecordset("DOCUMENTOS", c.where, c.order);
        const int middle = int(expected.size()) * 2 / 3;
        jump.setAbsolutePosition(middle);
        EXPECT_EQ(jump["ID"].toString(), expected[middle]);
        EXPECT_EQ(jump.rowAt(int(expected.size()) - 1)[0].toString(), expected.last());
        ASSERT_TRUE(jump.findFirst(eq("ID", expected.last().toInt())));
        EXPECT_EQ(jump.absolutePosition(), int(expected.size()) - 1);
    }
}

// A filter that keeps few rows is searched through its index; one that keeps many fills its
// pages from the first rows in row-id order. Neither walks the whole table nor sorts it. A
// text field's Nulls are searched through its index too, built in the Spanish collation.
TEST_F(KeysetTest, ANarrowedSetSearchesTheIndexOfItsFilterOrFillsItsPagesInOrder)
{
    const struct {
        const char* what;
        Condition where;
        bool throughIndex;
        const char* field;
    } cases[] = {
        {"few rows", eq("FECHA", QDate(2020, 11, 1)), true, "FECHA"},
        {"many rows", ge("FECHA", QDate(2020, 11, 1)), true, "FECHA"},
        {"no name", isNull("CLIENTE"), true, "CLIENTE"},
        {"no name, a date on", eq("CLIENTE", Value()) && ge("FECHA", QDate(2020, 11, 1)), true, "CLIENTE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList expected = expectedIds(c.where, {});
        ASSERT_GE(expected.size(), 3);
        const std::vector<QString> plans = plansOf(db, "DOCUMENTOS", [&] {
            Recordset rs = db.openRecordset("DOCUMENTOS").filtered(c.where);
            rs.setAbsolutePosition(int(expected.size()) - 1);
            EXPECT_EQ(rs.recordCount(), expected.size());
            EXPECT_EQ(column(rs, "ID"), expected);
            EXPECT_TRUE(rs.findFirst(eq("ID", expected[1].toInt())));
        });
        int searched = 0, byIndex = 0;
        for (const QString& plan : plans) {
            if (!plan.section(" WHERE ", 1).contains(c.field))
                continue; // not a statement of the filter
            ++searched;
            byIndex += plan.contains("SEARCH") && plan.contains(QStringLiteral("INDEX DOCUMENTOS$I") + c.field) ? 1 : 0;
            EXPECT_FALSE(plan.contains("SCAN TABLE")) << plan.toStdString();
            EXPECT_FALSE(plan.contains("TEMP B-TREE")) << plan.toStdString();
        }
        EXPECT_GE(searched, 1);
        if (c.throughIndex) {
            EXPECT_GE(byIndex, 1);
        }
    }
}

// A filter on two indexed fields whose ranges differ widely reads the narrower one and tests
// its rows against the wider: IS NULL, which binds no value, is tested too.
TEST_F(KeysetTest, ANarrowRangeIsTestedAgainstAWideIsNullOfAnotherIndex)
{
    TableDef t;
    t.name = "PIEZAS";
    t.fields = {FieldDef::autoNumber("ID"), FieldDef("ORDEN", FieldType::Long), FieldDef("BAJA", FieldType::Date)};
    t.indexes = {IndexDef{"IORDEN", {"ORDEN"}, false}, IndexDef{"IBAJA", {"BAJA"}, false}};
    db.createTable(t);
    // Most rows have no BAJA: far more than eight times the 200 rows ORDEN < 201 keeps.
    db.execute("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 3000) "
               "INSERT INTO PIEZAS (ORDEN, BAJA) SELECT x, CASE WHEN x % 10 = 0 THEN '2020-01-01' END FROM n");
    const QStringList expected
        = column(db.openRecordset("SELECT * FROM PIEZAS WHERE ORDEN < 201 AND BAJA IS NULL ORDER BY ID",
                                  RecordsetType::Snapshot),
                 "ID");
    ASSERT_EQ(expected.size(), 180);
    for (const Condition& where : {isNull("BAJA") && lt("ORDEN", 201), lt("ORDEN", 201) && eq("BAJA", Value())}) {
        Recordset rs = db.openRecordset("PIEZAS", where);
        EXPECT_EQ(rs.recordCount(), 180);
        EXPECT_EQ(column(rs, "ID"), expected);
    }
}

TEST_F(KeysetTest, RowsAddedOrChangedWhileASetIsReadInPartsShowOnce)
{
    Recordset rs = db.openRecordset("DOCUMENTOS", Condition(), {Sort{"CLIENTE"}});
    // Only the first page has been read: the row added sorts into the part not read yet,
    // and a row read is changed so that its new name also sorts there.
    rs.addNew();
    rs["CLIENTE"] = "ZAPATA";
    rs.update();
    const qint64 added = rs.lastModified().key;
    rs.moveFirst();
    const QString changedId = rs["ID"].toString();
    rs.edit();
    rs["CLIENTE"] = "ZURITA";
    rs.update();
    EXPECT_EQ(rs.recordCount(), kRows + 1);

    QStringList ids;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        ids << rs["ID"].toString();
    EXPECT_EQ(ids.size(), kRows + 1);
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), kRows + 1); // none twice
    EXPECT_EQ(ids.first(), changedId);                                  // keeps its place
    EXPECT_EQ(ids.last(), QString::number(added));                      // added at the end
    rs.moveLast();
    EXPECT_EQ(rs["CLIENTE"].toString(), "ZAPATA");
    EXPECT_EQ(rs.absolutePosition(), kRows);
}

// A row changed through a set keeps its place until Requery, whether the set had read up to
// it or found it further on, and whatever place or filter its new values would give it.
TEST_F(KeysetTest, ARowChangedThroughTheSetKeepsItsPlaceHoweverItWasReached)
{
    int made = 0;
    for (const bool sorted : {true, false}) {
        for (const bool found : {true, false}) {
            for (const int n : {-5, 5, 1995}) {
                SCOPED_TRACE(QStringLiteral("%1, %2, N := %3")
                                 .arg(sorted ? "sorted" : "unsorted", found ? "found" : "reached by moves")
                                 .arg(n)
                                 .toStdString());
                Database d = numbers(QStringLiteral("N%1.MDB").arg(++made), 200);
                Recordset rs = d.openRecordset("T", ge("N", 0), sorted ? SortList{Sort{"N"}} : SortList{});
                if (found)
                    ASSERT_TRUE(rs.findFirst(eq("N", 1500)));
                else
                    rs.setAbsolutePosition(149);
                ASSERT_EQ(rs["ID"].toInt(), 150);
                rs.edit();
                rs["N"] = n;
                rs.update();
                EXPECT_EQ(rs.absolutePosition(), 149);
                EXPECT_EQ(rs.recordCount(), 200);
                EXPECT_EQ(rs["ID"].toInt(), 150);
                EXPECT_EQ(rs["N"].toInt(), n);
                rs.moveNext();
                EXPECT_EQ(rs["ID"].toInt(), 151);
                rs.movePrevious();
                rs.movePrevious();
                EXPECT_EQ(rs["ID"].toInt(), 149);
                QStringList expected;
                for (int id = 1; id <= 200; ++id)
                    expected << QString::number(id);
                EXPECT_EQ(column(rs, "ID"), expected);

                // Changed again, then deleted, where it stands.
                rs.setAbsolutePosition(149);
                rs.edit();
                rs["X"] = "again";
                rs.update();
                EXPECT_EQ(d.scalar("SELECT X FROM T WHERE ID = 150").toString(), "again");
                rs.remove();
                EXPECT_EQ(d.scalar("SELECT count(*) FROM T").toInt(), 199);
                rs.moveNext();
                EXPECT_EQ(rs["ID"].toInt(), 151);
                EXPECT_EQ(rs.absolutePosition(), 149);
                EXPECT_EQ(rs.recordCount(), 199);
            }
        }
    }
}

// A row the set kept after an edit took it out of the filter is found where it stands.
TEST_F(KeysetTest, FindSeesARowTheSetKeptAfterAnEditTookItOutOfTheFilter)
{
    int made = 0;
    for (const bool sorted : {false, true}) {
        for (const bool indexed : {true, false}) {
            SCOPED_TRACE(QStringLiteral("%1, %2")
                             .arg(sorted ? "sorted" : "unsorted", indexed ? "indexed" : "no index")
                             .toStdString());
            Database d = numbers(QStringLiteral("F%1.MDB").arg(++made), 200, indexed);
            d.execute("UPDATE T SET X = 'marked' WHERE ID = 50");
            Recordset rs = d.openRecordset("T", ge("N", 0), sorted ? SortList{Sort{"N"}} : SortList{});
            rs.setAbsolutePosition(5);
            rs.edit();
            rs["N"] = -1;
            rs["X"] = "marked";
            rs.update();
            rs.moveFirst();
            ASSERT_TRUE(rs.findFirst(eq("X", "marked")));
            EXPECT_EQ(rs["ID"].toInt(), 6);
            EXPECT_EQ(rs.absolutePosition(), 5);
            ASSERT_TRUE(rs.findNext(eq("X", "marked")));
            EXPECT_EQ(rs["ID"].toInt(), 50);
            ASSERT_TRUE(rs.findLast(eq("X", "marked") && le("ID", 10)));
            EXPECT_EQ(rs["ID"].toInt(), 6);
            ASSERT_TRUE(rs.findLast(eq("X", "marked")));
            EXPECT_EQ(rs["ID"].toInt(), 50);
            ASSERT_TRUE(rs.findPrevious(eq("X", "marked")));
            EXPECT_EQ(rs["ID"].toInt(), 6);
            EXPECT_EQ(rs.absolutePosition(), 5);
        }
    }
}

// A row added to a Table set on an index among the rows not read yet leaves the current row
// where it was, also when the set has read rows from its end.
TEST_F(KeysetTest, AnAddedRowLeavesTheCurrentRowOfATableSetReadFromItsEnd)
{
    for (const int rows : {100, 50, 30}) {
        SCOPED_TRACE(rows);
        Database d = numbers(QStringLiteral("A%1.MDB").arg(rows), rows);
        Recordset t = d.openRecordset("T", RecordsetType::Table);
        t.setIndex("IN");
        t.moveLast();
        ASSERT_EQ(t.absolutePosition(), rows - 1);
        t.addNew();
        t["N"] = rows * 5 + 5; // in the middle
        t.update();
        EXPECT_EQ(t["ID"].toInt(), rows);
        EXPECT_EQ(t.bookmark().key, rows);
        EXPECT_EQ(t.absolutePosition(), rows);
        EXPECT_EQ(t.recordCount(), rows + 1);
        t.edit();
        t["N"] = -1;
        t.update();
        EXPECT_EQ(d.scalar("SELECT N FROM T WHERE ID = ?", {rows}).toInt(), -1);
        EXPECT_EQ(d.scalar("SELECT N FROM T WHERE ID = ?", {rows - 1}).toInt(), (rows - 1) * 10);
        t.movePrevious();
        EXPECT_EQ(t["ID"].toInt(), rows - 1);
        t.setBookmark(t.lastModified());
        EXPECT_EQ(t.absolutePosition(), rows);
    }
}

TEST_F(KeysetTest, ATableSetPutsAnAddedRowInItsIndexPlace)
{
    struct Case {
        const char* what;
        QString name;
        enum { AsFarAs600, FromTheEnd, Whole } read; // how much of the set is read beside row 600
    };
    for (const Case& c : {Case{"among the rows read", "GARCIA 0 ZZ", Case::AsFarAs600},
                          Case{"beyond them", "GARCIA 7 ZZ", Case::AsFarAs600},
                          Case{"in a set read from its end too", "GARCIA 7 ZZ", Case::FromTheEnd},
                          Case{"in a set read whole", "GARCIA 7 ZZ", Case::Whole}}) {
        SCOPED_TRACE(c.what);
        Recordset t = db.openRecordset("DOCUMENTOS", RecordsetType::Table);
        t.setIndex("ICLIENTE");
        if (c.read == Case::FromTheEnd)
            t.moveLast();
        if (c.read == Case::Whole) {
            ASSERT_TRUE(t.findLast(isNotNull("ID"))); // a search in index order reads the set whole
        }
        t.setAbsolutePosition(600);
        const Bookmark current = t.bookmark();
        t.addNew();
        t["CLIENTE"] = c.name;
        t.update();
        const int place = expectedIds(lt("CLIENTE", c.name) || isNull("CLIENTE"), {}).size();
        t.setBookmark(t.lastModified());
        EXPECT_EQ(t.absolutePosition(), place);
        t.movePrevious();
        EXPECT_LT(compareText(t["CLIENTE"].toString(), c.name), 0);
        t.moveNext();
        t.moveNext();
        EXPECT_GT(compareText(t["CLIENTE"].toString(), c.name), 0);
        t.setBookmark(current);
        EXPECT_EQ(t.absolutePosition(), place <= 600 ? 601 : 600); // the same row as before
        EXPECT_EQ(t.recordCount(), kRows + 1);
        QStringList ids;
        for (t.moveFirst(); !t.eof(); t.moveNext())
            ids << t["ID"].toString();
        EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), kRows + 1);
        t.setBookmark(t.lastModified());
        t.remove();
    }
}

// Going to the end of a set, or finding a row near it, reads from the end and no further
// than the rows shown; the positions stay right for moves both ways afterwards.
TEST_F(KeysetTest, TheEndOfASetIsReadFromThereAndPositionsHoldBothWays)
{
    constexpr int kLittle = 200; // a page or two, not the table's 1500 rows
    const QDate june(2020, 6, 1);
    struct Case {
        const char* what;
        Condition where;
        SortList order;
        QString index;    // a Table set in this index's order
        bool findsLittle; // a find reads from the end too (row-id order)
    };
    const std::vector<Case> cases = {
        {"stored order", {}, {}, {}, true},
        {"filter without index", lt("IMPORTE", 40), {}, {}, true},
        {"filter on an index", ge("FECHA", june), {}, {}, true},
        {"text sort with ties and Nulls", {}, {Sort{"CLIENTE", true}, Sort{"IMPORTE"}}, {}, false},
        {"table set on an index", {}, {}, "ICLIENTE", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SortList order = c.order;
        if (!c.index.isEmpty())
            order.append(Sort{"CLIENTE"});
        const QStringList ids = expectedIds(c.where, order);
        const int n = int(ids.size());
        const auto open = [&] {
            if (c.index.isEmpty())
                return db.openRecordset("DOCUMENTOS", c.where, c.order);
            Recordset t = db.openRecordset("DOCUMENTOS", RecordsetType::Table);
            t.setIndex(c.index);
            return t;
        };
        Recordset rs = open();
        EXPECT_LT(rowsReadBy(db,
                             [&] {
                                 rs.moveLast();
                                 for (int i = 0; i < 30; ++i)
                                     rs.movePrevious();
                             }),
                  kLittle);
        EXPECT_EQ(rs.absolutePosition(), n - 31);
        EXPECT_EQ(rs["ID"].toString(), ids[n - 31]);
        rs.setAbsolutePosition(n - 300); // in the gap, nearer the end
        EXPECT_EQ(rs["ID"].toString(), ids[n - 300]);
        rs.setAbsolutePosition(n / 3); // nearer the start
        EXPECT_EQ(rs["ID"].toString(), ids[n / 3]);
        QStringList walked;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            walked << rs["ID"].toString();
        EXPECT_EQ(walked, ids);
        EXPECT_EQ(rs.recordCount(), n);

        Recordset found = open();
        const int target = n - 5;
        int read = rowsReadBy(db, [&] { ASSERT_TRUE(found.findFirst(eq("ID", ids[target].toInt()))); });
        EXPECT_EQ(found.absolutePosition(), target);
        if (c.findsLittle) {
            EXPECT_LT(read, kLittle);
        }
        found.movePrevious();
        EXPECT_EQ(found["ID"].toString(), ids[target - 1]);
        found.moveNext();
        found.moveNext();
        EXPECT_EQ(found["ID"].toString(), ids[target + 1]);

        Recordset last = open();
        const int bound = ids[target].toInt();
        int expectedLast = n - 1;
        while (ids[expectedLast].toInt() > bound)
            --expectedLast;
        read = rowsReadBy(db, [&] { ASSERT_TRUE(last.findLast(le("ID", bound))); });
        if (c.findsLittle) {
            EXPECT_LT(read, kLittle);
        }
        EXPECT_EQ(last.absolutePosition(), expectedLast);
        EXPECT_EQ(last["ID"].toString(), ids[expectedLast]);
        ASSERT_TRUE(last.findPrevious(ne("ID", 0)));
        EXPECT_EQ(last["ID"].toString(), ids[expectedLast - 1]);
    }
}

// Rows added and deleted through a set read from its end take their places there.
TEST_F(KeysetTest, WritesThroughASetReadFromItsEndKeepItsOrder)
{
    const auto idsOf = [](Recordset rs) {
        QStringList ids;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            ids << rs["ID"].toString();
        return ids;
    };
    for (const bool table : {false, true}) {
        SCOPED_TRACE(table ? "table set on an index" : "set in stored order");
        Recordset rs = table ? db.openRecordset("DOCUMENTOS", RecordsetType::Table) : db.openRecordset("DOCUMENTOS");
        if (table)
            rs.setIndex("ICLIENTE");
        const int rows = int(db.scalar("SELECT count(*) FROM DOCUMENTOS").toInt64());
        rs.moveLast();
        rs.movePrevious();
        const QString before = rs["ID"].toString();
        rs.remove(); // among the rows read from the end
        rs.moveNext();
        const QString lastId = rs["ID"].toString();
        rs.addNew();
        rs["CLIENTE"] = "garcía 9"; // the index's last name: its place is at the end
        rs.update();
        rs.setBookmark(rs.lastModified());
        EXPECT_EQ(rs.absolutePosition(), rows - 1);
        rs.movePrevious();
        EXPECT_EQ(rs["ID"].toString(), lastId);
        EXPECT_EQ(rs.recordCount(), rows);

        SortList order;
        if (table)
            order.append(Sort{"CLIENTE"});
        QStringList expected = expectedIds(Condition(), order);
        EXPECT_FALSE(expected.contains(before));
        EXPECT_EQ(idsOf(rs), expected);
        rs.setBookmark(rs.lastModified());
        rs.remove();
    }
}

// A row added through a filtered set and deleted from its end: a step back from it goes to
// the set's last row before it, a step on to the end.
TEST_F(KeysetTest, ARowAddedThenDeletedAtTheEndStepsBackToTheRowBefore)
{
    for (const bool back : {true, false}) {
        SCOPED_TRACE(back ? "MovePrevious" : "MoveNext");
        Recordset rs = db.openRecordset("DOCUMENTOS").filtered(ge("IMPORTE", 50) || like("CLIENTE", "*zz"));
        const QStringList ids = expectedIds(ge("IMPORTE", 50) || like("CLIENTE", "*zz"), {});
        rs.addNew();
        rs["CLIENTE"] = "NUEVO";
        rs["IMPORTE"] = 1; // out of the filter
        rs.update();
        rs.moveLast();
        rs.remove();
        if (back) {
            rs.movePrevious();
            EXPECT_EQ(rs["ID"].toString(), ids.last());
        } else {
            rs.moveNext();
            EXPECT_TRUE(rs.eof());
        }
    }
}

TEST_F(KeysetTest, RowsReadAheadWithTheirPageShowWritesMadeSince)
{
    Recordset rs = db.openRecordset("DOCUMENTOS");
    rs.setAbsolutePosition(100); // the page holding it came with its rows
    const QString ahead = rs.rowAt(110)[0].toString();
    db.execute("UPDATE DOCUMENTOS SET CLIENTE = 'CAMBIADO' WHERE ID = ?", {ahead.toInt()});
    db.execute("DELETE FROM DOCUMENTOS WHERE ID = ?", {ahead.toInt() + 1});
    for (int i = 0; i < 10; ++i)
        rs.moveNext();
    EXPECT_EQ(rs["ID"].toString(), ahead);
    EXPECT_EQ(rs["CLIENTE"].toString(), "CAMBIADO");
    rs.moveNext();
    EXPECT_DB_ERROR(rs["ID"].toString(), RecordDeleted);
}

// The current row is read where the set keeps it; when the set lets those rows go (a grid
// reads far on, a write drops them) the current row keeps its fields until the set moves.
TEST_F(KeysetTest, TheCurrentRowKeepsItsFieldsWhileTheSetReadsElsewhere)
{
    const QStringList ids = expectedIds(Condition(), {});
    Recordset rs = db.openRecordset("DOCUMENTOS");
    rs.setAbsolutePosition(5);
    const ValueList current = rs.rowAt(5);
    const auto expectCurrent = [&](const char* after) {
        SCOPED_TRACE(after);
        for (int i = 0; i < rs.fieldCount(); ++i)
            EXPECT_EQ(rs.value(i), current[size_t(i)]) << i;
        EXPECT_EQ(rs.absolutePosition(), 5);
    };
    EXPECT_EQ(rs["ID"].toString(), ids[5]);
    for (const int far : {kRows - 1, 700, 40, kRows / 2})
        EXPECT_EQ(rs.rowAt(far)[0].toString(), ids[far]);
    expectCurrent("rows read far on");
    db.execute("UPDATE DOCUMENTOS SET CLIENTE = 'OTRO' WHERE ID = ?", {ids[6].toInt()});
    EXPECT_EQ(rs.rowAt(6)[1].toString(), "OTRO");
    expectCurrent("a write");
    const Bookmark mark = rs.bookmark();
    rs.moveNext();
    EXPECT_EQ(rs["CLIENTE"].toString(), "OTRO");
    rs.movePrevious();
    rs.movePrevious();
    EXPECT_EQ(rs["ID"].toString(), ids[4]);
    rs.setBookmark(mark);
    expectCurrent("a bookmark");
}

TEST_F(KeysetTest, ACountAfterWritesCountsTheRowsReadAndThoseStillToCome)
{
    // The first page has been read: a row deleted among it keeps its place, rows added
    // and deleted beyond it count as they are now.
    Recordset rs = db.openRecordset("DOCUMENTOS");
    db.execute("DELETE FROM DOCUMENTOS WHERE ID IN (2, 1000, 1001)");
    db.execute("INSERT INTO DOCUMENTOS (CLIENTE) VALUES ('NUEVO')");
    EXPECT_EQ(rs.recordCount(), kRows + 1 - 2);
    rs.moveLast();
    EXPECT_EQ(rs["CLIENTE"].toString(), "NUEVO");
    EXPECT_EQ(rs.absolutePosition(), kRows + 1 - 2 - 1);
}

// Sort keys the connection builds from stored text while the work runs: one per row the
// engine visits when it compares a text field's key row by row instead of through its index.
int namesComparedBy(Database& db, const std::function<void()>& work)
{
    static int compared = 0;
    compared = 0;
    sqlite3* h = db.connection()->handle();
    const auto compare = [](void*, int na, const void* a, int nb, const void* b) {
        ++compared;
        return detail::compareUtf8(static_cast<const char*>(a), na, static_cast<const char*>(b), nb);
    };
    EXPECT_EQ(sqlite3_create_collation_v2(h, kIndexCollation, SQLITE_UTF8, nullptr, compare, nullptr), SQLITE_OK);
    work();
    return compared; // the counting collation stays: it orders the same
}

// Names in no order with repeats and Nulls: the rows still to read of a set sorted by them
// are counted right whichever ends have been read, and through the index of the order.
TEST_F(KeysetTest, TheRestOfASetSortedByNameIsCountedThroughItsIndex)
{
    db.execute("UPDATE DOCUMENTOS SET CLIENTE = CASE WHEN ID % 11 = 0 THEN NULL "
               "ELSE 'Cliente ' || ((ID * 7919) % 500) END");
    struct Case {
        const char* what;
        Condition where;
        SortList order;
    };
    const std::vector<Case> cases = {
        {"name", {}, {Sort{"CLIENTE"}}},
        {"name descending", {}, {Sort{"CLIENTE", true}}},
        {"name then amount", {}, {Sort{"CLIENTE"}, Sort{"IMPORTE", true}}},
        {"name, filtered", ne("IMPORTE", 3), {Sort{"CLIENTE"}}},
        {"name from a name on", ge("CLIENTE", "cliente 2"), {Sort{"CLIENTE"}}},
        {"name from a name on, descending", ge("CLIENTE", "Cliente 2"), {Sort{"CLIENTE", true}}},
        {"name up to a name, descending, filtered",
         le("CLIENTE", "Cliente 4") && ne("IMPORTE", 3),
         {Sort{"CLIENTE", true}}},
        {"name between two, then amount",
         gt("CLIENTE", "Cliente 1") && lt("CLIENTE", "Cliente 7"),
         {Sort{"CLIENTE"}, Sort{"IMPORTE", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList ids = expectedIds(c.where, c.order);
        const int n = int(ids.size());
        const auto open = [&] { return db.openRecordset("DOCUMENTOS", c.where, c.order); };

        Recordset fromStart = open();
        fromStart.setAbsolutePosition(100); // past the first pages
        EXPECT_EQ(fromStart.recordCount(), n);
        EXPECT_EQ(fromStart["ID"].toString(), ids[100]);

        Recordset fromEnd = open();
        fromEnd.moveLast();
        EXPECT_EQ(fromEnd.recordCount(), n);
        EXPECT_EQ(fromEnd.absolutePosition(), n - 1);

        Recordset bothEnds = open();
        bothEnds.setAbsolutePosition(100);
        bothEnds.moveLast();
        for (int i = 0; i < 40; ++i)
            bothEnds.movePrevious();
        EXPECT_EQ(bothEnds.recordCount(), n);
        EXPECT_EQ(bothEnds.absolutePosition(), n - 41);
        EXPECT_EQ(bothEnds["ID"].toString(), ids[n - 41]);
        bothEnds.setAbsolutePosition(n / 2);
        EXPECT_EQ(bothEnds["ID"].toString(), ids[n / 2]);
        EXPECT_EQ(column(bothEnds, "ID"), ids);
    }

    // Counting reads no row's name: each part of the count is a range of the name's index,
    // also when the set is filtered from a name on (the range after a row implies it).
    const struct {
        const char* what;
        Condition where;
    } counted[] = {{"whole", {}}, {"from a name on", ge("CLIENTE", "Cliente 2")}};
    for (const auto& c : counted) {
        SCOPED_TRACE(c.what);
        Recordset rs = db.openRecordset("DOCUMENTOS", c.where, {Sort{"CLIENTE"}});
        rs.setAbsolutePosition(100);
        const int n = int(expectedIds(c.where, {}).size());
        EXPECT_LT(namesComparedBy(db, [&] { EXPECT_EQ(rs.recordCount(), n); }), 100);
    }
    const std::vector<QString> plans = plansOf(db, "DOCUMENTOS", [&] {
        Recordset again = db.openRecordset("DOCUMENTOS", {}, {Sort{"CLIENTE"}});
        again.setAbsolutePosition(100);
        again.recordCount();
    });
    int counts = 0;
    for (const QString& plan : plans) {
        if (!plan.contains("count(*)"))
            continue;
        ++counts;
        EXPECT_FALSE(plan.contains("SCAN TABLE")) << plan.toStdString();
        EXPECT_EQ(plan.count("SEARCH TABLE DOCUMENTOS USING COVERING INDEX DOCUMENTOS$ICLIENTE"),
                  plan.count("DOCUMENTOS USING"))
            << plan.toStdString();
    }
    EXPECT_EQ(counts, 1);
}

// A row sought or reached by bookmark deep in a fresh set is current at once; its position,
// its neighbours and the count come right when asked afterwards.
TEST_F(KeysetTest, ARowFoundDeepInAFreshSetIsReachedWithoutTheRowsBeforeIt)
{
    // In the order of an index, and in the order rows were written.
    const auto openIn = [&](bool byIndex) {
        if (!byIndex)
            return db.openRecordset("DOCUMENTOS");
        Recordset rs = db.openRecordset("DOCUMENTOS", RecordsetType::Table);
        rs.setIndex("ICLIENTE");
        return rs;
    };
    for (const bool byIndex : {true, false}) {
        SCOPED_TRACE(byIndex ? "by index" : "in row order");
        const auto open = [&] { return openIn(byIndex); };
        const QStringList ids = column(open(), "ID");
        const QStringList names = column(open(), "CLIENTE");
        int deep = int(ids.size()) * 2 / 3;
        while (names[deep].isEmpty())
            ++deep; // a row with a name, to be found by it
        const QString name = names[deep];
        const int firstOfName
            = int(std::find_if(names.begin(), names.end(),
                               [&](const QString& n) { return !n.isEmpty() && compareText(n, name) == 0; })
                  - names.begin());
        struct Case {
            const char* what;
            std::function<void(Recordset&)> reach;
            int position;
            std::function<void(Recordset&)> then; // before the position is asked
        };
        const Bookmark mark{ids[deep].toLongLong(), true};
        const Case cases[] = {
            {"seek", [&](Recordset& rs) { EXPECT_TRUE(rs.seek("=", {Value(name.toUpper())})); }, firstOfName, nullptr},
            {"FindFirst", [&](Recordset& rs) { EXPECT_TRUE(rs.findFirst(eq("CLIENTE", name.toUpper()))); }, firstOfName,
             nullptr},
            {"FindLast", [&](Recordset& rs) { EXPECT_TRUE(rs.findLast(le("IMPORTE", -1) || eq("ID", ids[deep]))); },
             deep, nullptr},
            {"bookmark", [&](Recordset& rs) { rs.setBookmark(mark); }, deep, nullptr},
            {"bookmark, then an edit", [&](Recordset& rs) { rs.setBookmark(mark); }, deep,
             [](Recordset& rs) {
                 rs.edit();
                 rs["IMPORTE"] = 4321;
                 rs.update();
                 EXPECT_EQ(rs["IMPORTE"].toInt(), 4321);
             }},
            {"bookmark, then back a row", [&](Recordset& rs) { rs.setBookmark(mark); }, deep - 1,
             [](Recordset& rs) { rs.movePrevious(); }},
            {"bookmark, then on a row", [&](Recordset& rs) { rs.setBookmark(mark); }, deep + 1,
             [](Recordset& rs) { rs.moveNext(); }},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            if (!byIndex && QString(c.what) == "seek")
                continue; // a Table set's own
            Recordset rs = open();
            QString id;
            EXPECT_LT(rowsReadBy(db,
                                 [&] {
                                     c.reach(rs);
                                     id = rs["ID"].toString();
                                 }),
                      10);
            EXPECT_EQ(id, ids[c.position == deep - 1 || c.position == deep + 1 ? deep : c.position]);
            EXPECT_FALSE(rs.bof());
            EXPECT_FALSE(rs.eof());
            EXPECT_EQ(rs.bookmark().key, id.toLongLong());
            if (c.then)
                c.then(rs);
            EXPECT_EQ(rs["ID"].toString(), ids[c.position]);
            EXPECT_EQ(rs.absolutePosition(), c.position);
            EXPECT_EQ(rs.recordCount(), kRows);
            rs.moveNext();
            EXPECT_EQ(rs["ID"].toString(), ids[c.position + 1]);
            rs.movePrevious();
            rs.movePrevious();
            EXPECT_EQ(rs["ID"].toString(), ids[c.position - 1]);
            EXPECT_EQ(column(rs, "ID"), ids);
        }
    }
    const auto open = [&] { return openIn(true); };
    const QStringList ids = column(open(), "ID");
    const int deep = int(ids.size()) * 2 / 3;
    const Bookmark mark{ids[deep].toLongLong(), true};

    // A row deleted through the set while found so.
    Recordset rs = open();
    rs.setBookmark(mark);
    rs.remove();
    rs.moveNext();
    EXPECT_EQ(rs["ID"].toString(), ids[deep + 1]);
    EXPECT_EQ(rs.recordCount(), kRows - 1);

    // A row another connection wrote among the rows the set has read: found, it is shown in
    // its place.
    Recordset read = open();
    read.setAbsolutePosition(kRows / 2);
    db.execute("INSERT INTO DOCUMENTOS (CLIENTE) VALUES ('GARCIA 0a')");
    ASSERT_TRUE(read.seek("=", {Value("garcia 0A")}));
    const QStringList now = column(open(), "ID");
    EXPECT_LT(read.absolutePosition(), kRows / 2);
    EXPECT_EQ(read.absolutePosition(), now.indexOf(read["ID"].toString()));
    EXPECT_EQ(read.recordCount(), now.size());
    EXPECT_EQ(column(read, "ID"), now);
}

TEST_F(KeysetTest, OpeningASetLeavesTransactionsAndOtherConnectionsAsTheyWere)
{
    {
        Transaction tx(db);
        db.execute("INSERT INTO DOCUMENTOS (CLIENTE) VALUES ('DESHECHO')");
        Recordset inside = db.openRecordset("DOCUMENTOS", eq("CLIENTE", "DESHECHO"));
        EXPECT_EQ(inside.recordCount(), 1);
        // not committed by the set's opening: goes with the transaction
    }
    EXPECT_EQ(db.openRecordset("DOCUMENTOS", eq("CLIENTE", "DESHECHO")).recordCount(), 0);

    // After an open, another connection writes and changes the table, and the next open sees it.
    Recordset before = db.openRecordset("DOCUMENTOS");
    Database other = Database::open(file("DOCS.MDB"));
    other.execute("INSERT INTO DOCUMENTOS (CLIENTE) VALUES ('OTRO')");
    other.addField("DOCUMENTOS", FieldDef("NOTAS", FieldType::Text, 20));
    Recordset after = db.openRecordset("DOCUMENTOS");
    EXPECT_GE(after.fieldIndex("NOTAS"), 0);
    EXPECT_EQ(after.recordCount(), kRows + 1);
}

} // namespace

TEST_F(KeysetTest, EveryRowShowsItsOwnFieldsWhereAPageOfOtherRowsWasHeld)
{
    // The fields of a page take the place of those of the page before: a Null, a short text
    // or a date where a long text was must show as itself, walking on and walking back.
    db.execute("UPDATE DOCUMENTOS SET CLIENTE = CASE WHEN ID % 4 = 0 THEN NULL WHEN ID % 4 = 1 THEN '' "
               "ELSE substr('ABCDEFGHIJKLMNOPQRSTUVWXYZ', 1, ID % 26) END");
    Recordset all
        = db.openRecordset("SELECT ID, CLIENTE, IMPORTE, FECHA FROM DOCUMENTOS ORDER BY ID", RecordsetType::Snapshot);
    std::vector<ValueList> expected;
    for (all.moveFirst(); !all.eof(); all.moveNext())
        expected.push_back({all["ID"], all["CLIENTE"], all["IMPORTE"], all["FECHA"]});
    ASSERT_EQ(int(expected.size()), kRows);
    auto same = [&](Recordset& rs, int i) {
        const ValueList& e = expected[size_t(i)];
        for (int f = 0; f < 4; ++f)
            if (rs.value(f) != e[size_t(f)] || rs.value(f).isNull() != e[size_t(f)].isNull())
                return false;
        return true;
    };
    for (const char* order : {"", "CLIENTE"}) {
        SCOPED_TRACE(order);
        Recordset rs
            = *order ? db.openRecordset("DOCUMENTOS", Condition(), {Sort{order}}) : db.openRecordset("DOCUMENTOS");
        QHash<qint64, int> row;
        for (int i = 0; i < kRows; ++i)
            row.insert(expected[size_t(i)][0].toInt64(), i);
        int walked = 0;
        for (; !rs.eof(); rs.moveNext(), ++walked)
            ASSERT_TRUE(same(rs, row.value(rs["ID"].toInt64()))) << rs["ID"].toInt64();
        EXPECT_EQ(walked, kRows);
        for (rs.moveLast(); !rs.bof(); rs.movePrevious())
            ASSERT_TRUE(same(rs, row.value(rs["ID"].toInt64()))) << rs["ID"].toInt64();
    }
}
