/*
 * Tests the cash book on its own. CashBook stores cash entries in CABECERA and takes their number
 * from CONFIGURACION.N_FRA; the tests also cover the day's listing and its sums, and the text
 * lines and pages that cashBookLine, cashBookTotalsLine and printCashBook write to a recording
 * surface. store returns an empty string when the entry is kept and a message when it is refused,
 * and the refusal tests check that the table is still empty afterwards. The print tests need no
 * database, so they are plain TEST cases.
 */
#include "ledger_fixture.h"

#include "zentrafix/ledger/cash_book.h"
#include "zentrafix/ledger/cash_book_print.h"
#include "zentrafix/printing/listing_settings.h"

#include "platform/runtime/format_number.h"

using namespace zentrafix;
using ledger_test::LedgerTest;

namespace {

// Entries and documents are stored on kDay. kToday is only the print date, and it shows in the
// page header as "09/03/01".
const QDate kDay(2001, 3, 5);
const QDate kToday(2001, 3, 9);

// The tests only pass amounts they expect fromDouble to accept, so the optional it returns is read
// without a check.
runtime::Currency eur(double amount) { return *runtime::Currency::fromDouble(amount); }

// leftJustified pads on the right up to the width and never cuts the text; rightJustified pads on
// the left. Together they build the expected printed columns.
QString pad(const QString& s, int width) { return s.leftJustified(width); }
QString padLeft(const QString& s, int width) { return s.rightJustified(width); }

} // namespace

TEST_F(LedgerTest, CashEntryStoresOnlyItsFiveFieldsWithTheSignOfItsAmount)
{
    // Each case gives the two boxes as typed and the TOTAL expected. A payment is stored negative
    // and an income positive, and a box that is blank or zero leaves TOTAL null. For example,
    // "1.234,56" as a payment reads the dot as thousands and the comma as decimals, giving
    // -1234.56.
    struct Case {
        const char* payment;
        const char* income;
        std::optional<double> total; // nullopt: TOTAL stays unset
    } cases[] = {
        {"25", "0", -25},
        {"0", "10", 10},
        {"0", "0", std::nullopt},
        {"", "", std::nullopt},
        {" ", "12,50", 12.5},
        {"1.234,56", "0", -1234.56},
        {"0,00", "0", std::nullopt},
        {"0,50", "0", -0.5},
    };
    CashBook book(db);
    int stored = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.payment) + " / " + c.income);
        // The concept is longer than 40 characters, so the check on CLIENTE shows that it is cut
        // to its first 40.
        const QString concepto = QStringLiteral("Concepto %1 con un texto que pasa de cuarenta letras").arg(stored);
        ASSERT_EQ(book.store({42, kDay, concepto, QString::fromUtf8(c.payment), QString::fromUtf8(c.income)}),
                  QString());
        ++stored;
        // The row just stored is read from the end of the record set, so this relies on the table
        // keeping insertion order.
        db::Recordset rs = db.openRecordset(QStringLiteral("CABECERA"));
        rs.moveLast();
        EXPECT_EQ(rs.value(QStringLiteral("NUMERO")).toInt64(), 42);
        // FECHA keeps a two-digit year ("05/03/01"). FECHAREAL is year*10000 + month*100 + day, so
        // 2001, 3, 5 gives 20010305.
        EXPECT_EQ(rs.value(QStringLiteral("FECHA")).toString(), QStringLiteral("05/03/01"));
        EXPECT_EQ(rs.value(QStringLiteral("FECHAREAL")).toInt64(), 20010305);
        EXPECT_EQ(rs.value(QStringLiteral("CLIENTE")).toString(), concepto.left(40));
        if (c.total)
            EXPECT_EQ(rs.value(QStringLiteral("TOTAL")).toCurrencyScaled(), eur(*c.total).raw());
        else
            EXPECT_TRUE(rs.value(QStringLiteral("TOTAL")).isNull());
        // Nothing else is set: no invoice conversion takes the row for a document.
        EXPECT_FALSE(rs.value(QStringLiteral("FACTURA")).toBool());
        EXPECT_FALSE(rs.value(QStringLiteral("SERIE")).toBool());
        // The invoice-only fields stay null on a cash entry.
        for (const char* field : {"FRAREAL", "NETO", "IIVA", "CIF", "DIRECCION", "PORTES"})
            EXPECT_TRUE(rs.value(QString::fromLatin1(field)).isNull()) << field;
    }
    // Every case stores one row, including those whose amounts are zero, so the count equals the
    // number of cases.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CABECERA")).toInt(), stored);
}

