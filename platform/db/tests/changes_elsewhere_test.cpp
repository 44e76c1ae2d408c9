// Rows written elsewhere while a set is half read: through another set on the connection,
// by SQL on it, or by another connection on the same file. The set shows every row once,
// loses none it had when it opened, and counts what it will show.
#include "db_fixture.h"
#include "query_plans.h"

#include <QThread>
#include <functional>
#include <set>

using namespace db;

namespace {

constexpr int kClients = 5000;

QString client(int n) { return QStringLiteral("CLIENTE %1").arg(n, 4, 10, QLatin1Char('0')); }

enum class Writer { OtherSet, Sql, OtherConnection };

const char* writerName(Writer w)
{
    switch (w) {
    case Writer::OtherSet: return "another set on the connection";
    case Writer::Sql: return "SQL on the connection";
    case Writer::OtherConnection: return "another connection";
    }
    return "";
}

// A client renamed (from and to), added (no from) or deleted (no to).
struct Change {
    QString from;
    QString to;
};

class ChangesElsewhereTest : public DbTest {
protected:
    void SetUp() override
    {
        for (int i = 1; i <= kClients; ++i)
            clients << client(i);
    }

    // A fresh file of clients, open in db (encrypted with `key`, when given).
    void makeClients(int count = kClients, const QString& withKey = {})
    {
        db.close();
        path = file(QStringLiteral("C%1.MDB").arg(++made));
        key = withKey;
        db = Database::create(path, key);
        TableDef t;
        t.name = "CLIENTES";
        t.fields = {FieldDef::autoNumber("ID"), FieldDef("NOMBRE", FieldType::Text, 50)};
        t.indexes = {IndexDef{"INOMBRE", {"NOMBRE"}, false}};
        db.createTable(t);
        db.execute("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < ?) "
                   "INSERT INTO CLIENTES (NOMBRE) SELECT printf('CLIENTE %04d', x) FROM n",
                   {count});
    }

    void write(Writer w, const Change& c) { write(w, std::vector<Change>{c}); }

    // The changes land together, in one transaction of the writer's.
    void write(Writer w, const std::vector<Change>& changes)
    {
        Database second;
        Database& on = w == Writer::OtherConnection ? (second = Database::open(path, OpenMode::Shared, key)) : db;
        Transaction t(on);
        for (const Change& c : changes)
            w == Writer::OtherSet ? throughSet(on, c) : bySql(on, c);
        t.commit();
    }
    static void throughSet(Database& on, const Change& c)
    {
        Recordset other
            = c.from.isEmpty() ? on.openRecordset("CLIENTES") : on.openRecordset("CLIENTES", eq("NOMBRE", c.from));
        if (c.to.isEmpty()) {
            other.remove();
            return;
        }
        c.from.isEmpty() ? other.addNew() : other.edit();
        other["NOMBRE"] = c.to;
        other.update();
    }
    static void bySql(Database& on, const Change& c)
    {
        if (c.from.isEmpty())
            on.execute("INSERT INTO CLIENTES (NOMBRE) VALUES (?)", {c.to});
        else if (c.to.isEmpty())
            on.execute("DELETE FROM CLIENTES WHERE NOMBRE = ?", {c.from});
        else
            on.execute("UPDATE CLIENTES SET NOMBRE = ? WHERE NOMBRE = ?", {c.to, c.from});
    }

    // The names a walk shows, "(deleted)" for a row deleted where it stood.
    static QString shown(Recordset& rs)
    {
        try {
            return rs["NOMBRE"].toString();
        } catch (const Error& e) {
            return e.number() == RecordDeleted ? QStringLiteral("(deleted)") : e.description();
        }
    }
    static QStringList forward(Recordset rs)
    {
        QStringList names;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            names << shown(rs);
        return names;
    }
    static QStringList backward(Recordset rs)
    {
        QStringList names;
        for (rs.moveLast(); !rs.bof(); rs.movePrevious())
            names.prepend(shown(rs));
        return names;
    }

