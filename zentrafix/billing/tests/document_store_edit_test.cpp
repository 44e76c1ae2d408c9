/*
 * Tests the store's write paths for documents already stored: storeFoundDocument (edit-save) and
 * deleteDocument, plus storeNewDocument refusals. The fixture stores two documents per editor.
 * Whole tables are captured as text before each write and compared afterwards. This shows that a
 * write changes only its own header, lines, PAGADAS row, APUNTES posting, stock and counters. It
 * also shows that refusals, which come back as returned text, and database failures, which are
 * thrown as db::Error, leave every table as it was.
 */
#include "document_store_fixture.h"

using namespace store_test;
using zentrafix::deleteDocument;
using zentrafix::storeFoundDocument;
using zentrafix::storeNewDocument;

namespace {

// Two stored documents of each editor: key 40 (the one edited or deleted) and key 50.
class StoreEditTest : public StoreTest {
protected:
    // Each editor gets the fixture document under key 40 and a copy under key 50. The copy has the
    // next number, so invoices 7 and 8 exist, and a single labour line.
    StoreEditTest()
    {
        for (const EditedDocument& d : {invoice(), budget(), order()}) {
            EXPECT_EQ(storeNewDocument(datos, d, kToday), QString());
            EditedDocument other = d;
            other.key = 50;
            other.number += 1;
            other.lines = {labour()};
            EXPECT_EQ(storeNewDocument(datos, other, kToday), QString());
        }
    }

