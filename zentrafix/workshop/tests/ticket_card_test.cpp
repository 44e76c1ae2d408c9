/*
 * Checks the TicketCard shared by both windows. Enter and keypad Enter must move the focus along
 * the chain of boxes, in the intake once Nuevo has unlocked it, and in the release window, where
 * the boxes are read-only but still take the focus. The intake card must also carry each owner
 * caption.
 */
#include "zentrafix/testing/office_fixture.h"

#include "zentrafix/workshop/entradas.h"
#include "zentrafix/workshop/salidas.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>

using namespace zentrafix_test;
using zentrafix::Command;

namespace {

using TicketCardTest = OfficeTest;

// Enter from each box of the card, and where the focus lands.
void expectEnterChain(const zentrafix::TicketCard& card, const char* window)
{
    // The focus can only move within an enabled panel, so a locked card would fail every step.
    ASSERT_TRUE(card.panel1->isEnabled()) << window;
    // The steps cover the jumps outside plain key order: Text1[0] to the date, the date to the
    // name, and the wrap from the last fault line, 15, back to 0.
    const struct {
        QWidget* from;
        QWidget* to;
    } steps[] = {
        {card.Text1.value(0), card.NUMERO},          {card.NUMERO, card.Text1.value(1)},
        {card.Text1.value(1), card.Text1.value(2)},  {card.Text1.value(9), card.Text1.value(10)},
        {card.Text1.value(15), card.Text1.value(0)},
    };
    for (const auto& s : steps) {
        s.from->setFocus();
        QTest::keyClick(s.from, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), s.to) << window << " from " << s.from->objectName().toStdString();
        s.from->setFocus();
        QTest::keyClick(s.from, Qt::Key_Enter);
        EXPECT_EQ(QApplication::focusWidget(), s.to)
            << window << " keypad, from " << s.from->objectName().toStdString();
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

// The owner's details on the intake card, each under its caption.
TEST_F(TicketCardTest, TheOwnersBoxesStandUnderTheirCaptions)
{
    auto* w = open<zentrafix::ENTRADAS>("ENTRADAS");
    QStringList captions;
    for (const QLabel* l : w->card.panel1->findChildren<QLabel*>())
        captions << l->text();
    // Only presence is checked, among all the labels under panel1.
    for (const char* caption : {"Nombre:", "Dirección:", "Código Postal y Población", "D.N.I./C.I.F.",
                                "Teléfonos:", "Persona que recoje:", "D.N.I. Persona reco."})
        EXPECT_TRUE(captions.contains(QString::fromUtf8(caption))) << caption;
}
