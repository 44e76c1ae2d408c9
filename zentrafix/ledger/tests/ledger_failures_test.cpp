#include "book_windows_fixture.h"

#include "zentrafix/ledger/extractoa.h"
#include "zentrafix/ledger/libro.h"
#include "zentrafix/ledger/pagoclientes.h"

#include <QLineEdit>
#include <functional>

using ledger_test::BookWindowsTest;

namespace {

class LedgerFailuresTest : public BookWindowsTest {};

struct FailingBook {
    const char* window;
    const char* table;  // the table the window reads, moved away under it
    std::function<void(QWidget*)> run;
};

} // namespace

// A book whose table cannot be read again says so, once, and goes no further.
TEST_F(LedgerFailuresTest, ABookWhoseTableCannotBeReadSaysSo)
{
    const FailingBook cases[] = {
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
    for (const FailingBook& c : cases) {
        SCOPED_TRACE(c.window);
        QWidget* w = main->showChild(QString::fromLatin1(c.window));
        ASSERT_NE(w, nullptr);
        messages.clear();
        datos().execute(QStringLiteral("ALTER TABLE %1 RENAME TO APARTE").arg(QString::fromLatin1(c.table)));
        c.run(w);
        datos().execute(QStringLiteral("ALTER TABLE APARTE RENAME TO %1").arg(QString::fromLatin1(c.table)));
        ASSERT_EQ(prompts().size(), 1) << prompts().join(" | ").toStdString();
        EXPECT_TRUE(prompts()[0].contains(QString::fromLatin1(c.table))) << prompts()[0].toStdString();
    }
}