    // Rows are kept in the order read, and the defaulted == compares the lists in that order.
    struct Snapshot {
        QStringList rows;
        bool operator==(const Snapshot&) const = default;
    };
    // Every row of the tables, as text, to compare before and after.
    Snapshot snapshot(std::initializer_list<const char*> tables, const db::Condition& where = {})
    {
        Snapshot s;
        for (const char* table : tables) {
            db::Recordset rs = datos.openRecordset(QString::fromLatin1(table), where);
            for (int r = 0; r < rs.recordCount(); ++r) {
                QStringList cells;
                for (const db::Value& v : rs.rowAt(r))
                    cells << v.toString();
                // Each row is prefixed with its table name, so equal cells from different tables
                // do not compare as the same row.
                s.rows << QString::fromLatin1(table) + QLatin1Char(':') + cells.join(QLatin1Char('|'));
            }
        }
        return s;
    }
    // The stored document of key 40 of that editor.
    EditedDocument documentOf(EditorKind editor) const
    {
        return editor == EditorKind::Invoice ? invoice() : editor == EditorKind::Budget ? budget() : order();
    }
    // Covers every table these tests expect a write to touch or leave alone.
    Snapshot everything()
    {
        return snapshot({"CABECERA", "LINEA", "PAGADAS", "APUNTES", "CABECERAPRESUPUESTO", "LINEAPRESUPUESTO",
                         "CABECERAPEDIDO", "LINEAPEDIDO", "CONFIGURACION", "ARTICULOS", "ENTRADAS"});
    }
};

TEST_F(StoreEditTest, EditSaveReplacesOnlyItsHeaderAndLinesAndKeepsCollectionsUpToDate)
{
    const Snapshot otherBefore = snapshot({"CABECERA", "PAGADAS"}, db::eq(QStringLiteral("FRAREAL"), 50));
    const Snapshot otherLinesBefore = snapshot({"LINEA"}, db::eq(QStringLiteral("NUMEROREAL"), 50));
    const Snapshot untouched = snapshot({"CONFIGURACION", "ARTICULOS", "ENTRADAS", "CABECERAPRESUPUESTO",
                                         "LINEAPRESUPUESTO", "CABECERAPEDIDO", "LINEAPEDIDO"});
    // The key-50 invoice's posting is found by its concept, which has the form number-client.
    const Snapshot otherPosting
        = snapshot({"APUNTES"}, db::eq(QStringLiteral("CONCEPTO"), QStringLiteral("8-Ana Ruiz")));

    // The counter is saved so it can be put back before the untouched snapshot is compared.
    const qint64 nextInvoice = datos.scalar(QStringLiteral("SELECT N_FRA FROM CONFIGURACION")).toInt64();
    // Found with its own rates; today's rates have changed meanwhile.
    datos.execute(QStringLiteral("UPDATE CONFIGURACION SET IVA1 = 18, IVA2 = 8"));
    EditedDocument doc = invoice();
    doc.number = 70;
    doc.date = QDate(2026, 1, 2);
    // Name and APARATO are changed here, yet the stored CLIENTE, DIRECCION and APARATO must stay
    // as they were.
    doc.counterparty = QStringLiteral("Otro nombre"); // client and address keep what was stored
    doc.APARATO = QStringLiteral("Otro aparato");
    // With discount and carriage at zero the total is 200 bases + 31 VAT + 10.4 surcharge = 241.4.
    doc.totals.discountPercent = c("0");
    doc.totals.carriage = c("0");
    doc.lines = {labour(), motor(), labour()};
    ASSERT_EQ(storeFoundDocument(datos, doc), QString());

    db::Recordset h = only("CABECERA", db::eq(QStringLiteral("FRAREAL"), 40));
    EXPECT_EQ(h.value(QStringLiteral("NUMERO")).toInt64(), 70);
    EXPECT_EQ(h.value(QStringLiteral("FECHA")).toString(), QStringLiteral("02/01/2026"));
    // FECHA is held as dd/MM/yyyy text and FECHAREAL as a yyyymmdd integer, so 2 January 2026
    // gives 20260102.
    EXPECT_EQ(h.value(QStringLiteral("FECHAREAL")).toInt64(), 20260102);
    EXPECT_EQ(h.value(QStringLiteral("CLIENTE")).toString(), QStringLiteral("Ana Ruiz"));
    EXPECT_EQ(h.value(QStringLiteral("DIRECCION")).toString(), QStringLiteral("Mayor 1"));
    EXPECT_EQ(h.value(QStringLiteral("APARATO")).toString(), QStringLiteral("Lavadora"));
    // Recomputed from all three lines at the document's rates: 100 at 21 %, 100 at 10 %,
    // surcharge 5.2 % of 200.
    EXPECT_EQ(money(h.value(QStringLiteral("NETO"))), c("100"));
    EXPECT_EQ(money(h.value(QStringLiteral("NETO2"))), c("100"));
    EXPECT_EQ(h.value(QStringLiteral("TIVA")).toDouble(), 21.0);
    EXPECT_EQ(money(h.value(QStringLiteral("IIVA"))), c("21"));
    EXPECT_EQ(money(h.value(QStringLiteral("IIVA2"))), c("10"));
    EXPECT_EQ(money(h.value(QStringLiteral("IRE"))), c("10.4"));
    EXPECT_EQ(money(h.value(QStringLiteral("TOTAL"))), c("241.4"));

    // The lines are read in stored order, and each must carry the new number 70.
    const QStringList codes = [&] {
        QStringList out;
        db::Recordset rs = datos.openRecordset(QStringLiteral("LINEA"), db::eq(QStringLiteral("NUMEROREAL"), 40));
        for (; !rs.eof(); rs.moveNext()) {
            EXPECT_EQ(rs.value(QStringLiteral("NUMERO")).toInt64(), 70);
            out << rs.value(QStringLiteral("DESCRIPCION")).toString();
        }
        return out;
    }();
    EXPECT_EQ(codes, (QStringList{"Mano de obra", "Motor", "Mano de obra"}));

    db::Recordset p = only("PAGADAS", db::eq(QStringLiteral("FRAREAL"), 40));
    EXPECT_EQ(p.value(QStringLiteral("NUMERO")).toInt64(), 70);
    EXPECT_EQ(p.value(QStringLiteral("FECHAREAL")).toInt64(), 20260102);
    // The PAGADAS row holds the sum of both bases (100 + 100) and of both VAT amounts (21 + 10).
    EXPECT_EQ(money(p.value(QStringLiteral("NETO"))), c("200"));
    EXPECT_EQ(money(p.value(QStringLiteral("IIVA"))), c("31"));
    EXPECT_EQ(money(p.value(QStringLiteral("TOTAL"))), c("241.4"));
    EXPECT_EQ(p.value(QStringLiteral("CLIENTE")).toString(), QStringLiteral("Ana Ruiz"));

    EXPECT_EQ(snapshot({"CABECERA", "PAGADAS"}, db::eq(QStringLiteral("FRAREAL"), 50)), otherBefore);
    EXPECT_EQ(snapshot({"LINEA"}, db::eq(QStringLiteral("NUMEROREAL"), 50)), otherLinesBefore);
    // The number taken moves the invoice counter past it; nothing else of the row changes.
    EXPECT_EQ(datos.scalar(QStringLiteral("SELECT N_FRA FROM CONFIGURACION")).toInt64(), 71);
    datos.execute(QStringLiteral("UPDATE CONFIGURACION SET IVA1 = 21, IVA2 = 10, N_FRA = %1").arg(nextInvoice));
    // The same motors: the stock stays.
    EXPECT_EQ(snapshot({"CONFIGURACION", "ARTICULOS", "ENTRADAS", "CABECERAPRESUPUESTO", "LINEAPRESUPUESTO",
                        "CABECERAPEDIDO", "LINEAPEDIDO"}),
              untouched);
    // The posting follows the invoice's number, date and amounts, the other's stays.
    ASSERT_EQ(count("APUNTES"), 2);
    // The posting's concept follows the new number, becoming 70-Ana Ruiz.
    db::Recordset a = only("APUNTES", db::eq(QStringLiteral("CONCEPTO"), QStringLiteral("70-Ana Ruiz")));
    EXPECT_EQ(a.value(QStringLiteral("NUMERO")).toInt64(), 1);
    EXPECT_EQ(a.value(QStringLiteral("FECHAREAL")).toInt64(), 20260102);
    EXPECT_EQ(money(a.value(QStringLiteral("INGRESOS"))), c("200"));
    EXPECT_EQ(money(a.value(QStringLiteral("IIVA"))), c("31"));
    EXPECT_EQ(money(a.value(QStringLiteral("IRE"))), c("10.4"));
    EXPECT_EQ(snapshot({"APUNTES"}, db::eq(QStringLiteral("CONCEPTO"), QStringLiteral("8-Ana Ruiz"))), otherPosting);
}

// kEditors is indexed by int(EditorKind), so its rows must stay in the enum's order: Invoice,
// Budget, Order.
struct EditorTables {
    EditorKind editor;
    const char* header;
    const char* lines;
    const char* refusal;
    // This suffix is added to refusal only when the key is positive but no stored document has it.
    const char* gone; // why, when the document was stored and is no more
};
const EditorTables kEditors[] = {
    {EditorKind::Invoice, "CABECERA", "LINEA", "No se puede grabar la factura",
     ": este documento ya no está grabado (se borró o pasó a una factura)"},
    {EditorKind::Budget, "CABECERAPRESUPUESTO", "LINEAPRESUPUESTO", "No se puede grabar la factura",
     ": este documento ya no está grabado (se borró o pasó a una factura)"},
    {EditorKind::Order, "CABECERAPEDIDO", "LINEAPEDIDO", "No se puede grabar",
     ": este documento ya no está grabado (se borró)"},
};

TEST_F(StoreEditTest, EditSaveOfBudgetsAndOrdersTouchesOnlyTheirDocument)
{
    for (EditedDocument doc : {budget(), order()}) {
        const EditorTables& t = kEditors[int(doc.editor)];
        SCOPED_TRACE(t.header);
        // Captures everything except document 40 of the current editor: the invoice tables whole,
        // plus this editor's other header and line rows.
        const auto rest = [&] {
            Snapshot s
                = snapshot({"CABECERA", "LINEA", "PAGADAS", "APUNTES", "CONFIGURACION", "ARTICULOS", "ENTRADAS"});
            s.rows << snapshot({t.header}, db::ne(QStringLiteral("FRAREAL"), 40)).rows
                   << snapshot({t.lines}, db::ne(QStringLiteral("NUMEROREAL"), 40)).rows;
            return s;
        };
        const Snapshot before = rest();
        doc.number = 99;
        doc.lines = {motor()};
        // A single motor line gives NETO 100, and the number becomes 99.
        ASSERT_EQ(storeFoundDocument(datos, doc), QString());

        db::Recordset h = only(t.header, db::eq(QStringLiteral("FRAREAL"), 40));
        EXPECT_EQ(h.value(QStringLiteral("NUMERO")).toInt64(), 99);
        EXPECT_EQ(money(h.value(QStringLiteral("NETO"))), c("100"));
        EXPECT_EQ(h.value(QStringLiteral("CLIENTE")).toString(), doc.counterparty);
        EXPECT_EQ(count(t.lines, db::eq(QStringLiteral("NUMEROREAL"), 40)), 1);
        EXPECT_EQ(rest(), before);
    }
}

TEST_F(StoreEditTest, EditSaveWithoutALoadedDocumentIsRefusedAndChangesNothing)
{
    const Snapshot before = everything();
    for (const EditorTables& t : kEditors) {
        SCOPED_TRACE(t.header);
        EditedDocument doc = documentOf(t.editor);
        doc.lines = {motor()};
        // Keys 0 and -3 get the bare refusal; key 45 is positive but stored nowhere, so the "gone"
        // reason is appended.
        for (qint64 key : {qint64(0), qint64(-3), qint64(45)}) {
            doc.key = key;
            const QString why = key > 0 ? QString::fromUtf8(t.gone) : QString();
            EXPECT_EQ(storeFoundDocument(datos, doc), QString::fromUtf8(t.refusal) + why) << key;
        }
    }
    EditedDocument unmatched = invoice();
    unmatched.lines[0].IVA = 7.0;
    EXPECT_TRUE(storeFoundDocument(datos, unmatched).contains(QStringLiteral("línea 1")));
    EXPECT_EQ(everything(), before);
}

// A document none of whose lines has an article or an amount bills nothing: it is neither
// stored nor stored again, and takes no number, in any editor.
TEST_F(StoreEditTest, ADocumentWithNothingToBillIsRefusedAndTakesNoNumber)
{
    const QString nothingToBill
        = QStringLiteral("El documento no tiene ninguna línea con artículo o importe; no se puede grabar");
    // None of the four line sets bills anything: no lines, a description only, amounts of zero,
    // and a code made only of spaces, so a blank code counts as no article.
    EditedLine described; // as the grid keeps a line of which only the description was typed
    described.DESCRIPCION = QStringLiteral("Revisión");
    EditedLine zero = described; // amounts typed as 0
    zero.CANTIDAD = 1.0;
    zero.IVA = 21.0;
    zero.NETO = zero.PU = zero.PT = c("0");
    EditedLine blankCode = zero;
    blankCode.CODIGO = QStringLiteral("   ");
    const std::vector<std::vector<EditedLine>> nothing = {{}, {described}, {zero}, {described, blankCode}};

    const Snapshot before = everything();
    for (const EditorTables& t : kEditors) {
        SCOPED_TRACE(t.header);
        EditedDocument doc = documentOf(t.editor);
        for (const std::vector<EditedLine>& lines : nothing) {
            SCOPED_TRACE(lines.size());
            doc.lines = lines;
            // The same text is expected both for a new document under key 60 and for an edit-save
            // of the stored key 40.
            doc.key = 60;
            EXPECT_EQ(storeNewDocument(datos, doc, kToday), nothingToBill);
            doc.key = 40;
            EXPECT_EQ(storeFoundDocument(datos, doc), nothingToBill);
        }
    }
    EXPECT_EQ(everything(), before);

    // An article without a price bills something (its price is written in later), and so
    // does a line with an amount and no article.
    EditedDocument doc = invoice();
    EditedLine unpriced;
    unpriced.CODIGO = QStringLiteral("MOT-1");
    unpriced.CANTIDAD = 1.0;
    doc.lines = {unpriced};
    // A line with an article code and a quantity but no price is accepted on edit-save.
    EXPECT_EQ(storeFoundDocument(datos, doc), QString());
    EditedLine amount = described;
    amount.IVA = 10.0;
    amount.PT = c("35");
    doc.lines = {described, amount};
    doc.key = 60;
    // Number 20 is used by neither invoice 7 nor invoice 8, so the number check does not refuse
    // this new document.
    doc.number = 20;
    EXPECT_EQ(storeNewDocument(datos, doc, kToday), QString());
}

TEST_F(StoreEditTest, AFailingEditSaveOrDeleteLeavesNoTrace)
{
    const Snapshot before = everything();
    EditedDocument more = invoice();
    // Raising the quantity to 5 makes the edit-save move stock before the later writes that are
    // made to fail.
    more.lines[0].CANTIDAD = 5.0; // moves stock before the posting fails
    // Each write that fails, after the stock moved where it moves.
    const struct {
        const char* trigger;
        bool edit;
    } failures[] = {
        {"BEFORE INSERT ON LINEA", true},    {"BEFORE UPDATE ON APUNTES", true},  {"BEFORE UPDATE ON PAGADAS", true},
        {"BEFORE DELETE ON PAGADAS", false}, {"BEFORE DELETE ON APUNTES", false}, {"BEFORE DELETE ON CABECERA", false},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.trigger);
        // Each trigger aborts one write. The test then requires a thrown db::Error with every
        // table unchanged, so all the steps before the failing write must be undone.
        datos.execute(QStringLiteral("CREATE TRIGGER fail %1 BEGIN SELECT RAISE(ABORT, 'locked'); END")
                          .arg(QString::fromLatin1(f.trigger)));
        if (f.edit) {
            EXPECT_THROW(storeFoundDocument(datos, more), db::Error);
        } else {
            EXPECT_THROW(deleteDocument(datos, EditorKind::Invoice, 40), db::Error);
        }
        // The trigger is always named fail and dropped here, so only one exists at a time and the
        // next case starts clean.
        datos.execute(QStringLiteral("DROP TRIGGER fail"));
        EXPECT_EQ(everything(), before);
    }
}

