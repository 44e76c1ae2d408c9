/*
 * Exercises the reading side of the document store against a fresh DATOS.MDB built by the
 * StoreTest fixture. findDocument loads a stored document by editor kind and key, and storedTotals
 * gives back the rates, discount, surcharge and carriage saved with it. budgetForInvoice reads a
 * budget to be taken into an invoice. deliveryNotesForSummary picks a client's delivery notes
 * between two dates. Each test first stores rows through storeNewDocument or the fixture's add
 * helpers, then reads them, and checks that reading deletes nothing. Taken budgets and notes also
 * carry their header and line rows exactly as stored, so that a later save can compare them with
 * the file.
 */
#include "document_store_fixture.h"

using namespace store_test;
using zentrafix::budgetForInvoice;
using zentrafix::deliveryNotesForSummary;
using zentrafix::findDocument;
using zentrafix::storeNewDocument;

namespace {

using StoreFindTest = StoreTest;

// Copies every field of the recordset's current row in column order. This gives a row to compare
// with the header or stored lines that a read returns.
db::ValueList allFields(const db::Recordset& rs)
{
    db::ValueList row;
    for (int i = 0; i < rs.fieldCount(); ++i)
        row.push_back(rs.value(i));
    return row;
}

TEST_F(StoreFindTest, FindLoadsHeaderAndLinesInStoredOrderWithTheStoredRates)
{
    EditedDocument doc = invoice();
    doc.lines = {labour(), motor(), labour()};
    doc.lines[2].DESCRIPCION = QStringLiteral("Desplazamiento");
    doc.lines[2].DESCEUNTO = 5.0;
    ASSERT_EQ(storeNewDocument(datos, doc, kToday), QString());
    // Today's rates change after the save, so the reads below can tell stored rates from current
    // ones. TIVA2 must still read 10, not 8.
    datos.execute(QStringLiteral("UPDATE CONFIGURACION SET IVA1 = 18, IVA2 = 8, IVA3 = 2"));

    // Key 40 is both invoice()'s key and the fixture's NUMEROREAL counter.
    const std::optional<zentrafix::FoundDocument> found = findDocument(datos, EditorKind::Invoice, 40);
    ASSERT_TRUE(found);
    // The lowercase name is expected to find the NUMERO field.
    EXPECT_EQ(found->field(QStringLiteral("numero")).toInt64(), 7);
    EXPECT_EQ(found->field(QStringLiteral("CLIENTE")).toString(), QStringLiteral("Ana Ruiz"));
    EXPECT_EQ(found->field(QStringLiteral("TIVA2")).toDouble(), 10.0);
    ASSERT_EQ(found->lines.size(), 3u);
    EXPECT_EQ(found->lines[0].DESCRIPCION, QStringLiteral("Mano de obra"));
    EXPECT_EQ(found->lines[1].CODIGO, QStringLiteral("MOT-1"));
    EXPECT_EQ(found->lines[1].PT, c("100"));
    EXPECT_EQ(found->lines[1].CANTIDAD, 2.0);
    EXPECT_EQ(found->lines[2].DESCRIPCION, QStringLiteral("Desplazamiento"));
    EXPECT_EQ(found->lines[2].DESCEUNTO, 5.0);
    // A line stored without a discount comes back with no value, not with zero.
    EXPECT_FALSE(found->lines[0].DESCEUNTO.has_value());

    // The stored rates, discount, surcharge and carriage come back, not today's.
    const zentrafix::TotalsInput in = zentrafix::storedTotals(*found, EditorKind::Invoice);
    EXPECT_EQ(in.rates, (std::array<Currency, 3>{c("21"), c("10"), c("4")}));
    EXPECT_EQ(in.discountPercent, c("10"));
    EXPECT_EQ(in.surchargePercent, c("5.2"));
    EXPECT_EQ(in.carriage, c("12"));

    // Stored again unchanged with them, the amounts stay what they were.
    const QString totalBefore = only("CABECERA").value(QStringLiteral("TOTAL")).toString();
    EditedDocument again = doc;
    again.totals = in;
    again.lines = found->lines;
    ASSERT_EQ(zentrafix::storeFoundDocument(datos, again), QString());
    EXPECT_EQ(only("CABECERA").value(QStringLiteral("TOTAL")).toString(), totalBefore);
    // TIVA 21 rather than today's 18 shows that the rewrite used the stored rates.
    EXPECT_EQ(only("CABECERA").value(QStringLiteral("TIVA")).toDouble(), 21.0);
}

TEST_F(StoreFindTest, FindLooksInTheEditorsOwnTables)
{
    ASSERT_EQ(storeNewDocument(datos, budget(), kToday), QString());
    EditedDocument o = order();
    // Key 40 already belongs to the budget. A new document may not reuse a key stored in any
    // editor, so the order takes 41.
    o.key = 41;
    ASSERT_EQ(storeNewDocument(datos, o, kToday), QString());

    const auto b = findDocument(datos, EditorKind::Budget, 40);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->field(QStringLiteral("NUMERO")).toInt64(), 12);
    EXPECT_EQ(b->field(QStringLiteral("APARATO")).toString(), QStringLiteral("Nevera"));
    EXPECT_EQ(b->lines.size(), 2u);
    // The budget's carriage of 5 comes back through storedTotals, under the Budget kind.
    EXPECT_EQ(zentrafix::storedTotals(*b, EditorKind::Budget).carriage, c("5"));
    const auto p = findDocument(datos, EditorKind::Order, 41);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->field(QStringLiteral("CLIENTE")).toString(), QStringLiteral("Recambios Sur"));
    EXPECT_EQ(p->lines.size(), 1u);

    EXPECT_FALSE(findDocument(datos, EditorKind::Invoice, 40)); // a budget's key, not an invoice's
    EXPECT_FALSE(findDocument(datos, EditorKind::Order, 40));
    // Key 0 never finds a document.
    EXPECT_FALSE(findDocument(datos, EditorKind::Budget, 0));
}

