/*
 * Exercises storeNewDocument on a fresh DATOS.MDB from the StoreTest fixture, for invoices,
 * delivery notes, budgets and orders. Each editor kind writes its own header and line tables,
 * ticket flag, stock movement, counters and, for invoices, the PAGADAS and APUNTES rows. A refused
 * save returns a Spanish message and writes nothing. A database failure partway through throws
 * db::Error and leaves no trace. Budgets and notes taken into an invoice are checked against the
 * file, are deleted only when the save succeeds, and move the stock by the difference from what
 * they held. The last test covers postingConcept's length limit.
 */
#include "document_store_fixture.h"

#include <functional>

using namespace store_test;
using zentrafix::storeNewDocument;

namespace {

// This text ends every refusal about a taken budget or delivery note.
const QString kTakeAgain = QStringLiteral(
    "Anule la factura (Opciones › Anula Facturas) y recoja de nuevo los albaranes y presupuestos como están ahora.");

class StoreNewTest : public StoreTest {
protected:
    // Asserts the fixture's starting state: every document table empty, the counters at 7, 3, 12,
    // 5 and 40, ten motors in stock, and both ticket flags clear.
    void expectNothingStored()
    {
        for (const char* table : {"CABECERA", "LINEA", "PAGADAS", "APUNTES", "CABECERAPRESUPUESTO", "LINEAPRESUPUESTO",
                                  "CABECERAPEDIDO", "LINEAPEDIDO"})
            EXPECT_EQ(count(table), 0) << table;
        EXPECT_EQ(config("N_FRA"), 7);
        EXPECT_EQ(config("N_ALB"), 3);
        EXPECT_EQ(config("NUMEROPRESUPUESTO"), 12);
        EXPECT_EQ(config("NUMERO_PEDIDO"), 5);
        EXPECT_EQ(config("NUMEROREAL"), 40);
        EXPECT_EQ(stock(), 10.0);
        EXPECT_FALSE(ticketFlag("FACTURADO"));
        EXPECT_FALSE(ticketFlag("PRESUPUESTADO"));
    }
};

TEST_F(StoreNewTest, InvoiceWritesEveryTableItTouches)
{
    ASSERT_EQ(storeNewDocument(datos, invoice(), kToday), QString());

    db::Recordset h = only("CABECERA");
    EXPECT_TRUE(h.value(QStringLiteral("FACTURA")).toBool());
    EXPECT_EQ(h.value(QStringLiteral("NUMERO")).toInt64(), 7);
    EXPECT_EQ(h.value(QStringLiteral("FRAREAL")).toInt64(), 40);
    EXPECT_TRUE(h.value(QStringLiteral("SERIE")).toBool());
    EXPECT_EQ(h.value(QStringLiteral("FECHA")).toString(), QStringLiteral("30/12/2025"));
    EXPECT_EQ(h.value(QStringLiteral("FECHAREAL")).toInt64(), 20251230);
    EXPECT_EQ(h.value(QStringLiteral("DIRECCION")).toString(), QStringLiteral("Mayor 1"));
    EXPECT_EQ(h.value(QStringLiteral("CIF")).toString(), QStringLiteral("12345678Z"));
    EXPECT_EQ(h.value(QStringLiteral("APARATO")).toString(), QStringLiteral("Lavadora"));
    EXPECT_EQ(money(h.value(QStringLiteral("NETO"))), c("100"));
    EXPECT_EQ(money(h.value(QStringLiteral("NETO2"))), c("50"));
    // 10 % of the 150 net, taken before VAT.
    EXPECT_EQ(money(h.value(QStringLiteral("IDESCUENTO"))), c("15"));
    EXPECT_EQ(h.value(QStringLiteral("TIVA2")).toDouble(), 10.0);
    // VAT is charged on each base after the discount: 21 % of 90 and 10 % of 45.
    EXPECT_EQ(money(h.value(QStringLiteral("IIVA"))), c("18.9"));
    EXPECT_EQ(money(h.value(QStringLiteral("IIVA2"))), c("4.5"));
    EXPECT_EQ(money(h.value(QStringLiteral("IRE"))), c("7.02")); // 5.2 % of 135
    // 135 + 12 + 18.9 + 4.5 + 7.02
    EXPECT_EQ(money(h.value(QStringLiteral("TOTAL"))), c("177.42"));
    EXPECT_EQ(money(h.value(QStringLiteral("PORTES"))), c("12"));

    db::Recordset lines = datos.openRecordset(QStringLiteral("LINEA"), db::eq(QStringLiteral("NUMEROREAL"), 40));
    ASSERT_EQ(lines.recordCount(), 2);
    lines.moveFirst();
    EXPECT_EQ(lines.value(QStringLiteral("CODIGO")).toString(), QStringLiteral("MOT-1"));
    EXPECT_EQ(lines.value(QStringLiteral("NUMERO")).toInt64(), 7);
    EXPECT_TRUE(lines.value(QStringLiteral("FACTURA")).toBool());
    EXPECT_EQ(money(lines.value(QStringLiteral("PT"))), c("100"));

    EXPECT_TRUE(ticketFlag("FACTURADO"));
    EXPECT_FALSE(ticketFlag("PRESUPUESTADO"));
    // Ten in stock less the invoice's two motors.
    EXPECT_EQ(stock(), 8.0);
    // The invoice counter and the key counter each advance by one, and the delivery-note counter
    // stays put.
    EXPECT_EQ(config("N_FRA"), 8);
    EXPECT_EQ(config("N_ALB"), 3);
    EXPECT_EQ(config("NUMEROREAL"), 41);

    db::Recordset p = only("PAGADAS");
    EXPECT_EQ(p.value(QStringLiteral("FRAREAL")).toInt64(), 40);
    EXPECT_EQ(p.value(QStringLiteral("CLIENTE")).toString(), QStringLiteral("Ana Ruiz"));
    // The outstanding invoice is listed with the undiscounted 150 and the VAT summed over both
    // rates, 18.9 + 4.5.
    EXPECT_EQ(money(p.value(QStringLiteral("NETO"))), c("150"));
    EXPECT_EQ(money(p.value(QStringLiteral("IIVA"))), c("23.4"));
    EXPECT_EQ(money(p.value(QStringLiteral("TOTAL"))), c("177.42"));
    EXPECT_EQ(p.value(QStringLiteral("TIVA")).toDouble(), 21.0);

    db::Recordset a = only("APUNTES");
    EXPECT_EQ(a.value(QStringLiteral("NUMERO")).toInt64(), 1);
    EXPECT_EQ(a.value(QStringLiteral("CONCEPTO")).toString(), QStringLiteral("7-Ana Ruiz"));
    // The posting records the discounted base, 135. EJERCICIO comes from kToday's year, 2026,
    // while FECHAREAL keeps the document date in 2025.
    EXPECT_EQ(money(a.value(QStringLiteral("INGRESOS"))), c("135"));
    EXPECT_EQ(money(a.value(QStringLiteral("IIVA"))), c("23.4"));
    EXPECT_EQ(a.value(QStringLiteral("EJERCICIO")).toString(), QStringLiteral("26"));
    EXPECT_EQ(a.value(QStringLiteral("FECHAREAL")).toInt64(), 20251230);

    for (const char* table : {"CABECERAPRESUPUESTO", "LINEAPRESUPUESTO", "CABECERAPEDIDO", "LINEAPEDIDO"})
        EXPECT_EQ(count(table), 0) << table;
}

TEST_F(StoreNewTest, DeliveryNoteAndInvoiceNotOutstanding)
{
    EditedDocument note = invoice();
    // Clearing isInvoice stores a delivery note. It takes the N_ALB counter and writes no PAGADAS
    // or APUNTES row.
    note.isInvoice = false;
    note.number = 3;
    ASSERT_EQ(storeNewDocument(datos, note, kToday), QString());
    EXPECT_FALSE(only("CABECERA").value(QStringLiteral("FACTURA")).toBool());
    EXPECT_FALSE(only("LINEA", db::eq(QStringLiteral("CODIGO"), QStringLiteral("MOT-1")))
                     .value(QStringLiteral("FACTURA"))
                     .toBool());
    EXPECT_EQ(config("N_ALB"), 4);
    EXPECT_EQ(config("N_FRA"), 7);
    EXPECT_EQ(count("PAGADAS"), 0);
    EXPECT_EQ(count("APUNTES"), 0);
    EXPECT_EQ(stock(), 8.0); // a delivery note counts its lines out of stock

    EditedDocument second = invoice();
    second.key = 42;
    // An invoice that is not outstanding still posts to APUNTES, but writes nothing to PAGADAS.
    second.outstanding = false;
    ASSERT_EQ(storeNewDocument(datos, second, kToday), QString());
    EXPECT_EQ(count("PAGADAS"), 0);
    EXPECT_EQ(count("APUNTES"), 1);
    EXPECT_EQ(count("LINEA"), 4);
    // The key counter goes to one past the key just used, 42 + 1, and does not merely count up
    // from 41.
    EXPECT_EQ(config("NUMEROREAL"), 43);
}

TEST_F(StoreNewTest, BudgetWritesItsTablesFromTheTicketAndMovesNoStock)
{
    ASSERT_EQ(storeNewDocument(datos, budget(), kToday), QString());

    db::Recordset h = only("CABECERAPRESUPUESTO");
    EXPECT_TRUE(h.value(QStringLiteral("FACTURA")).toBool());
    EXPECT_EQ(h.value(QStringLiteral("NUMERO")).toInt64(), 12);
    EXPECT_EQ(h.value(QStringLiteral("FRAREAL")).toInt64(), 40);
    EXPECT_EQ(h.value(QStringLiteral("CLIENTE")).toString(), QStringLiteral("Ana Ruiz"));
    // The address and CIF come from the ticket, not from the client's card.
    EXPECT_EQ(h.value(QStringLiteral("DIRECCION")).toString(), QStringLiteral("Sol 3"));
    EXPECT_EQ(h.value(QStringLiteral("POBLACION")).toString(), QStringLiteral("Sevilla"));
    EXPECT_EQ(h.value(QStringLiteral("CIF")).toString(), QStringLiteral("87654321X"));
    EXPECT_EQ(h.value(QStringLiteral("APARATO")).toString(), QStringLiteral("Nevera"));
    EXPECT_EQ(h.value(QStringLiteral("FECHA")).toString(), QStringLiteral("08/01/2026"));
    // Every line at the first rate: 150, 10 % off, 21 % of 135, carriage 5.
    EXPECT_EQ(money(h.value(QStringLiteral("NETO"))), c("150"));
    EXPECT_EQ(money(h.value(QStringLiteral("IDESCUENTO"))), c("15"));
    EXPECT_EQ(h.value(QStringLiteral("TIVA")).toDouble(), 21.0);
    EXPECT_EQ(money(h.value(QStringLiteral("IIVA"))), c("28.35"));
    // 135 after the discount, plus 28.35 VAT, plus the carriage of 5.
    EXPECT_EQ(money(h.value(QStringLiteral("TOTAL"))), c("168.35"));
    EXPECT_EQ(count("LINEAPRESUPUESTO", db::eq(QStringLiteral("NUMEROREAL"), 40)), 2);

    // A budget marks the ticket as budgeted rather than invoiced.
    EXPECT_TRUE(ticketFlag("PRESUPUESTADO"));
    EXPECT_FALSE(ticketFlag("FACTURADO"));
    EXPECT_EQ(stock(), 10.0);
    EXPECT_EQ(config("NUMEROPRESUPUESTO"), 13);
    EXPECT_EQ(config("NUMEROREAL"), 41);
    EXPECT_EQ(config("N_FRA"), 7);
    for (const char* table : {"CABECERA", "LINEA", "PAGADAS", "APUNTES", "CABECERAPEDIDO", "LINEAPEDIDO"})
        EXPECT_EQ(count(table), 0) << table;
}

TEST_F(StoreNewTest, OrderWritesItsTablesWithTheSupplierAndMovesNoStock)
{
    ASSERT_EQ(storeNewDocument(datos, order(), kToday), QString());

    db::Recordset h = only("CABECERAPEDIDO");
    EXPECT_EQ(h.value(QStringLiteral("NUMERO")).toInt64(), 5);
    EXPECT_EQ(h.value(QStringLiteral("CLIENTE")).toString(), QStringLiteral("Recambios Sur"));
    EXPECT_EQ(h.value(QStringLiteral("DIRECCION")).toString(), QStringLiteral("Puerto 8"));
    EXPECT_EQ(h.value(QStringLiteral("CIF")).toString(), QStringLiteral("B11111111"));
    // No discount on orders: 120 at 21 %, 4 % surcharge.
    EXPECT_EQ(money(h.value(QStringLiteral("NETO"))), c("120"));
    // 21 % of the whole 120. order()'s 50 % discount is ignored.
    EXPECT_EQ(money(h.value(QStringLiteral("IIVA"))), c("25.2"));
    EXPECT_EQ(h.value(QStringLiteral("TRE")).toDouble(), 4.0);
    EXPECT_EQ(money(h.value(QStringLiteral("IRE"))), c("4.8"));
    // 120 + 25.2 + 4.8.
    EXPECT_EQ(money(h.value(QStringLiteral("TOTAL"))), c("150"));
    db::Recordset line = only("LINEAPEDIDO");
    EXPECT_EQ(line.value(QStringLiteral("NUMEROREAL")).toInt64(), 40);
    EXPECT_EQ(line.value(QStringLiteral("CANTIDAD")).toDouble(), 4.0);

    // Orders leave the stock as it was.
    EXPECT_EQ(stock(), 10.0);
    EXPECT_EQ(config("NUMERO_PEDIDO"), 6);
    EXPECT_EQ(config("NUMEROREAL"), 41);
    EXPECT_FALSE(ticketFlag("FACTURADO"));
    for (const char* table : {"CABECERA", "LINEA", "PAGADAS", "APUNTES", "CABECERAPRESUPUESTO"})
        EXPECT_EQ(count(table), 0) << table;
}

TEST_F(StoreNewTest, CountersNeverMoveBackAndPostingsNumberOn)
{
    datos.execute(QStringLiteral("UPDATE CONFIGURACION SET N_FRA = 50, NUMEROPRESUPUESTO = 70, NUMERO_PEDIDO = 80, "
                                 "NUMEROREAL = 60"));
    // Postings number on from the highest NUMERO in APUNTES, so 9 is followed by 10.
    datos.execute(QStringLiteral("INSERT INTO APUNTES (NUMERO) VALUES (9)"));
    ASSERT_EQ(storeNewDocument(datos, invoice(), kToday), QString());
    ASSERT_EQ(storeNewDocument(datos, budget(), kToday), QString());
    ASSERT_EQ(storeNewDocument(datos, order(), kToday), QString());
    // Counters already past the keys used stay where they are, rather than moving back to key + 1.
    EXPECT_EQ(config("N_FRA"), 50);
    EXPECT_EQ(config("NUMEROPRESUPUESTO"), 70);
    EXPECT_EQ(config("NUMERO_PEDIDO"), 80);
    EXPECT_EQ(config("NUMEROREAL"), 60);
    EXPECT_EQ(datos.scalar(QStringLiteral("SELECT MAX(NUMERO) FROM APUNTES")).toInt64(), 10);
}

TEST_F(StoreNewTest, RefusalsStoreNothing)
{
    EditedDocument unmatched = invoice();
    // Rate 16 matches none of the configured 21, 10 and 4, so the refusal names the second line.
    unmatched.lines[1].IVA = 16.0;
    EXPECT_TRUE(storeNewDocument(datos, unmatched, kToday).contains(QStringLiteral("línea 2")));
    expectNothingStored();

    EditedDocument noKey = invoice();
    noKey.key = 0;
    // Invoices and budgets refuse with the invoice message, and orders with the shorter one.
    EXPECT_EQ(storeNewDocument(datos, noKey, kToday), QStringLiteral("No se puede grabar la factura"));
    EditedDocument orderWithoutKey = order();
    orderWithoutKey.key = -1;
    EXPECT_EQ(storeNewDocument(datos, orderWithoutKey, kToday), QStringLiteral("No se puede grabar"));
    expectNothingStored();

    // The key of a document already stored is never written over, in any editor.
    datos.execute(QStringLiteral("INSERT INTO CABECERA (FRAREAL, NUMERO, CLIENTE) VALUES (40, 1, 'Otro')"));
    // A key present only in a line table still blocks the save.
    datos.execute(QStringLiteral("INSERT INTO LINEAPRESUPUESTO (NUMEROREAL, CODIGO) VALUES (40, 'X')"));
    datos.execute(QStringLiteral("INSERT INTO CABECERAPEDIDO (FRAREAL, NUMERO, CLIENTE) VALUES (40, 1, 'Otro')"));
    EXPECT_EQ(storeNewDocument(datos, invoice(), kToday), QStringLiteral("No se puede grabar la factura"));
    // The budget is refused with the invoice's message too.
    EXPECT_EQ(storeNewDocument(datos, budget(), kToday), QStringLiteral("No se puede grabar la factura"));
    EXPECT_EQ(storeNewDocument(datos, order(), kToday), QStringLiteral("No se puede grabar"));
    EXPECT_EQ(count("CABECERA"), 1);
    EXPECT_EQ(count("LINEA"), 0);
    EXPECT_EQ(count("CABECERAPRESUPUESTO"), 0);
    EXPECT_EQ(count("LINEAPEDIDO"), 0);
    // The key counter is untouched by refused saves.
    EXPECT_EQ(config("NUMEROREAL"), 40);
}

// The last write of each save fails: nothing of the save stays.
TEST_F(StoreNewTest, AFailureHalfwayLeavesNoTrace)
{
    struct Case {
        const char* name;
        EditedDocument doc;
        const char* trigger;
    };
    const Case cases[] = {
        {"invoice", invoice(),
         "CREATE TRIGGER fail BEFORE INSERT ON APUNTES BEGIN SELECT RAISE(ABORT, 'disk full'); END"},
        {"budget", budget(),
         "CREATE TRIGGER fail BEFORE UPDATE ON CONFIGURACION BEGIN SELECT RAISE(ABORT, 'disk full'); END"},
        {"order", order(),
         "CREATE TRIGGER fail BEFORE INSERT ON LINEAPEDIDO BEGIN SELECT RAISE(ABORT, 'disk full'); END"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Each trigger aborts the final write of its save, so everything before it has to be
        // rolled back.
        datos.execute(QString::fromLatin1(k.trigger));
        EXPECT_THROW(storeNewDocument(datos, k.doc, kToday), db::Error);
        expectNothingStored();
        // Dropping the trigger lets the next case start from a clean schema.
        datos.execute(QStringLiteral("DROP TRIGGER fail"));
    }
}

// A budget and delivery notes taken into an invoice stay where they are until the invoice
// is stored, and leave their tables with it.
TEST_F(StoreNewTest, TakenBudgetAndNotesLeaveTheirTablesOnlyWithTheSave)
{
    add("CABECERAPRESUPUESTO", {{"FRAREAL", 30}, {"NUMERO", 11}, {"CLIENTE", "Ana Ruiz"}});
    addLine("LINEAPRESUPUESTO", 30, "MOT-1", "100", 3);
    addNote(31, 2, QDate(2025, 12, 1), QStringLiteral("Ana Ruiz"));
    addNote(32, 9, QDate(2025, 12, 2), QStringLiteral("Otro")); // not taken

    std::optional<zentrafix::TakenBudget> taken = zentrafix::budgetForInvoice(datos, 30, 21.0);
    ASSERT_TRUE(taken);
    // A taken value marks the line as brought by the taken budget and gives its place in the
    // invoice.
    taken->lines[0].taken = 10;
    EXPECT_EQ(count("CABECERAPRESUPUESTO"), 1);
    EXPECT_EQ(count("CABECERA"), 2);

    EditedDocument doc = invoice();
    doc.taken = {*taken, takenNote(31)};
    doc.lines = taken->lines;
    // The invoice's lines are the budget's motor line followed by the note's heading and motor
    // lines.
    doc.lines.insert(doc.lines.end(), doc.taken[1].lines.begin(), doc.taken[1].lines.end());

    // A failing save gives nothing away.
    datos.execute(QStringLiteral("CREATE TRIGGER fail BEFORE DELETE ON CABECERA "
                                 "BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    EXPECT_THROW(storeNewDocument(datos, doc, kToday), db::Error);
    datos.execute(QStringLiteral("DROP TRIGGER fail"));
    EXPECT_EQ(count("CABECERAPRESUPUESTO"), 1);
    EXPECT_EQ(count("LINEAPRESUPUESTO"), 1);
    EXPECT_EQ(count("CABECERA"), 2);
    EXPECT_EQ(count("LINEA"), 2);
    EXPECT_EQ(stock(), 10.0);

    ASSERT_EQ(storeNewDocument(datos, doc, kToday), QString());
    EXPECT_EQ(count("CABECERAPRESUPUESTO"), 0);
    EXPECT_EQ(count("LINEAPRESUPUESTO"), 0);
    EXPECT_EQ(count("CABECERA", db::eq(QStringLiteral("FRAREAL"), 31)), 0);
    EXPECT_EQ(count("CABECERA", db::eq(QStringLiteral("FRAREAL"), 32)), 1);
    EXPECT_EQ(count("LINEA", db::eq(QStringLiteral("NUMEROREAL"), 31)), 0);
    EXPECT_EQ(count("LINEA", db::eq(QStringLiteral("NUMEROREAL"), 32)), 1);
    // Heading, note line and budget line now belong to the invoice.
    EXPECT_EQ(count("LINEA", db::eq(QStringLiteral("NUMEROREAL"), 40)), 3);
    // The budget's 3 motors count now; the note's motor counted when the note was stored.
    EXPECT_EQ(stock(), 7.0);

    // Taking them again into another invoice is refused: they are gone.
    EditedDocument again = invoice();
    // Key 44 and the next number pass the key checks, so any refusal can only come from the taken
    // documents.
    again.key = 44;
    again.number += 1;
    again.taken = {*taken};
    EXPECT_EQ(storeNewDocument(datos, again, kToday),
              QStringLiteral("El presupuesto 11 recogido en la factura ya no está guardado; no se puede grabar la "
                             "factura. ")
                  + kTakeAgain);
    again.taken = {doc.taken[1]};
    again.taken[0].key = 40; // an invoice's key, not a delivery note's
    EXPECT_EQ(storeNewDocument(datos, again, kToday),
              QStringLiteral("El albarán 2 recogido en la factura ya no está guardado; no se puede grabar la factura. ")
                  + kTakeAgain);
    // The invoice stored under key 40 is untouched by the refusals.
    EXPECT_EQ(count("CABECERA", db::eq(QStringLiteral("FRAREAL"), 40)), 1);
    EXPECT_EQ(count("CABECERA", db::eq(QStringLiteral("FRAREAL"), 44)), 0);
}

// A budget or note taken must be, at the save, as it was when it was taken, and every line it
// brought must be in the invoice, or deleted from it by the user; else the save refuses,
// naming it, and stores and deletes nothing. Its lines changed or deleted in the invoice
// move the stock by the difference.
TEST_F(StoreNewTest, TakenDocumentsAreCheckedAgainstTheFileAndTheirStockMovesByTheDifference)
{
    const QString refused = QStringLiteral("; no se puede grabar la factura. ") + kTakeAgain;
    const QString changed
        = QStringLiteral("El albarán 2 recogido en la factura ha cambiado desde que se recogió") + refused;
    const QString budgetChanged
        = QStringLiteral("El presupuesto 11 recogido en la factura ha cambiado desde que se recogió") + refused;
    const QString linesMissing = QStringLiteral("Faltan líneas del albarán 3 recogido en la factura") + refused;
    // One scenario: SQL run in the file after taking, an edit to the invoice, the refusal expected
    // (empty for a save), and the stock expected afterwards.
    const struct Case {
        const char* what;
        const char* elsewhere; // SQL run after the documents were taken
        std::function<void(EditedDocument&)> edit;
        QString refusal;
        double stock; // motors after the save (the notes counted their 3: 10 in stock)
    } cases[] = {
        {"as taken", nullptr, {}, {}, 7},
        {"a note's quantity changed", "UPDATE LINEA SET CANTIDAD = 10 WHERE NUMEROREAL = 31", {}, changed, 10},
        {"a note's header changed", "UPDATE CABECERA SET PORTES = 1 WHERE FRAREAL = 31", {}, changed, 10},
        {"a line added to a note", "INSERT INTO LINEA (NUMEROREAL, CODIGO) VALUES (31, 'X')", {}, changed, 10},
        {"a note's line deleted", "DELETE FROM LINEA WHERE NUMEROREAL = 31", {}, changed, 10},
        {"a budget's line changed", "UPDATE LINEAPRESUPUESTO SET PT = 1", {}, budgetChanged, 10},
        {"a note gone",
         "DELETE FROM CABECERA WHERE FRAREAL = 31",
         {},
         QStringLiteral("El albarán 2 recogido en la factura ya no está guardado") + refused,
         10},
        {"a note made an invoice",
         "UPDATE CABECERA SET FACTURA = -1 WHERE FRAREAL = 31",
         {},
         QStringLiteral("El albarán 2 recogido en la factura ya no está guardado") + refused,
         10},
        {"a note's line no longer in the invoice", nullptr,
         [](EditedDocument& d) { std::erase_if(d.lines, [](const EditedLine& l) { return l.taken == 5; }); },
         linesMissing, 10},
        {"every line taken gone from the invoice, a line typed", nullptr,
         [](EditedDocument& d) { d.lines = {labour()}; },
         QStringLiteral("Faltan líneas del presupuesto 11 recogido en la factura") + refused, 10},
        {"a note's line deleted by the user",
         nullptr,
         [](EditedDocument& d) {
             std::erase_if(d.lines, [](const EditedLine& l) { return l.taken == 5; });
             d.takenLinesDeleted = {5};
         },
         {},
         8},
        {"a note's line lowered from 2 to 1, another raised from 1 to 4",
         nullptr,
         [](EditedDocument& d) {
             for (EditedLine& l : d.lines)
                 if (l.taken == 3 || l.taken == 5)
                     l.CANTIDAD = l.taken == 3 ? 1.0 : 4.0;
         },
         {},
         5},
        {"a new line, the budget's motors 3 to 0",
         nullptr,
         [](EditedDocument& d) {
             d.lines.push_back(motor());
             d.lines[0].CANTIDAD = 0.0;
         },
         {},
         8},
    };
    // Every case rebuilds the same file: budget 30 with three motors, note 31 with two motors and
    // note 32 with one, stock 10, and counters reset.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        datos.execute(QStringLiteral("DELETE FROM CABECERA"));
        datos.execute(QStringLiteral("DELETE FROM LINEA"));
        datos.execute(QStringLiteral("DELETE FROM CABECERAPRESUPUESTO"));
        datos.execute(QStringLiteral("DELETE FROM LINEAPRESUPUESTO"));
        datos.execute(QStringLiteral("DELETE FROM APUNTES"));
        datos.execute(QStringLiteral("DELETE FROM PAGADAS"));
        datos.execute(QStringLiteral("UPDATE ARTICULOS SET EXISTENCIAS = 10"));
        datos.execute(QStringLiteral("UPDATE CONFIGURACION SET N_FRA = 7, NUMEROREAL = 40"));
        datos.execute(QStringLiteral("UPDATE ENTRADAS SET FACTURADO = 0"));
        add("CABECERAPRESUPUESTO", {{"FRAREAL", 30}, {"NUMERO", 11}, {"CLIENTE", "Ana Ruiz"}});
        addLine("LINEAPRESUPUESTO", 30, "MOT-1", "100", 3);
        addNote(31, 2, QDate(2025, 12, 1), QStringLiteral("Ana Ruiz"));
        // Note 31's motor quantity is raised to 2 after the fact, so the stock cases can tell the
        // two notes apart.
        datos.execute(QStringLiteral("UPDATE LINEA SET CANTIDAD = 2 WHERE NUMEROREAL = 31"));
        addNote(32, 3, QDate(2025, 12, 2), QStringLiteral("Ana Ruiz"));

        std::optional<zentrafix::TakenBudget> budget = zentrafix::budgetForInvoice(datos, 30, 21.0);
        ASSERT_TRUE(budget);
        budget->lines[0].taken = 1;
        EditedDocument doc = invoice();
        doc.taken = {*budget, takenNote(31, 2), takenNote(32, 4)}; // lines 1; 2 and 3; 4 and 5
        doc.lines.clear();
        for (const zentrafix::TakenDocument& t : doc.taken)
            doc.lines.insert(doc.lines.end(), t.lines.begin(), t.lines.end());
        // The file is changed after taking, as another user might change it, before the save
        // compares it.
        if (k.elsewhere)
            datos.execute(QString::fromUtf8(k.elsewhere));
        if (k.edit)
            k.edit(doc);
        const int notes = count("CABECERA");
        const int noteLines = count("LINEA");

        EXPECT_EQ(storeNewDocument(datos, doc, kToday), k.refusal);
        if (k.refusal.isEmpty()) {
            EXPECT_EQ(count("CABECERA"), 1);
            EXPECT_EQ(count("CABECERAPRESUPUESTO") + count("LINEAPRESUPUESTO"), 0);
            // On success the notes' rows are gone, so LINEA holds just the invoice's own lines.
            EXPECT_EQ(count("LINEA"), int(doc.lines.size()));
        } else {
            // A refusal deletes nothing: both notes and the budget stay, and no counter or posting
            // moves.
            EXPECT_EQ(count("CABECERA"), notes);
            EXPECT_EQ(count("LINEA"), noteLines);
            EXPECT_EQ(count("CABECERAPRESUPUESTO"), 1);
            EXPECT_EQ(count("APUNTES") + count("PAGADAS"), 0);
            EXPECT_EQ(config("N_FRA"), 7);
        }
        EXPECT_EQ(stock(), k.stock);
    }
}

TEST(PostingConcept, CutsTheWholeConceptTo45Characters)
{
    const QString name = QString(60, QLatin1Char('x'));
    // The number is written with dotted grouping, then a dash, then the name. The whole text is
    // cut to 45 characters.
    const QString text = zentrafix::postingConcept(1234, name);
    EXPECT_EQ(text.size(), 45);
    EXPECT_TRUE(text.startsWith(QStringLiteral("1.234-xxx")));
}

} // namespace
