/*
 * Tests the outstanding-invoice queries and the payment call against PAGADAS rows that the fixture
 * writes directly in SQL. The fixture lists the whole table as CLIENTE:NUMERO in recordset order
 * and finds a bookmark among one client's outstanding rows by number. The tests check which
 * client's rows come back, in what order and with what debt, and that a payment removes only the
 * bookmarked row of the named client.
 */
#include "ledger_fixture.h"

#include "zentrafix/ledger/pagos.h"
#include "zentrafix/ledger/pagos_rows.h"

using namespace zentrafix;
using ledger_test::LedgerTest;

namespace {

class CollectionsTest : public LedgerTest {
protected:
    // PAGADAS rows as the invoice store leaves them, written straight in SQL.
    void unpaid(qint64 number, const QString& client, double total)
    {
        // FRAREAL is derived as number + 1000, so invoice 12 gets 1012; FACTURA and SERIE are both
        // true, and every row shares one date, so the tests tell rows apart only by client and
        // number.
        db.execute(
            QStringLiteral("INSERT INTO PAGADAS (FACTURA, NUMERO, FRAREAL, SERIE, FECHA, FECHAREAL, CLIENTE, TOTAL) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {true, number, number + 1000, true, QStringLiteral("05/03/2001"), qint64(20010305), client,
             ledger_test::money(total)});
    }

    QStringList table() const
    {
        QStringList out;
        // The cast lets this const helper open a recordset on the fixture's database.
        db::Recordset rs = const_cast<db::Database&>(db).openRecordset(QStringLiteral("PAGADAS"));
        for (; !rs.eof(); rs.moveNext())
            out << rs.value(QStringLiteral("CLIENTE")).toString() + QLatin1Char(':')
                    + rs.value(QStringLiteral("NUMERO")).toString();
        return out;
    }

    // The bookmark of the client's row with that number.
    db::Bookmark rowOf(const QString& client, qint64 number)
    {
        // If the client has no row with that number, the expectation fails the test and the
        // bookmark is taken wherever the recordset then stands.
        db::Recordset rs = clientOutstanding(db, client);
        EXPECT_TRUE(rs.findFirst(db::eq(QStringLiteral("NUMERO"), number)));
        return rs.bookmark();
    }
};

} // namespace

TEST_F(CollectionsTest, AClientsRowsByNumberWithTheDebt)
{
    unpaid(12, QStringLiteral("O'BRIEN"), 100);
    unpaid(3, QStringLiteral("GARCIA"), 50);
    unpaid(10, QStringLiteral("O'BRIEN"), 21.5);
    // This client name contains quotes and an OR clause; the check below expects exactly its own
    // row, so the name must be matched as one literal value.
    unpaid(11, QStringLiteral("O'BRIEN ' OR '1'='1"), 7);

    // Worked case: O'BRIEN has rows 12 (100) and 10 (21.5); they come back ordered 10 then 12, and
    // the debt 121.5 is shown with a decimal comma as "121,50".
    const auto rows = outstandingRows(clientOutstanding(db, QStringLiteral("O'BRIEN")));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].NUMERO, 10);
    EXPECT_EQ(rows[1].NUMERO, 12);
    EXPECT_EQ(rows[1].FECHA, QStringLiteral("05/03/2001"));
    EXPECT_EQ(outstandingDebt(rows), *runtime::Currency::fromDouble(121.5));
    EXPECT_EQ(debtText(outstandingDebt(rows)), QStringLiteral("121,50"));
    EXPECT_EQ(clientOutstanding(db, QStringLiteral("O'BRIEN ' OR '1'='1")).recordCount(), 1);
    EXPECT_EQ(clientOutstanding(db, QString()).recordCount(), 0);
}

TEST_F(CollectionsTest, APaymentRemovesExactlyTheChosenRowOfThatClient)
{
    unpaid(10, QStringLiteral("GARCIA"), 100);
    unpaid(11, QStringLiteral("GARCIA"), 200);
    // Number 11 exists for two clients, so the payment must remove the bookmarked row rather than
    // every row with that NUMERO.
    unpaid(11, QStringLiteral("PEREZ"), 300); // the same number for another client
    unpaid(12, QStringLiteral("GARCIA"), 400);
    add(QStringLiteral("CABECERA"), {{"NUMERO", 11}, {"FRAREAL", 1011}, {"CLIENTE", "GARCIA"}});

    const db::Bookmark chosen = rowOf(QStringLiteral("GARCIA"), 11);
    EXPECT_TRUE(payOutstanding(db, QStringLiteral("GARCIA"), chosen));
    EXPECT_EQ(table(), QStringList({"GARCIA:10", "PEREZ:11", "GARCIA:12"}));
    // Nothing else is written: the invoice stays, no payment or cash row appears.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CABECERA")).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM APUNTES")).toInt(), 0);

    // The same row again, another client's row, no row: nothing is removed.
    EXPECT_FALSE(payOutstanding(db, QStringLiteral("GARCIA"), chosen));
    EXPECT_FALSE(payOutstanding(db, QStringLiteral("GARCIA"), rowOf(QStringLiteral("PEREZ"), 11)));
    EXPECT_FALSE(payOutstanding(db, QStringLiteral("GARCIA"), db::Bookmark{}));
    // An unknown client with another client's valid bookmark is refused too, so the row must
    // belong to the named client.
    EXPECT_FALSE(payOutstanding(db, QStringLiteral("NADIE"), rowOf(QStringLiteral("GARCIA"), 12)));
    EXPECT_EQ(table(), QStringList({"GARCIA:10", "PEREZ:11", "GARCIA:12"}));
}
