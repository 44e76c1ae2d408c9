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

struct FailingListing {
    const char* window;
    const char* table;  // the table the listing reads, dropped under it
    std::function<void(QWidget*)> run;
};

} // namespace

// A listing whose table cannot be read again says so, once, and goes no further.
TEST_F(ListingFailuresTest, AListingWhoseTableCannotBeReadSaysSo)
{
    article("A1", "ZAPATA", {{"EXISTENCIAS", 2.0}, {"PVP1", 7.25}});
    client("GARCIA");
    ticket("GARCIA", 1, 1, QDate(2001, 3, 5));

    const FailingListing cases[] = {
        {"EXISTENCIAS", "ARTICULOS", [](QWidget* w) { qobject_cast<zentrafix::EXISTENCIAS*>(w)->genera(); }},
        {"Tarifa", "ARTICULOS", [](QWidget* w) { qobject_cast<zentrafix::Tarifa*>(w)->genera(); }},
        {"LPENDIENTE", "ENTRADAS", [](QWidget* w) { qobject_cast<zentrafix::LPENDIENTE*>(w)->Form_Activate(); }},
        {"Lreparado", "ENTRADAS",
         [](QWidget* w) {
             auto* l = qobject_cast<zentrafix::Lreparado*>(w);
             l->SSOption1[1]->setChecked(true);
             l->SSOption1_Click();
         }},
    };
    for (const FailingListing& c : cases) {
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
