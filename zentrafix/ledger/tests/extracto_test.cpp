/*
 * Tests the unpaid-invoice extract. extractRecordset selects PAGADAS rows for one client or for
 * every client over a range of days that includes both ends. outstandingRows turns the record set
 * into OutstandingInvoice values, outstandingDebt and debtText sum and format TOTAL, and
 * extractDate reads the date boxes. extractLine, extractTotalsLine and printExtract lay out the
 * printout on a recording surface. The selection tests use the LedgerTest database, and the
 * parsing and printing tests need none.
 */
#include "ledger_fixture.h"

#include "zentrafix/ledger/extracto.h"
#include "zentrafix/ledger/extracto_print.h"
#include "zentrafix/ledger/pagos_rows.h"
#include "zentrafix/printing/listing_settings.h"

using namespace zentrafix;
using ledger_test::Fields;
using ledger_test::LedgerTest;

namespace {

runtime::Currency eur(double amount) { return *runtime::Currency::fromDouble(amount); }

class ExtractTest : public LedgerTest {
protected:
    // An unpaid invoice in PAGADAS.
    void unpaid(qint64 number, QDate date, const QString& client, double total, const Fields& more = {})
    {
        // FECHA is stored with a four-digit year and FECHAREAL as year*10000 + month*100 + day.
        // Any extra fields are appended after these.
        Fields f = {{"FACTURA", true},
                    {"NUMERO", number},
                    {"FRAREAL", number + 1000},
                    {"SERIE", true},
                    {"FECHA", date.toString(QStringLiteral("dd/MM/yyyy"))},
                    {"FECHAREAL", qint64(date.year()) * 10000 + date.month() * 100 + date.day()},
                    {"CLIENTE", client},
                    {"TOTAL", ledger_test::money(total)}};
        f.insert(f.end(), more.begin(), more.end());
        add(QStringLiteral("PAGADAS"), f);
    }

    std::vector<qint64> numbers(const ExtractSelection& s)
    {
        std::vector<qint64> out;
        for (const OutstandingInvoice& row : outstandingRows(extractRecordset(db, s)))
            out.push_back(row.NUMERO.value_or(-1));
        return out;
    }
};

const QDate kFirst(2001, 3, 1);
const QDate kLast(2001, 3, 31);

} // namespace

TEST_F(ExtractTest, ListsTheRangeWithBothDaysSortedByDateForEveryClientOrExactlyOne)
{
    // This client name contains a quote and query text. It must match only as a literal name: it
    // returns invoice 6 alone, and it does not widen the GARCIA selection.
    const QString trick = QStringLiteral("GARCIA' OR CLIENTE <> '");
    unpaid(7, QDate(2001, 3, 10), QStringLiteral("GARCIA"), 116);
    unpaid(3, QDate(2001, 2, 28), QStringLiteral("GARCIA"), 50); // the day before
    unpaid(5, kFirst, QStringLiteral("O'BRIEN"), 232);
    unpaid(9, kLast, QStringLiteral("GARCIA"), 11.6);
    unpaid(4, QDate(2001, 4, 1), QStringLiteral("O'BRIEN"), 10); // the day after
    unpaid(8, QDate(2001, 3, 10), QStringLiteral("O'BRIENS"), 0.4);
    unpaid(6, QDate(2001, 3, 20), trick, 1);

    // Every client: by date, rows of one day in table order.
    const auto all = outstandingRows(extractRecordset(db, {std::nullopt, kFirst, kLast}));
    std::vector<qint64> got;
    for (const auto& row : all)
        got.push_back(*row.NUMERO);
    // Sorted by date: 5 (1 March), then 7 and 8 (10 March, in the order they were added), 6 (20
    // March) and 9 (31 March). Invoices 3 and 4 fall just outside the range.
    EXPECT_EQ(got, (std::vector<qint64>{5, 7, 8, 6, 9}));
    // 232 + 116 + 0.4 + 1 + 11.6 = 361.
    EXPECT_EQ(outstandingDebt(all), eur(232 + 116 + 0.4 + 1 + 11.6));
    EXPECT_EQ(debtText(outstandingDebt(all)), QStringLiteral("361,00"));

    // One client: that name only, quotes and all.
    EXPECT_EQ(numbers({QStringLiteral("O'BRIEN"), kFirst, kLast}), (std::vector<qint64>{5}));
    EXPECT_EQ(numbers({QStringLiteral("GARCIA"), kFirst, kLast}), (std::vector<qint64>{7, 9}));
    EXPECT_EQ(numbers({trick, kFirst, kLast}), (std::vector<qint64>{6}));
    // A range of a single day includes that day.
    EXPECT_EQ(numbers({QStringLiteral("GARCIA"), QDate(2001, 2, 28), QDate(2001, 2, 28)}), (std::vector<qint64>{3}));
    EXPECT_TRUE(numbers({QStringLiteral("NADIE"), kFirst, kLast}).empty());
    EXPECT_TRUE(numbers({std::nullopt, kLast, kFirst}).empty()); // a range backwards holds nothing

    EXPECT_EQ(debtText(runtime::Currency()), QStringLiteral("0,00"));
    // debtText rounds to two decimals, so 1234567.891 becomes "1.234.567,89".
    EXPECT_EQ(debtText(eur(1234567.891)), QStringLiteral("1.234.567,89"));
}

