/*
 * Checks the DNI-to-NIF conversion at three levels: dniNumber reading a number from the start of
 * some text, NifBinding writing that number's NIF into a line edit, and the CALCULANIF dialog
 * opened from the main window. In the binding and dialog cases, text whose leading number is not
 * above zero, or is too large, leaves the target text as it was.
 */
#include "zentrafix/testing/windows_fixture.h"

#include "zentrafix/masters/calculanif.h"
#include "zentrafix/masters/nif_binding.h"

#include "platform/automation/hosted_control.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace zentrafix_test;
using zentrafix::CALCULANIF;
using zentrafix::NifBinding;

TEST(DniNumber, LeadingNumberWithThousandsDots)
{
    // Dots group thousands only while each group after them has three digits. "12.345.678" reads
    // 12345678, but in "1.234.56" the short last group makes the first dot a decimal point, so
    // reading stops at 1.234. Text that does not start with a number, such as "Z14", gives 0.
    const std::pair<const char*, double> cases[] = {
        {"14", 14},
        {"14-Z", 14},
        {"14Z", 14},
        {" 14 - Z", 14},
        {"12.345.678", 12345678},
        {"12.345.678-Z", 12345678},
        {"12 345 678", 12345678},
        {"1.234", 1234},
        {"87.654.321X", 87654321},
        {"12.5", 12.5},
        {"12.34", 12.34},
        {"1.234.56", 1.234},
        {"12.345.6789", 12.345},
        {"-5", -5},
        {"0", 0},
        {"abc", 0},
        {"", 0},
        {"Z14", 0},
    };
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(zentrafix::dniNumber(QString::fromLatin1(text)), value) << text;
}

TEST_F(ZentrafixTest, BindingSequenceWritesOnlyTheNifOfTheNumberTyped)
{
    QWidget window;
    NifBinding binding(&window);
    ASSERT_TRUE(binding.hasControl());
    EXPECT_FALSE(binding.DNI1()->widget()->isVisible());

    QLineEdit box(&window);
    // 2147483647 is the largest 32-bit signed integer and still converts, while 2147483648 and the
    // dotted eleven-digit number stay as typed. In "14,7" the comma ends the number.
    const std::pair<const char*, const char*> cases[] = {
        {"14", "14-Z"},
        {"14-Z", "14-Z"},
        {"12.345.678", "12345678-Z"},
        {"12345678", "12345678-Z"},
        {"23 T", "23-T"},
        {"2147483647", "2147483647-M"},
        {"14,7", "14-Z"},
        // Nothing to convert: the box stays as typed.
        {"-5", "-5"},
        {"0", "0"},
        {"abc", "abc"},
        {"", ""},
        {"2147483648", "2147483648"},
        {"99.999.999.999", "99.999.999.999"},
    };
    for (const auto& [typed, stored] : cases) {
        box.setText(QString::fromLatin1(typed));
        binding.apply(&box);
        EXPECT_EQ(box.text(), QString::fromLatin1(stored)) << typed;
    }

    // Without the control every step does nothing.
    NifBinding missing(&window, QStringLiteral("Letrix.NoExiste"));
    EXPECT_FALSE(missing.hasControl());
    box.setText("14");
    EXPECT_FALSE(missing.apply(&box));
    EXPECT_EQ(box.text(), "14");
    // With no control, nifOf gives nothing even for a number that converts above.
    EXPECT_FALSE(missing.nifOf("14"));
}

TEST_F(MainWindowTest, NifDialogComputesNumbersInARowAndStoresNothing)
{
    bool seen = false;
    // The callback runs while the menu action below shows the dialog modally, so every check
    // happens inside it; seen proves that it ran.
    whenModal([&](QWidget* w) {
        auto* d = qobject_cast<CALCULANIF*>(w);
        ASSERT_NE(d, nullptr);
        seen = true;
        EXPECT_EQ(d->windowTitle(), "Calculo N.I.F.");
        EXPECT_EQ(d->Label1->text(), "D.N.I.");
        EXPECT_EQ(d->Label2->text(), "N.I.F.");
        EXPECT_FALSE(d->nif1->isEnabled());
        EXPECT_TRUE(d->Aceptar->isDefault());
        EXPECT_FALSE(d->windowFlags() & Qt::WindowMinMaxButtonsHint);

        d->dni->setText("14");
        d->Aceptar->click();
        EXPECT_EQ(d->nif1->text(), "14-Z");
        d->dni->setText("14-Z");
        d->Aceptar->click();
        EXPECT_EQ(d->nif1->text(), "14-Z");

        // Enter in the box computes too.
        d->dni->setText("12.345.678");
        QTest::keyClick(d->dni, Qt::Key_Return);
        EXPECT_EQ(d->nif1->text(), "12345678-Z");
        EXPECT_TRUE(d->isVisible());

        // Texts without a number above 0 leave the NIF box as it was.
        for (const char* t : {"-5", "0", "abc", "", "3000000000"}) {
            d->dni->setText(t);
            d->Aceptar->click();
            EXPECT_EQ(d->nif1->text(), "12345678-Z") << t;
        }
        QTest::keyClick(d, Qt::Key_Escape); // Cancelar
        EXPECT_FALSE(d->isVisible());
    });
    main->menuItem("Miscelanea/Calcula NIF")->trigger();
    EXPECT_TRUE(seen);

    // The toolbar button opens it as well.
    seen = false;
    whenModal([&](QWidget* w) {
        auto* d = qobject_cast<CALCULANIF*>(w);
        ASSERT_NE(d, nullptr);
        seen = true;
        // The new dialog starts empty, so the NIF computed in the first one does not carry over.
        EXPECT_TRUE(d->nif1->text().isEmpty());
        d->Cancelar->click();
    });
    main->toolButton("Calcula N.I.F.")->click();
    EXPECT_TRUE(seen);
    // Neither dialog showed a message or added a client.
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(datos().openRecordset("CLIENTES").recordCount(), 0);
}
