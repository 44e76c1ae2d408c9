#include "editor_fixture.h"

#include <QLineEdit>
#include <QPushButton>

using namespace editor_test;

namespace {

// ANA RUIZ's budget 5 (key 20): a motor at 80 and labour at 30, for her washing machine;
// and her delivery notes 1 (key 21, carriage 6) and 2 (key 22, carriage 4), each with one
// motor line counted out of stock already.
class ConversionsTest : public EditorTest {
protected:
    ConversionsTest()
    {
        addRow("CABECERAPRESUPUESTO",
               {{"FACTURA", true},
                {"NUMERO", 5},
                {"FRAREAL", 20},
                {"CLIENTE", "ANA RUIZ"},
                {"APARATO", "LAVADORA"},
                {"NUMEROSERIE", "L-77"},
                {"FECHA", "01/02/2026"}});
        budgetLine("MOT-1", "80");
        budgetLine("MO", "30");
        note(1, 21, "10/02/2026", "6");
        note(2, 22, "20/02/2026", "4");
    }
    static void budgetLine(const char* code, const char* amount)
    {
        addRow("LINEAPRESUPUESTO",
               {{"NUMEROREAL", 20},
                {"CODIGO", code},
                {"DESCRIPCION", code},
                {"CANTIDAD", 1.0},
                {"NETO", money(amount)},
                {"PU", money(amount)},
                {"PT", money(amount)}});
    }
    static void note(int number, int key, const char* date, const char* portes, const char* client = "ANA RUIZ")
    {
        addRow("CABECERA",
               {{"FACTURA", false},
                {"NUMERO", number},
                {"FRAREAL", key},
                {"SERIE", true},
                {"FECHA", date},
                {"CLIENTE", client},
                {"PORTES", money(portes)}});
        addRow("LINEA",
               {{"NUMEROREAL", key},
                {"NUMERO", number},
                {"FACTURA", false},
                {"CODIGO", "MOT-1"},
                {"DESCRIPCION", "MOTOR"},
                {"IVA", 21.0},
                {"CANTIDAD", 1.0},
                {"NETO", money("90")},
                {"PU", money("90")},
                {"PT", money("90")}});
    }
    static int stock() { return field("ARTICULOS", db::eq("CODIGO", "MOT-1"), "EXISTENCIAS").toInt(); }
};

} // namespace

TEST_F(ConversionsTest, ABudgetAnsweredYesJoinsTheInvoiceAndLeavesItsTableOnlyWhenTheInvoiceIsSaved)
{
    auto* f = editor<FACTURAS>("FACTURAS");
    f->Command2_Click();
    EXPECT_EQ(prompts(), QStringList({"Indique primero nueva Factura, pulsando F2"}));

    startNew(f, "ANA");
    codeLine(f, "MO");
    messages.clear();
    messages.answer(forms::vbNo);
    acceptNext();
    f->Command2_Click();
    EXPECT_EQ(prompts(), QStringList({"¿Realmente quiere facturarlo?"}));
    EXPECT_EQ(f->lineModel()->lineCount(), 1);
    EXPECT_TRUE(f->takenBudgets().empty());

    messages.answer(forms::vbYes);
    acceptNext();
    f->Command2_Click();
    ASSERT_EQ(f->lineModel()->lineCount(), 3);
    EXPECT_EQ(cell(f, 1, "CODIGO"), "MOT-1");
    EXPECT_EQ(cell(f, 1, "IVA"), "21"); // budget lines take the first rate
    EXPECT_EQ(cell(f, 2, "PT"), "30,00");
    EXPECT_EQ(f->Text2[0]->text(), "LAVADORA");
    EXPECT_EQ(f->takenBudgets(), std::vector<qint64>({20}));
    EXPECT_EQ(count("CABECERAPRESUPUESTO"), 1); // still stored: the invoice is not saved yet

    // The same budget is not taken twice.
    messages.clear();
    acceptNext();
    f->Command2_Click();
    EXPECT_EQ(prompts(), QStringList({"Ese presupuesto ya está en la factura"}));
    EXPECT_EQ(f->lineModel()->lineCount(), 3);

    f->GRABA_FACTURA();
    EXPECT_EQ(count("CABECERAPRESUPUESTO") + count("LINEAPRESUPUESTO"), 0);
    EXPECT_EQ(count("LINEA", db::eq("NUMEROREAL", f->key())), 3);
    EXPECT_EQ(stock(), 9);
}

