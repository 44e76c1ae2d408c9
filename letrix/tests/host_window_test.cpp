/*
 * Drives HostWindow through its own widgets, with the fixture's registry holding the control. The
 * tests check the NIF shown, the refusal of bad text with its message, and the opening of the
 * about box.
 */
#include "letrix_fixture.h"

#include "letrix/acerca_de.h"
#include "letrix/host/host_window.h"
#include "platform/automation/hosted_control.h"
#include "platform/forms/messages.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

TEST_F(LetrixTest, HostWindowComputesTheNifOfTheTypedNumber)
{
    letrix::HostWindow window;
    window.show();
    // 12345678 leaves a remainder of 14 when divided by 23, which picks Z.
    QTest::keyClicks(window.dni, "12345678");
    window.cmdCalcular->click();
    EXPECT_EQ(window.nif->text(), "12345678-Z");

    // Trimming removes the spaces; -23 gives a remainder of 0, which picks T.
    window.dni->setText(" -23 ");
    QTest::keyClick(window.dni, Qt::Key_Return);
    EXPECT_EQ(window.nif->text(), "-23-T");
    EXPECT_TRUE(window.nif->isReadOnly());
    EXPECT_EQ(window.Letrabox1().sizeTwips(), QSize(480, 480));
    EXPECT_TRUE(window.Letrabox1().widget()->isVisible());
}

TEST_F(LetrixTest, HostWindowRefusesTextThatIsNoWholeNumber)
{
    letrix::HostWindow window;
    window.dni->setText("12");
    window.cmdCalcular->click();
    // Boxes are counted only from here on, so just the four refusals in the loop are expected.
    forms::MessageScript script;
    // "99999999999" is a whole number but lies beyond the int range, so it is refused like the
    // rest.
    for (const char* bad : {"", "doce", "12.5", "99999999999"}) {
        window.dni->setText("12");
        window.cmdCalcular->click();
        // A NIF is on show before each bad input, so an empty result proves the box was cleared.
        ASSERT_EQ(window.nif->text(), "12-N");
        window.dni->setText(QString::fromLatin1(bad));
        window.cmdCalcular->click();
        EXPECT_EQ(window.nif->text(), "") << bad; // no NIF of an earlier number stays on show
    }
    ASSERT_EQ(script.shown().size(), 4u);
    EXPECT_TRUE(script.lastPrompt().contains("D.N.I."));
    EXPECT_EQ(script.shown().front().style, forms::vbExclamation);
}

TEST_F(LetrixTest, HostWindowAboutButtonOpensTheControlsAboutBox)
{
    letrix::HostWindow window;
    bool shown = false;
    // The zero timer fires inside the modal loop that the click starts; pressing Ok ends it so the
    // click returns.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<letrix::AcercaDe*>(QApplication::activeModalWidget())) {
            shown = true;
            box->cmdOk->click();
        }
    });
    window.cmdAcerca->click();
    EXPECT_TRUE(shown);
}
