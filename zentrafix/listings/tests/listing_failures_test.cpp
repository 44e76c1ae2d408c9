/*
 * Checks that four listing windows report a failed table read and go no further. Each case names a
 * window, the table made to fail and the step that reads it. The fixture helper runs every case in
 * turn.
 */
#include "zentrafix/testing/office_fixture.h"

#include "zentrafix/listings/existencias.h"
#include "zentrafix/listings/lpendiente.h"
#include "zentrafix/listings/lreparado.h"
#include "zentrafix/listings/tarifa.h"

#include "platform/forms/data_control.h"

#include <QRadioButton>
#include <functional>

using namespace zentrafix_test;

namespace {

class ListingFailuresTest : public OfficeTest {};

} // namespace

// A listing whose table cannot be read again says so, once, and goes no further.
TEST_F(ListingFailuresTest, AListingWhoseTableCannotBeReadSaysSo)
{
    // Each table the cases read holds one row: an article, a client and a ticket.
    article("A1", "ZAPATA", {{"EXISTENCIAS", 2.0}, {"PVP1", 7.25}});
    client("GARCIA");
    ticket("GARCIA", 1, 1, QDate(2001, 3, 5));

    const std::vector<FailingWindow> cases = {
        {"EXISTENCIAS", "ARTICULOS", [](QWidget* w) { qobject_cast<zentrafix::EXISTENCIAS*>(w)->genera(); }},
        {"Tarifa", "ARTICULOS", [](QWidget* w) { qobject_cast<zentrafix::Tarifa*>(w)->genera(); }},
        {"LPENDIENTE", "ENTRADAS", [](QWidget* w) { qobject_cast<zentrafix::LPENDIENTE*>(w)->Form_Activate(); }},
        {"Lreparado", "ENTRADAS",
         [](QWidget* w) {
             auto* l = qobject_cast<zentrafix::Lreparado*>(w);
             // Checking the second option does not emit clicked, so the handler is called directly
             // and takes the SALIDA true path.
             l->SSOption1[1]->setChecked(true);
             l->SSOption1_Click();
         }},
    };
    expectEachSaysItsTableFailed(cases);
}
