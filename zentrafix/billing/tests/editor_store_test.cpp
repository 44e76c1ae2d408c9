#include "editor_fixture.h"

#include <QLineEdit>

using namespace editor_test;

namespace {

const QDate kDate(2026, 3, 2);

class EditorStoreTest : public EditorTest {
protected:
    // An invoice for ANA RUIZ dated 02/03/2026: 2 motors and labour, carriage 12.
    //   nets 180 + 30; 10 % off: 162 + 27 (BT 189); VAT 34.02 + 2.70; 5.2 %: 9.828;
    //   total 189 + 12 + 36.72 + 9.828 = 247.548, stored as shown: 247.55
    FACTURAS* invoice()
    {
        auto* f = editor<FACTURAS>("FACTURAS");
        startNew(f, "ANA");
        f->numero[4]->setText(kDate.toString("dd/MM/yyyy"));
        codeLine(f, "MOT-1", "2");
        codeLine(f, "MO");
        carriage(f, "12");
        return f;
    }
};

} // namespace

TEST_F(EditorStoreTest, SavingAnInvoiceWritesEveryTableItTouches)
{
    FACTURAS* f = invoice();
    acceptNext(); // the client's one ticket
    f->Command3_Click();
    f->pg->setChecked(true);
    f->GRABA_FACTURA();
    ASSERT_EQ(prompts(), QStringList());

    const db::Condition key = db::eq("FRAREAL", 41);
    EXPECT_EQ(count("CABECERA"), 1);
    EXPECT_EQ(field("CABECERA", key, "NUMERO").toInt(), 7);
    EXPECT_TRUE(field("CABECERA", key, "FACTURA").toBool());
    EXPECT_EQ(field("CABECERA", key, "FECHA").toString(), "02/03/2026");
    EXPECT_EQ(field("CABECERA", key, "FECHAREAL").toInt(), 20260302);
    EXPECT_EQ(field("CABECERA", key, "CIF").toString(), "12345678Z");
    EXPECT_EQ(field("CABECERA", key, "APARATO").toString(), "TELEVISOR 501");
    EXPECT_EQ(scaled(field("CABECERA", key, "TOTAL")), scaled("247.55"));
    EXPECT_EQ(scaled(field("CABECERA", key, "PORTES")), scaled("12"));
    EXPECT_EQ(field("CABECERA", key, "TIVA2").toDouble(), 10.0);

    db::Recordset lines = datos().openRecordset("LINEA", db::eq("NUMEROREAL", 41));
    ASSERT_EQ(lines.recordCount(), 2);
    EXPECT_EQ(column(lines, "CODIGO"), QStringList({"MOT-1", "MO"}));
    EXPECT_EQ(column(lines, "NUMERO"), QStringList({"7", "7"}));

    EXPECT_EQ(configField("N_FRA").toInt(), 8);
    EXPECT_EQ(configField("N_ALB").toInt(), 3);
    EXPECT_EQ(configField("NUMEROREAL").toInt(), 42);
    EXPECT_TRUE(field("ENTRADAS", db::eq("NUMEROREAL", 30), "FACTURADO").toBool());
    EXPECT_EQ(field("ARTICULOS", db::eq("CODIGO", "MOT-1"), "EXISTENCIAS").toDouble(), 8.0);
    EXPECT_EQ(scaled(field("PAGADAS", key, "TOTAL")), scaled("247.55"));
    EXPECT_EQ(field("APUNTES", {}, "CONCEPTO").toString(), "7-ANA RUIZ");
    EXPECT_EQ(scaled(field("APUNTES", {}, "INGRESOS")), scaled("189"));

    // The lines stay on screen; the scratch rows are still the editor's.
    EXPECT_EQ(f->lineModel()->lineCount(), 2);
}

