/*
 * Checks that, on a database fresh from the office fixture, the first workshop ticket, the first
 * invoice and the first delivery note are each numbered 1. The ticket gets its number from the
 * Nuevo command and is stored with Graba. The billing form then starts a new invoice for the same
 * client.
 */
#include "zentrafix/testing/office_fixture.h"

#include "zentrafix/billing/facturas.h"
#include "zentrafix/workshop/entradas.h"

using namespace zentrafix_test;
using zentrafix::Command;

namespace {

// A fresh database with the configuration it ships with.
class FirstNumbersTest : public OfficeTest {};

} // namespace

TEST_F(FirstNumbersTest, TheFirstTicketAndTheFirstInvoiceAreNumberOne)
{
    client("ANA RUIZ");
    auto* t = open<zentrafix::ENTRADAS>("ENTRADAS");
    ASSERT_TRUE(command(Command::Nuevo));
    EXPECT_EQ(t->card.Text1[0]->text(), "1");
    EXPECT_EQ(t->card.Text3->text(), "1");
    t->card.Text1[1]->setText("ANA RUIZ");
    ASSERT_TRUE(command(Command::Graba));
    ASSERT_EQ(prompts(), QStringList({"ENTRADA GRABADA"}));
    db::Recordset stored = datos().openRecordset("ENTRADAS");
    ASSERT_EQ(stored.recordCount(), 1);
    EXPECT_EQ(stored.value("NUMERO").toInt(), 1);
    // Storing ticket 1 moves the configured next ticket number on to 2.
    EXPECT_EQ(configField("NUMEROENTRADA").toInt(), 2);

    auto* f = open<zentrafix::FACTURAS>("FACTURAS");
    f->Form_Activate();
    pickNext("ANA");
    f->nueva_factura();
    EXPECT_EQ(f->numero[6]->text(), "1"); // invoice
    EXPECT_EQ(f->numero[5]->text(), "1"); // delivery note
    EXPECT_EQ(f->key(), 2);
}