TEST_F(LedgerTest, CashEntryWithBothAmountsOrABadAmountIsRefusedAndNothingStored)
{
    CashBook book(db);
    // Any payment paired with a non-zero income is refused, down to 0,01 on both sides.
    for (const auto& [payment, income] : {std::pair{"25", "10"}, {"0,01", "0,01"}, {"1.234,56", "3"}}) {
        EXPECT_EQ(
            book.store({42, kDay, QStringLiteral("MIXTO"), QString::fromUtf8(payment), QString::fromUtf8(income)}),
            CashBook::bothAmountsMessage());
    }
    // A box that holds no amount, or a negative one, is refused too, not stored as 0; a number
    // too large for an amount is told the limit.
    const QString limit = "; el número no cabe en un importe (hasta 922.337.203.685.477,58)";
    // Each message names the box and repeats its text with the outer spaces trimmed, as " -0,01 "
    // becomes "-0,01". The payment is checked first, so "abc" with "12,50" reports the payment. A
    // tooLarge case adds the limit suffix to the message.
    const struct {
        const char* payment;
        const char* income;
        const char* message;
        bool tooLarge = false;
    } refused[] = {
        {"25abc", "0", "El pago no es un importe válido: 25abc"},
        {"1e999", "0", "El pago no es un importe válido: 1e999"},
        {"abc", "12,50", "El pago no es un importe válido: abc"},
        {"0", "diez", "El ingreso no es un importe válido: diez"},
        {"1.2.3,4,5", "0", "El pago no es un importe válido: 1.2.3,4,5"},
        {"1000000000000000", "0", "El pago no es un importe válido: 1000000000000000", true},
        {"1e20", "", "El pago no es un importe válido: 1e20", true},
        {" 922337203685478 ", "0", "El pago no es un importe válido: 922337203685478", true},
        {"-1e20", "0", "El pago no es un importe válido: -1e20", true},
        {"0", "99.999.999.999.999.999", "El ingreso no es un importe válido: 99.999.999.999.999.999", true},
        {"-5", "0", "El pago no puede ser un importe negativo: -5"},
        {"0", " -0,01 ", "El ingreso no puede ser un importe negativo: -0,01"},
    };
    for (const auto& r : refused)
        EXPECT_EQ(
            book.store({42, kDay, QStringLiteral("RARO"), QString::fromUtf8(r.payment), QString::fromUtf8(r.income)}),
            QString::fromUtf8(r.message) + (r.tooLarge ? limit : QString()));
    // An entry needs a day that exists.
    EXPECT_EQ(book.store({42, QDate(), QStringLiteral("SIN FECHA"), QStringLiteral("5"), QStringLiteral("0")}),
              QStringLiteral("La fecha del apunte no es una fecha válida."));
    // None of the refused entries, the dateless one included, left a row behind.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CABECERA")).toInt(), 0);
}

TEST_F(LedgerTest, EveryEntryBeforeTheNextInvoiceGetsTheSameNumber)
{
    CashBook book(db);
    // With N_FRA at 41, the next entry number is N_FRA + 1. Storing entries never advances N_FRA,
    // so both entries share 42.
    EXPECT_EQ(book.nextEntryNumber(), 42);
    ASSERT_EQ(book.store({book.nextEntryNumber(), kDay, QStringLiteral("A"), QStringLiteral("5"), QStringLiteral("0")}),
              QString());
    ASSERT_EQ(book.store({book.nextEntryNumber(), kDay, QStringLiteral("B"), QStringLiteral("0"), QStringLiteral("7")}),
              QString());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CABECERA WHERE NUMERO = 42")).toInt(), 2);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT N_FRA FROM CONFIGURACION")).toInt(), 41);

    // With N_FRA null, the next number is 1, as if N_FRA were 0.
    db.execute(QStringLiteral("UPDATE CONFIGURACION SET N_FRA = NULL"));
    EXPECT_EQ(book.nextEntryNumber(), 1);
}

