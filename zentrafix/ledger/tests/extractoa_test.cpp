/*
 * Drives the unpaid-invoice extract window against a PAGADAS table seeded by the fixture with
 * three clients and five invoices. Their dates, names and totals are chosen so that each filter
 * shows up in the expected list. Tests open the window, set the date boxes and the picked client,
 * and build the list through commands, buttons or genera_p directly. They then compare the NUMERO
 * column, the debt panel and the printed lines. Invoice 9 lies before the default start date, and
 * O'BRIENS shares a prefix with O'BRIEN, so both exclusions are visible.
 */
#include "book_windows_fixture.h"

#include "zentrafix/ledger/extracto_print.h"
#include "zentrafix/ledger/extractoa.h"
#include "zentrafix/ledger/pagos_rows.h"

#include "platform/forms/data_control.h"
#include "platform/runtime/format_date.h"

#include <QLabel>
#include <QTableView>
#include <QToolButton>

using ledger_test::BookWindowsTest;
using zentrafix::Command;

namespace {

class ExtractoaTest : public BookWindowsTest {
protected:
    ExtractoaTest()
    {
        // O'BRIEN and O'BRIENS carry a quote and share a prefix, so a client filter has to match
        // the whole quoted name to pass.
        for (const char* name : {"GARCIA", "O'BRIEN", "O'BRIENS"})
            addRow("CLIENTES", {{"CLIENTE", QString::fromUtf8(name)}});
        unpaid(7, QDate(2001, 3, 10), "GARCIA", 116);
        unpaid(5, QDate(2001, 3, 1), "O'BRIEN", 232);
        unpaid(9, QDate(1998, 12, 31), "O'BRIEN", 50); // before the first day the window offers
        unpaid(8, QDate(2001, 2, 10), "O'BRIENS", 0.4);
        unpaid(4, QDate(2001, 4, 1), "O'BRIEN", 10.5);
    }

    // NETO is TOTAL divided by 1.16, and both are stored as currency scaled by 10000: a total of
    // 50 gives TOTAL 500000 and NETO 431034, which prints as 43,10. FECHAREAL is the date as a
    // yyyyMMdd integer.
    static void unpaid(qint64 number, QDate date, const QString& client, double total)
    {
        datos().execute(
            "INSERT INTO PAGADAS (FACTURA, NUMERO, FRAREAL, FECHA, FECHAREAL, CLIENTE, CIF, NETO, TOTAL, CUENTA) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {true, number, number + 1000, date.toString("dd/MM/yyyy"), date.toString("yyyyMMdd").toLongLong(), client,
             "12345678-Z", db::Value::fromCurrencyScaled(qint64(total * 10000 / 1.16)),
             db::Value::fromCurrencyScaled(qint64(total * 10000)), "430"});
    }

    // The NUMERO column of the window's current list, in display order.
    static QStringList numbers(zentrafix::EXTRACTOA* w) { return column(w->PAGA->recordset(), "NUMERO"); }
};

} // namespace

TEST_F(ExtractoaTest, ControlsAsTheUserSeesThem)
{
    main->menuItem("Facturación/Pago/Extracto")->trigger();
    ASSERT_NE(main->mdiArea()->activeSubWindow(), nullptr);
    auto* w = qobject_cast<zentrafix::EXTRACTOA*>(main->mdiArea()->activeSubWindow()->widget());
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(main->mdiArea()->activeSubWindow()->isMaximized());
    EXPECT_EQ(w->windowTitle(), "Impagados");
    EXPECT_EQ(w->CandySphere1->toolTip(), "Selecciona el Cliente F11");
    EXPECT_EQ(w->CandyHCommand3->text(), "Genera el listado F2");
    EXPECT_EQ(w->CandyHCommand3->toolTip(), "Genera el listado y lo muestra en pantalla");
    EXPECT_EQ(w->CandyHCommand4->text(), "Imprime F7");
    EXPECT_EQ(w->CandyHCommand4->toolTip(), "Imprime el listado que se encuentra en pantalla ");
    QStringList labels;
    for (const QLabel* l : w->findChildren<QLabel*>())
        labels << l->text();
    for (const char* text : {" Cliente", "Fecha Inicial", "Fecha Final", "Total Deuda"})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(text))) << text;
    QStringList headers;
    for (int c = 0; c < w->DBGrid2->model()->columnCount(); ++c)
        headers << w->DBGrid2->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, QStringList({"NUMERO", "FECHA", "CUENTA", "CLIENTE", "CIF/NIF", "NETO", "TOTAL"}));
}

