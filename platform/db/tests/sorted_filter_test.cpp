// A set that is both filtered and sorted finds its pages by walking the order's index and
// testing the rows against the filter, or as SQLite plans the statement when the filter keeps
// too few rows where it walks: either way its rows, their order and count, its moves,
// positions and bookmarks must be those plain SQLite gives for the same statement. So must
// those of a set filtered on indexed fields without a sort.
#include "db_fixture.h"
#include "platform/db/connection.h"
#include "query_plans.h"

#include <QSet>
#include <algorithm>
#include <functional>
#include <sqlite3.h>

using namespace db;

namespace {

// More rows than a walk looks at for a page, so that every kind of page is met.
constexpr int kRows = 20000;

class SortedFilterTest : public DbTest {
protected:
    void SetUp() override
    {
        db = Database::create(file("COINS.MDB"));
        TableDef t;
        t.name = "COINS";
        t.fields = {FieldDef::autoNumber("ID"),
                    FieldDef("REF", FieldType::Text, 10),
                    FieldDef("NAME", FieldType::Text, 30),
                    FieldDef("AMOUNT", FieldType::Long),
                    FieldDef("DAY", FieldType::Date),
                    FieldDef("BOX", FieldType::Text, 10),
                    FieldDef("NOTE", FieldType::Text, 10)};
        t.indexes = {IndexDef{"IREF", {"REF"}, false}, IndexDef{"INAME", {"NAME"}, false},
                     IndexDef{"IAMOUNT", {"AMOUNT"}, false}, IndexDef{"IDAY", {"DAY"}, false},
                     IndexDef{"IBOX", {"BOX"}, false}};
        db.createTable(t);
        addRows(1, kRows);
    }

    // Rows `from` to `to`. References scattered against the row order, a few of them repeated
    // or missing; names equal but for case and accents, and Nulls; days that grow with the
    // rows, so that a filter on them keeps nothing at the start of the table.
    void addRows(int from, int to)
    {
        db.execute(
            QStringLiteral("WITH RECURSIVE n(x) AS (SELECT %1 UNION ALL SELECT x + 1 FROM n WHERE x < %2) "
                           "INSERT INTO COINS (REF, NAME, AMOUNT, DAY, BOX, NOTE) SELECT "
                           "CASE WHEN x % 97 = 0 THEN NULL WHEN x % 89 = 0 THEN 'R00042' "
                           "ELSE printf('R%05d', (x * 7919) % 20000) END, "
                           "CASE WHEN x % 11 = 0 THEN NULL WHEN x % 3 = 0 THEN 'garcía ' || (x % 50) "
                           "ELSE 'GARCIA ' || (x % 50) END, "
                           "CASE WHEN x % 13 = 0 THEN NULL ELSE (x * 37) % 1000 END, "
                           "date('2000-01-01', '+' || (x / 4) || ' days'), 'Caja ' || (x % 40), 'n' || (x % 7) FROM n")
                .arg(from)
                .arg(to));
    }

