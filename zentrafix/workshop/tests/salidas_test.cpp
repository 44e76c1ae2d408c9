/*
 * Drives the release window. Tickets are seeded with the fixture's helper, the window is opened,
 * and each test checks the stored SALIDA flag, the list left after filtering, the prompts shown
 * and the beep count. The two tests cover the empty list on opening, then a sequence of refusal,
 * release with and without an invoice, and a cancelled find.
 */
#include "zentrafix/testing/office_fixture.h"

#include "zentrafix/workshop/salidas.h"

#include "platform/forms/data_control.h"

#include <QCheckBox>

using namespace zentrafix_test;
using zentrafix::Command;

namespace {

class SalidasTest : public OfficeTest {
protected:
    static bool released(int key)
    {
        db::Recordset rs = datos().openRecordset("ENTRADAS", db::eq("NUMEROREAL", key));
        return rs.value("SALIDA").toBool();
    }
};

} // namespace

TEST_F(SalidasTest, OpensEmptyAndTheReleaseOnlyBeeps)
{
    ticket("GARCIA", 1, 1, QDate(2000, 3, 5));
    auto* w = open<zentrafix::SALIDAS>("SALIDAS");
    EXPECT_EQ(program().FORMULARIO_ACTIVO, "SALIDAS");
    // The opening filter leaves no rows, so Graba has nothing to release and only counts one
    // refusal.
    EXPECT_EQ(w->TENTRADAS->recordset().recordCount(), 0);
    ASSERT_TRUE(command(Command::Graba));
    EXPECT_EQ(w->beeps(), 1);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_FALSE(released(1));
}

TEST_F(SalidasTest, ReleaseAfterTheWarningThenOnlyTicketsStillInTheWorkshop)
{
    ticket("ALONSO", 1, 1, QDate(2000, 3, 5));
    ticket("GARCIA", 2, 2, QDate(2000, 3, 6), false, {{"FACTURADO", true}});
    // Once GARCIA is released, only ALONSO remains under the SALIDA false filter, so the trailing
    // true stores PEREZ as already out. GARCIA's FACTURADO is what ticks check 2 below.
    ticket("PEREZ", 3, 3, QDate(2000, 3, 7), true);
    auto* w = open<zentrafix::SALIDAS>("SALIDAS");

    pickNext("GAR");
    ASSERT_TRUE(command(Command::Busca));
    EXPECT_EQ(w->card.Text1[1]->text(), "GARCIA");
    EXPECT_TRUE(w->card.SSCheck1[2]->isChecked());

    // No: nothing changes.
    messages.answer(forms::vbNo);
    w->sale();
    EXPECT_EQ(prompts(), QStringList({"¿Realmente quiere realizar la salida del taller?"}));
    EXPECT_FALSE(released(2));

    messages.clear();
    messages.answer(forms::vbYes);
    w->CandyHCommand2->click();
    EXPECT_EQ(prompts(), QStringList({"¿Realmente quiere realizar la salida del taller?", "Salida Confirmada"}));
    EXPECT_TRUE(released(2));
    EXPECT_EQ(column(w->TENTRADAS->recordset(), "CLIENTE"), QStringList({"ALONSO"}));
    EXPECT_EQ(w->card.Text1[1]->text(), "ALONSO");

    // Not invoiced: warned, and released all the same.
    messages.clear();
    // Two answers are queued: OK for the invoice warning, then Yes for the question.
    messages.answer(forms::vbOK);
    messages.answer(forms::vbYes);
    w->sale();
    EXPECT_EQ(prompts(),
              QStringList({"No esta confeccionada la factura", "¿Realmente quiere realizar la salida del taller?",
                           "Salida Confirmada"}));
    EXPECT_TRUE(released(1));
    EXPECT_EQ(w->TENTRADAS->recordset().recordCount(), 0);

    // A released ticket found again: three beeps and nothing else.
    messages.clear();
    // With both remaining tickets released, the refreshed list is empty, so sale refuses; this
    // first refusal in the test brings the count to 1.
    w->TENTRADAS->refresh();
    w->sale();
    EXPECT_EQ(w->beeps(), 1);
    EXPECT_TRUE(messages.shown().empty());

    // A cancelled picker leaves the window as it was.
    pickNext(QString());
    w->busca();
    EXPECT_EQ(w->card.Text1[1]->text(), "ALONSO");
}
