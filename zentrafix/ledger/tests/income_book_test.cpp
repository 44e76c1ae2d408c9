/*
 * Checks the income and expense book without a window. incomeBookRows gathers CABECERA documents
 * and cash book entries for a period. incomeBookLine turns one row into a fixed-width text line.
 * printIncomeBook lays those lines out under a seven-line heading on landscape pages. Each row
 * carries eight optional amounts in the order of the printed columns, from NETO 1 to TOTAL, and an
 * empty slot prints as eleven blanks.
 */
#include "ledger_fixture.h"

#include "zentrafix/ledger/cash_book.h"
#include "zentrafix/ledger/income_book.h"
#include "zentrafix/ledger/income_book_print.h"
#include "zentrafix/printing/listing_settings.h"

using namespace zentrafix;
using ledger_test::LedgerTest;
using ledger_test::money;

namespace {

const QDate kFirst(2001, 3, 1);
const QDate kLast(2001, 3, 31);
const QDate kToday(2001, 4, 2);

// Dereferences the optional returned by fromDouble, so only amounts it accepts may be passed.
runtime::Currency eur(double amount) { return *runtime::Currency::fromDouble(amount); }
QString pad(const QString& s, int width) { return s.leftJustified(width); }
QString padLeft(const QString& s, int width) { return s.rightJustified(width); }

// Every amount is set except the third and seventh, so one line shows zero amounts and blank ones
// side by side.
IncomeBookRow invoiceRow()
{
    IncomeBookRow row;
    row.NUMERO = 12;
    row.FECHA = QStringLiteral("15/03/2001");
    row.CLIENTE = QStringLiteral("ANA GIL");
    row.CIF = QStringLiteral("12345678Z");
    row.amounts = {eur(1000), eur(0), std::nullopt, eur(40), eur(160), eur(0), std::nullopt, eur(1200)};
    return row;
}

const QString kSettingsFont = QStringLiteral(" Courier New ");

} // namespace

TEST_F(LedgerTest, TheBookListsThePeriodsDocumentsAndCashEntriesByNumber)
{
    // Documents 1 and 2 fall outside March. Delivery note 12 has FACTURA false and is still
    // listed. Cash entry 42 goes through CashBook, whose empty string means it was stored.
    document(1, QDate(2001, 2, 28), QStringLiteral("FEBRERO"), 10);
    document(30, kFirst, QStringLiteral("PRIMER DIA"), 30);
    document(5, kLast, QStringLiteral("ULTIMO DIA"), 50,
             {{"CIF", "B1234567"}, {"NETO", money(41.32)}, {"IIVA", money(8.68)}});
    document(12, QDate(2001, 3, 15), QStringLiteral("ALBARAN"), 12, {{"FACTURA", false}});
    document(2, QDate(2001, 4, 1), QStringLiteral("ABRIL"), 20);
    ASSERT_EQ(CashBook(db).store(
                  {42, QDate(2001, 3, 20), QStringLiteral("COMPRA"), QStringLiteral("25"), QStringLiteral("0")}),
              QString());

    const std::vector<IncomeBookRow> rows = incomeBookRows(db, kFirst, kLast);
    ASSERT_EQ(rows.size(), 4u);
    // Rows are ordered by number, not by date: 5 is dated 31 March and 30 is dated 1 March.
    const qint64 numbers[] = {5, 12, 30, 42};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(rows[i].NUMERO, numbers[i]);
    EXPECT_EQ(rows[0].CIF, QStringLiteral("B1234567"));
    EXPECT_EQ(rows[0].amounts[0], eur(41.32));
    EXPECT_EQ(rows[0].amounts[4], eur(8.68));
    EXPECT_EQ(rows[0].amounts[7], eur(50));
    // A cash entry fills only the number, date, concept and total.
    EXPECT_EQ(rows[3].FECHA, QStringLiteral("20/03/01"));
    EXPECT_FALSE(rows[3].CIF.has_value());
    for (int i = 0; i < 7; ++i)
        EXPECT_FALSE(rows[3].amounts[std::size_t(i)].has_value()) << i;
    // The cash amount given as 25 is listed as a total of -25.
    EXPECT_EQ(rows[3].amounts[7], eur(-25));

    // A reversed range yields nothing, and a one-day range includes that day, here document 5 on
    // 31 March.
    EXPECT_TRUE(incomeBookRows(db, kLast, kFirst).empty());
    EXPECT_EQ(incomeBookRows(db, kLast, kLast).size(), 1u);
}