// Storing an invoice again moves each article's stock by what its lines take more or less
// than the lines stored: quantities changed, articles added, removed or changed for another.
TEST_F(StoreEditTest, EditSaveMovesStockByTheDifferenceOfTheLines)
{
    // The cable starts with a stock of 30.
    datos.execute(
        QStringLiteral("INSERT INTO ARTICULOS (CODIGO, DESCRIPCION, EXISTENCIAS) VALUES ('CAB-HDMI', 'Cable', 30)"));
    auto stockOf = [&](const char* code) {
        return datos
            .scalar(QStringLiteral("SELECT EXISTENCIAS FROM ARTICULOS WHERE CODIGO = ?"), {QString::fromLatin1(code)})
            .toDouble();
    };
    // Every line is at 21 % VAT with amounts of 1, so only the code and quantity vary between
    // steps.
    auto line = [](const char* code, double quantity) {
        return EditedLine{
            QString::fromLatin1(code), 21.0, QStringLiteral("Pieza"), quantity, c("1"), c("1"), std::nullopt, c("1")};
    };
    // Stored: 2 motors (MOT-1 at 8, CAB-HDMI at 30).
    const struct {
        const char* what;
        std::vector<EditedLine> lines;
        double motors, cables;
    } steps[] = {
        {"10 motors in place of 2", {line("MOT-1", 10)}, 0, 30},
        {"12 motors", {line("MOT-1", 12)}, -2, 30},
        {"a cable added", {line("MOT-1", 12), line("CAB-HDMI", 3)}, -2, 27},
        {"the motors split over two lines", {line("MOT-1", 5), line("CAB-HDMI", 3), line("MOT-1", 7)}, -2, 27},
        {"the motors removed, a line by hand", {line("CAB-HDMI", 3), labour()}, 10, 27},
        {"the cable changed for a motor", {line("MOT-1", 3), labour()}, 7, 30},
    };
    // Each step is compared with the lines the previous step stored. Motors: 8 − (10 − 2) = 0,
    // then 0 − 2 = −2; a split into 5 + 7 changes nothing; removing all 12 gives 10; 3 new motors
    // give 7, and the cable returns from 27 to 30. Stock is allowed to go negative.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        EditedDocument doc = invoice();
        doc.lines = step.lines;
        ASSERT_EQ(storeFoundDocument(datos, doc), QString());
        EXPECT_EQ(stockOf("MOT-1"), step.motors);
        EXPECT_EQ(stockOf("CAB-HDMI"), step.cables);
    }
    // Deleted, everything it took goes back.
    ASSERT_EQ(deleteDocument(datos, EditorKind::Invoice, 40), QString());
    // Deleting gives back the 3 motors of the last step, 7 + 3 = 10, and the cable stays at 30.
    EXPECT_EQ(stockOf("MOT-1"), 10.0);
    EXPECT_EQ(stockOf("CAB-HDMI"), 30.0);
}

