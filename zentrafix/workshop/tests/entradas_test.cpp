/*
 * Drives the intake window through the office fixture. Each test starts from counters of 120 for
 * NUMEROENTRADA and 44 for NUMEROREAL, works the card by commands, slots or buttons, and checks
 * the rows in ENTRADAS, CLIENTES and CONFIGURACION and the prompts shown. Together the tests pin
 * how the two counters advance and that failed or refused saves leave every table as it was. They
 * also cover find, delete and the receipt, where the focus goes after the card locks, and how the
 * arrows step after another process deletes the shown row.
 */
#include "zentrafix/testing/office_fixture.h"

#include "zentrafix/masters/fclientes.h"
#include "zentrafix/workshop/entradas.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/forms/data_control.h"
#include "platform/testing/child_process.h"

#include <QCheckBox>
#include <QFrame>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace zentrafix_test;
using zentrafix::Command;

namespace {

class EntradasTest : public OfficeTest {
protected:
    EntradasTest()
    {
        // NUMEROENTRADA is the number shown in Text1[0]; NUMEROREAL is the last key used, so a new
        // ticket is offered 44 + 1 = 45.
        setConfig("NUMEROENTRADA", 120);
        setConfig("NUMEROREAL", 44);
    }
    static int count(const QString& table) { return datos().openRecordset(table).recordCount(); }
    // Gives a null value when no ticket has this key, which the delete test relies on.
    static db::Value ticketField(int key, const QString& field)
    {
        db::Recordset rs = datos().openRecordset("ENTRADAS", db::eq("NUMEROREAL", key));
        return rs.recordCount() ? rs.value(field) : db::Value();
    }
    void fill(zentrafix::ENTRADAS* w, const QString& name)
    {
        w->card.Text1[1]->setText(name);
        w->card.Text1[2]->setText("C/ MAYOR 1");
        w->card.Text1[5]->setText("14");
        w->card.Text1[6]->setText("555 01 02");
        w->card.Text1[9]->setText("TELEVISOR");
    }
};

} // namespace

TEST_F(EntradasTest, NewTicketTakesTheCountersAddsTheClientOnceAndStoresTheNif)
{
    auto* w = open<zentrafix::ENTRADAS>("ENTRADAS");
    EXPECT_EQ(program().FORMULARIO_ACTIVO, "ENTRADAS");
    EXPECT_TRUE(w->isLocked());

    ASSERT_TRUE(command(Command::Nuevo));
    EXPECT_FALSE(w->isLocked());
    // The offer is 120 for the visible number and 45 for the key, while the key counter itself
    // stays at 44 until GRABA.
    EXPECT_EQ(w->card.Text1[0]->text(), "120");
    EXPECT_EQ(w->card.Text3->text(), "45");
    EXPECT_EQ(w->card.NUMERO->text(), QDate::currentDate().toString("dd/MM/yyyy"));
    EXPECT_EQ(configField("NUMEROREAL").toInt(), 44); // nothing taken until it is saved

    fill(w, "NUEVO CLIENTE");
    // The typed date 05/03/2000 is stored in FECHAREAL as the yyyyMMdd integer 20000305.
    w->card.NUMERO->setText("05/03/2000");
    ASSERT_TRUE(command(Command::Graba));
    EXPECT_EQ(prompts(), QStringList({"ENTRADA GRABADA"}));
    EXPECT_TRUE(w->isLocked());
    // Saving moves NUMEROENTRADA to the saved number plus one, 121, and NUMEROREAL to the key just
    // used, 45.
    EXPECT_EQ(configField("NUMEROENTRADA").toInt(), 121);
    EXPECT_EQ(configField("NUMEROREAL").toInt(), 45);
    EXPECT_EQ(ticketField(45, "NUMERO").toInt(), 120);
    EXPECT_EQ(ticketField(45, "FECHAREAL").toInt(), 20000305);
    // The typed DNI "14" comes back as "14-Z" in the ticket, in the card and in the new client
    // row.
    EXPECT_EQ(ticketField(45, "DNI"), db::Value("14-Z"));
    EXPECT_EQ(w->card.Text1[5]->text(), "14-Z");
    EXPECT_EQ(w->Text4(), "120");
    db::Recordset c = datos().openRecordset("CLIENTES", db::eq("CLIENTE", "NUEVO CLIENTE"));
    ASSERT_EQ(c.recordCount(), 1);
    EXPECT_EQ(c.value("DNI"), db::Value("14-Z"));
    EXPECT_EQ(c.value("TELEFONOS"), db::Value("555 01 02"));

    // A second ticket for the same name, numbered 500 by hand, adds no client.
    w->NUEVA();
    fill(w, "NUEVO CLIENTE");
    w->card.Text1[0]->setText("500");
    w->GRABA();
    EXPECT_EQ(count("CLIENTES"), 1);
    // The hand-typed 500 pushes NUMEROENTRADA to 501, while the key still rises by only one, to
    // 46.
    EXPECT_EQ(configField("NUMEROENTRADA").toInt(), 501);
    EXPECT_EQ(configField("NUMEROREAL").toInt(), 46);
    EXPECT_EQ(ticketField(46, "NUMERO").toInt(), 500);

    // Editing the older ticket leaves both counters where they are.
    w->Command2->click();
    // "<<" reaches the first ticket, the one with key 45.
    ASSERT_EQ(w->card.Text3->text(), "45");
    ASSERT_TRUE(command(Command::Edita));
    w->card.Text1[10]->setText("SN-1");
    w->GRABA();
    EXPECT_EQ(ticketField(45, "NUMEROSERIE"), db::Value("SN-1"));
    EXPECT_EQ(configField("NUMEROENTRADA").toInt(), 501);
    EXPECT_EQ(configField("NUMEROREAL").toInt(), 46);
}