    Database db;
    QString path;
    QString key;
    int made = 0;
    QStringList clients; // in name order
};

// A grid's set sorted by name, its first screen read (and counted), or its last rows too:
// a client is renamed, added or deleted elsewhere, then the set is walked to its end and
// back. A row it holds keeps its place with its new values; one it has not read yet shows
// where its new values put it among the rows not read, or right after the rows read from
// the start (before those read from the end) when they put it among those.
TEST_F(ChangesElsewhereTest, ASortedSetShowsEveryRowOnceWhateverIsWrittenElsewhere)
{
    struct Case {
        const char* what;
        Change change;
        std::function<void(QStringList&)> expect; // from the names in order
        // The same when the set has read its last rows too, when it differs.
        std::function<void(QStringList&)> expectLastRead = {};
    };
    const auto renamed = [](int index, const char* name) { return [=](QStringList& l) { l[index] = name; }; };
    const auto moved = [](int from, int to, const char* name) {
        return [=](QStringList& l) {
            l.removeAt(from);
            l.insert(to, name);
        };
    };
    const std::vector<Case> cases = {
        {"a first row renamed to sort among those not read", {client(5), "CLIENTE 4700Z"}, renamed(4, "CLIENTE 4700Z")},
        {"a first row deleted", {client(5), {}}, renamed(4, "(deleted)")},
        {"a row added among those not read",
         {{}, "CLIENTE 2500A"},
         [](QStringList& l) { l.insert(2500, "CLIENTE 2500A"); }},
        {"a row added among the first", {{}, "CLIENTE 0003B"}, [](QStringList& l) { l.insert(21, "CLIENTE 0003B"); }},
        {"a row not read deleted", {client(3000), {}}, [](QStringList& l) { l.removeAt(2999); }},
        {"a row not read renamed to sort among the first",
         {client(4000), "CLIENTE 0003A"},
         moved(3999, 21, "CLIENTE 0003A")},
        {"a last row renamed to sort among those not read",
         {client(4990), "CLIENTE 2000Z"},
         moved(4989, 2000, "CLIENTE 2000Z"),
         renamed(4989, "CLIENTE 2000Z")},
        {"a row not read renamed to sort among the last",
         {client(2000), "CLIENTE 4990A"},
         moved(1999, 4989, "CLIENTE 4990A"),
         moved(1999, 4978, "CLIENTE 4990A")},
    };
    // A Table set on the index reads its pages as a sorted set does.
    const struct {
        Writer writer;
        bool tableSet;
    } ways[] = {{Writer::OtherSet, false},
                {Writer::Sql, false},
                {Writer::OtherConnection, false},
                {Writer::OtherConnection, true}};
    for (const auto& way : ways) {
        const Writer w = way.writer;
        const bool tableSet = way.tableSet;
        for (const Case& c : cases) {
            for (const bool lastRowsRead : {false, true}) { // MoveLast before the change, as Ctrl+End does
                SCOPED_TRACE(QStringLiteral("%1, by %2%3%4")
                                 .arg(c.what, writerName(w), tableSet ? ", a Table set on the index" : "",
                                      lastRowsRead ? ", last rows read" : "")
                                 .toStdString());
                makeClients();
                const auto open = [&] {
                    Recordset rs = tableSet ? db.openRecordset("CLIENTES", RecordsetType::Table)
                                            : db.openRecordset("CLIENTES", Condition(), {Sort{"NOMBRE"}});
                    if (tableSet)
                        rs.setIndex("INOMBRE");
                    EXPECT_EQ(rs.recordCount(), kClients);
                    if (lastRowsRead)
                        rs.moveLast();
                    return rs;
                };
                Recordset walkedForward = open();
                Recordset walkedBack = open();
                QStringList expected = clients;
                (lastRowsRead && c.expectLastRead ? c.expectLastRead : c.expect)(expected);
                write(w, c.change);
                // Counted again, as a grid shows the count; the rows kept are read again.
                EXPECT_EQ(walkedForward.recordCount(), expected.size());
                EXPECT_EQ(walkedBack.recordCount(), expected.size());
                EXPECT_EQ(firstDifference(forward(walkedForward), expected), "");
                EXPECT_EQ(walkedForward.recordCount(), expected.size());
                EXPECT_EQ(firstDifference(backward(walkedBack), expected), "");
                EXPECT_EQ(walkedBack.recordCount(), expected.size());
            }
        }
    }
}

// In row-id order the rows read are those up to the last row id read: a row written
// elsewhere so that it meets the filter there shows right after them, once; a row read that
// no longer meets it keeps its place.
TEST_F(ChangesElsewhereTest, AnUnsortedSetShowsRowsThatCameAmongTheRowsReadWhereReadingStands)
{
    makeClients();
    Recordset rs = db.openRecordset("CLIENTES", ne("NOMBRE", client(3))); // no index serves <>
    ASSERT_EQ(rs.recordCount(), kClients - 1);
    Database other = Database::open(path);
    other.execute("UPDATE CLIENTES SET NOMBRE = 'CLIENTE 0003X' WHERE ID = 3");
    other.execute("UPDATE CLIENTES SET NOMBRE = ? WHERE ID = 10", {client(3)});
    QStringList expected = clients;
    expected.removeAt(2);
    expected[8] = client(3);
    expected.insert(21, "CLIENTE 0003X"); // the first screen and one more were read
    EXPECT_EQ(rs.recordCount(), kClients);
    EXPECT_EQ(firstDifference(forward(rs), expected), "");
    EXPECT_EQ(firstDifference(backward(rs), expected), "");
}

// After a change elsewhere the set looks among the rows it has read, at either end, through
// the index of its order, Nulls and all: it searches ranges of it, it does not walk it whole.
TEST_F(ChangesElsewhereTest, TheLookAmongTheRowsReadSearchesTheOrdersIndex)
{
    makeClients();
    db.execute(
        "UPDATE CLIENTES SET NOMBRE = CASE WHEN ID % 10 = 0 THEN NULL ELSE 'CLIENTE ' || ((ID * 7919) % 5000) END");
    for (const bool descending : {false, true}) {
        SCOPED_TRACE(descending ? "descending" : "ascending");
        Recordset rs = db.openRecordset("CLIENTES", Condition(), {Sort{"NOMBRE", descending}});
        const QStringList before = forward(db.openRecordset("CLIENTES", Condition(), {Sort{"NOMBRE", descending}}));
        rs.moveLast();
        ASSERT_EQ(rs.recordCount(), kClients);
        db.execute("UPDATE CLIENTES SET ID = ID WHERE ID = 1"); // a change, nothing moved
        int looked = 0;
        for (const QString& plan : plansOf(db, "CLIENTES", [&] { EXPECT_EQ(rs.recordCount(), kClients); })) {
            if (!plan.contains(" ORDER BY "))
                continue; // the count
            ++looked;
            EXPECT_FALSE(plan.contains("SCAN TABLE")) << plan.toStdString();
        }
        EXPECT_GE(looked, 2); // among the first rows and the last
        EXPECT_EQ(firstDifference(forward(rs), before), "");
    }
}

} // namespace

