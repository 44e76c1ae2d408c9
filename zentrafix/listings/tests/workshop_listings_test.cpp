/*
 * Exercises the workshop listings through the office fixture: the client list between two names,
 * pending tickets, repaired or unrepaired tickets, and the client history between two months. Each
 * test seeds rows with client() and ticket(), opens the window by name, and drives it through its
 * boxes or the program commands Nuevo, Busca and Imprime. It then reads the grid's recordset or
 * the captured printout. Printed rows are compared character by character, so the padding in each
 * expected string fixes that column's width.
 */
#include "zentrafix/testing/office_fixture.h"

#include "zentrafix/listings/historicoclientes.h"
#include "zentrafix/listings/history_range.h"
#include "zentrafix/listings/lcliente.h"
#include "zentrafix/listings/listing_rows.h"
#include "zentrafix/listings/lpendiente.h"
#include "zentrafix/listings/lreparado.h"
#include "zentrafix/printing/listing_run.h"

#include "platform/forms/data_control.h"
#include "platform/print/page_setup.h"

#include <QCheckBox>
#include <QRadioButton>

using namespace zentrafix_test;
using zentrafix::Command;

namespace {

class WorkshopListingsTest : public OfficeTest {
protected:
    static QStringList names(forms::DataControl* c) { return column(c->recordset(), "CLIENTE"); }
    static QStringList numbers(forms::DataControl* c) { return column(c->recordset(), "NUMERO"); }
};

} // namespace

// Titles are fixed-width text, each padded with spaces to its column's width, so the printed
// heading lines up with the data rows checked below.
TEST_F(WorkshopListingsTest, ColumnTitlesStandWhereThePrintoutsPutThem)
{
    EXPECT_EQ(zentrafix::lclienteLayout().columnTitles,
              "NOMBRE                                             DIRECCION                                          "
              "POBLACION            TELEFONOS            D.N.I./C.I.F.");
    EXPECT_EQ(
        zentrafix::ticketLayout("x").columnTitles,
        "CLIENTE                                            TELEFONOS            NºENTRADA  F.ENTRADA  APARATO      "
        "                                      NºSERIE");
    EXPECT_EQ(
        zentrafix::historyLayout("a", "b").columnTitles,
        "CLIENTE                                            NUMERO               FECHA      APARATO                   "
        "                        NºSERIE");
}

// Dropping CLIENTES after the window opens makes the next genera fail; the failure must reach the
// user as exactly one prompt naming the table, and opening itself must raise none.
TEST_F(WorkshopListingsTest, AFailedRefreshIsShownToTheUser)
{
    auto* w = open<zentrafix::LCLIENTE>("LCLIENTE");
    ASSERT_TRUE(prompts().isEmpty());
    datos().execute("DROP TABLE CLIENTES");
    w->genera();
    ASSERT_EQ(prompts().size(), 1);
    EXPECT_TRUE(prompts()[0].contains("CLIENTES")) << prompts()[0].toStdString();
}