TEST_F(EntradasTest, AKeyTakenMeanwhileIsNotGivenTwiceAndCountersNeverMoveBack)
{
    auto* w = open<zentrafix::ENTRADAS>("ENTRADAS");
    w->NUEVA();
    fill(w, "GARCIA");
    w->card.Text1[0]->setText("7");
    // Between NUEVA, which offered 45, and GRABA, the counter is raised to 60. The save takes 61
    // rather than reusing 45 or 60, and the card's hidden key box follows. Since 7 is below 120,
    // NUMEROENTRADA stays at 120.
    setConfig("NUMEROREAL", 60); // a document was stored in between
    w->GRABA();
    EXPECT_EQ(configField("NUMEROREAL").toInt(), 61);
    EXPECT_EQ(configField("NUMEROENTRADA").toInt(), 120);
    EXPECT_EQ(ticketField(61, "NUMERO").toInt(), 7);
    EXPECT_EQ(w->card.Text3->text(), "61");
}

TEST_F(EntradasTest, AFailedSaveShowsTheErrorAndStoresNothing)
{
    auto* w = open<zentrafix::ENTRADAS>("ENTRADAS");
    w->NUEVA();
    fill(w, "GARCIA");
    // ABC cannot be stored as a ticket number, so the save fails with exactly one message.
    w->card.Text1[0]->setText("ABC");
    w->GRABA();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_NE(messages.lastPrompt(), "ENTRADA GRABADA");
    EXPECT_FALSE(w->isLocked());
    EXPECT_EQ(count("ENTRADAS"), 0);
    EXPECT_EQ(count("CLIENTES"), 0);
    EXPECT_EQ(configField("NUMEROENTRADA").toInt(), 120);
    EXPECT_EQ(configField("NUMEROREAL").toInt(), 44);
    // The card keeps what was typed.
    EXPECT_EQ(w->card.Text1[1]->text(), "GARCIA");
    EXPECT_EQ(w->card.Text1[9]->text(), "TELEVISOR");
    EXPECT_EQ(w->card.NUMERO->text(), QDate::currentDate().toString("dd/MM/yyyy"));

    // Put right, it is stored as typed.
    messages.clear();
    // The failed attempt used up no key: the corrected ticket still gets 45.
    w->card.Text1[0]->setText("120");
    w->GRABA();
    EXPECT_EQ(prompts(), QStringList({"ENTRADA GRABADA"}));
    EXPECT_EQ(count("ENTRADAS"), 1);
    EXPECT_EQ(ticketField(45, "CLIENTE"), db::Value("GARCIA"));
    EXPECT_EQ(ticketField(45, "APARATO"), db::Value("TELEVISOR"));
    EXPECT_EQ(ticketField(45, "FECHAREAL").toInt(), QDate::currentDate().toString("yyyyMMdd").toInt());
}