// A set read to its end reads no page again: another connection's writes show in the rows
// it kept once it jumps (MoveFirst, MoveLast, a position, a bookmark, Find), not before.
TEST_F(ChangesElsewhereTest, ASetReadToItsEndShowsAnotherConnectionsWritesOnAJump)
{
    makeClients();
    const std::vector<std::pair<const char*, std::function<void(Recordset&)>>> jumps{
        {"MoveFirst", [](Recordset& rs) { rs.moveFirst(); }},
        {"MoveLast", [](Recordset& rs) { rs.moveLast(); }},
        {"a position", [](Recordset& rs) { rs.setAbsolutePosition(1); }},
        {"a bookmark",
         [](Recordset& rs) {
             rs.moveFirst();
             const Bookmark b = rs.bookmark();
             rs.moveLast();
             rs.setBookmark(b);
         }},
        {"Find", [](Recordset& rs) { rs.findFirst(eq("NOMBRE", client(kClients))); }},
    };
    for (const auto& [what, jump] : jumps) {
        SCOPED_TRACE(what);
        Recordset rs = db.openRecordset("CLIENTES", {}, {Sort{"NOMBRE"}});
        rs.moveLast();
        rs.moveFirst();
        ASSERT_EQ(rs.recordCount(), kClients);
        write(Writer::OtherConnection, {client(2), QStringLiteral("CLIENTE 0002B")});
        write(Writer::OtherConnection, {client(3), {}});
        jump(rs);
        const QStringList names = forward(rs);
        ASSERT_EQ(names.size(), kClients);
        EXPECT_EQ(names.mid(0, 4), QStringList({client(1), "CLIENTE 0002B", "(deleted)", client(4)}));
        EXPECT_EQ(names.last(), client(kClients));
        write(Writer::OtherConnection, {QStringLiteral("CLIENTE 0002B"), client(2)});
        write(Writer::OtherConnection, {{}, client(3)});
    }
}

namespace {

// How a row becomes current before the set has read its place.
enum class Reach { FindFirst, Seek, Bookmark, KeptBookmark };

const char* reachName(Reach r)
{
    switch (r) {
    case Reach::FindFirst: return "FindFirst";
    case Reach::Seek: return "Seek";
    case Reach::Bookmark: return "a bookmark";
    case Reach::KeptBookmark: return "its own bookmark, kept";
    }
    return "";
}

} // namespace