TEST_F(StoreFindTest, BudgetForInvoiceReadsItWithEveryLineAtTheFirstRate)
{
    ASSERT_EQ(storeNewDocument(datos, budget(), kToday), QString());
    // The 16.0 passed in becomes every line's IVA, whatever rate each line had in the budget.
    const auto taken = budgetForInvoice(datos, 40, 16.0);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->kind, EditorKind::Budget);
    EXPECT_EQ(taken->key, 40);
    EXPECT_EQ(taken->number, 12);
    EXPECT_EQ(taken->APARATO, QStringLiteral("Nevera"));
    EXPECT_EQ(taken->NUMEROSERIE, QStringLiteral("NV-1"));
    ASSERT_EQ(taken->lines.size(), 2u);
    for (const EditedLine& line : taken->lines)
        EXPECT_EQ(line.IVA, 16.0);
    EXPECT_EQ(taken->lines[0].PT, c("100"));
    // As stored, for the save to compare: the whole header row and the line rows.
    db::Recordset header = only("CABECERAPRESUPUESTO");
    // The header is the whole CABECERAPRESUPUESTO row as stored, field for field.
    EXPECT_EQ(taken->header, allFields(header));
    ASSERT_EQ(taken->storedLines.size(), 2u);
    // storedLines keeps the LINEAPRESUPUESTO rows in stored order, so index 1 is the second row.
    EXPECT_EQ(taken->storedLines[1], datos.openRecordset(QStringLiteral("LINEAPRESUPUESTO")).rowAt(1));
    // Reading takes nothing away.
    EXPECT_EQ(count("CABECERAPRESUPUESTO"), 1);
    EXPECT_EQ(count("LINEAPRESUPUESTO"), 2);

    // This header is inserted by hand with no lines. The read still succeeds, with an empty line
    // list.
    datos.execute(QStringLiteral("INSERT INTO CABECERAPRESUPUESTO (FRAREAL, NUMERO) VALUES (45, 13)"));
    const auto empty = budgetForInvoice(datos, 45, 21.0);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->lines.empty());
    // Key 46 matches no budget, so the result is empty, as it is for key 0.
    EXPECT_FALSE(budgetForInvoice(datos, 46, 21.0));
    EXPECT_FALSE(budgetForInvoice(datos, 0, 21.0));
}