TEST_F(EditorStoreTest, ADeliveryNoteAndAnInvoiceWithTheRibbonUpPostNothingOutstanding)
{
    FACTURAS* f = invoice();
    f->option3d7->setChecked(true);
    f->pg->setChecked(true);
    f->GRABA_FACTURA();
    EXPECT_FALSE(field("CABECERA", db::eq("FRAREAL", 41), "FACTURA").toBool());
    EXPECT_EQ(field("CABECERA", db::eq("FRAREAL", 41), "NUMERO").toInt(), 3);
    EXPECT_EQ(configField("N_ALB").toInt(), 4);
    EXPECT_EQ(configField("N_FRA").toInt(), 7);
    EXPECT_EQ(count("PAGADAS"), 0);
    EXPECT_EQ(count("APUNTES"), 0);

    startNew(f, "LUIS");
    EXPECT_EQ(f->key(), 43);                // a saved document's successor skips one key
    EXPECT_TRUE(f->option3d7->isChecked()); // New keeps the kind
    f->option3d4->setChecked(true);
    codeLine(f, "MO");
    f->pg->setChecked(false);
    f->GRABA_FACTURA();
    EXPECT_EQ(count("PAGADAS"), 0);
    EXPECT_EQ(count("APUNTES"), 1);
}

// An unpaid invoice stored, then New: the ribbon says plainly it is up again, and the
// next invoice is not listed as outstanding.
TEST_F(EditorStoreTest, NewResetsThePendingRibbonWhichShowsItsState)
{
    FACTURAS* f = invoice();
    EXPECT_EQ(f->pg->text(), "Pendiente de pago: NO");
    f->pg->setChecked(true);
    EXPECT_EQ(f->pg->text(), "Pendiente de pago: SÍ");
    EXPECT_TRUE(f->pg->font().bold());
    f->GRABA_FACTURA();
    ASSERT_EQ(count("PAGADAS"), 1);

    startNew(f, "LUIS");
    EXPECT_FALSE(f->pg->isChecked());
    EXPECT_EQ(f->pg->text(), "Pendiente de pago: NO");
    EXPECT_FALSE(f->pg->font().bold());
    codeLine(f, "MO");
    f->GRABA_FACTURA();
    EXPECT_EQ(count("PAGADAS"), 1);
    EXPECT_EQ(count("APUNTES"), 2);
}

TEST_F(EditorStoreTest, BudgetsAndOrdersAreStoredInTheirOwnTables)
{
    auto* b = editor<PRESUPUESTOS>("PRESUPUESTOS");
    startNew(b, "ANA");
    codeLine(b, "MOT-1", "2");
    b->GRABA_FACTURA();
    const db::Condition budget = db::eq("FRAREAL", b->key());
    EXPECT_EQ(field("CABECERAPRESUPUESTO", budget, "NUMERO").toInt(), 11);
    EXPECT_EQ(field("CABECERAPRESUPUESTO", budget, "APARATO").toString(), "TELEVISOR 501");
    EXPECT_EQ(scaled(field("CABECERAPRESUPUESTO", budget, "TOTAL")), scaled("196.02"));
    EXPECT_EQ(count("LINEAPRESUPUESTO", db::eq("NUMEROREAL", b->key())), 1);
    EXPECT_EQ(configField("NUMEROPRESUPUESTO").toInt(), 12);
    EXPECT_TRUE(field("ENTRADAS", db::eq("NUMEROREAL", 30), "PRESUPUESTADO").toBool());
    EXPECT_EQ(field("ARTICULOS", db::eq("CODIGO", "MOT-1"), "EXISTENCIAS").toDouble(), 10.0);
    EXPECT_EQ(count("CABECERA") + count("APUNTES"), 0);

    auto* o = editor<PEDIDOS>("PEDIDOS");
    startNew(o, "REC");
    codeLine(o, "MOT-1", "4");
    o->GRABA_FACTURA();
    const db::Condition order = db::eq("FRAREAL", o->key());
    EXPECT_EQ(field("CABECERAPEDIDO", order, "CLIENTE").toString(), "RECAMBIOS SA");
    EXPECT_EQ(field("CABECERAPEDIDO", order, "NUMERO").toInt(), 20);
    EXPECT_EQ(scaled(field("CABECERAPEDIDO", order, "TOTAL")), scaled("293.76"));
    EXPECT_EQ(count("LINEAPEDIDO", db::eq("NUMEROREAL", o->key())), 1);
    EXPECT_EQ(configField("NUMERO_PEDIDO").toInt(), 21);
}