TEST_F(ConversionsTest, DeletingABudgetAlreadyInvoicedSaysThatNothingWasDeleted)
{
    auto* p = editor<PRESUPUESTOS>("PRESUPUESTOS");
    pickNext("ANA");
    p->busca();
    ASSERT_TRUE(p->holdsStoredDocument());

    auto* f = editor<FACTURAS>("FACTURAS");
    startNew(f, "ANA");
    messages.answer(forms::vbYes);
    acceptNext();
    f->Command2_Click();
    f->GRABA_FACTURA();
    ASSERT_EQ(count("CABECERAPRESUPUESTO"), 0);
    const int invoiceLines = count("LINEA", db::eq("NUMEROREAL", f->key()));
    ASSERT_EQ(invoiceLines, 2);

    messages.clear();
    p->BORRA_FACTURA();
    EXPECT_EQ(prompts(),
              QStringList({"¿Realmente quiere borrar este documento?",
                           "No se ha borrado nada: este documento ya no está grabado (se borró antes o "
                           "pasó a una factura)"}));
    EXPECT_EQ(count("CABECERA", db::eq("FRAREAL", f->key())), 1);
    EXPECT_EQ(count("LINEA", db::eq("NUMEROREAL", f->key())), invoiceLines);
}

TEST_F(ConversionsTest, TheTicketTakenIsMarkedInvoicedAtTheSave)
{
    auto* f = editor<FACTURAS>("FACTURAS");
    startNew(f, "ANA");
    f->Text2[0]->setText("OTRO");
    acceptNext();
    f->Command3_Click();
    EXPECT_EQ(f->Text3->text(), "30");
    EXPECT_EQ(f->Text2[0]->text(), "TELEVISOR 501");
    EXPECT_EQ(f->Text2[1]->text(), "S501");
    EXPECT_FALSE(field("ENTRADAS", db::eq("NUMEROREAL", 30), "FACTURADO").toBool());
    codeLine(f, "MO");
    f->GRABA_FACTURA();
    EXPECT_TRUE(field("ENTRADAS", db::eq("NUMEROREAL", 30), "FACTURADO").toBool());
    // The next invoice starts without it, so its save cannot bill the ticket again.
    startNew(f, "ANA");
    EXPECT_EQ(f->Text3->text(), "");
    EXPECT_EQ(f->state().header.ticketKey, 0);
}

TEST_F(ConversionsTest, TheSummaryBringsTheNotesUnderHeadingsWithTheirCarriage)
{
    auto* f = editor<FACTURAS>("FACTURAS");
    f->falbaranes();
    EXPECT_EQ(prompts(), QStringList({"Seleccione primero un cliente"}));

    startNew(f, "ANA");
    f->option3d7->setChecked(true);
    carriage(f, "2");
    summary(f);
    EXPECT_TRUE(f->option3d4->isChecked());
    ASSERT_EQ(f->lineModel()->lineCount(), 4);
    EXPECT_EQ(cell(f, 0, "CODIGO"), "*");
    EXPECT_TRUE(cell(f, 0, "DESCRIPCION").startsWith("ALBARAN Nº:")) << cell(f, 0, "DESCRIPCION").toStdString();
    EXPECT_EQ(cell(f, 1, "CODIGO"), "MOT-1");
    EXPECT_EQ(f->takenDeliveryNotes(), std::vector<qint64>({21, 22}));
    EXPECT_EQ(f->carriageInForce(), runtime::Currency::fromInvariantText(u"12"));
    EXPECT_EQ(panel(f).carriage()->text(), "12");
    EXPECT_EQ(box(f, 100), "12");

    // A second summary finds nothing new to take.
    summary(f);
    EXPECT_EQ(f->lineModel()->lineCount(), 4);

    f->GRABA_FACTURA();
    ASSERT_EQ(prompts().size(), 1); // only the first message
    EXPECT_EQ(count("CABECERA", db::eq("FACTURA", false)), 0);
    EXPECT_EQ(count("LINEA", db::eq("NUMEROREAL", 21)) + count("LINEA", db::eq("NUMEROREAL", 22)), 0);
    EXPECT_EQ(count("LINEA", db::eq("NUMEROREAL", f->key())), 4);
    EXPECT_EQ(scaled(field("CABECERA", db::eq("FRAREAL", f->key()), "PORTES")), scaled("12"));
    EXPECT_EQ(stock(), 10); // the notes' motors left the stock when the notes were made
}