// A row found far from the rows read, then deleted or taken out of the filter elsewhere
// before the set read its place: the set stands where the row stood, so that MoveNext and
// MovePrevious go to its neighbours; it has no position, cannot be edited, and is not counted.
TEST_F(ChangesElsewhereTest, AFoundRowGoneElsewhereLeavesTheSetBetweenItsNeighbours)
{
    makeClients();
    struct Opening {
        const char* what;
        std::function<Recordset(Database&)> open;
        bool filtered;
    };
    const std::vector<Opening> openings{
        {"unsorted", [](Database& d) { return d.openRecordset("CLIENTES"); }, false},
        {"unsorted and filtered", [](Database& d) { return d.openRecordset("CLIENTES", like("NOMBRE", "CLIENTE*")); },
         true},
        {"sorted", [](Database& d) { return d.openRecordset("CLIENTES", {}, {Sort{"NOMBRE"}}); }, false},
        {"sorted and filtered",
         [](Database& d) { return d.openRecordset("CLIENTES", like("NOMBRE", "CLIENTE*"), {Sort{"NOMBRE"}}); }, true},
        {"a table on its index",
         [](Database& d) {
             Recordset rs = d.openRecordset("CLIENTES", RecordsetType::Table);
             rs.setIndex("INOMBRE");
             return rs;
         },
         false},
    };
    const QString found = client(1000);
    for (const Opening& opening : openings)
        for (const Reach reach : {Reach::FindFirst, Reach::Seek, Reach::Bookmark})
            for (const bool deleted : {true, false})
                for (const Writer writer : {Writer::OtherSet, Writer::Sql, Writer::OtherConnection})
                    for (const char* move : {"MoveNext", "MovePrevious", "AbsolutePosition", "Edit"}) {
                        const bool tableSet = QLatin1String(opening.what) == "a table on its index";
                        if ((reach == Reach::Seek) != tableSet || (!deleted && !opening.filtered))
                            continue;
                        SCOPED_TRACE(QStringLiteral("%1, %2, %3 by %4, then %5")
                                         .arg(opening.what, reachName(reach), deleted ? "deleted" : "out of the filter",
                                              writerName(writer), move)
                                         .toStdString());
                        Recordset rs = opening.open(db);
                        switch (reach) {
                        case Reach::FindFirst: ASSERT_TRUE(rs.findFirst(eq("NOMBRE", found))); break;
                        case Reach::Seek: ASSERT_TRUE(rs.seek("=", {found})); break;
                        case Reach::Bookmark: {
                            Recordset other = db.openRecordset("CLIENTES", eq("NOMBRE", found));
                            rs.setBookmark(other.bookmark());
                            break;
                        }
                        case Reach::KeptBookmark: break; // not taken here
                        }
                        ASSERT_EQ(rs["NOMBRE"].toString(), found);
                        write(writer, {found, deleted ? QString() : QStringLiteral("BAJA 1000")});
                        const QLatin1String step(move);
                        if (step == "MoveNext") {
                            rs.moveNext();
                            EXPECT_EQ(shown(rs), client(1001));
                            EXPECT_EQ(rs.absolutePosition(), 999);
                        } else if (step == "MovePrevious") {
                            rs.movePrevious();
                            EXPECT_EQ(shown(rs), client(999));
                            EXPECT_EQ(rs.absolutePosition(), 998);
                        } else if (step == "AbsolutePosition") {
                            EXPECT_EQ(rs.absolutePosition(), -1);
                            rs.moveNext();
                            EXPECT_EQ(shown(rs), client(1001));
                        } else {
                            try {
                                rs.edit();
                                ADD_FAILURE() << "edited a row gone from the set";
                            } catch (const Error& e) {
                                EXPECT_EQ(e.number(), RecordDeleted);
                            }
                            EXPECT_EQ(rs.editMode(), EditMode::None);
                            rs.movePrevious();
                            EXPECT_EQ(shown(rs), client(999));
                        }
                        if (!tableSet) // a table set shows no filter: the row renamed is still one of its rows
                            EXPECT_EQ(rs.recordCount(), kClients - 1);
                        if (deleted)
                            db.execute("INSERT INTO CLIENTES (ID, NOMBRE) VALUES (1000, ?)", {found});
                        else
                            db.execute("UPDATE CLIENTES SET NOMBRE = ? WHERE ID = 1000", {found});
                    }
}

// A found row renamed elsewhere, still in the set: it is the renamed row, where its new
// values show it (among the rows not read, or right after the rows read from the start).
TEST_F(ChangesElsewhereTest, AFoundRowRenamedElsewhereMovesOnFromWhereItNowShows)
{
    makeClients();
    for (const char* to : {"CLIENTE 4000A", "CLIENTE 0003A"})
        for (const Writer writer : {Writer::OtherSet, Writer::Sql, Writer::OtherConnection}) {
            SCOPED_TRACE(QStringLiteral("to %1 by %2").arg(to, writerName(writer)).toStdString());
            Recordset rs = db.openRecordset("CLIENTES", like("NOMBRE", "CLIENTE*"), {Sort{"NOMBRE"}});
            ASSERT_TRUE(rs.findFirst(eq("NOMBRE", client(1000))));
            write(writer, {client(1000), to});
            const int at = rs.absolutePosition();
            ASSERT_GE(at, 0);
            const QStringList names
                = forward(db.openRecordset("CLIENTES", like("NOMBRE", "CLIENTE*"), {Sort{"NOMBRE"}}));
            const QStringList walked = forward(rs);
            ASSERT_EQ(walked.size(), kClients);
            EXPECT_EQ(walked.count(to), 1);
            EXPECT_EQ(walked.at(at), to);
            rs.setAbsolutePosition(at);
            rs.moveNext();
            EXPECT_EQ(shown(rs), walked.at(at + 1));
            if (QLatin1String(to) == "CLIENTE 4000A")
                EXPECT_EQ(firstDifference(walked, names), "");
            write(Writer::Sql, {to, client(1000)});
        }
}