TEST_F(EditorStoreTest, ARefusedOrFailedSaveIsShownAndTheEditorKeepsItsLines)
{
    FACTURAS* f = invoice();
    // A line at a rate the document does not have.
    type(f, 2, "DESCRIPCION", "RARO", false);
    type(f, 2, "IVA", "7", false);
    type(f, 2, "PT", "5", false);
    f->GRABA_FACTURA();
    ASSERT_EQ(prompts().size(), 1);
    EXPECT_TRUE(prompts().front().contains("línea 3")) << prompts().front().toStdString();
    EXPECT_TRUE(f->Command3D8->isEnabled());
    EXPECT_EQ(count("CABECERA"), 0);

    // A write that fails half way: nothing of the save stays, the error is shown.
    type(f, 2, "IVA", "4", false);
    datos().dropTable("APUNTES");
    messages.clear();
    f->GRABA_FACTURA();
    ASSERT_EQ(prompts().size(), 1);
    EXPECT_TRUE(prompts().front().startsWith("Error:")) << prompts().front().toStdString();
    EXPECT_EQ(count("CABECERA") + count("LINEA") + count("PAGADAS"), 0);
    EXPECT_EQ(configField("N_FRA").toInt(), 7);
    EXPECT_EQ(field("ARTICULOS", db::eq("CODIGO", "MOT-1"), "EXISTENCIAS").toDouble(), 10.0);
    EXPECT_EQ(f->lineModel()->lineCount(), 3);
    EXPECT_TRUE(f->Command3D8->isEnabled());
    EXPECT_TRUE(f->holdsNewDocument());

    // A date or number that cannot be read is refused before anything is written.
    messages.clear();
    f->numero[4]->setText("31/02/2026");
    f->GRABA_FACTURA();
    f->numero[4]->setText("02/03/2026");
    f->numero[6]->setText("siete");
    f->GRABA_FACTURA();
    EXPECT_EQ(prompts(), QStringList({"La fecha del documento no es válida", "El número del documento no es válido"}));
}

