#include "zentrafix/testing/office_fixture.h"

#include "zentrafix/workshop/entradas.h"
#include "zentrafix/workshop/salidas.h"

#include <QApplication>
#include <QFrame>

using namespace zentrafix_test;
using zentrafix::Command;

namespace {

using TicketCardTest = OfficeTest;

// Enter from each box of the card, and where the focus lands.
void expectEnterChain(const zentrafix::TicketCard& card, const char* window)
{
    ASSERT_TRUE(card.panel1->isEnabled()) << window;
    const struct {
        QWidget* from;
        QWidget* to;
    } steps[] = {
        {card.Text1.value(0), card.NUMERO},
        {card.NUMERO, card.Text1.value(1)},
        {card.Text1.value(1), card.Text1.value(2)},
        {card.Text1.value(9), card.Text1.value(10)},
        {card.Text1.value(15), card.Text1.value(0)},
    };
    for (const auto& s : steps) {
        s.from->setFocus();
        QTest::keyClick(s.from, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), s.to) << window << " from " << s.from->objectName().toStdString();
        s.from->setFocus();
        QTest::keyClick(s.from, Qt::Key_Enter);
        EXPECT_EQ(QApplication::focusWidget(), s.to) << window << " keypad, from " << s.from->objectName().toStdString();
    }
}

} // namespace

TEST_F(TicketCardTest, EnterMovesAlongTheCardInIntakeAndRelease)
{
    auto* entradas = open<zentrafix::ENTRADAS>("ENTRADAS");
    ASSERT_TRUE(command(Command::Nuevo));
    expectEnterChain(entradas->card, "ENTRADAS");

    ticket("GARCIA", 1, 1, QDate(2000, 3, 5));
    auto* salidas = open<zentrafix::SALIDAS>("SALIDAS");
    expectEnterChain(salidas->card, "SALIDAS");
}