TEST_F(LedgerTest, TheDayListsItsDocumentsAndEntriesInTableOrderWithItsSums)
{
    CashBook book(db);
    // Document 7 is added before the cash entries, so in table order it comes first in the day's
    // listing even though its number is lower than 42.
    document(7, kDay, QStringLiteral("JUAN PEREZ"), 1234.5);
    document(6, kDay.addDays(-1), QStringLiteral("AYER"), 99);
    ASSERT_EQ(book.store({42, kDay, CashBook::openingBalanceConcept(), QStringLiteral("0"), QStringLiteral("100")}),
              QString());
    ASSERT_EQ(book.store({42, kDay, QStringLiteral("COMPRA TORNILLOS"), QStringLiteral("25"), QStringLiteral("0")}),
              QString());
    ASSERT_EQ(book.store({42, kDay.addDays(1), QStringLiteral("MAÑANA"), QStringLiteral("0"), QStringLiteral("8")}),
              QString());
    // An entry with both amounts zero is still stored and listed, but without a TOTAL.
    ASSERT_EQ(book.store({42, kDay, QStringLiteral("SIN IMPORTE"), QStringLiteral("0"), QStringLiteral("0")}),
              QString());

    // Only rows of kDay are listed: yesterday's document and tomorrow's entry are left out.
    const std::vector<CashRow> rows = book.day(kDay);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].CLIENTE, QStringLiteral("JUAN PEREZ"));
    EXPECT_EQ(rows[1].CLIENTE, QStringLiteral("SALDO INICIAL"));
    EXPECT_EQ(rows[2].CLIENTE, QStringLiteral("COMPRA TORNILLOS"));
    EXPECT_EQ(rows[3].CLIENTE, QStringLiteral("SIN IMPORTE"));
    EXPECT_FALSE(rows[3].TOTAL.has_value());

    const CashTotals t = cashTotals(rows);
    // Income is 1234.5 + 100 = 1334.5, expenses are -25, and the balance is their sum, 1309.5. The
    // row without a TOTAL adds nothing.
    EXPECT_EQ(t.income, eur(1334.5));
    EXPECT_EQ(t.expenses, eur(-25));
    EXPECT_EQ(t.balance, eur(1309.5));

    ASSERT_EQ(book.day(kDay.addDays(1)).size(), 1u);
    EXPECT_TRUE(book.day(QDate(2001, 4, 1)).empty());
    // An empty day gives a zero balance.
    const CashTotals none = cashTotals({});
    EXPECT_EQ(none.balance, runtime::Currency());
}

TEST(CashBookPrint, RowAndTotalsLines)
{
    // The number is padded to 10, the date is written with a four-digit year ("05/03/01" becomes
    // 05/03/2001) followed by a space, the concept is padded to 41, and the amount is
    // right-aligned in 10 with a thousands dot and a decimal comma.
    EXPECT_EQ(cashBookLine({42, QStringLiteral("05/03/01"), QStringLiteral("COMPRA TORNILLOS"), eur(-25)}),
              pad("42", 10) + "05/03/2001 " + pad("COMPRA TORNILLOS", 41) + padLeft("-25,00", 10));
    EXPECT_EQ(cashBookLine({7, QStringLiteral("05/03/2001"), QStringLiteral("JUAN PEREZ"), eur(1234.5)}),
              pad("7", 10) + "05/03/2001 " + pad("JUAN PEREZ", 41) + padLeft("1.234,50", 10));
    // Empty fields print as the blanks of their width.
    EXPECT_EQ(cashBookLine({std::nullopt, std::nullopt, std::nullopt, std::nullopt}), QString(10 + 11 + 41 + 10, u' '));

    // Each total is printed unpadded after its label.
    EXPECT_EQ(cashBookTotalsLine({eur(1334.5), eur(-25), eur(1309.5)}),
              QStringLiteral("      INGRESOS: 1.334,50  PAGOS: -25,00  TOTAL: 1.309,50"));
}