TEST_F(EditorStoreTest, AFoundDocumentIsShownWithItsStoredRatesThenEditedAndDeleted)
{
    FACTURAS* f = invoice();
    f->pg->setChecked(true);
    f->GRABA_FACTURA();
    f->ANULA_FACTURA();
    EXPECT_EQ(f->lineModel()->lineCount(), 0);

    // Today's rates change; the document keeps those it was made with.
    setConfig("IVA1", 23.0);
    pickNext("ANA");
    f->busca();
    EXPECT_EQ(f->key(), 41);
    EXPECT_EQ(f->Text11->text(), "41");
    EXPECT_EQ(f->Text1[14]->text(), "ANA RUIZ");
    EXPECT_EQ(box(f, 4), "02/03/2026");
    EXPECT_EQ(box(f, 6), "7");
    EXPECT_EQ(box(f, 5), "3");
    EXPECT_EQ(figures(f, &Row::rate)[0], "21");
    EXPECT_EQ(panel(f).total()->text(), "247,55"); // as stored, until the tick
    EXPECT_EQ(panel(f).carriage()->text(), "12");
    EXPECT_EQ(f->Text2[0]->text(), "");
    EXPECT_TRUE(f->option3d4->isChecked());
    EXPECT_EQ(f->lineModel()->lineCount(), 2);
    f->Timer1_Timer();
    EXPECT_EQ(figures(f, &Row::vat)[0], "34,02");
    EXPECT_EQ(panel(f).total()->text(), "247,55");

    // Edit-save: one more labour line; the stored amounts follow, the counters stay.
    codeLine(f, "MO");
    f->edita_factura();
    ASSERT_EQ(prompts(), QStringList());
    EXPECT_EQ(count("LINEA", db::eq("NUMEROREAL", 41)), 3);
    // 189 + 27 = 216 base; VAT 34.02 + 5.40; 5.2 % = 11.232, 11.23 as shown; + 12 carriage
    EXPECT_EQ(scaled(field("CABECERA", db::eq("FRAREAL", 41), "TOTAL")), scaled("278.65"));
    EXPECT_EQ(field("CABECERA", db::eq("FRAREAL", 41), "TIVA").toDouble(), 21.0);
    EXPECT_EQ(scaled(field("PAGADAS", db::eq("FRAREAL", 41), "TOTAL")), scaled("278.65"));
    EXPECT_EQ(configField("N_FRA").toInt(), 8);
    EXPECT_EQ(configField("NUMEROREAL").toInt(), 42);

    // Delete asks first: No keeps everything, Yes deletes.
    messages.answer(forms::vbNo);
    ASSERT_TRUE(command(zentrafix::Command::BorraFacturas));
    EXPECT_EQ(prompts(), QStringList({"¿Realmente quiere borrar este documento?"}));
    EXPECT_EQ(count("CABECERA"), 1);
    EXPECT_EQ(count("LINEA"), 3);
    EXPECT_EQ(count("PAGADAS"), 1);
    EXPECT_EQ(f->lineModel()->lineCount(), 3);

    messages.clear();
    messages.answer(forms::vbYes);
    ASSERT_TRUE(command(zentrafix::Command::BorraFacturas));
    EXPECT_EQ(prompts(), QStringList({"¿Realmente quiere borrar este documento?", "FACTURA BORRADA"}));
    EXPECT_EQ(count("CABECERA") + count("LINEA") + count("PAGADAS"), 0);
    EXPECT_EQ(f->lineModel()->lineCount(), 0);
    EXPECT_EQ(f->Text1[14]->text(), "");
    EXPECT_EQ(count("LINEAS2"), 0);

    // With nothing loaded, Edit-save and Delete refuse.
    messages.clear();
    f->edita_factura();
    f->BORRA_FACTURA();
    EXPECT_EQ(prompts(), QStringList({"No hay ningún documento cargado", "No hay ningún documento cargado"}));
}

// A found document is priced at its own client's tariff, never at that of the document on
// screen before it: a line added to it, and the document stored again, take that price.
TEST_F(EditorStoreTest, AFoundDocumentIsPricedAtItsClientsTariff)
{
    article("FUS-1", "FUSIBLE", {{"IVA", 21.0}, {"PVP1", money("10.56")}, {"PVP2", money("10.50")}});
    ticket("LUIS PEREZ", 502, 31, QDate(2026, 2, 3));
    auto* f = editor<FACTURAS>("FACTURAS");
    auto* b = editor<PRESUPUESTOS>("PRESUPUESTOS");
    for (DocumentEditor* e : {static_cast<DocumentEditor*>(f), static_cast<DocumentEditor*>(b)}) {
        SCOPED_TRACE(e->objectName().toStdString());
        startNew(e, "LUIS"); // tariff 1
        codeLine(e, "MOT-1");
        e->GRABA_FACTURA();
        const qint64 luis = e->key();
        startNew(e, "ANA"); // tariff 2
        codeLine(e, "MOT-1");
        e->GRABA_FACTURA();
        ASSERT_EQ(prompts(), QStringList());
        ASSERT_TRUE(e->esoption3[4]->isChecked());

        pickNext("LUIS");
        e->busca();
        ASSERT_EQ(e->key(), luis);
        EXPECT_TRUE(e->esoption3[3]->isChecked());
        codeLine(e, "FUS-1");
        EXPECT_EQ(cell(e, 1, "PT"), "10,56");
        e->edita_factura();
        ASSERT_EQ(prompts(), QStringList());
        const QString lines = e->profile().lineTable;
        EXPECT_EQ(scaled(field(lines, db::eq("NUMEROREAL", luis) && db::eq("CODIGO", "FUS-1"), "PT")), scaled("10.56"));

        pickNext("ANA");
        e->busca();
        EXPECT_TRUE(e->esoption3[4]->isChecked());
        e->ANULA_FACTURA();
    }
}

