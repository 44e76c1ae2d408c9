/*
 * Checks the customer payment window. A client is picked, their unpaid invoices in PAGADAS are
 * listed by number with the debt summed, and paying the current row deletes that one invoice after
 * an OK/Cancel question. The fixture stores six invoices all dated 5 March 2001: GARCIA holds
 * numbers 10, 11 and 12, and PEREZ holds another 11, so a payment must match both client and
 * number. outstanding and counts read the database directly to show exactly which rows went and
 * that no other table changed.
 */
#include "book_windows_fixture.h"

#include "zentrafix/ledger/extractoa.h"
#include "zentrafix/ledger/pagoclientes.h"

#include "platform/forms/data_control.h"

#include <QLabel>
#include <QTableView>
#include <QToolButton>

using ledger_test::BookWindowsTest;
using zentrafix::Command;

namespace {

class PagoclientesTest : public BookWindowsTest {
protected:
    PagoclientesTest()
    {
        for (const char* name : {"GARCIA", "O'BRIEN", "O'BRIENS", "PEREZ"})
            addRow("CLIENTES", {{"CLIENTE", QString::fromUtf8(name)}});
        unpaid(12, "GARCIA", 400);
        unpaid(10, "GARCIA", 100);
        unpaid(11, "PEREZ", 300);
        unpaid(11, "GARCIA", 200.5);
        unpaid(20, "O'BRIEN", 7);
        unpaid(21, "O'BRIENS", 8);
    }

    // All invoices share the date 05/03/2001 and SALAMANCA, so only client and number tell them
    // apart; totals are scaled by 10000.
    static void unpaid(qint64 number, const QString& client, double total)
    {
        datos().execute("INSERT INTO PAGADAS (FACTURA, NUMERO, FRAREAL, FECHA, FECHAREAL, CLIENTE, POBLACION, TOTAL) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                        {true, number, number + 1000, "05/03/2001", 20010305, client, "SALAMANCA",
                         db::Value::fromCurrencyScaled(qint64(total * 10000))});
    }

    // Every row of PAGADAS as client:number, in table order.
    static QStringList outstanding()
    {
        QStringList out;
        for (db::Recordset rs = datos().openRecordset("PAGADAS"); !rs.eof(); rs.moveNext())
            out << rs.value("CLIENTE").toString() + ":" + rs.value("NUMERO").toString();
        return out;
    }

    // How many rows each table holds.
    static std::map<QString, int> counts()
    {
        std::map<QString, int> out;
        for (const QString& t : datos().tableNames())
            out[t] = datos().scalar("SELECT COUNT(*) FROM \"" + t + "\"").toInt();
        return out;
    }

    static QStringList numbers(zentrafix::PAGOCLIENTES* w) { return column(w->PAGA->recordset(), "NUMERO"); }
};

} // namespace

TEST_F(PagoclientesTest, OpensEmptyWithItsControls)
{
    main->menuItem("Facturación/Pago/Control de Pagos")->trigger();
    ASSERT_NE(main->mdiArea()->activeSubWindow(), nullptr);
    auto* w = qobject_cast<zentrafix::PAGOCLIENTES*>(main->mdiArea()->activeSubWindow()->widget());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Control de pagos de clientes");
    EXPECT_EQ(program().FORMULARIO_ACTIVO, "PAGOCLIENTES");
    EXPECT_EQ(w->PAGA->recordset().recordCount(), 0);
    EXPECT_EQ(w->CandySphere1->toolTip(), "Localiza al cliente, F11");
    EXPECT_EQ(w->DBGrid1Caption->text(), "Seleccione la factua  a pagar");
    EXPECT_EQ(w->CandyHCommand1->text(), "Pago F5");
    EXPECT_EQ(w->CandyHCommand1->toolTip(), "Confirma el pago de una faftura");
    QStringList labels;
    for (const QLabel* l : w->findChildren<QLabel*>())
        labels << l->text();
    EXPECT_TRUE(labels.contains(" Nombre cliente"));
    EXPECT_TRUE(labels.contains(" Importe Deuda"));
    QStringList headers;
    for (int c = 0; c < w->DBGrid1->model()->columnCount(); ++c)
        headers << w->DBGrid1->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, QStringList({"NUMERO", "FECHA", "CUENTA", "CLIENTE", "POBLACION", "CIF/NIF", "NETO", "TOTAL"}));

    // What is typed into the client box is discarded.
    w->Text1->setFocus();
    // Typing into Text1 leaves it empty; the client comes only from the picker.
    QTest::keyClicks(w->Text1, "PEREZ");
    EXPECT_EQ(w->Text1->text(), "");
}