TEST_F(WorkshopListingsTest, ClientsBetweenTwoNamesInclusive)
{
    // O'NEIL puts a quote into the bounds, and the long town shows how the printout cuts the town
    // column.
    for (const char* n : {"BA", "A", "B", "AZNAR", "O'NEIL"})
        client(n, {{"DIRECCION", "C/ MAYOR 1"}, {"POBLACION", "UNA POBLACION DE NOMBRE LARGO"}, {"DNI", "14-Z"}});
    auto* w = open<zentrafix::LCLIENTE>("LCLIENTE");
    EXPECT_EQ(program().FORMULARIO_ACTIVO, "LCLIENTE");
    EXPECT_EQ(w->HISTORIAL->recordset().recordCount(), 0);
    EXPECT_EQ(w->Text1->text(), "0");
    EXPECT_EQ(w->Text2->text(), "ZZZ");

    w->Text1->setText("A");
    w->Text2->setText("B");
    ASSERT_TRUE(command(Command::Nuevo));
    EXPECT_EQ(names(w->HISTORIAL), QStringList({"A", "B", "AZNAR"})); // table order, BA sorts after B

    w->Text1->setText("O'");
    w->Text2->setText("P");
    w->genera();
    EXPECT_EQ(names(w->HISTORIAL), QStringList({"O'NEIL"}));

    // In the printout, index 1 is the listing title, 2 the workshop name, 4 ends with the page
    // number, 6 has the column titles after a three-space margin, 7 is a rule of 200 '=' and 8 is
    // the first row.
    ASSERT_TRUE(command(Command::Imprime));
    const QStringList printed = printedLines();
    EXPECT_EQ(printed[1], "    LISTADO DE CLIENTES");
    EXPECT_EQ(printed[2], "   TALLER PRUEBA");
    EXPECT_TRUE(printed[4].endsWith(" Página:01"));
    EXPECT_EQ(printed[6], "   " + zentrafix::lclienteLayout().columnTitles);
    EXPECT_EQ(printed[7], QString(200, '='));
    // Worked widths: name and address take 51 characters each (six-letter O'NEIL plus 45 spaces),
    // the town is cut to 20 characters plus a space, the empty phones take 21 spaces and the DNI
    // 14-Z is padded to 21.
    EXPECT_EQ(printed[8],
              "   O'NEIL" + QString(45, ' ') + "C/ MAYOR 1" + QString(41, ' ') + "UNA POBLACION DE NOM "
                  + "                     14-Z" + QString(17, ' '));

    // Activation sets the bounds again and empties the grid.
    w->Form_Activate();
    EXPECT_EQ(w->Text1->text(), "0");
    EXPECT_EQ(w->HISTORIAL->recordset().recordCount(), 0);
}

TEST_F(WorkshopListingsTest, PendingListsOnlyTicketsNotYetReleased)
{
    // Only tickets made without the true flag count as pending, so ALONSO's number 8 is left out.
    ticket("GARCIA", 7, 1, QDate(2000, 3, 5));
    ticket("ALONSO", 8, 2, QDate(2000, 3, 6), true);
    ticket("PEREZ", 9, 3, QDate(2000, 3, 7));
    auto* w = open<zentrafix::LPENDIENTE>("LPENDIENTE");
    EXPECT_EQ(program().FORMULARIO_ACTIVO, "LPENDIENTE");
    EXPECT_EQ(numbers(w->HISTORIAL), QStringList({"7", "9"}));

    ASSERT_TRUE(command(Command::Imprime));
    const QStringList printed = printedLines();
    EXPECT_EQ(printed[1], "    LISTADO ENTRADAS PENDIENTES DE RETIRAR");
    // Rows start at index 8: client padded to 51, phones 555 01 02 padded to 21, ticket number
    // padded to 11, then date, device and serial.
    EXPECT_EQ(printed.mid(8),
              QStringList({"   GARCIA" + QString(45, ' ') + "555 01 02" + QString(12, ' ') + "7" + QString(10, ' ')
                               + " 05/03/2000TELEVISOR 7" + QString(40, ' ') + "S7",
                           "   PEREZ" + QString(46, ' ') + "555 01 02" + QString(12, ' ') + "9" + QString(10, ' ')
                               + " 07/03/2000TELEVISOR 9" + QString(40, ' ') + "S9"}));
}

TEST_F(WorkshopListingsTest, RepairedOrNotSortedByClientWithTheirTitles)
{
    // PEREZ is inserted first yet listed after ALONSO, because the listing sorts by client; option
    // 0 lists tickets made without true, option 1 those made with it.
    ticket("PEREZ", 1, 1, QDate(2000, 3, 5));
    ticket("GARCIA", 2, 2, QDate(2000, 3, 6), true);
    ticket("ALONSO", 3, 3, QDate(2000, 3, 7));
    ticket("BLANCO", 4, 4, QDate(2000, 3, 8), true);
    auto* w = open<zentrafix::Lreparado>("Lreparado");
    EXPECT_EQ(program().FORMULARIO_ACTIVO, "LREPARADO");
    EXPECT_TRUE(w->SSOption1[0]->isChecked());
    EXPECT_EQ(names(w->HISTORIAL), QStringList({"ALONSO", "PEREZ"}));

    w->SSOption1[1]->click();
    EXPECT_EQ(names(w->HISTORIAL), QStringList({"BLANCO", "GARCIA"}));
    ASSERT_TRUE(command(Command::Imprime));
    EXPECT_EQ(printedLines()[1], "    RELACION DE ENTRADAS REPARADAS");

    // Cleared so printedLines reads only the document from CandyHCommand8, which prints with the
    // title of the option now chosen.
    capture.clear();
    w->SSOption1[0]->click();
    w->CandyHCommand8->click();
    EXPECT_EQ(printedLines()[1], "    RELACION DE ENTRADAS SIN REPARAR");
}