// An invoice whose one line has neither an article nor an amount bills nothing: it is
// refused, and neither stored nor numbered.
TEST_F(EditorStoreTest, AnInvoiceWithNothingToBillIsRefusedAndTakesNoNumber)
{
    auto* f = editor<FACTURAS>("FACTURAS");
    startNew(f, "ANA");
    type(f, 0, "DESCRIPCION", "REVISION", false); // no code, no quantity
    ASSERT_EQ(f->lineModel()->lineCount(), 1);
    f->GRABA_FACTURA();
    EXPECT_EQ(prompts(),
              QStringList({"El documento no tiene ninguna línea con artículo o importe; no se puede grabar"}));
    EXPECT_EQ(count("CABECERA") + count("LINEA") + count("APUNTES"), 0);
    EXPECT_EQ(configField("N_FRA").toInt(), 7);
    EXPECT_EQ(configField("NUMEROREAL").toInt(), 41);
    EXPECT_TRUE(f->Command3D8->isEnabled());
    EXPECT_TRUE(f->holdsNewDocument());

    // With something to bill it is stored under the number it showed.
    messages.clear();
    codeLine(f, "MO");
    f->GRABA_FACTURA();
    ASSERT_EQ(prompts(), QStringList());
    EXPECT_EQ(field("CABECERA", db::eq("FRAREAL", 41), "NUMERO").toInt(), 7);
    EXPECT_EQ(count("LINEA", db::eq("NUMEROREAL", 41)), 2);
}

TEST_F(EditorStoreTest, ACancelledFindLeavesTheEditorAsItWas)
{
    FACTURAS* f = invoice();
    pickNext(QString());
    f->busca();
    EXPECT_EQ(f->lineModel()->lineCount(), 2);
    EXPECT_TRUE(f->Command3D8->isEnabled());
    EXPECT_TRUE(f->holdsNewDocument());

    EXPECT_EQ(f->key(), 41);
    EXPECT_EQ(f->Text1[14]->text(), "ANA RUIZ");
    EXPECT_EQ(prompts(), QStringList());
}

TEST_F(EditorStoreTest, CancelEmptiesTheDocumentButKeepsTheKeyTaken)
{
    FACTURAS* f = invoice();
    f->ANULA_FACTURA();
    EXPECT_EQ(f->lineModel()->lineCount(), 0);
    EXPECT_EQ(count("LINEAS2"), 0);
    EXPECT_EQ(f->Text1[14]->text(), "");
    EXPECT_EQ(panel(f).discountPercent()->text(), "");
    EXPECT_EQ(box(f, 6), "7");
    EXPECT_EQ(box(f, 4), QDate::currentDate().toString("dd/MM/yyyy"));
    EXPECT_EQ(configField("NUMEROREAL").toInt(), 41);
    EXPECT_EQ(count("CABECERA"), 0);
    f->Timer1_Timer();
    EXPECT_EQ(panel(f).total()->text(), "12,00"); // the carriage in force alone
    messages.clear();
    f->GRABA_FACTURA();
    EXPECT_EQ(prompts(), QStringList({"No se puede grabar la factura"}));
}