    // The IDs plain SQLite gives for the statement; steps: the work it took.
    QStringList sqliteIds(const QString& where, const QString& order, qint64* steps = nullptr)
    {
        const QByteArray sql
            = QStringLiteral("SELECT ID FROM COINS WHERE %1 ORDER BY %2, rowid").arg(where, order).toUtf8();
        sqlite3* h = db.connection()->handle();
        sqlite3_stmt* s = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(h, sql.constData(), -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
        QStringList ids;
        while (sqlite3_step(s) == SQLITE_ROW)
            ids << QString::number(sqlite3_column_int64(s, 0));
        if (steps)
            *steps = sqlite3_stmt_status(s, SQLITE_STMTSTATUS_VM_STEP, 0);
        sqlite3_finalize(s);
        return ids;
    }

    Database db;
};

struct Case {
    const char* what;
    Condition where;
    SortList order;
    const char* sqlWhere;
    const char* sqlOrder;
};

std::vector<Case> cases()
{
    const QDate day(2004, 1, 1);
    return {
        {"text range, date and amount by reference (nothing kept at the start)",
         ge("BOX", "Caja 10") && lt("BOX", "Caja 30") && ge("DAY", day) && lt("AMOUNT", 700),
         {Sort{"REF"}},
         "BOX COLLATE SPANISH >= 'Caja 10' AND BOX COLLATE SPANISH < 'Caja 30' AND DAY >= '2004-01-01' "
         "AND AMOUNT < 700",
         "REF COLLATE SPANISH"},
        {"two ranges by reference descending",
         ge("AMOUNT", 250) && lt("BOX", "Caja 30"),
         {Sort{"REF", true}},
         "AMOUNT >= 250 AND BOX COLLATE SPANISH < 'Caja 30'",
         "REF COLLATE SPANISH DESC"},
        {"a range on the order's field itself",
         ge("REF", "R10000") && ge("AMOUNT", 100),
         {Sort{"REF"}},
         "REF COLLATE SPANISH >= 'R10000' AND AMOUNT >= 100",
         "REF COLLATE SPANISH"},
        {"few rows where the walk looks: read as SQLite plans it",
         ge("AMOUNT", 499) && lt("AMOUNT", 500),
         {Sort{"NAME"}},
         "AMOUNT >= 499 AND AMOUNT < 500",
         "NAME COLLATE SPANISH"},
        {"names with ties, Nulls and accents; a field without index",
         lt("AMOUNT", 600) && eq("NOTE", "n3"),
         {Sort{"NAME", true}},
         "AMOUNT < 600 AND NOTE COLLATE SPANISH = 'n3'",
         "NAME COLLATE SPANISH DESC"},
        {"two fields of order, the second without index",
         ge("AMOUNT", 300),
         {Sort{"DAY"}, Sort{"NOTE"}},
         "AMOUNT >= 300",
         "DAY, NOTE COLLATE SPANISH"},
        {"a filter that no index serves",
         ne("BOX", "Caja 3") && isNotNull("NAME"),
         {Sort{"AMOUNT"}},
         "BOX COLLATE SPANISH <> 'Caja 3' AND NAME IS NOT NULL",
         "AMOUNT"},
        {"a filter one index narrows to few rows",
         eq("BOX", "Caja 7") && ge("AMOUNT", 10),
         {Sort{"REF"}},
         "BOX COLLATE SPANISH = 'Caja 7' AND AMOUNT >= 10",
         "REF COLLATE SPANISH"},
        {"a filter that keeps nothing",
         ge("AMOUNT", 5000) || lt("AMOUNT", -1),
         {Sort{"REF"}},
         "AMOUNT >= 5000 OR AMOUNT < -1",
         "REF COLLATE SPANISH"},
        {"a few days in the middle of the table by reference",
         ge("DAY", QDate(2006, 1, 1)) && le("DAY", QDate(2006, 1, 25)),
         {Sort{"REF"}},
         "DAY >= '2006-01-01' AND DAY <= '2006-01-25'",
         "REF COLLATE SPANISH"},
        {"a year of days by amount, Nulls first",
         ge("DAY", QDate(2005, 1, 1)) && le("DAY", QDate(2005, 12, 31)),
         {Sort{"AMOUNT"}},
         "DAY >= '2005-01-01' AND DAY <= '2005-12-31'",
         "AMOUNT"},
    };
}

TEST_F(SortedFilterTest, RowsOrderAndCountAreThoseOfPlainSqlite)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        const QStringList expected = sqliteIds(c.sqlWhere, c.sqlOrder);

        Recordset rs = db.openRecordset("COINS", c.where, c.order);
        EXPECT_EQ(rs.recordCount(), expected.size()); // counted after the first page only
        QStringList forward;
        for (; !rs.eof(); rs.moveNext())
            forward << rs["ID"].toString();
        EXPECT_EQ(forward, expected);

        Recordset back = db.openRecordset("COINS", c.where, c.order);
        if (expected.isEmpty()) {
            EXPECT_TRUE(back.bof() && back.eof());
            continue;
        }
        back.moveLast();
        QStringList backward;
        for (; !back.bof(); back.movePrevious())
            backward.prepend(back["ID"].toString());
        EXPECT_EQ(backward, expected);
        EXPECT_EQ(back.recordCount(), expected.size());
    }
}