TEST_F(WorkshopListingsTest, MonthBoundsCloseEveryDayOfTheMonth)
{
    EXPECT_FALSE(zentrafix::monthOf("  /    "));
    EXPECT_EQ(zentrafix::monthOf("02/2000"), QDate(2000, 2, 1));
    const auto filters = zentrafix::historyFilters("GARCIA", false, "02/2000", "02/2000");
    ASSERT_EQ(filters.size(), 3u);
    EXPECT_EQ(filters[1].toText(), "FECHAREAL >= 20000201");
    // The upper bound uses day 31 even for February: compared as yyyymmdd numbers, 20000229 and
    // every other February day stay inside.
    EXPECT_EQ(filters[2].toText(), "FECHAREAL <= 20000231");
    // With true and an unreadable month 13, a single filter is left instead of three.
    EXPECT_EQ(zentrafix::historyFilters("GARCIA", true, "13/2000", "02/2000").size(), 1u);
}

TEST_F(WorkshopListingsTest, HistoryOfOneClientOrAllBetweenTwoMonthsPrintedLandscape)
{
    client("GARCIA");
    // Tickets on 31 January and 1 March frame February 2000, so only the February ones may be
    // listed; 29 February checks the month's last day.
    ticket("GARCIA", 1, 1, QDate(2000, 1, 31));
    ticket("GARCIA", 2, 2, QDate(2000, 2, 1));
    ticket("PEREZ", 3, 3, QDate(2000, 2, 15));
    ticket("GARCIA", 4, 4, QDate(2000, 2, 29), true);
    ticket("GARCIA", 5, 5, QDate(2000, 3, 1));
    auto* w = open<zentrafix::HISTORICOCLIENTES>("HISTORICOCLIENTES");
    EXPECT_EQ(program().FORMULARIO_ACTIVO, "HISTORICOCLIENTES");
    EXPECT_EQ(w->HISTORIAL->recordset().recordCount(), 0);
    EXPECT_EQ(w->NUMERO[0]->text(), "01/" + QString::number(QDate::currentDate().year()));
    EXPECT_EQ(w->NUMERO[1]->text(), QDate::currentDate().toString("MM/yyyy"));

    // With pickNext primed with GAR, Busca puts GARCIA into Text1.
    pickNext("GAR");
    ASSERT_TRUE(command(Command::Busca));
    EXPECT_EQ(w->Text1->text(), "GARCIA");
    w->NUMERO[0]->setText("02/2000");
    w->NUMERO[1]->setText("02/2000");
    ASSERT_TRUE(command(Command::Nuevo));
    EXPECT_EQ(numbers(w->HISTORIAL), QStringList({"2", "4"}));

    // Checking SSCheck1 drops the client filter, so PEREZ's ticket 3 joins, still within February.
    w->SSCheck1->setChecked(true);
    w->genera_historial_video();
    EXPECT_EQ(numbers(w->HISTORIAL), QStringList({"2", "3", "4"}));

    ASSERT_TRUE(command(Command::Imprime));
    ASSERT_EQ(capture.recording().endedDocuments().size(), 1u);
    const auto doc = capture.recording().endedDocuments()[0];
    EXPECT_EQ(doc.pages[0].orientation, print::Orientation::Landscape);
    const QStringList printed = doc.textLines();
    // The title shows both months as their first day, not the day-31 bound used in the filter.
    EXPECT_EQ(printed[1], "    HISTORIAL ENTRADAS DE:01/02/2000 A 01/02/2000");
    EXPECT_EQ(printed[8],
              "   GARCIA" + QString(45, ' ') + "2" + QString(20, ' ') + "01/02/2000TELEVISOR 2" + QString(40, ' ')
                  + "S2");

    // A click on the bottom panel prints too.
    capture.clear();
    QTest::mouseClick(w->SSPanel2, Qt::LeftButton);
    EXPECT_EQ(capture.recording().endedDocuments().size(), 1u);
}