TEST_F(EditorStoreTest, AnInvoiceOfTheSecondSeriesIsShownButNotStoredAgainFromHere)
{
    addRow("CABECERA",
           {{"FACTURA", true},
            {"NUMERO", 3},
            {"FRAREAL", 9},
            {"SERIE", false},
            {"CLIENTE", "LUIS PEREZ"},
            {"FECHA", "05/01/2026"},
            {"TIVA", 21.0},
            {"TOTAL", money("121")}});
    addRow("LINEA", {{"NUMEROREAL", 9}, {"CODIGO", "MOT-1"}, {"IVA", 21.0}, {"PT", money("100")}});
    auto* f = editor<FACTURAS>("FACTURAS");
    pickNext("LUIS");
    f->busca();
    EXPECT_EQ(box(f, 6), "7"); // its own number has no box on this window
    EXPECT_EQ(f->lineModel()->lineCount(), 1);
    f->edita_factura();
    EXPECT_EQ(prompts(), QStringList({"Esta factura es de la segunda serie: no se puede grabar desde aquí"}));
    EXPECT_EQ(field("CABECERA", db::eq("FRAREAL", 9), "NUMERO").toInt(), 3);
    EXPECT_FALSE(field("CABECERA", db::eq("FRAREAL", 9), "SERIE").toBool());
}

TEST_F(EditorStoreTest, AnInvoiceNumberIsNeverGivenTwice)
{
    // A delivery note found and saved again as an invoice takes the invoice counter's number,
    // and the counter moves past it.
    FACTURAS* f = invoice();
    f->option3d7->setChecked(true);
    f->GRABA_FACTURA();
    ASSERT_EQ(field("CABECERA", db::eq("FRAREAL", 41), "NUMERO").toInt(), 3);
    startNew(f, "LUIS");
    pickNext("ANA");
    f->busca();
    ASSERT_TRUE(f->holdsStoredDocument());
    EXPECT_EQ(box(f, 6), "7");
    f->option3d4->setChecked(true);
    f->edita_factura();
    ASSERT_EQ(prompts(), QStringList());
    EXPECT_TRUE(field("CABECERA", db::eq("FRAREAL", 41), "FACTURA").toBool());
    EXPECT_EQ(field("CABECERA", db::eq("FRAREAL", 41), "NUMERO").toInt(), 7);
    EXPECT_EQ(configField("N_FRA").toInt(), 8);

    f->ANULA_FACTURA();
    startNew(f, "LUIS");
    EXPECT_EQ(box(f, 6), "8");

    // A number typed by hand that another invoice holds is refused; nothing is stored.
    f->numero[6]->setText("7");
    codeLine(f, "MO");
    f->GRABA_FACTURA();
    EXPECT_EQ(prompts(), QStringList({"El número de factura 7 ya está usado: escriba otro"}));
    EXPECT_EQ(count("CABECERA"), 1);
    EXPECT_EQ(configField("N_FRA").toInt(), 8);
    EXPECT_TRUE(f->Command3D8->isEnabled());

    // Put right, it is stored.
    messages.clear();
    f->numero[6]->setText("8");
    f->GRABA_FACTURA();
    EXPECT_EQ(prompts(), QStringList());
    EXPECT_EQ(count("CABECERA", db::eq("NUMERO", 8) && db::eq("FACTURA", true)), 1);
    EXPECT_EQ(configField("N_FRA").toInt(), 9);
}

// F5 with a quantity still open in its cell and carriage typed without Enter: both are
// stored, as Enter would have taken them.
TEST_F(EditorStoreTest, WhatIsStillBeingTypedIsStored)
{
    FACTURAS* f = invoice();
    const QModelIndex quantity = f->lineModel()->index(0, col(f, "CANTIDAD"));
    f->list3->setCurrentIndex(quantity);
    f->list3->edit(quantity);
    auto* open = qobject_cast<QLineEdit*>(f->list3->indexWidget(quantity));
    ASSERT_NE(open, nullptr);
    open->setText("5");
    f->numero[100]->setText("20");
    f->GRABA_FACTURA();
    ASSERT_EQ(prompts(), QStringList());

    db::Recordset lines = datos().openRecordset("LINEA", db::eq("NUMEROREAL", 41));
    ASSERT_EQ(lines.recordCount(), 2);
    EXPECT_EQ(column(lines, "CANTIDAD").front(), "5");
    EXPECT_EQ(column(lines, "PT").front(), "450");
    EXPECT_EQ(scaled(field("CABECERA", db::eq("FRAREAL", 41), "PORTES")), scaled("20"));

    // Carriage that is no amount stops the save with a message.
    startNew(f, "LUIS");
    codeLine(f, "MO");
    messages.clear();
    f->numero[100]->setText("doce");
    f->GRABA_FACTURA();
    EXPECT_EQ(prompts(), QStringList({"«doce» no es un importe válido para los portes"}));
    EXPECT_EQ(count("CABECERA"), 1);
}