TEST(ExtractDates, BoxesReadAsDatesOrNothing)
{
    struct Case {
        const char* box;
        QDate date; // invalid: no date
    } cases[] = {
        {"01/01/1999", QDate(1999, 1, 1)},
        {" 5/3/00 ", QDate(2000, 3, 5)},
        {"31/12/2001", QDate(2001, 12, 31)},
        {"31/02/2000", QDate()},
        {"", QDate()},
        {"  /  /    ", QDate()},
        {"hoy", QDate()},
        {"99/99/9999", QDate()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        const auto date = extractDate(QString::fromUtf8(c.box));
        EXPECT_EQ(date.has_value(), c.date.isValid());
        if (date) {
            EXPECT_EQ(*date, c.date);
        }
    }
}

TEST(ExtractPrint, RowAndTotalsLinesStandLeftAlignedInTheirColumns)
{
    OutstandingInvoice row{12,
                           QStringLiteral("05/03/2001"),
                           QStringLiteral("4300012"),
                           QStringLiteral("O'BRIEN"),
                           QStringLiteral("SALAMANCA"),
                           QStringLiteral("12345678-Z"),
                           eur(1234.5),
                           eur(1432.02)};
    // After four blanks come the number, left in 10 columns, the date and a space (11), the
    // account (8), the client (51), the CIF (21) and NETO (14). TOTAL is printed last, unpadded.
    EXPECT_EQ(extractLine(row),
              QStringLiteral("    12        05/03/2001 4300012 O'BRIEN") + QString(44, u' ')
                  + QStringLiteral("12345678-Z") + QString(11, u' ') + QStringLiteral("1.234,50") + QString(6, u' ')
                  + QStringLiteral("1.432,02"));

    // Empty fields print as the blanks of their width; the total, unpadded, as nothing.
    EXPECT_EQ(extractLine(OutstandingInvoice{}), QString(4 + 10 + 11 + 8 + 51 + 21 + 14, u' '));

    // A name longer than its column is printed whole and pushes the rest right.
    row.CLIENTE = QString(60, u'N');
    // The 60-letter name is not cut, so the CIF starts at 4 + 10 + 11 + 8 + 60 = 93.
    EXPECT_EQ(extractLine(row).indexOf(QStringLiteral("12345678-Z")), 4 + 10 + 11 + 8 + 60);

    // After the 103 dashes the amount is right-aligned in 13 columns: 5 blanks before "1.432,02"
    // and 9 before "0,00".
    EXPECT_EQ(extractTotalsLine(eur(1432.02)),
              QStringLiteral("    TOTAL") + QString(103, u'-') + QString(5, u' ') + QStringLiteral("1.432,02"));
    EXPECT_EQ(extractTotalsLine(runtime::Currency()),
              QStringLiteral("    TOTAL") + QString(103, u'-') + QString(9, u' ') + QStringLiteral("0,00"));
}

TEST(ExtractPrint, PagesSplitAtTheRowLimitAndTheTotalFollowsTheLastRow)
{
    std::vector<OutstandingInvoice> rows;
    // NETO is 100*i and TOTAL is 121*i. With row 2's total removed, the total is 121 + 363 + 484 =
    // 968.
    for (int i = 1; i <= 4; ++i)
        rows.push_back({i, QStringLiteral("0%1/03/2001").arg(i), std::nullopt, QStringLiteral("CLIENTE %1").arg(i),
                        std::nullopt, std::nullopt, eur(100 * i), eur(121 * i)});
    rows[1].TOTAL.reset(); // a row without a total adds nothing
    print::RecordingSurface printer;
    // With a row limit of 3, each page carries two rows, and the total follows the fourth row on
    // page 02.
    ASSERT_EQ(printExtract(printer, {QStringLiteral("  Courier New "), QStringLiteral("9"), QStringLiteral("3")},
                           QStringLiteral("TALLER PRUEBA"), kFirst, kLast, rows, QDate(2001, 4, 2)),
              QString());

    const auto docs = printer.recording().endedDocuments();
    ASSERT_EQ(docs.size(), 1u);
    ASSERT_EQ(docs[0].pages.size(), 2u);
    EXPECT_EQ(docs[0].pages[0].orientation, print::Orientation::Portrait);
    const auto header = [](const char* page) {
        // Each header has a blank, the title with both days, the company, a blank, the print date
        // and page number indented 48 columns, a blank, the column headings and a rule of 145 "="
        // characters.
        return QStringList{
            QStringLiteral(" "),
            QStringLiteral("     EXTRACTO DE IMPAGADOS 01/03/2001-31/03/2001"),
            QStringLiteral("   TALLER PRUEBA"),
            QStringLiteral(" "),
            QString(48, u' ') + QStringLiteral("Fecha:02/04/01 Página:") + QString::fromLatin1(page),
            QStringLiteral(" "),
            QStringLiteral(
                "   NUMERO     FECHA      CLIENTE                                                    CIF/NIF    "
                "          NETO           TOTAL"),
            QString(145, u'=')};
    };
    // With no account, the 8-column account field is blank, so 9 spaces separate the date from the
    // name.
    const QString row1 = QStringLiteral("    1         01/03/2001         CLIENTE 1") + QString(42 + 21, u' ')
        + QStringLiteral("100,00        121,00");
    EXPECT_EQ(extractLine(rows[0]), row1);
    const QStringList page1 = header("01") + QStringList{row1, extractLine(rows[1])};
    const QStringList page2 = header("02")
        + QStringList{extractLine(rows[2]), extractLine(rows[3]),
                      QStringLiteral("    TOTAL") + QString(103, u'-') + QString(7, u' ') + QStringLiteral("968,00")};
    EXPECT_EQ(docs[0].pages[0].textLines(), page1);
    EXPECT_EQ(docs[0].pages[1].textLines(), page2);

    const auto& texts = docs[0].pages[0].texts;
    // Unlike the cash book, the font name keeps its case and is only trimmed.
    EXPECT_EQ(texts[1].font.name, QStringLiteral("Courier New"));
    EXPECT_TRUE(texts[1].font.bold);
    EXPECT_EQ(texts[1].font.size, 12);
    EXPECT_EQ(texts[5].font.size, 9); // back to the body size before the blank line
    EXPECT_TRUE(texts[7].font.bold);  // the rule
    EXPECT_FALSE(texts[8].font.bold); // the rows
    EXPECT_EQ(texts[8].font.size, 9);
}

TEST(ExtractPrint, AnEmptyExtractPrintsItsHeaderAndAZeroTotal)
{
    print::RecordingSurface printer;
    // With no rows, the single page holds the 8 header lines plus the zero total, 9 lines in all.
    ASSERT_EQ(printExtract(printer, {QStringLiteral("Arial"), QStringLiteral("10"), QStringLiteral("50")}, QString(),
                           kFirst, kLast, {}, QDate(2001, 4, 2)),
              QString());
    const QStringList lines = printer.recording().endedDocuments().at(0).textLines();
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines.last(), extractTotalsLine(runtime::Currency()));

    // Settings it cannot print with: a message and nothing printed.
    print::RecordingSurface refused;
    // An empty row limit returns a message, and no document is started.
    EXPECT_FALSE(printExtract(refused, {QStringLiteral("Arial"), QStringLiteral("10"), QStringLiteral("")}, QString(),
                              kFirst, kLast, {}, QDate(2001, 4, 2))
                     .isEmpty());
    EXPECT_TRUE(refused.recording().endedDocuments().empty());
}