// A found row deleted elsewhere before its place was read, and a row the set holds changed
// elsewhere so that it no longer sorts where it is held: the held row keeps its place, so
// the set stands among the rows it does not hold, before the first that comes after the
// found row's values, and the moves and searches go to the rows beside that place.
TEST_F(ChangesElsewhereTest, AFoundRowGoneElsewhereStandsAmongTheRowsNotHeld)
{
    constexpr int kRows = 1000;
    makeClients(kRows);
    struct Neighbour {
        int id;
        int at;
    };
    struct Case {
        const char* what;
        bool lastRead; // MoveLast first, as Ctrl+End does; else MoveFirst
        int found;     // deleted elsewhere
        int held;      // renamed elsewhere to heldTo
        const char* heldTo;
        Neighbour next, previous;
    };
    // MoveLast reads the last 21 rows: the row after client 979 is the first of them.
    const Case cases[] = {
        {"a first row renamed to sort right after it", false, 500, 3, "CLIENTE 0500A", {501, 499}, {499, 498}},
        {"the last row renamed to sort right after it", true, 500, kRows, "CLIENTE 0500A", {501, 499}, {499, 498}},
        {"the next row, read from the end, renamed to sort among the first",
         true,
         979,
         980,
         "CLIENTE 0003A",
         {980, 978},
         {978, 977}},
        {"the next row, read from the end, renamed out of the filter (or to sort first)",
         true,
         979,
         980,
         "BAJA 980",
         {980, 978},
         {978, 977}},
    };
    struct Opening {
        const char* what;
        std::function<Recordset(Database&)> open;
        bool tableSet;
    };
    const Opening openings[] = {
        {"sorted", [](Database& d) { return d.openRecordset("CLIENTES", {}, {Sort{"NOMBRE"}}); }, false},
        {"sorted and filtered",
         [](Database& d) { return d.openRecordset("CLIENTES", like("NOMBRE", "CLIENTE*"), {Sort{"NOMBRE"}}); }, false},
        {"a table on its index",
         [](Database& d) {
             Recordset rs = d.openRecordset("CLIENTES", RecordsetType::Table);
             rs.setIndex("INOMBRE");
             return rs;
         },
         true},
    };
    // Each on a set of its own, all standing on the found row when it changes; true: to the next row.
    const std::vector<std::pair<const char*, std::function<bool(Recordset&)>>> moves{
        {"MoveNext",
         [](Recordset& rs) {
             rs.moveNext();
             return true;
         }},
        {"MovePrevious",
         [](Recordset& rs) {
             rs.movePrevious();
             return false;
         }},
        {"FindNext",
         [](Recordset& rs) {
             EXPECT_TRUE(rs.findNext(gt("ID", 0)));
             return true;
         }},
        {"FindPrevious",
         [](Recordset& rs) {
             EXPECT_TRUE(rs.findPrevious(gt("ID", 0)));
             return false;
         }},
        {"AbsolutePosition, MoveNext",
         [](Recordset& rs) {
             EXPECT_EQ(rs.absolutePosition(), -1);
             rs.moveNext();
             return true;
         }},
    };
    for (const Case& c : cases)
        for (const Opening& opening : openings)
            for (const Reach reach : {Reach::FindFirst, Reach::Seek, Reach::Bookmark, Reach::KeptBookmark})
                for (const Writer writer : {Writer::OtherSet, Writer::Sql, Writer::OtherConnection}) {
                    // Seek needs a Table set; FindFirst in a set read from its end reads it whole.
                    if ((reach == Reach::Seek && !opening.tableSet) || (reach == Reach::FindFirst && opening.tableSet)
                        || (reach == Reach::FindFirst && c.lastRead))
                        continue;
                    SCOPED_TRACE(QStringLiteral("%1; %2, %3, by %4")
                                     .arg(c.what, opening.what, reachName(reach), writerName(writer))
                                     .toStdString());
                    const QString found = client(c.found);
                    std::vector<Recordset> sets;
                    for (size_t m = 0; m < moves.size(); ++m) {
                        Recordset rs = opening.open(db);
                        const auto search = [&] {
                            return opening.tableSet ? rs.seek("=", {found}) : rs.findFirst(eq("NOMBRE", found));
                        };
                        Bookmark kept;
                        if (reach == Reach::KeptBookmark) {
                            ASSERT_TRUE(search());
                            kept = rs.bookmark();
                        }
                        c.lastRead ? rs.moveLast() : rs.moveFirst();
                        switch (reach) {
                        case Reach::FindFirst:
                        case Reach::Seek: ASSERT_TRUE(search()); break;
                        case Reach::Bookmark:
                            rs.setBookmark(db.openRecordset("CLIENTES", eq("NOMBRE", found)).bookmark());
                            break;
                        case Reach::KeptBookmark: rs.setBookmark(kept); break;
                        }
                        ASSERT_EQ(rs["NOMBRE"].toString(), found);
                        sets.push_back(rs);
                    }
                    write(writer, std::vector<Change>{{found, {}}, {client(c.held), c.heldTo}});
                    for (size_t m = 0; m < moves.size(); ++m) {
                        SCOPED_TRACE(moves[m].first);
                        Recordset& rs = sets[m];
                        const Neighbour expected = moves[m].second(rs) ? c.next : c.previous;
                        EXPECT_EQ(rs["ID"].toInt(), expected.id);
                        EXPECT_EQ(rs.absolutePosition(), expected.at);
                        EXPECT_EQ(rs.recordCount(), kRows - 1);
                    }
                    db.execute("INSERT OR REPLACE INTO CLIENTES (ID, NOMBRE) VALUES (?, ?), (?, ?)",
                               {c.found, found, c.held, client(c.held)});
                }
}