TEST_F(StoreFindTest, SummaryTakesTheClientsDeliveryNotesWithinTheDates)
{
    const QDate first(2025, 3, 1), last(2025, 3, 31);
    // The seven-digit number shows the dotted grouping in the heading line, and the carriage of
    // 7.5 should come back on the note.
    addNote(101, 1234567, first, QStringLiteral("Ana Ruiz"), false, "7.5");       // on the first day
    addNote(102, 2, QDate(2025, 2, 28), QStringLiteral("Ana Ruiz"));              // the day before
    addNote(103, 3, last, QStringLiteral("  ana ruiz "));                         // on the last day
    addNote(104, 4, QDate(2025, 4, 1), QStringLiteral("Ana Ruiz"));               // the day after
    addNote(105, 5, QDate(2025, 3, 10), QStringLiteral("Otro"));                  // another client
    addNote(106, 6, QDate(2025, 3, 10), QStringLiteral("Ana Ruiz"), true);        // an invoice
    addNote(107, 7, QDate(2025, 3, 10), QStringLiteral("Ana Ruiz"), db::Value()); // no kind
    addNote(108, 8, QDate(2025, 3, 11), QStringLiteral("Ana Ruiz"));              // taken already
    addNote(109, 9, QDate(2025, 3, 12), QStringLiteral("Ana Ruiz"));
    // A cash entry whose concept happens to be the client's name.
    datos.execute(QStringLiteral("INSERT INTO CABECERA (NUMERO, FECHA, FECHAREAL, CLIENTE, TOTAL) "
                                 "VALUES (1, '10/03/25', 20250310, 'Ana Ruiz', 10)"));
    // Counted after the cash entry, so the checks below can show that the summary deletes nothing.
    const int rows = count("CABECERA");
    const int lines = count("LINEA");

    std::vector<int> progress;
    // The name is matched ignoring case and surrounding spaces. Key 108 is in the list of notes
    // already taken, and the callback receives each progress percentage.
    const auto notes = deliveryNotesForSummary(datos, QStringLiteral("ANA RUIZ "), first, last, {108},
                                               [&](int p) { progress.push_back(p); });

    std::vector<qint64> keys;
    for (const auto& n : notes)
        keys.push_back(n.key);
    // Both notes on the boundary dates are kept, in stored order. The others are left out: the
    // dates outside the range, the other client, FACTURA true or NULL, the key passed as taken,
    // and the cash row.
    EXPECT_EQ(keys, (std::vector<qint64>{101, 103, 109}));

    ASSERT_EQ(notes[0].lines.size(), 2u);
    const EditedLine& heading = notes[0].lines[0];
    EXPECT_EQ(heading.CODIGO, QStringLiteral("*"));
    // Each note opens with a heading line. Its code is "*", its text holds the dotted number and
    // the date as dd/MM/yyyy, and it has no PT.
    EXPECT_EQ(heading.DESCRIPCION, QStringLiteral("ALBARAN Nº:1.234.567 CON FECHA :01/03/2025"));
    EXPECT_FALSE(heading.PT.has_value());
    EXPECT_EQ(notes[0].lines[1].CODIGO, QStringLiteral("MOT-1"));
    EXPECT_EQ(notes[0].lines[1].PT, c("25"));
    EXPECT_EQ(notes[0].carriage, c("7.5"));
    // The note comes back with the Invoice kind. Its number is the plain 1234567, not the dotted
    // form used in the heading.
    EXPECT_EQ(notes[0].kind, EditorKind::Invoice);
    EXPECT_EQ(notes[0].number, 1234567);
    // header and storedLines hold the file rows only, so the generated heading line is not among
    // the stored lines.
    EXPECT_EQ(notes[0].header, allFields(only("CABECERA", db::eq(QStringLiteral("FRAREAL"), 101))));
    ASSERT_EQ(notes[0].storedLines.size(), 1u);
    EXPECT_EQ(notes[0].storedLines[0], allFields(only("LINEA", db::eq(QStringLiteral("NUMEROREAL"), 101))));
    EXPECT_EQ(notes[1].lines[0].DESCRIPCION, QStringLiteral("ALBARAN Nº:3 CON FECHA :31/03/2025"));

    // Progress over every row, rising to 100; nothing was taken away.
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), 100);
    // At least one report for every CABECERA row but one.
    EXPECT_GE(progress.size(), size_t(rows) - 1);
    EXPECT_EQ(count("CABECERA"), rows);
    EXPECT_EQ(count("LINEA"), lines);

    // The default start date takes every note up to the end date.
    const auto all = deliveryNotesForSummary(datos, QStringLiteral("Ana Ruiz"), QDate(1972, 11, 17), last, {});
    EXPECT_EQ(all.size(), 5u); // 101, 102, 103, 108 and 109
}

TEST_F(StoreFindTest, SummaryTakesTheNotesOfTheNameOnceTrimmedAndNoOther)
{
    const QDate day(2025, 3, 10);
    struct Case {
        const char* stored;
        bool taken;
    };
    // Only leading and trailing whitespace is trimmed and case is ignored. A doubled inner space,
    // an accent, an extra word or a shorter name does not match, and neither does the empty
    // string.
    const Case cases[] = {
        {"Ana Ruiz", true},   {"ANA RUIZ   ", true}, {"\tana ruiz", true},
        {"Ana Ruiz\t", true}, {"   Ana Ruiz", true}, {"Ana Ruiz Pérez", false},
        {"Ana Ruizo", false}, {"Ana", false},        {"Ána Ruiz", false},
        {"", false},          {" Ana", false},       {"Ana  Ruiz", false},
    };
    std::vector<qint64> expected;
    qint64 key = 200;
    for (const Case& c : cases) {
        ++key;
        // Each note's number equals its key, 201 onward, so the expected keys follow the table
        // order.
        addNote(key, key, day, QString::fromUtf8(c.stored));
        if (c.taken)
            expected.push_back(key);
    }
    std::vector<qint64> keys;
    for (const auto& n : deliveryNotesForSummary(datos, QStringLiteral("Ana Ruiz"), day, day, {}))
        keys.push_back(n.key);
    EXPECT_EQ(keys, expected); // in the order stored
}

} // namespace