TEST_F(PagoclientesTest, ConfirmedPaymentRemovesTheSelectedInvoiceFromBothWindowsAndNothingElse)
{
    auto* w = open<zentrafix::PAGOCLIENTES>("PAGOCLIENTES");
    pickNext("GAR");
    ASSERT_TRUE(command(Command::Busca));
    EXPECT_EQ(w->Text1->text(), "GARCIA");
    // Listed by number rather than as stored, with a debt of 100 + 200,5 + 400 = 700,50.
    EXPECT_EQ(numbers(w), QStringList({"10", "11", "12"}));
    EXPECT_EQ(w->numero[0]->text(), "700,50");
    EXPECT_EQ(w->DBGrid1->currentIndex().row(), 0);
    EXPECT_EQ(w->DBGrid1->model()->index(0, 4).data().toString(), "SALAMANCA");

    // Cancelled: nothing changes.
    w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(1, 0));
    const auto before = counts();
    messages.answer(forms::vbCancel);
    ASSERT_TRUE(command(Command::Graba));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].prompt, "¿Confirma el pago?");
    // Masking the style with 7 keeps only its button set.
    EXPECT_EQ(messages.shown()[0].style & 7, forms::vbOKCancel);
    // Cancel leaves every table count unchanged.
    EXPECT_EQ(counts(), before);

    // Confirmed: GARCIA's invoice 11 goes, PEREZ's 11 stays, no other table is written.
    messages.clear();
    messages.answer(forms::vbOK);
    w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(1, 0));
    w->CandyHCommand1->click();
    EXPECT_EQ(messages.lastPrompt(), "¿Confirma el pago?");
    // PEREZ 11 survives the deletion of GARCIA 11.
    EXPECT_EQ(outstanding(), QStringList({"GARCIA:12", "GARCIA:10", "PEREZ:11", "O'BRIEN:20", "O'BRIENS:21"}));
    auto expected = before;
    --expected["PAGADAS"];
    EXPECT_EQ(counts(), expected);
    EXPECT_EQ(numbers(w), QStringList({"10", "12"}));
    // The debt drops by 200,50 to 500,00, and the first row becomes current.
    EXPECT_EQ(w->numero[0]->text(), "500,00");
    EXPECT_EQ(w->DBGrid1->currentIndex().row(), 0);

    // Gone from the extract too.
    auto* extract = open<zentrafix::EXTRACTOA>("EXTRACTOA");
    // All invoices fall in March, so the extract lists every remaining one; with equal dates they
    // keep table order.
    extract->numero[0]->setText("01/03/2001");
    extract->numero[1]->setText("31/03/2001");
    extract->genera_p();
    EXPECT_EQ(column(extract->PAGA->recordset(), "CLIENTE"),
              QStringList({"GARCIA", "GARCIA", "PEREZ", "O'BRIEN", "O'BRIENS"}));
    EXPECT_EQ(column(extract->PAGA->recordset(), "NUMERO"), QStringList({"12", "10", "11", "20", "21"}));
}