TEST_F(SortedFilterTest, PositionsBookmarksAndMovesHoldBothWays)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        const QStringList expected = sqliteIds(c.sqlWhere, c.sqlOrder);
        if (expected.size() < 100)
            continue;
        const int n = int(expected.size());
        Recordset rs = db.openRecordset("COINS", c.where, c.order);
        // A row past the first pages, the end, then back to the rows between.
        rs.setAbsolutePosition(n / 3);
        EXPECT_EQ(rs["ID"].toString(), expected[n / 3]);
        const Bookmark third = rs.bookmark();
        rs.moveLast();
        EXPECT_EQ(rs["ID"].toString(), expected.last());
        EXPECT_EQ(rs.absolutePosition(), n - 1);
        rs.setAbsolutePosition(n - 40);
        for (int i = n - 40; i > n / 2; --i, rs.movePrevious())
            ASSERT_EQ(rs["ID"].toString(), expected[i]) << i;
        EXPECT_EQ(rs.absolutePosition(), n / 2);
        rs.setBookmark(third);
        EXPECT_EQ(rs.absolutePosition(), n / 3);
        rs.moveNext();
        EXPECT_EQ(rs["ID"].toString(), expected[n / 3 + 1]);
        EXPECT_EQ(rs.rowAt(n / 2 + 5)[0].toString(), expected[n / 2 + 5]);

        // A row found in a fresh set, then its neighbours.
        Recordset found = db.openRecordset("COINS", c.where, c.order);
        ASSERT_TRUE(found.findFirst(eq("ID", expected[n * 3 / 4].toInt())));
        EXPECT_EQ(found.absolutePosition(), n * 3 / 4);
        found.movePrevious();
        EXPECT_EQ(found["ID"].toString(), expected[n * 3 / 4 - 1]);
        EXPECT_EQ(found.recordCount(), n);
    }
}

TEST_F(SortedFilterTest, EditsWhileTheSetIsReadInPartsShowAsPlainSqliteSeesThem)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        QStringList expected = sqliteIds(c.sqlWhere, c.sqlOrder);
        if (expected.size() < 200)
            continue;
        Recordset rs = db.openRecordset("COINS", c.where, c.order);
        const QString firstId = rs["ID"].toString();
        // Only the first page is read: a row further on leaves the filter through another set.
        const QString leaving = expected[expected.size() / 2];
        Recordset other = db.openRecordset("COINS", eq("ID", leaving.toInt()));
        other.edit();
        other["AMOUNT"] = Value();
        other["BOX"] = Value();
        other["NAME"] = Value();
        other["DAY"] = Value();
        other.update();
        expected = sqliteIds(c.sqlWhere, c.sqlOrder);
        EXPECT_FALSE(expected.contains(leaving));
        EXPECT_EQ(rs.recordCount(), expected.size());
        QStringList ids;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            ids << rs["ID"].toString();
        EXPECT_EQ(ids, expected);
        EXPECT_EQ(ids.first(), firstId);

        // Changed through the set itself, a row keeps its place until the set is read again.
        rs.setAbsolutePosition(10);
        const QString edited = rs["ID"].toString();
        rs.edit();
        rs["NOTE"] = "edited";
        rs.update();
        EXPECT_EQ(rs["ID"].toString(), edited);
        EXPECT_EQ(rs.absolutePosition(), 10);
        rs.requery();
        QStringList again;
        for (; !rs.eof(); rs.moveNext())
            again << rs["ID"].toString();
        EXPECT_EQ(again, sqliteIds(c.sqlWhere, c.sqlOrder));

        other.close();
    }
}

// The statements' virtual machine steps while work runs: the work SQLite does, whatever the plan.
qint64 stepsOf(Database& db, const std::function<void()>& work)
{
    sqlite3* h = db.connection()->handle();
    auto total = [h](bool reset) {
        qint64 n = 0;
        for (sqlite3_stmt* s = sqlite3_next_stmt(h, nullptr); s; s = sqlite3_next_stmt(h, s))
            n += sqlite3_stmt_status(s, SQLITE_STMTSTATUS_VM_STEP, reset ? 1 : 0);
        return n;
    };
    total(true);
    work();
    return total(false);
}