// A saved invoice changed on screen: it prints as stored until the change is stored with
// Edit-save, which is enabled for it.
TEST_F(EditorStoreTest, AStoredDocumentPrintsAsStoredAndItsChangesCanBeStored)
{
    FACTURAS* f = invoice();
    f->GRABA_FACTURA();
    EXPECT_TRUE(f->Command3d9->isEnabled());
    type(f, 0, "CANTIDAD", "3");

    f->IMPRIME();
    QStringList printed = printedLines();
    EXPECT_TRUE(printed.filter("TOTAL FACTURA:").join("").contains("247,55")) << printed.join('\n').toStdString();

    f->edita_factura();
    ASSERT_EQ(prompts(), QStringList());
    // 3 motors: 270 + 30, 10 % off: 243 + 27; VAT 51.03 + 2.70; 5.2 %: 14.04; carriage 12
    EXPECT_EQ(scaled(field("CABECERA", db::eq("FRAREAL", 41), "TOTAL")), scaled("349.77"));
    f->IMPRIME();
    printed = printedLines();
    EXPECT_TRUE(printed.filter("TOTAL FACTURA:").join("").contains("349,77")) << printed.join('\n').toStdString();
}

namespace {

double stockOf(const char* code)
{
    return zentrafix::Program::instance()
        .datos()
        .scalar(QStringLiteral("SELECT EXISTENCIAS FROM ARTICULOS WHERE CODIGO = ?"), {QString::fromLatin1(code)})
        .toDouble();
}

} // namespace

// An invoice saved with 10 motors, stored again ("Regraba") with 12, then found and stored
// again with 11 under another number, and deleted: the stock and the posting follow the
// invoice as stored each time, and deleting gives the stock back and removes the posting.
TEST_F(EditorStoreTest, StockAndPostingFollowTheInvoiceStoredAgainAndDeleted)
{
    datos().execute("UPDATE ARTICULOS SET EXISTENCIAS = 20 WHERE CODIGO = 'MOT-1'");
    FACTURAS* f = invoice();
    type(f, 0, "CANTIDAD", "10");
    f->Timer1_Timer();
    f->GRABA_FACTURA();
    ASSERT_EQ(prompts(), QStringList());
    EXPECT_EQ(stockOf("MOT-1"), 10.0);
    // 10 x 90 + 30, 10 % off: 837
    EXPECT_EQ(scaled(field("APUNTES", {}, "INGRESOS")), scaled("837"));

    type(f, 0, "CANTIDAD", "12");
    f->edita_factura();
    ASSERT_EQ(prompts(), QStringList());
    EXPECT_EQ(stockOf("MOT-1"), 8.0);
    ASSERT_EQ(count("APUNTES"), 1);
    // 12 x 90 + 30, 10 % off: 999; VAT 204,12 + 2,70; the posting keeps its number.
    EXPECT_EQ(scaled(field("APUNTES", {}, "INGRESOS")), scaled("999"));
    EXPECT_EQ(scaled(field("APUNTES", {}, "IIVA")), scaled("206.82"));
    EXPECT_EQ(field("APUNTES", {}, "NUMERO").toInt(), 1);
    EXPECT_EQ(field("APUNTES", {}, "CONCEPTO").toString(), "7-ANA RUIZ");

    f->ANULA_FACTURA();
    pickNext("ANA");
    f->busca();
    ASSERT_TRUE(f->holdsStoredDocument());
    type(f, 0, "CANTIDAD", "11");
    f->numero[6]->setText("9");
    f->edita_factura();
    ASSERT_EQ(prompts(), QStringList());
    EXPECT_EQ(stockOf("MOT-1"), 9.0);
    ASSERT_EQ(count("APUNTES"), 1);
    EXPECT_EQ(scaled(field("APUNTES", {}, "INGRESOS")), scaled("918"));
    EXPECT_EQ(field("APUNTES", {}, "CONCEPTO").toString(), "9-ANA RUIZ");

    messages.answer(forms::vbYes);
    ASSERT_TRUE(command(zentrafix::Command::BorraFacturas));
    EXPECT_EQ(stockOf("MOT-1"), 20.0);
    EXPECT_EQ(count("APUNTES") + count("CABECERA") + count("LINEA"), 0);
}