TEST_F(PagoclientesTest, QuotedNamesCancelledPickerAndNoRowNeverReachAnotherClient)
{
    // A row with an empty client shows that having no client never selects it.
    unpaid(30, "", 5); // an invoice stored without a client name
    auto* w = open<zentrafix::PAGOCLIENTES>("PAGOCLIENTES");
    pickNext("O'BRIEN");
    w->CandySphere1->click();
    EXPECT_EQ(w->Text1->text(), "O'BRIEN");
    // Only invoice 20 is listed: invoice 21 of O'BRIENS stays out despite the shared prefix and
    // the quote in the name.
    EXPECT_EQ(numbers(w), QStringList({"20"}));
    messages.answer(forms::vbOK);
    w->pago();
    // Only O'BRIEN:20 is gone; the nameless :30 row is still there.
    EXPECT_EQ(outstanding(), QStringList({"GARCIA:12", "GARCIA:10", "PEREZ:11", "GARCIA:11", "O'BRIENS:21", ":30"}));
    EXPECT_EQ(w->PAGA->recordset().recordCount(), 0);
    EXPECT_EQ(w->numero[0]->text(), "0,00");

    // Her list is empty now: "Pago" asks nothing and removes nothing.
    messages.clear();
    w->pago();
    EXPECT_TRUE(messages.shown().empty());

    // A cancelled picker lists nobody, and "Pago" does nothing.
    pickNext("GAR");
    w->localiza();
    ASSERT_EQ(numbers(w).size(), 3);
    // Unlike in the extract window, a cancelled picker here clears the client instead of keeping
    // GARCIA, empties the list and shows 0,00.
    pickNext(QString());
    ASSERT_TRUE(command(Command::Busca));
    EXPECT_EQ(w->Text1->text(), "");
    EXPECT_EQ(w->PAGA->recordset().recordCount(), 0);
    EXPECT_EQ(w->numero[0]->text(), "0,00");
    messages.answer(forms::vbOK);
    ASSERT_TRUE(command(Command::Graba));
    EXPECT_TRUE(messages.shown().empty());
    // All six rows remain, including :30, whose empty client equals the cleared one.
    EXPECT_EQ(outstanding().size(), 6);

    // A client listed but no row current: nothing either.
    pickNext("GAR");
    w->localiza();
    db::Recordset rs = w->PAGA->recordset();
    // Moving past the last row leaves no current record, so there is nothing to pay.
    rs.moveLast();
    rs.moveNext();
    messages.answer(forms::vbOK);
    w->pago();
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(outstanding().size(), 6);

    // Activation empties the list and keeps the client shown; "Pago" then pays nothing.
    w->Form_Activate();
    EXPECT_EQ(w->Text1->text(), "GARCIA");
    EXPECT_EQ(w->PAGA->recordset().recordCount(), 0);
    w->pago();
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(outstanding().size(), 6);
}

TEST_F(PagoclientesTest, AClientWhoseListCannotBeReadIsNotChosenAndNothingIsPaid)
{
    auto* w = open<zentrafix::PAGOCLIENTES>("PAGOCLIENTES");
    pickNext("GAR");
    w->localiza();
    ASSERT_EQ(numbers(w), QStringList({"10", "11", "12"}));

    // PEREZ is picked while the invoices cannot be read: GARCIA's rows stay on show, but
    // nobody is chosen and no debt is shown.
    datos().execute("ALTER TABLE PAGADAS RENAME TO APARTE");
    messages.clear();
    pickNext("PEREZ");
    w->localiza();
    // Renamed back at once so outstanding can read the table afterwards.
    datos().execute("ALTER TABLE APARTE RENAME TO PAGADAS");
    ASSERT_EQ(prompts().size(), 1) << prompts().join(" | ").toStdString();
    EXPECT_TRUE(prompts()[0].contains("PAGADAS")) << prompts()[0].toStdString();
    EXPECT_FALSE(w->client().has_value());
    EXPECT_EQ(w->Text1->text(), "");
    // The debt box is left empty, not 0,00.
    EXPECT_EQ(w->numero[0]->text(), "");

    // "Pago" on a row still shown asks nothing and pays nothing.
    messages.clear();
    messages.answer(forms::vbOK);
    w->pago();
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(outstanding().size(), 6);
}