// The first screen of a sorted set filtered on ranges that each keep many rows, and the
// screens after it, look at a few rows more than they show, where SQLite's plan reads every
// row of the range its filter's index gives and sorts them.
TEST_F(SortedFilterTest, AScreenOfASortedFilteredSetLooksAtAFewRowsMoreThanItShows)
{
    const Case c = cases().front();
    qint64 plain = 0;
    const QStringList expected = sqliteIds(c.sqlWhere, c.sqlOrder, &plain);
    Recordset rs;
    const qint64 steps = stepsOf(db, [&] {
        rs = db.openRecordset("COINS", c.where, c.order);
        rs.setAbsolutePosition(200);
    });
    EXPECT_EQ(rs["ID"].toString(), expected[200]);
    EXPECT_LT(steps * 4, plain) << steps << " steps, against " << plain << " for the whole statement";
}

// The rows still to read of a set filtered on indexed fields are counted from those indexes:
// no statement of the count reads a row of the table but the row the set has read up to.
TEST_F(SortedFilterTest, TheRestOfASetFilteredOnIndexedFieldsIsCountedFromTheIndexesAlone)
{
    int counted = 0;
    for (const Case& c : cases()) {
        if (QString(c.what).contains("index serves") || QString(c.what).contains("without index")
            || QString(c.what).contains("keeps nothing"))
            continue; // comparisons no index serves: counted through the table
        SCOPED_TRACE(c.what);
        Recordset rs = db.openRecordset("COINS", c.where, c.order);
        int n = 0;
        const std::vector<QString> plans = plansOf(db, "COINS", [&] { n = rs.recordCount(); });
        EXPECT_EQ(n, sqliteIds(c.sqlWhere, c.sqlOrder).size());
        counted += plans.empty() ? 0 : 1; // none when the first page held every row
        for (const QString& plan : plans) {
            const QString how = plan.section(" => ", 1);
            for (const QString& step : how.split("; "))
                EXPECT_TRUE(!step.contains("TABLE COINS") || step.contains("COVERING INDEX")
                            || step.contains("INTEGER PRIMARY KEY (rowid=?)"))
                    << plan.toStdString();
        }
    }
    EXPECT_GE(counted, 4);
}

// A range of days sorted by another indexed field is one range of the days' index: its count
// reads about as many row ids as it counts, however many rows lie before it in the order, or
// either of its bounds keeps.
TEST_F(SortedFilterTest, TheCountOfARangeSortedByAnotherFieldReadsAboutTheRowsItCounts)
{
    for (const Case& c : cases()) {
        if (!QString(c.what).contains("days"))
            continue;
        SCOPED_TRACE(c.what);
        const int expected = int(sqliteIds(c.sqlWhere, c.sqlOrder).size());
        Recordset rs = db.openRecordset("COINS", c.where, c.order);
        int n = 0;
        const int read = rowsReadBy(db, [&] { n = rs.recordCount(); });
        EXPECT_EQ(n, expected);
        EXPECT_LE(read, 3 * expected + 10);
        // Read from the end too: what lies between is counted the same way.
        Recordset back = db.openRecordset("COINS", c.where, c.order);
        back.moveLast();
        back.setAbsolutePosition(expected / 2);
        EXPECT_EQ(back.recordCount(), expected);
    }
}

// A filter with one narrow range among wide ones (a client's history of a year): the set
// holds what plain SQLite gives, read through the narrow range's index, never a table scan.
TEST_F(SortedFilterTest, AnUnsortedSetWithOneNarrowRangeIsReadThroughIt)
{
    const Condition where
        = ge("REF", "R10000") && le("REF", "R10030") && gt("AMOUNT", 100) && ge("DAY", QDate(2001, 1, 1));
    const QStringList expected = sqliteIds(
        "REF COLLATE SPANISH >= 'R10000' AND REF COLLATE SPANISH <= 'R10030' AND AMOUNT > 100 AND DAY >= '2001-01-01'",
        "rowid");
    ASSERT_GT(expected.size(), 5);
    ASSERT_LT(expected.size(), 40);
    Recordset rs;
    int counted = 0;
    const std::vector<QString> plans = plansOf(db, "COINS", [&] {
        rs = db.openRecordset("COINS", where);
        counted = rs.recordCount();
    });
    EXPECT_EQ(counted, expected.size());
    for (const QString& plan : plans)
        for (const QString& step : plan.section(" => ", 1).split("; "))
            EXPECT_FALSE(step.contains("SCAN TABLE COINS") && !step.contains("COVERING INDEX")) << plan.toStdString();
    QStringList all;
    for (; !rs.eof(); rs.moveNext())
        all << rs["ID"].toString();
    EXPECT_EQ(all, expected);
}