TEST_F(ExtractoaTest, EveryClientUntilOneIsPickedThenExactlyThatOneAndACancelKeepsHer)
{
    auto* w = open<zentrafix::EXTRACTOA>("EXTRACTOA");
    EXPECT_EQ(program().FORMULARIO_ACTIVO, "EXTRACTOA");
    // Opening sets the range from 01/01/1999 to today and leaves the list empty until it is built.
    EXPECT_EQ(w->numero[0]->text(), "01/01/1999");
    EXPECT_EQ(w->numero[1]->text(), runtime::Format(QDate::currentDate(), u"dd/mm/yyyy"));
    EXPECT_EQ(w->PAGA->recordset().recordCount(), 0);
    EXPECT_EQ(w->SSPanel6->text(), "-TODOS-");

    // A cancelled picker before any pick leaves every client.
    pickNext(QString());
    ASSERT_TRUE(command(Command::Busca));
    EXPECT_EQ(w->SSPanel6->text(), "-TODOS-");
    ASSERT_TRUE(command(Command::Nuevo));
    // Invoice 9 from 1998 is left out, so the debt is 116 + 232 + 0,4 + 10,5 = 358,90.
    EXPECT_EQ(numbers(w), QStringList({"8", "5", "7", "4"})); // by date, from 1999 to today
    EXPECT_EQ(w->panel->text(), "358,90");
    EXPECT_EQ(w->DBGrid2->model()->index(0, 1).data().toString(), "10/02/2001");

    pickNext("O'B");
    w->CandySphere1->click();
    EXPECT_EQ(w->SSPanel6->text(), "O'BRIEN");
    w->CandyHCommand3->click();
    // Only O'BRIEN's invoices 5 and 4 remain, 232 + 10,5 = 242,50; invoice 8 of O'BRIENS is
    // excluded although the name starts the same.
    EXPECT_EQ(numbers(w), QStringList({"5", "4"}));
    EXPECT_EQ(w->panel->text(), "242,50");

    // A cancel keeps her: the list never widens to every client.
    pickNext(QString());
    w->busca_p();
    EXPECT_EQ(w->SSPanel6->text(), "O'BRIEN");
    // The short date 1/1/98 is read as 1998 and rewritten in full. The end date includes invoice 5
    // of that same day and drops invoice 4 of April, giving 50 + 232 = 282,00.
    w->numero[0]->setText("1/1/98");
    w->numero[1]->setText("01/03/2001");
    w->genera_p();
    EXPECT_EQ(numbers(w), QStringList({"9", "5"}));
    EXPECT_EQ(w->numero[0]->text(), "01/01/1998");
    EXPECT_EQ(w->panel->text(), "282,00");

    ASSERT_TRUE(command(Command::Imprime));
    const QStringList printed = printedLines();
    // Rows start at index 8 after the heading lines, and the total is the last line.
    ASSERT_EQ(printed.size(), 8 + 3);
    EXPECT_EQ(printed[1], "     EXTRACTO DE IMPAGADOS 01/01/1998-01/03/2001");
    EXPECT_EQ(printed[2], "   TALLER PRUEBA");
    EXPECT_EQ(printed[4],
              QString(48, ' ') + "Fecha:" + runtime::Format(QDate::currentDate(), u"dd/mm/yy") + " Página:01");
    EXPECT_EQ(printed[8],
              "    9         31/12/1998 430     O'BRIEN" + QString(44, ' ') + "12345678-Z" + QString(11, ' ')
                  + "43,10         50,00");
    EXPECT_EQ(printed[10], "    TOTAL" + QString(103, '-') + QString(7, ' ') + "282,00");

    // Activation starts again from 1999 to today with an empty list; the client stays.
    w->Form_Activate();
    EXPECT_EQ(w->numero[0]->text(), "01/01/1999");
    EXPECT_EQ(w->PAGA->recordset().recordCount(), 0);
    EXPECT_EQ(w->panel->text(), "0,00");
    EXPECT_EQ(w->SSPanel6->text(), "O'BRIEN");
    // Rebuilding with the reset range drops the 1998 invoice and keeps her invoices from 1999 on.
    w->genera_p();
    EXPECT_EQ(numbers(w), QStringList({"5", "4"}));
}

TEST_F(ExtractoaTest, DatesThatCannotBeReadAreRefusedWithAMessage)
{
    auto* w = open<zentrafix::EXTRACTOA>("EXTRACTOA");
    w->genera_p();
    ASSERT_EQ(numbers(w).size(), 4);

    // Each case gives both dates and the one the message must name. With both empty the initial
    // date is reported, so it is checked first.
    struct Case {
        const char* first;
        const char* last;
        const char* which;
    } cases[] = {
        {"31/02/2001", "01/03/2001", "fecha inicial"}, {"01/01/2001", "abc", "fecha final"}, {"", "", "fecha inicial"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        messages.clear();
        w->numero[0]->setText(c.first);
        w->numero[1]->setText(c.last);
        w->genera_p();
        // Exactly one message per refused build.
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_TRUE(messages.lastPrompt().startsWith(QString("La ") + c.which + " no es válida"))
            << messages.lastPrompt().toStdString();
        EXPECT_EQ(numbers(w).size(), 4); // the list stays as it was
    }
}
