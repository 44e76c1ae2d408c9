#include "editor_fixture.h"

#include "zentrafix/ledger/extractoa.h"
#include "zentrafix/ledger/pagoclientes.h"
#include "zentrafix/workshop/entradas.h"
#include "zentrafix/workshop/ticket_card.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

using namespace editor_test;
using zentrafix::Command;

TEST_F(EditorTest, TwoOpenEditorsNeverTouchEachOthersLines)
{
    addRow("LINEAS2", {{"NUMEROREAL", 7}, {"CODIGO", "RESTO"}}); // left by an editor closed long ago

    auto* f = editor<FACTURAS>("FACTURAS");
    EXPECT_EQ(count("LINEAS2"), 0); // the first activation clears what no open editor holds
    startNew(f, "ANA");
    codeLine(f, "MOT-1", "2");

    // Another editor opened now leaves the invoice's lines alone, and shows none of them.
    auto* o = editor<PEDIDOS>("PEDIDOS");
    EXPECT_EQ(o->lineModel()->lineCount(), 0);
    startNew(o, "REC");
    codeLine(o, "MO");
    codeLine(o, "MOT-1");
    auto* b = editor<PRESUPUESTOS>("PRESUPUESTOS");
    EXPECT_EQ(count("LINEAS2"), 3);

    // Each one's totals and save count its own lines only.
    f->Timer1_Timer();
    o->Timer1_Timer();
    EXPECT_EQ(figures(f, &Row::net)[0], "180,00");
    EXPECT_EQ(figures(o, &Row::net)[1], "0,00");
    EXPECT_EQ(figures(o, &Row::net)[0], "60,00");
    o->GRABA_FACTURA();
    EXPECT_EQ(count("LINEAPEDIDO"), 2);
    EXPECT_EQ(f->lineModel()->lineCount(), 1);

    // Cancel, Find and New of one editor clear only its own lines.
    startNew(b, "ANA");
    codeLine(b, "MO");
    b->ANULA_FACTURA();
    pickNext("REC");
    o->busca();
    EXPECT_EQ(o->lineModel()->lineCount(), 2);
    f->GRABA_FACTURA();
    EXPECT_EQ(count("LINEA"), 1);
    EXPECT_EQ(count("LINEAS2", db::eq("NUMEROREAL", f->key())), 1);
    EXPECT_EQ(count("LINEAS2", db::eq("NUMEROREAL", o->key())), 2);
}

// The typical road: an appliance comes into the workshop, the client is invoiced for parts
// and labour with the ticket taken in, and the collections see the invoice outstanding.
TEST_F(EditorTest, ATicketInEndsAsAnOutstandingInvoiceThatCollectionsTakeOffWhenPaid)
{
    setConfig("NUMEROENTRADA", 900);
    auto* intake = open<zentrafix::ENTRADAS>("ENTRADAS");
    ASSERT_TRUE(command(Command::Nuevo));
    intake->card.Text1[1]->setText("LUIS PEREZ");
    intake->card.Text1[9]->setText("FRIGORIFICO");
    intake->card.Text1[10]->setText("F-1");
    intake->card.NUMERO->setText("01/03/2026");
    ASSERT_TRUE(command(Command::Graba));
    const qint64 ticketKey = field("ENTRADAS", db::eq("NUMERO", 900), "NUMEROREAL").toInt64();
    ASSERT_GT(ticketKey, 0);

    auto* f = editor<FACTURAS>("FACTURAS");
    pickNext("LUIS");
    ASSERT_TRUE(command(Command::Nuevo));
    EXPECT_GT(f->key(), ticketKey);
    acceptNext([](zentrafix::Picker* p) { p->DBGrid1->setCurrentIndex(p->DBGrid1->model()->index(0, 0)); });
    f->Command3_Click();
    EXPECT_EQ(f->Text2[0]->text(), "FRIGORIFICO");
    codeLine(f, "MOT-1");     // tariff 1: 100 at 21 %
    codeLine(f, "MO", "1,5"); // 45 at 10 %
    f->pg->setChecked(true);
    ASSERT_TRUE(command(Command::Graba));
    ASSERT_EQ(prompts(), QStringList({"ENTRADA GRABADA"}));

    // 145 + 21 + 4.5 = 170.5
    const db::Condition key = db::eq("FRAREAL", f->key());
    EXPECT_EQ(scaled(field("CABECERA", key, "TOTAL")), scaled("170.5"));
    EXPECT_TRUE(field("ENTRADAS", db::eq("NUMEROREAL", ticketKey), "FACTURADO").toBool());
    EXPECT_EQ(field("PAGADAS", key, "CLIENTE").toString(), "LUIS PEREZ");
    EXPECT_EQ(scaled(field("PAGADAS", key, "TOTAL")), scaled("170.5"));
    EXPECT_EQ(field("PAGADAS", key, "NUMERO").toInt(), 7);
    EXPECT_EQ(count("APUNTES"), 1);
    EXPECT_EQ(configField("NUMEROREAL").toInt64(), f->key() + 1);

    // The collections list it as outstanding; the payment takes it off the unpaid list.
    auto* pagos = open<zentrafix::PAGOCLIENTES>("PAGOCLIENTES");
    pickNext("LUIS");
    ASSERT_TRUE(command(Command::Busca));
    EXPECT_EQ(pagos->Text1->text(), "LUIS PEREZ");
    ASSERT_EQ(pagos->DBGrid1->model()->rowCount(), 1);
    EXPECT_EQ(pagos->numero[0]->text(), "170,50");
    auto* extract = open<zentrafix::EXTRACTOA>("EXTRACTOA");
    ASSERT_TRUE(command(Command::Nuevo));
    EXPECT_EQ(extract->DBGrid2->model()->rowCount(), 1);
    EXPECT_EQ(extract->panel->text(), "170,50");

    pagos = open<zentrafix::PAGOCLIENTES>("PAGOCLIENTES");
    pickNext("LUIS");
    ASSERT_TRUE(command(Command::Busca));
    messages.answer(forms::vbOK);
    ASSERT_TRUE(command(Command::Graba));
    EXPECT_EQ(messages.lastPrompt(), QString::fromUtf8("¿Confirma el pago?"));
    EXPECT_EQ(pagos->DBGrid1->model()->rowCount(), 0);
    EXPECT_EQ(count("PAGADAS"), 0);
    EXPECT_EQ(count("CABECERA"), 1); // the invoice itself stays
    EXPECT_EQ(count("APUNTES"), 1);

    extract = open<zentrafix::EXTRACTOA>("EXTRACTOA");
    ASSERT_TRUE(command(Command::Nuevo));
    EXPECT_EQ(extract->DBGrid2->model()->rowCount(), 0);
}