TEST_F(EntradasTest, ADateThatIsNoDateIsRefusedAndNothingIsStored)
{
    const QString refusal = "La fecha de entrada no es válida: escríbala como dd/mm/aaaa";
    auto* w = open<zentrafix::ENTRADAS>("ENTRADAS");
    ASSERT_TRUE(command(Command::Nuevo));
    fill(w, "GARCIA");
    // None of these is a calendar date (31 February, 29 February 2025, day 0, month 13), and the
    // last is empty. Each must give the same refusal and leave the tables and the counters
    // untouched.
    for (const char* typed : {"31/02/2026", "29/02/2025", "00/01/2026", "15/13/2026", ""}) {
        SCOPED_TRACE(typed);
        messages.clear();
        w->card.NUMERO->setText(QString::fromLatin1(typed));
        ASSERT_TRUE(command(Command::Graba));
        EXPECT_EQ(prompts(), QStringList({refusal}));
        EXPECT_FALSE(w->isLocked());
        EXPECT_EQ(count("ENTRADAS"), 0);
        EXPECT_EQ(count("CLIENTES"), 0);
        EXPECT_EQ(configField("NUMEROENTRADA").toInt(), 120);
        EXPECT_EQ(configField("NUMEROREAL").toInt(), 44);
    }

    // Put right, it is stored with its date.
    messages.clear();
    w->card.NUMERO->setText("28/02/2026");
    ASSERT_TRUE(command(Command::Graba));
    EXPECT_EQ(prompts(), QStringList({"ENTRADA GRABADA"}));
    EXPECT_EQ(ticketField(45, "FECHAREAL").toInt(), 20260228);

    // Editing a stored ticket to an impossible date keeps the stored one.
    messages.clear();
    ASSERT_TRUE(command(Command::Edita));
    w->card.NUMERO->setText("31/04/2026");
    ASSERT_TRUE(command(Command::Graba));
    EXPECT_EQ(prompts(), QStringList({refusal}));
    // After the refused edit, both the FECHAREAL integer and the FECHA field still hold the stored
    // date.
    EXPECT_EQ(ticketField(45, "FECHAREAL").toInt(), 20260228);
    EXPECT_FALSE(ticketField(45, "FECHA").isNull());
}

TEST_F(EntradasTest, ClientFillFindDeleteAndTheReceipt)
{
    client("GARCIA", {{"DIRECCION", "C/ SOL 2"}, {"CP", "28001"}, {"TELEFONOS", "911"}, {"DNI", "14-Z"}});
    ticket("GARCIA", 3, 3, QDate(2000, 1, 2));
    ticket("GARCIA", 4, 4, QDate(2000, 1, 3));
    addRow("TEXTO",
           {{"NOMBRE", "ENTRADAS"},
            {"TEXTO", "|NC| |NC|\r\n|PR| |PR| |NE| |FC|\r\n|TC|"},
            {"LETRA", "Courier New"},
            {"PUNTOS", 10.0}});
    db::Recordset t = datos().openRecordset("TEXTO", db::eq("NOMBRE", "ENTRADAS"));
    // Rows named ENTRADAS are deleted from the first one on until one remains, so the receipt uses
    // a single template row.
    while (t.recordCount() > 1) { // the shipped one goes; ours stays
        t.moveFirst();
        t.remove();
        t = datos().openRecordset("TEXTO", db::eq("NOMBRE", "ENTRADAS"));
    }
    auto* w = open<zentrafix::ENTRADAS>("ENTRADAS");

    w->NUEVA();
    pickNext("GAR");
    ASSERT_TRUE(command(Command::BuscaClientes));
    EXPECT_EQ(w->card.Text1[1]->text(), "GARCIA");
    EXPECT_EQ(w->card.Text1[2]->text(), "C/ SOL 2");
    EXPECT_EQ(w->card.Text1[3]->text(), "28001");
    EXPECT_EQ(w->card.Text1[6]->text(), "911");
    w->card.Text1[7]->setText("JUAN");
    w->card.SSCheck1[0]->setChecked(true);
    w->card.NUMERO->setText("05/03/2000");

    // The receipt prints what the window shows, saved or not.
    ASSERT_TRUE(command(Command::Imprime));
    // Three template lines give three printed lines. The 120 and the date come from the unsaved
    // card, and the last line is the business.
    EXPECT_EQ(printedLines(), QStringList({"GARCIA |NC|", "JUAN Si 120 05/03/2000", "TALLER PRUEBA"}));
    w->GRABA();

    // Find: a cancelled picker leaves the window on its ticket.
    const QString shown = w->card.Text3->text();
    pickNext(QString());
    ASSERT_TRUE(command(Command::Busca));
    EXPECT_EQ(w->card.Text3->text(), shown);

    // Delete: No keeps it, Yes removes exactly the ticket shown.
    w->Command2->click();
    // "<<" reaches ticket 3, the oldest row, before the delete is tried.
    ASSERT_EQ(w->card.Text3->text(), "3");
    messages.clear();
    messages.answer(forms::vbNo);
    ASSERT_TRUE(command(Command::Borra));
    // Answering No keeps all three tickets: 3, 4 and the one saved above.
    EXPECT_EQ(count("ENTRADAS"), 3);
    messages.answer(forms::vbYes);
    w->borra();
    EXPECT_EQ(prompts(),
              QStringList(
                  {"¿Realmente quiere borrar la entrada?", "¿Realmente quiere borrar la entrada?", "Entrada Borrada"}));
    EXPECT_EQ(count("ENTRADAS"), 2);
    EXPECT_TRUE(ticketField(3, "NUMERO").isNull());
}