// A Table set that has read nothing, reached on a row of its first page by Seek or a
// bookmark; the row is deleted elsewhere, with or without rows near it changed: the moves
// go to its neighbours as the set now stands, though a count, a grid or the move reads that
// page to find them, and another write elsewhere may come in between. The row's own
// bookmark, kept, is refused and leaves the set there.
TEST_F(ChangesElsewhereTest, AFoundRowGoneFromAFreshTableSetLeavesItBetweenItsNeighbours)
{
    makeClients(100);
    struct Case {
        const char* what;
        std::vector<Change> besides; // with the found row's delete, in the same transaction
        int rows, next, nextAt, previous, previousAt;
    };
    const Case cases[] = {
        {"alone", {}, 99, 11, 9, 9, 8},
        {"the next row renamed to sort where it was", {{client(11), "CLIENTE 0011A"}}, 99, 11, 9, 9, 8},
        {"a row before deleted", {{client(5), {}}}, 98, 11, 8, 9, 7},
    };
    enum class Then {
        MoveNext,
        MovePrevious,
        CountThenMoveNext,
        CountWriteThenMoveNext,
        DrawThenMovePrevious,
        KeptBookmarkThenMovePrevious
    };
    const char* thenNames[] = {"MoveNext",
                               "MovePrevious",
                               "RecordCount, MoveNext",
                               "RecordCount, client 50 deleted, MoveNext",
                               "a grid's first screen drawn, MovePrevious",
                               "its kept bookmark, MovePrevious"};
    for (const Case& c : cases)
        for (const bool onIndex : {false, true})
            for (const Reach reach : {Reach::Seek, Reach::Bookmark, Reach::KeptBookmark})
                for (const Writer writer : {Writer::OtherSet, Writer::Sql, Writer::OtherConnection})
                    for (const Then then :
                         {Then::MoveNext, Then::MovePrevious, Then::CountThenMoveNext, Then::CountWriteThenMoveNext,
                          Then::DrawThenMovePrevious, Then::KeptBookmarkThenMovePrevious}) {
                        if (reach == Reach::Seek && !onIndex)
                            continue;
                        SCOPED_TRACE(QStringLiteral("%1; %2, %3, by %4, then %5")
                                         .arg(c.what, onIndex ? "on INOMBRE" : "no index", reachName(reach),
                                              writerName(writer), thenNames[int(then)])
                                         .toStdString());
                        Recordset earlier = db.openRecordset("CLIENTES", RecordsetType::Table);
                        earlier.setAbsolutePosition(9);
                        ASSERT_EQ(earlier["ID"].toInt(), 10);
                        const Bookmark kept = earlier.bookmark();
                        Recordset rs = db.openRecordset("CLIENTES", RecordsetType::Table);
                        if (onIndex)
                            rs.setIndex("INOMBRE");
                        switch (reach) {
                        case Reach::Seek: ASSERT_TRUE(rs.seek("=", {client(10)})); break;
                        case Reach::Bookmark:
                            rs.setBookmark(db.openRecordset("CLIENTES", eq("ID", 10)).bookmark());
                            break;
                        case Reach::KeptBookmark: rs.setBookmark(kept); break;
                        case Reach::FindFirst: break;
                        }
                        std::vector<Change> changes{{client(10), {}}};
                        changes.insert(changes.end(), c.besides.begin(), c.besides.end());
                        write(writer, changes);
                        bool next = true;
                        int rows = c.rows;
                        switch (then) {
                        case Then::MoveNext: rs.moveNext(); break;
                        case Then::CountThenMoveNext:
                            EXPECT_EQ(rs.recordCount(), c.rows);
                            rs.moveNext();
                            break;
                        case Then::CountWriteThenMoveNext:
                            EXPECT_EQ(rs.recordCount(), c.rows);
                            write(writer, {client(50), {}});
                            --rows;
                            rs.moveNext();
                            break;
                        case Then::DrawThenMovePrevious:
                            for (int row = 0; row < 20; ++row)
                                rs.rowAt(row);
                            rs.movePrevious();
                            next = false;
                            break;
                        case Then::KeptBookmarkThenMovePrevious:
                            EXPECT_DB_ERROR(rs.setBookmark(kept), InvalidBookmark);
                            [[fallthrough]];
                        case Then::MovePrevious:
                            rs.movePrevious();
                            next = false;
                            break;
                        }
                        EXPECT_EQ(rs["ID"].toInt(), next ? c.next : c.previous);
                        EXPECT_EQ(rs.absolutePosition(), next ? c.nextAt : c.previousAt);
                        EXPECT_EQ(rs.recordCount(), rows);
                        db.execute("DELETE FROM CLIENTES WHERE ID IN (5, 10, 11, 50)");
                        db.execute("INSERT INTO CLIENTES (ID, NOMBRE) VALUES (5, ?), (10, ?), (11, ?), (50, ?)",
                                   {client(5), client(10), client(11), client(50)});
                    }
}