// Lines moved in from delivery notes were counted out of stock by their notes; once the
// invoice is stored, its notes are gone and the lines are the invoice's: storing it again
// moves nothing, deleting it gives them back.
TEST_F(StoreEditTest, LinesMovedInFromDeliveryNotesAreTheInvoicesOnceStored)
{
    ASSERT_EQ(stock(), 8.0); // invoice 7 took 2 motors
    // Note 61 takes 3 motors, and the stock is set to 5 to match 8 − 3, as the note's own save
    // left it.
    addNote(61, 4, QDate(2026, 1, 5), QStringLiteral("Ana Ruiz"));
    datos.execute(QStringLiteral("UPDATE LINEA SET CANTIDAD = 3 WHERE NUMEROREAL = 61"));
    datos.execute(QStringLiteral("UPDATE ARTICULOS SET EXISTENCIAS = 5")); // as the note's save left it
    EditedDocument summary = invoice();
    summary.key = 60;
    summary.number = 9;
    summary.ticketKey = 0;
    summary.taken = {takenNote(61)};
    // The summary's lines are exactly the lines taken from the note.
    summary.lines = summary.taken[0].lines;
    ASSERT_EQ(storeNewDocument(datos, summary, kToday), QString());
    // Neither the first store nor the edit-save moves stock, because the note already counted
    // those 3 motors out.
    EXPECT_EQ(stock(), 5.0);
    ASSERT_EQ(storeFoundDocument(datos, summary), QString());
    EXPECT_EQ(stock(), 5.0);
    ASSERT_EQ(deleteDocument(datos, EditorKind::Invoice, 60), QString());
    // Deleting the invoice gives back the 3 motors: 5 + 3 = 8.
    EXPECT_EQ(stock(), 8.0);
}