// Locking the card after "ENTRADA GRABADA" disabled the box with the focus, and Qt passed the
// focus on into another child window, whose card was open, which came to the front.
TEST_F(EntradasTest, TheFocusStaysInTheIntakeAfterASaveAndAFind)
{
    client("GARCIA");
    ticket("GARCIA", 3, 3, QDate(2000, 1, 2));
    // A client card left open in new mode is the other child window that could take the focus.
    auto* clients = open<zentrafix::FCLIENTES>("FCLIENTES");
    ASSERT_TRUE(command(Command::Nuevo));
    ASSERT_TRUE(clients->Panel->isEnabled());
    auto* w = open<zentrafix::ENTRADAS>("ENTRADAS");
    QMdiArea* area = main->mdiArea();
    const auto stays = [&](const char* when) {
        SCOPED_TRACE(when);
        // The main window's focus widget receives the keys while the window is active; it must be
        // the intake or one of its children.
        QWidget* focused = main->focusWidget(); // what gets the keys while the frame is active
        EXPECT_TRUE(focused && (focused == w || w->isAncestorOf(focused)))
            << (focused ? focused->objectName().toStdString() : "no focus");
        EXPECT_EQ(area->activeSubWindow(), w->parentWidget());
        EXPECT_EQ(program().FORMULARIO_ACTIVO, "ENTRADAS");
    };

    ASSERT_TRUE(command(Command::Nuevo));
    fill(w, "NUEVO CLIENTE");
    // With the focus in the appliance box, that box is the one the lock disables after the save.
    w->card.Text1[9]->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), w->card.Text1[9]);
    ASSERT_TRUE(command(Command::Graba));
    EXPECT_EQ(prompts(), QStringList({"ENTRADA GRABADA"}));
    stays("after the save");

    pickNext("GAR");
    ASSERT_TRUE(command(Command::Busca));
    EXPECT_EQ(w->card.Text3->text(), "3");
    stays("after the find");
    // The lock on the intake must leave the other window's panel as it was.
    EXPECT_TRUE(clients->Panel->isEnabled()); // the other card is as it was
}

// Windows whose settings row cannot be read say so, once, instead of going on as if the
// settings were empty.
TEST_F(EntradasTest, ASettingsRowThatCannotBeReadIsReported)
{
    // Each entry names a window, the table whose row fails to read, and the action that makes the
    // window read it.
    expectEachSaysItsTableFailed({
        {"ENTRADAS", "CONFIGURACION", [](QWidget* w) { qobject_cast<zentrafix::ENTRADAS*>(w)->NUEVA(); }},
        {"FARTICULOS", "CONFIGURACION", [](QWidget* w) { dynamic_cast<zentrafix::ChildWindow*>(w)->Form_Activate(); }},
    });
}

// Two seats on one data file: a ticket found here and then deleted by the other copy leaves
// the card's arrows stepping to its neighbours, not to the end of the list.
TEST_F(EntradasTest, ArrowsStepFromAFoundTicketAnotherCopyDeletedToItsNeighbours)
{
    {
        db::Transaction t(datos());
        // 2000 tickets go in one transaction. Names pad the number to four digits, so "CLIENTE
        // 0999" sorts before "CLIENTE 1000".
        for (int i = 1; i <= 2000; ++i)
            ticket(QStringLiteral("CLIENTE %1").arg(i, 4, 10, QLatin1Char('0')), i, i, QDate(2000, 1, 2));
        t.commit();
    }
    // These clients let the picker find the two tickets used below by name.
    client("CLIENTE 1000");
    client("CLIENTE 1500");
    const QString path = datos().path();
    const struct {
        int found;
        QPushButton* zentrafix::ENTRADAS::*arrow;
        const char* shown;
    } cases[] = {{1000, &zentrafix::ENTRADAS::Command3, "999"}, {1500, &zentrafix::ENTRADAS::Command4, "1501"}};
    auto* w = open<zentrafix::ENTRADAS>("ENTRADAS");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.found);
        pickNext(QStringLiteral("CLIENTE %1").arg(c.found));
        ASSERT_TRUE(command(Command::Busca));
        ASSERT_EQ(w->card.Text3->text(), QString::number(c.found));
        // The child opens the same data file by path and returns the count of deleted rows, or the
        // error text; "1" means exactly the found ticket went.
        const auto done = testing_support::runInChild(
            [&] {
                try {
                    db::Database other = db::Database::open(path);
                    return QByteArray::number(
                        other.execute("DELETE FROM ENTRADAS WHERE NUMEROREAL = ?", {db::Value(c.found)}));
                } catch (const db::Error& e) {
                    return e.message().toUtf8();
                }
            },
            {});
        ASSERT_EQ(done.report, "1");
        (w->*c.arrow)->click();
        EXPECT_EQ(w->card.Text3->text().toStdString(), c.shown);
        // Stepping past the vanished row must show no message at all.
        EXPECT_EQ(prompts(), QStringList());
    }
}