// An uncounted sorted set: a row added elsewhere among the rows read, or among those not
// read yet, is counted as the walk shows it.
TEST_F(ChangesElsewhereTest, ACountAfterARowWasAddedElsewhereIsTrue)
{
    for (const int ia : {4990, 5})
        for (const Writer writer : {Writer::OtherSet, Writer::Sql, Writer::OtherConnection}) {
            SCOPED_TRACE(QStringLiteral("IA %1 by %2").arg(ia).arg(writerName(writer)).toStdString());
            db.close();
            path = file(QStringLiteral("F%1.MDB").arg(++made));
            db = Database::create(path);
            TableDef t;
            t.name = "T";
            t.fields = {FieldDef::autoNumber("ID"), FieldDef("F", FieldType::Long), FieldDef("IA", FieldType::Long)};
            t.indexes = {IndexDef{"IIA", {"IA"}, false}};
            db.createTable(t);
            db.execute("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 5000) "
                       "INSERT INTO T (F, IA) SELECT x % 3, x FROM n");
            Recordset rs = db.openRecordset("T", eq("F", 1), {Sort{"IA", true}});
            rs.setAbsolutePosition(597);
            rs.moveFirst();
            if (writer == Writer::OtherSet) {
                Recordset other = db.openRecordset("T");
                other.addNew();
                other["F"] = 1;
                other["IA"] = ia;
                other.update();
            } else {
                Database second;
                Database& on = writer == Writer::Sql ? db : (second = Database::open(path));
                on.execute("INSERT INTO T (F, IA) VALUES (1, ?)", {ia});
            }
            const int counted = rs.recordCount();
            EXPECT_EQ(counted, 1668);
            int walked = 0;
            for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                ++walked;
            EXPECT_EQ(walked, counted);
        }
}

// Rows the set read (from the start, or from the end), then another connection deletes the
// row the set is about to move onto and renames the one after it: a move shows each as it
// now stands, deleted in its place or with its new name, and so does a move back.
TEST_F(ChangesElsewhereTest, AMoveShowsAnotherConnectionsWritesInTheRowItReaches)
{
    const std::vector<std::pair<const char*, std::function<Recordset(Database&)>>> openings{
        {"a table in its order", [](Database& d) { return d.openRecordset("CLIENTES"); }},
        {"sorted", [](Database& d) { return d.openRecordset("CLIENTES", {}, {Sort{"NOMBRE"}}); }},
        {"filtered", [](Database& d) { return d.openRecordset("CLIENTES", ge("NOMBRE", client(1))); }},
        {"a Table set on its index",
         [](Database& d) {
             Recordset rs = d.openRecordset("CLIENTES", RecordsetType::Table);
             rs.setIndex("INOMBRE");
             return rs;
         }},
        {"SQL text", [](Database& d) { return d.openRecordset("SELECT * FROM CLIENTES ORDER BY NOMBRE"); }},
    };
    // The file also as another tool may leave it, with a write-ahead log, which the layer
    // opens as it finds it, or switched to it while the program has it open.
    enum class Log { None, BeforeOpening, WhileOpen };
    for (const QString& withKey : {QString(), QStringLiteral("clave")})
        for (const Log log : {Log::None, Log::BeforeOpening, Log::WhileOpen}) {
            makeClients(kClients, withKey);
            if (log == Log::BeforeOpening) {
                ASSERT_EQ(db.scalar("PRAGMA journal_mode = WAL").toString(), "wal");
                db.close();
                db = Database::open(path, OpenMode::Shared, key);
            }
            Database second = Database::open(path, OpenMode::Shared, key);
            if (log == Log::WhileOpen)
                ASSERT_EQ(second.scalar("PRAGMA journal_mode = WAL").toString(), "wal");
            const auto elsewhere = [&](const std::vector<Change>& changes) {
                Transaction t(second);
                for (const Change& c : changes)
                    bySql(second, c);
                t.commit();
                // A move shows another connection's writes once they are a millisecond old (recordset.h).
                QThread::msleep(2);
            };
            for (const auto& [what, open] : openings)
                for (const bool fromEnd : {false, true}) {
                    SCOPED_TRACE(
                        QStringLiteral("%1, read from its %2%3%4")
                            .arg(QLatin1String(what), fromEnd ? QStringLiteral("end") : QStringLiteral("start"),
                                 withKey.isEmpty() ? QString() : QStringLiteral(", encrypted"),
                                 log == Log::None            ? QString()
                                     : log == Log::WhileOpen ? QStringLiteral(", switched to a write-ahead log")
                                                             : QStringLiteral(", with a write-ahead log"))
                            .toStdString());
                    // From the end the moves go backwards: `on` is the way on, `back` the way back.
                    const int step = fromEnd ? -1 : 1;
                    const int at = fromEnd ? kClients - 3 : 4;
                    const QString gone = client(at + step), renamed = client(at + 2 * step) + QStringLiteral("B");
                    Recordset rs = open(db);
                    const auto on = [&] { fromEnd ? rs.movePrevious() : rs.moveNext(); };
                    const auto back = [&] { fromEnd ? rs.moveNext() : rs.movePrevious(); };
                    fromEnd ? rs.moveLast() : rs.moveFirst();
                    for (int i = 0; i < 3; ++i)
                        on();
                    ASSERT_EQ(shown(rs), client(at));
                    elsewhere({{gone, {}}, {client(at + 2 * step), renamed}});
                    EXPECT_EQ(shown(rs), client(at)) << "the current row keeps its values until the set moves";
                    on();
                    EXPECT_EQ(shown(rs), QStringLiteral("(deleted)"));
                    on();
                    EXPECT_EQ(shown(rs), renamed);
                    back();
                    EXPECT_EQ(shown(rs), QStringLiteral("(deleted)"));
                    back();
                    EXPECT_EQ(shown(rs), client(at));
                    // The name written back, and the client added again as a new row: the row
                    // deleted stays deleted in its place.
                    elsewhere({{renamed, client(at + 2 * step)}, {{}, gone}});
                    on();
                    EXPECT_EQ(shown(rs), QStringLiteral("(deleted)"));
                    on();
                    EXPECT_EQ(shown(rs), client(at + 2 * step));
                    db.execute("DELETE FROM CLIENTES WHERE ID > ?", {kClients});
                    db.execute("INSERT INTO CLIENTES (ID, NOMBRE) VALUES (?, ?)", {at + step, gone});
                }
        }
}