// A delivery note takes stock as an invoice does and has no posting; turned into an
// invoice by storing it again, it gets one.
TEST_F(EditorStoreTest, ADeliveryNoteStoredAgainMovesStockAndAsAnInvoiceIsPosted)
{
    FACTURAS* f = invoice(); // 2 motors
    f->option3d7->setChecked(true);
    f->GRABA_FACTURA();
    EXPECT_EQ(stockOf("MOT-1"), 8.0);
    type(f, 0, "CANTIDAD", "5");
    f->edita_factura();
    EXPECT_EQ(stockOf("MOT-1"), 5.0);
    EXPECT_EQ(count("APUNTES"), 0);

    f->option3d4->setChecked(true);
    f->edita_factura();
    ASSERT_EQ(prompts(), QStringList());
    EXPECT_EQ(stockOf("MOT-1"), 5.0);
    ASSERT_EQ(count("APUNTES"), 1);
    EXPECT_EQ(field("APUNTES", {}, "CONCEPTO").toString(), "7-ANA RUIZ");

    f->option3d7->setChecked(true);
    f->edita_factura();
    EXPECT_EQ(count("APUNTES"), 0);
}

// "Pendiente de pago" of a found invoice says whether that invoice is unpaid, whatever the
// document shown before said; storing it again keeps it listed as it shows.
TEST_F(EditorStoreTest, AFoundInvoiceShowsItsOwnPendingState)
{
    FACTURAS* f = invoice();
    f->pg->setChecked(true);
    f->GRABA_FACTURA(); // ANA RUIZ, outstanding
    startNew(f, "LUIS");
    codeLine(f, "MO");
    f->GRABA_FACTURA(); // LUIS PEREZ, paid
    ASSERT_EQ(count("PAGADAS"), 1);

    startNew(f, "LUIS");
    f->pg->setChecked(true); // a new document on screen, marked outstanding
    pickNext("LUIS");
    f->busca();
    ASSERT_TRUE(f->holdsStoredDocument());
    EXPECT_FALSE(f->pg->isChecked());
    EXPECT_EQ(f->pg->text(), "Pendiente de pago: NO");

    pickNext("ANA");
    f->busca();
    EXPECT_TRUE(f->pg->isChecked());
    EXPECT_EQ(f->pg->text(), "Pendiente de pago: SÍ");

    // Marked paid and stored again, it leaves the collections; marked unpaid, it returns.
    f->pg->setChecked(false);
    f->edita_factura();
    EXPECT_EQ(count("PAGADAS"), 0);
    f->pg->setChecked(true);
    f->edita_factura();
    EXPECT_EQ(count("PAGADAS", db::eq("FRAREAL", 41)), 1);
    EXPECT_EQ(field("PAGADAS", db::eq("FRAREAL", 41), "CIF").toString(), "12345678Z");
}