TEST_F(StoreEditTest, DeleteRemovesOnlyThatDocumentAndItsOutstandingRow)
{
    const Snapshot before = everything();
    // Key 0 and an unknown positive key each get their own text, and a negative key is refused
    // too, all before anything is written.
    EXPECT_EQ(deleteDocument(datos, EditorKind::Invoice, 0), QStringLiteral("No hay ningún documento que borrar"));
    EXPECT_FALSE(deleteDocument(datos, EditorKind::Order, -1).isEmpty());
    EXPECT_EQ(deleteDocument(datos, EditorKind::Budget, 45),
              QStringLiteral("No se ha borrado nada: este documento ya no está grabado (se borró antes o pasó a "
                             "una factura)"));
    EXPECT_EQ(everything(), before);

    const Snapshot kept = snapshot({"CONFIGURACION", "ENTRADAS"});
    const Snapshot otherPosting
        = snapshot({"APUNTES"}, db::eq(QStringLiteral("CONCEPTO"), QStringLiteral("8-Ana Ruiz")));
    const double stockBefore = stock();
    // Key 40 is deleted in each editor in turn, and the key-50 rows of that editor are checked as
    // unchanged.
    for (const EditorTables& t : kEditors) {
        SCOPED_TRACE(t.header);
        const Snapshot others = snapshot({t.header}, db::eq(QStringLiteral("FRAREAL"), 50));
        const Snapshot otherLines = snapshot({t.lines}, db::eq(QStringLiteral("NUMEROREAL"), 50));
        ASSERT_EQ(deleteDocument(datos, t.editor, 40), QString());
        EXPECT_EQ(count(t.header, db::eq(QStringLiteral("FRAREAL"), 40)), 0);
        EXPECT_EQ(count(t.lines, db::eq(QStringLiteral("NUMEROREAL"), 40)), 0);
        EXPECT_EQ(snapshot({t.header}, db::eq(QStringLiteral("FRAREAL"), 50)), others);
        EXPECT_EQ(snapshot({t.lines}, db::eq(QStringLiteral("NUMEROREAL"), 50)), otherLines);
    }
    // The invoice's outstanding row and posting went with it, and its two motors went back
    // into stock; the other invoice's rows stay, and the counters and ticket as they were.
    EXPECT_EQ(count("PAGADAS", db::eq(QStringLiteral("FRAREAL"), 40)), 0);
    EXPECT_EQ(count("PAGADAS", db::eq(QStringLiteral("FRAREAL"), 50)), 1);
    EXPECT_EQ(count("APUNTES"), 1);
    EXPECT_EQ(snapshot({"APUNTES"}), otherPosting);
    // Across all three deletes, the stock rises by exactly the 2 motors of the deleted invoice.
    EXPECT_EQ(stock(), stockBefore + 2);
    EXPECT_EQ(snapshot({"CONFIGURACION", "ENTRADAS"}), kept);
}

} // namespace