// A sorted set narrowed through its filter's index, counted with its first rows read from the
// start (or its last from the end): the last row read from the start (the earliest read from
// the end) is changed elsewhere to sort among the rows read before it. It keeps its place, and
// the set counts each row once.
TEST_F(ChangesElsewhereTest, ACountAfterAHeldRowSortedAmongTheRowsReadIsTrue)
{
    struct Case {
        const char* what;
        bool fromEnd;
        int before; // the held row sorts right before the row this many places from that end
    };
    const std::vector<Case> cases{
        {"the last row read from the start, sorted first", false, 0},
        {"the last row read from the start, sorted among those read", false, 10},
        {"the earliest row read from the end, sorted last", true, 0},
        {"the earliest row read from the end, sorted among those read", true, 10},
    };
    constexpr int kRows = 5000, kKept = 3333; // F < 2 keeps two rows in three
    constexpr int kFirstRows = 21;            // what a set reads first: a screen and the row after it
    for (const Case& c : cases)
        for (const Writer writer : {Writer::Sql, Writer::OtherConnection}) {
            SCOPED_TRACE(QStringLiteral("%1, by %2")
                             .arg(QLatin1String(c.what), QLatin1String(writerName(writer)))
                             .toStdString());
            db.close();
            path = file(QStringLiteral("K%1.MDB").arg(++made));
            key.clear();
            db = Database::create(path);
            TableDef t;
            t.name = "T";
            t.fields = {FieldDef::autoNumber("ID"), FieldDef("F", FieldType::Long), FieldDef("IA", FieldType::Long)};
            t.indexes = {IndexDef{"IF", {"F"}, false}, IndexDef{"IIA", {"IA"}, false}};
            db.createTable(t);
            db.execute("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < ?) "
                       "INSERT INTO T (F, IA) SELECT x % 3, 10 * x FROM n",
                       {kRows});
            Recordset rs = db.openRecordset("T", lt("F", 2), {Sort{"IA"}});
            c.fromEnd ? rs.moveLast() : rs.moveFirst();
            ASSERT_EQ(rs.recordCount(), kKept);
            // The rows read, from the end of the set's order they were read from.
            const QString order = c.fromEnd ? QStringLiteral("DESC") : QStringLiteral("ASC");
            const auto idAt = [&](int place, const char* column) {
                return db
                    .openRecordset(QStringLiteral("SELECT %1 FROM T WHERE F < 2 ORDER BY IA %2 LIMIT 1 OFFSET %3")
                                       .arg(QLatin1String(column), order)
                                       .arg(place))
                    .value(0)
                    .toInt64();
            };
            const qint64 held = idAt(kFirstRows - 1, "ID");
            const qint64 value = idAt(c.before, "IA") + (c.fromEnd ? 1 : -1);
            Database second;
            Database& on = writer == Writer::Sql ? db : (second = Database::open(path));
            on.execute("UPDATE T SET IA = ? WHERE ID = ?", {value, held});
            EXPECT_EQ(rs.recordCount(), kKept);
            std::set<qint64> walked;
            int rows = 0;
            for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++rows)
                walked.insert(rs["ID"].toInt64());
            EXPECT_EQ(rows, kKept);
            EXPECT_EQ(int(walked.size()), kKept);
            EXPECT_EQ(rs.recordCount(), kKept);
        }
}
