/*
 * Checks that LIKE written in SQL text, whether the pattern is inline or bound as a parameter,
 * reads *, ?, #, [list] and [!range] as wildcards while % and _ stay plain characters, and that an
 * ESCAPE clause raises SyntaxError.
 */
#include "db_fixture.h"

using namespace db;

// LIKE written in SQL text takes the old wildcards, as the structured conditions do.
class LikeSqlTest : public DbTest {
protected:
    LikeSqlTest()
    {
        Recordset rs = db.openRecordset("CLIENTES");
        // Each client's discount is five above the one before it, so Alvarez has 5, alba 10 and
        // Ana 15; the '1#' case below relies on this.
        int discount = 0;
        for (const char* name : {"Alvarez", "alba", "Ana", "Bea", "100%", "a_b", "Ñu", "Núñez"})
            addClient(rs, QString::fromUtf8(name), {}, discount += 5);
    }

    QStringList names(const QString& where, const ValueList& params = {})
    {
        return column(db.openRecordset("SELECT CLIENTE FROM CLIENTES WHERE " + where + " ORDER BY CLIENTE",
                                       RecordsetType::Snapshot, params),
                      "CLIENTE");
    }

    // This member is initialized before the constructor body runs, so the rows added there go into
    // this database.
    Database db = createClients();
};

TEST_F(LikeSqlTest, PatternsInTheTextAndInBoundValues)
{
    struct Case {
        const char* pattern;
        QStringList matches;
    };
    // Expected names are in ORDER BY CLIENTE order, as names() returns them; A[*] matches nothing
    // because the brackets make * a plain character.
    const Case cases[] = {
        {"A*", {"a_b", "alba", "Alvarez", "Ana"}},
        {"?na", {"Ana"}},
        {"*z", {"Alvarez", "Núñez"}},
        {"#*", {"100%"}},
        {"[!a-m]*", {"100%", "Núñez", "Ñu"}},
        {"[ab]?a", {"Ana", "Bea"}},
        {"ñ*", {"Ñu"}},   // ñ is its own letter, in either case
        {"*%", {"100%"}}, // % and _ are plain characters
        {"a_b", {"a_b"}},
        {"%", {}},
        {"A[*]", {}},
    };
    for (const Case& c : cases) {
        const QString pattern = QString::fromUtf8(c.pattern);
        QString quoted = pattern;
        // Doubling each apostrophe keeps the pattern a single SQL literal, so the inline and bound
        // forms test the same pattern.
        quoted.replace("'", "''");
        EXPECT_EQ(names("CLIENTE LIKE '" + quoted + "'"), c.matches) << c.pattern;
        EXPECT_EQ(names("CLIENTE LIKE ?", {pattern}), c.matches) << c.pattern;
    }
}

TEST_F(LikeSqlTest, EveryWayInTakesTheOldWildcards)
{
    EXPECT_EQ(names("CLIENTE NOT LIKE '*[a-z]*'"), QStringList{"100%"});
    EXPECT_EQ(names("DESCUENTO LIKE '1#'"), (QStringList{"alba", "Ana"})); // numbers as text
    EXPECT_EQ(db.scalar("SELECT count(*) FROM CLIENTES WHERE CLIENTE LIKE ?", {"a*"}).toInt(), 4);
    // Only Núñez starts with N, because Ñu starts with a letter of its own, so exactly one row
    // changes.
    EXPECT_EQ(db.execute("UPDATE CLIENTES SET CP = '28001' WHERE CLIENTE LIKE 'N*'"), 1);
    EXPECT_EQ(column(db.openRecordset("SELECT * FROM CLIENTES WHERE CLIENTE LIKE 'b*'"), "CLIENTE"),
              QStringList{"Bea"});
    // A program's query narrowed by a structured filter: both sides read the same patterns.
    EXPECT_EQ(column(db.openRecordset("SELECT * FROM CLIENTES WHERE CLIENTE LIKE 'a*'", {}, like("CLIENTE", "*z")),
                     "CLIENTE"),
              QStringList{"Alvarez"});
    // A NULL pattern matches no row.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM CLIENTES WHERE CLIENTE LIKE NULL").toInt(), 0);
}

TEST_F(LikeSqlTest, AnEscapeClauseIsRefusedNotIgnored)
{
    EXPECT_DB_ERROR(names("CLIENTE LIKE 'a!_b' ESCAPE '!'"), SyntaxError);
    EXPECT_DB_ERROR(db.execute("DELETE FROM CLIENTES WHERE CLIENTE LIKE '%' ESCAPE '!'"), SyntaxError);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM CLIENTES").toInt(), 8);
}