TEST(IncomeBookPrint, RowLines)
{
    const QString blank11(11, u' ');
    // Four blanks come first. Then the number, date, client and CIF are left-justified to 18, 11,
    // 31 and 21 columns, followed by eight amounts right-justified to 11 with a dot for thousands.
    EXPECT_EQ(incomeBookLine(invoiceRow()),
              "    " + pad("12", 18) + pad("15/03/2001", 11) + pad("ANA GIL", 31) + pad("12345678Z", 21)
                  + padLeft("1.000,00", 11) + padLeft("0,00", 11) + blank11 + padLeft("40,00", 11)
                  + padLeft("160,00", 11) + padLeft("0,00", 11) + blank11 + padLeft("1.200,00", 11));

    IncomeBookRow entry;
    entry.NUMERO = 42;
    entry.FECHA = QStringLiteral("20/03/01");
    entry.CLIENTE = QStringLiteral("COMPRA");
    entry.amounts[7] = eur(-25.5);
    // The two-digit year 01 prints as 2001, and the missing CIF plus seven missing amounts leave
    // 21 + 77 blanks before the total.
    EXPECT_EQ(incomeBookLine(entry),
              "    " + pad("42", 18) + pad("20/03/2001", 11) + pad("COMPRA", 31) + QString(21 + 77, u' ')
                  + padLeft("-25,50", 11));
}

TEST(IncomeBookPrint, PagesAreLandscapeNumberedFromOneOnEveryPrint)
{
    const QString columns = QStringLiteral(
        "    NUMERO            FECHA      CLIENTE                        CIF/NIF              NETO 1      NETO 2      "
        "NETO 3      RECARGO     IVA 1       IVA 2       IVA 3       TOTAL");
    const auto header = [&](const char* page) {
        return QStringList{QStringLiteral("    LIBRO INGRESOS GASTOS"),
                           QStringLiteral("   PERIODO: 01/03/2001 - 31/03/2001"),
                           QStringLiteral("       TALLER PRUEBA"),
                           QString(44, u' ') + QStringLiteral("Fecha: 02/04/2001 Página: ") + QString::fromLatin1(page),
                           QString(),
                           columns,
                           QStringLiteral("   ") + QString(210, u'=')};
    };
    // With these settings each page holds a single row, so two rows make two pages.
    const ListingPrintSettings settings{kSettingsFont, QStringLiteral("7"), QStringLiteral("2")};

    IncomeBookRow second = invoiceRow();
    second.NUMERO = 13;
    const std::vector<IncomeBookRow> rows = {invoiceRow(), second};
    print::RecordingSurface printer;
    // Each print to the same surface ends one more document, numbered again from page 001.
    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(printIncomeBook(printer, settings, QStringLiteral("TALLER PRUEBA"), kFirst, kLast, rows, kToday),
                  QString());
        const auto docs = printer.recording().endedDocuments();
        ASSERT_EQ(docs.size(), std::size_t(run + 1));
        const auto& doc = docs.back();
        ASSERT_EQ(doc.pages.size(), 2u);
        EXPECT_EQ(doc.pages[0].orientation, print::Orientation::Landscape);
        EXPECT_EQ(doc.pages[0].textLines(), header("001") + QStringList{incomeBookLine(rows[0])});
        EXPECT_EQ(doc.pages[1].textLines(), header("002") + QStringList{incomeBookLine(rows[1])});
        // Index 5 is the column heading, bold at size 7; the rule of equals signs below it is not
        // bold.
        EXPECT_TRUE(doc.pages[0].texts[5].font.bold);
        EXPECT_EQ(doc.pages[0].texts[5].font.size, 7);
        EXPECT_FALSE(doc.pages[0].texts[6].font.bold);
    }

    // An empty list prints the header alone.
    print::RecordingSurface empty;
    ASSERT_EQ(printIncomeBook(empty, settings, QStringLiteral("TALLER PRUEBA"), kFirst, kLast, {}, kToday), QString());
    const auto docs = empty.recording().endedDocuments();
    ASSERT_EQ(docs.size(), 1u);
    ASSERT_EQ(docs[0].pages.size(), 1u);
    EXPECT_EQ(docs[0].pages[0].textLines(), header("001"));
}