namespace {

TEST_F(StoreEditTest, AnInvoiceNumberIsUniqueWithinItsSeries)
{
    // Stored: invoices 7 (key 40) and 8 (key 50).
    struct Case {
        const char* what;
        bool found; // edit-save of key 40, else a new document under key 60
        bool isInvoice;
        qint64 number;
        const char* refusal;
    };
    // Numbers must be unique among invoices. A delivery note may reuse an invoice's number, and an
    // edit-save may keep its own number.
    const Case cases[] = {
        {"new invoice, number of another", false, true, 8, "El número de factura 8 ya está usado: escriba otro"},
        {"edit-save, number of another", true, true, 8, "El número de factura 8 ya está usado: escriba otro"},
        {"new delivery note, an invoice's number", false, false, 8, ""},
        {"edit-save keeping its own number", true, true, 7, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const Snapshot before = everything();
        EditedDocument doc = invoice();
        doc.key = k.found ? 40 : 60;
        doc.isInvoice = k.isInvoice;
        doc.number = k.number;
        const QString result = k.found ? storeFoundDocument(datos, doc) : storeNewDocument(datos, doc, kToday);
        EXPECT_EQ(result, QString::fromUtf8(k.refusal));
        // Only the refused cases require the tables to be unchanged, since the accepted cases
        // write.
        if (*k.refusal) {
            EXPECT_EQ(everything(), before);
        }
    }
    // The accepted note is the only non-invoice row numbered 8.
    EXPECT_EQ(count("CABECERA", db::eq(QStringLiteral("FACTURA"), false) && db::eq(QStringLiteral("NUMERO"), 8)), 1);
    // The delivery note used up the same number in its own counter.
    EXPECT_EQ(datos.scalar(QStringLiteral("SELECT N_ALB FROM CONFIGURACION")).toInt64(), 9);
}

} // namespace