TEST(CashBookPrint, ABookOfExactlyTheRowLimitPrintsItsLastRowOnASecondPage)
{
    // The settings give the font, the point size and a row limit of 3. With these three rows, the
    // first page holds only two, so the third row moves to page 02 together with the rule and the
    // totals.
    const std::vector<CashRow> rows = {
        {7, QStringLiteral("05/03/2001"), QStringLiteral("JUAN PEREZ"), eur(121)},
        {42, QStringLiteral("05/03/01"), QStringLiteral("SALDO INICIAL"), eur(100)},
        {42, QStringLiteral("05/03/01"), QStringLiteral("COMPRA"), eur(-25.5)},
    };
    print::RecordingSurface printer;
    // The font name and the company name both carry stray spaces: the font prints trimmed and
    // upper-cased, and the company name prints trimmed.
    ASSERT_EQ(printCashBook(printer, {QStringLiteral("  courier new "), QStringLiteral("9"), QStringLiteral("3")},
                            QStringLiteral("  TALLER PRUEBA"), kDay, rows, kToday),
              QString());

    const auto docs = printer.recording().endedDocuments();
    ASSERT_EQ(docs.size(), 1u);
    ASSERT_EQ(docs[0].pages.size(), 2u);
    EXPECT_EQ(docs[0].pages[0].orientation, print::Orientation::Portrait);
    const QString rule(140, u'=');
    // Each page header has the title with the day in full, the company, a single blank, the print
    // date and a two-digit page number indented 45 columns, an empty line, the column headings and
    // a rule of 140 "=" characters.
    const auto header = [&](const char* page) {
        return QStringList{QStringLiteral("DIARIO DE CAJA DEL DIA:05/03/2001"),
                           QStringLiteral("TALLER PRUEBA"),
                           QStringLiteral(" "),
                           QString(45, u' ') + QStringLiteral("Fecha:09/03/01 Página:") + QString::fromLatin1(page),
                           QString(),
                           QStringLiteral("NUMERO    FECHA      CONCEPTO                                    IMPORTE  "),
                           rule};
    };
    const QStringList firstRows{cashBookLine(rows[0]), cashBookLine(rows[1])};
    const QStringList lastRows{cashBookLine(rows[2]), rule,
                               QStringLiteral("      INGRESOS: 221,00  PAGOS: -25,50  TOTAL: 195,50")};
    EXPECT_EQ(docs[0].pages[0].textLines(), header("01") + firstRows);
    EXPECT_EQ(docs[0].pages[1].textLines(), header("02") + lastRows);

    const auto& texts = docs[0].pages[0].texts;
    // The title is bold at 12 points and the column headings are at the body size. The rule is
    // bold and the first row is not.
    EXPECT_TRUE(texts[0].font.bold);
    EXPECT_EQ(texts[0].font.size, 12);
    EXPECT_EQ(texts[0].font.name, QStringLiteral("COURIER NEW"));
    EXPECT_EQ(texts[5].font.size, 9);
    EXPECT_TRUE(texts[6].font.bold);
    EXPECT_FALSE(texts[7].font.bold);
}

TEST(CashBookPrint, BadRowLimitPrintsNothing)
{
    print::RecordingSurface printer;
    // A row limit that is not a number returns a message, and no document is started.
    EXPECT_FALSE(printCashBook(printer, {QStringLiteral("Arial"), QStringLiteral("9"), QStringLiteral("x")}, QString(),
                               kDay, {}, kToday)
                     .isEmpty());
    EXPECT_TRUE(printer.recording().endedDocuments().empty());
}