// An unsorted set whose filter's comparisons each have an index finds its rows and counts
// them from those indexes alone, whether its filter keeps a screen of rows at the start of the
// table or none there; rows, count, positions and moves are those of plain SQLite in row-id order.
TEST_F(SortedFilterTest, AnUnsortedSetFilteredOnIndexedFieldsIsReadAndCountedFromTheIndexes)
{
    const struct {
        const char* what;
        Condition where;
        const char* sqlWhere;
        bool wholeAtOpening; // else read in pages from the first screen on
    } unsorted[] = {
        {"a text, a date and an amount, nothing kept at the start",
         ge("BOX", "Caja 20") && ge("DAY", QDate(2008, 1, 1)) && gt("AMOUNT", 100),
         "BOX COLLATE SPANISH >= 'Caja 20' AND DAY >= '2008-01-01' AND AMOUNT > 100", true},
        {"a text and two bounds of an amount, kept all along",
         ge("BOX", "Caja 20") && gt("AMOUNT", 100) && le("AMOUNT", 900),
         "BOX COLLATE SPANISH >= 'Caja 20' AND AMOUNT > 100 AND AMOUNT <= 900", false},
    };
    for (const auto& c : unsorted) {
        SCOPED_TRACE(c.what);
        const QStringList expected = sqliteIds(c.sqlWhere, "rowid");
        const int n = int(expected.size());
        ASSERT_GT(n, 500);
        Recordset rs;
        int counted = 0;
        const std::vector<QString> plans = plansOf(db, "COINS", [&] {
            rs = db.openRecordset("COINS", c.where);
            counted = rs.recordCount();
        });
        EXPECT_EQ(counted, n);
        for (const QString& plan : plans) {
            if (plan.startsWith("SELECT rowid, "))
                continue; // the rows of the first screen
            for (const QString& step : plan.section(" => ", 1).split("; "))
                EXPECT_TRUE(!step.contains("TABLE COINS") || step.contains("COVERING INDEX")
                            || step.contains("INTEGER PRIMARY KEY (rowid=?)"))
                    << plan.toStdString();
        }
        EXPECT_EQ(rs["ID"].toString(), expected.first());
        rs.setAbsolutePosition(n / 2);
        EXPECT_EQ(rs["ID"].toString(), expected[n / 2]);
        rs.moveLast();
        EXPECT_EQ(rs["ID"].toString(), expected.last());
        EXPECT_EQ(rs.absolutePosition(), n - 1);
        QStringList all;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            all << rs["ID"].toString();
        EXPECT_EQ(all, expected);

        // A row further on leaves the filter once the set is open: a set read whole keeps it,
        // one read in pages no longer finds it.
        Recordset fresh = db.openRecordset("COINS", c.where);
        const QString leaving = expected[n - 3];
        Recordset other = db.openRecordset("COINS", eq("ID", leaving.toInt()));
        other.edit();
        other["AMOUNT"] = Value();
        other.update();
        const QStringList now = c.wholeAtOpening ? expected : sqliteIds(c.sqlWhere, "rowid");
        EXPECT_EQ(fresh.recordCount(), now.size());
        QStringList ids;
        for (; !fresh.eof(); fresh.moveNext())
            ids << fresh["ID"].toString();
        EXPECT_EQ(ids, now);
        other.edit();
        other["AMOUNT"] = 500;
        other.update();
        other.close();
    }
}