// BERTA's two notes of 2025 each carry 500,000,000,000,000: together more than an amount
// holds. The summary refuses them: no note taken, no line added, the carriage as it was;
// the invoice is then stored with that carriage and every note stays stored. So too when
// the notes' carriage fits alone but not with the carriage typed in the box.
TEST_F(ConversionsTest, NotesWhoseCarriageCannotBeHeldAreNotTaken)
{
    const QString refusal
        = "No se pueden tomar los albaranes: los portes no caben en un importe (hasta 922.337.203.685.477,58)";
    client("BERTA", {{"TARIFA", "1"}});
    note(3, 23, "10/03/2025", "500000000000000", "BERTA");
    note(4, 24, "20/03/2025", "500000000000000", "BERTA");
    const int notes = count("CABECERA", db::eq("FACTURA", false));
    auto* f = editor<FACTURAS>("FACTURAS");
    const struct {
        const char* who;
        const char* typed; // into the carriage box, without Enter
        const char* from;  // the summary's start date
        bool byButton;     // saved with Graba, else with F5
    } cases[] = {
        {"BERTA", "", nullptr, false},
        {"ANA", "922337203685477", "01/01/2026", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        startNew(f, c.who);
        f->numero[100]->setText(c.typed);
        messages.clear();
        summary(f, c.from);
        EXPECT_EQ(prompts(), QStringList({refusal}));
        EXPECT_EQ(f->lineModel()->lineCount(), 0);
        EXPECT_TRUE(f->takenDeliveryNotes().empty());
        EXPECT_EQ(box(f, 100), c.typed);

        messages.clear();
        carriage(f, "3");
        codeLine(f, "MO");
        if (c.byButton)
            f->Command3D8->click();
        else
            ASSERT_TRUE(command(zentrafix::Command::Graba));
        ASSERT_EQ(prompts(), QStringList());
        EXPECT_EQ(scaled(field("CABECERA", db::eq("FRAREAL", f->key()), "PORTES")), scaled("3"));
        EXPECT_EQ(count("LINEA", db::eq("NUMEROREAL", f->key())), 1);
        EXPECT_EQ(count("CABECERA", db::eq("FACTURA", false)), notes);
    }
}

TEST_F(ConversionsTest, AnAbandonedInvoiceLosesNoBudgetAndNoNote)
{
    auto* f = editor<FACTURAS>("FACTURAS");
    startNew(f, "ANA");
    messages.answer(forms::vbYes);
    acceptNext();
    f->Command2_Click();
    summary(f);
    EXPECT_EQ(f->lineModel()->lineCount(), 6);

    f->ANULA_FACTURA();
    EXPECT_TRUE(f->takenBudgets().empty());
    EXPECT_TRUE(f->takenDeliveryNotes().empty());
    EXPECT_EQ(count("CABECERAPRESUPUESTO"), 1);
    EXPECT_EQ(count("LINEAPRESUPUESTO"), 2);
    EXPECT_EQ(count("CABECERA", db::eq("FACTURA", false)), 2);
    EXPECT_EQ(count("LINEA"), 2);

    // New, and closing the window, drop what was taken the same way.
    startNew(f, "ANA");
    messages.answer(forms::vbYes);
    acceptNext();
    f->Command2_Click();
    startNew(f, "LUIS");
    EXPECT_TRUE(f->takenBudgets().empty());
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(count("CABECERAPRESUPUESTO"), 1);

    // The summary goes only into a new invoice: a found one would keep the notes stored.
    auto* again = editor<FACTURAS>("FACTURAS");
    startNew(again, "ANA");
    codeLine(again, "MO");
    again->GRABA_FACTURA();
    messages.clear();
    again->falbaranes();
    EXPECT_EQ(prompts(), QStringList({"Indique primero nueva Factura, pulsando F2"}));
    EXPECT_EQ(again->lineModel()->lineCount(), 1);
}
