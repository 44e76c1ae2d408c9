/*
 * Runs each ledger window against a table that cannot be read, leaving the checks to
 * expectEachSaysItsTableFailed. Each case names the window, the table it reads and the action that
 * makes it read it. The actions are building LIBRO or EXTRACTOA over 2001, or activating
 * PAGOCLIENTES.
 */
#include "book_windows_fixture.h"

#include "zentrafix/ledger/extractoa.h"
#include "zentrafix/ledger/libro.h"
#include "zentrafix/ledger/pagoclientes.h"

#include <QLineEdit>
#include <functional>

using ledger_test::BookWindowsTest;

namespace {

class LedgerFailuresTest : public BookWindowsTest {};

} // namespace

// A book whose table cannot be read again says so, once, and goes no further.
TEST_F(LedgerFailuresTest, ABookWhoseTableCannotBeReadSaysSo)
{
    const std::vector<FailingWindow> cases = {
        {"LIBRO", "CABECERA",
         [](QWidget* w) {
             auto* book = qobject_cast<zentrafix::LIBRO*>(w);
             book->numero[0]->setText("01/01/2001");
             book->numero[1]->setText("31/12/2001");
             book->genera();
         }},
        {"EXTRACTOA", "PAGADAS",
         [](QWidget* w) {
             auto* extract = qobject_cast<zentrafix::EXTRACTOA*>(w);
             extract->numero[0]->setText("01/01/2001");
             extract->numero[1]->setText("31/12/2001");
             extract->genera_p();
         }},
        {"PAGOCLIENTES", "PAGADAS", [](QWidget* w) { qobject_cast<zentrafix::PAGOCLIENTES*>(w)->Form_Activate(); }},
    };
    expectEachSaysItsTableFailed(cases);
}