// Wide filters on indexed fields without a sort: what the set reads for them stays within what
// reading in pages would, and the rows, count and positions are those of plain SQLite.
TEST_F(SortedFilterTest, AnUnsortedSetOfAWideFilterReadsNoMoreThanItsPages)
{
    // Most rows kept from the start of the table on: the set reads on in pages, not the row
    // ids of each range from its index (nearly the whole table, three times over).
    {
        const Condition where = ge("BOX", "Caja 10") && gt("AMOUNT", 10) && ge("DAY", QDate(2000, 1, 1));
        const QStringList expected
            = sqliteIds("BOX COLLATE SPANISH >= 'Caja 10' AND AMOUNT > 10 AND DAY >= '2000-01-01'", "rowid");
        ASSERT_GT(expected.size(), kRows * 3 / 4);
        Recordset rs = db.openRecordset("COINS", where);
        const int read = rowsReadBy(db, [&] { rs.setAbsolutePosition(100); });
        EXPECT_EQ(rs["ID"].toString(), expected[100]);
        EXPECT_LT(read, kRows / 2);
        EXPECT_EQ(rs.recordCount(), expected.size());
        rs.moveLast();
        EXPECT_EQ(rs["ID"].toString(), expected.last());
    }
    // Nothing kept at the start, the narrowest range near the most a set takes at once from
    // its indexes and another a little wider, past it: that one is read from its index too,
    // where testing the rows kept by id would read a table row for each of them.
    addRows(kRows + 1, 70000);
    const char* sqlWhere = "BOX COLLATE SPANISH >= 'Caja 11' AND DAY >= '2000-10-02'";
    auto count = [&](const char* where) { return sqliteIds(where, "rowid").size(); };
    ASSERT_LE(count("BOX COLLATE SPANISH >= 'Caja 11'"), 65536);
    ASSERT_GT(count("DAY >= '2000-10-02'"), 65536);
    const QStringList expected = sqliteIds(sqlWhere, "rowid");
    Recordset rs;
    int counted = 0;
    const std::vector<QString> plans = plansOf(db, "COINS", [&] {
        rs = db.openRecordset("COINS", ge("BOX", "Caja 11") && ge("DAY", QDate(2000, 10, 2)));
        counted = rs.recordCount();
    });
    EXPECT_EQ(counted, expected.size());
    EXPECT_EQ(std::count_if(plans.begin(), plans.end(), [](const QString& p) { return p.contains("rowid IN ("); }), 0);
    rs.setAbsolutePosition(counted / 2);
    EXPECT_EQ(rs["ID"].toString(), expected[counted / 2]);
    rs.moveLast();
    EXPECT_EQ(rs["ID"].toString(), expected.last());
}

// A whole table in row-id order reached far on reads the rest of its row ids at once from an
// index, not walking the table's pages in order; positions, moves, rows added through it and
// the count stay as plain SQLite has them.
TEST_F(SortedFilterTest, AWholeTableReachedFarOnReadsItsRowIdsFromAnIndex)
{
    struct Case {
        const char* what;
        std::function<void(Recordset&, const QStringList&)> reach;
        int position;
    };
    const Case cases[] = {
        {"a bookmark",
         [](Recordset& rs, const QStringList& ids) {
             rs.setBookmark({ids[9500].toLongLong(), true});
         },
         9500},
        {"a position", [](Recordset& rs, const QStringList&) { rs.setAbsolutePosition(9000); }, 9000},
        {"a row found",
         [](Recordset& rs, const QStringList& ids) { ASSERT_TRUE(rs.findFirst(eq("ID", ids[9800].toInt()))); }, 9800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recordset rs = db.openRecordset("COINS");
        rs.addNew(); // through a set not read to its end: shown after its rows
        rs["REF"] = "ADDED";
        rs.update();
        const QStringList ids = sqliteIds("1", "rowid");
        std::vector<QString> plans = plansOf(db, "COINS", [&] {
            c.reach(rs, ids);
            EXPECT_EQ(rs.absolutePosition(), c.position);
        });
        EXPECT_EQ(rs["ID"].toString(), ids[c.position]);
        int atOnce = 0;
        for (const QString& plan : plans) {
            EXPECT_FALSE(plan.contains("ORDER BY rowid LIMIT")) << plan.toStdString(); // no page walked in order
            atOnce += plan.contains("+rowid >") && plan.contains("COVERING INDEX") ? 1 : 0;
        }
        EXPECT_EQ(atOnce, 1);
        rs.movePrevious();
        EXPECT_EQ(rs["ID"].toString(), ids[c.position - 1]);
        EXPECT_EQ(rs.recordCount(), ids.size());
        rs.moveLast();
        EXPECT_EQ(rs["REF"].toString(), "ADDED");
        EXPECT_EQ(rs.absolutePosition(), ids.size() - 1);
        QStringList all;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            all << rs["ID"].toString();
        EXPECT_EQ(all, ids);
        rs.moveLast();
        rs.remove();
    }
}

} // namespace
