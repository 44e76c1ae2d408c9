/*
 * Tests the modal EUROS window, which converts every article price between pesetas and euros by
 * the rate typed into it, and the convertPrices function behind it. The fixture seeds ARTICULOS
 * with currency values. price() reads one field back as text, and run() opens the window from its
 * menu item, acts on it inside whenModal, and cancels it if it is still up so the modal call
 * returns. The tests check the confirmation and result prompts, the stored EURO rate, which fields
 * change, how results round, the refusal of rates that are not above zero, and that a failure
 * midway leaves every row as it was.
 */
#include "zentrafix/testing/windows_fixture.h"

#include "zentrafix/frame/euro_conversion.h"
#include "zentrafix/frame/euros.h"

#include "platform/db/error.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

using namespace zentrafix_test;
using zentrafix::EUROS;

namespace {

// Seeds exact currency values from text, held as scaled integers, so results such as 1663.86 /
// 166.386 = 10 come out exactly.
db::Value money(const char* text)
{
    qint64 raw = 0;
    db::parseCurrency(QString::fromLatin1(text), &raw);
    return db::Value::fromCurrencyScaled(raw);
}

class EurosTest : public MainWindowTest {
protected:
    EurosTest()
    {
        // A1 carries price fields alongside stock, minimum and tax fields, so the tests can show
        // that only prices change; B2 has a price that does not divide evenly.
        addRow("ARTICULOS",
               {{"CODIGO", "A1"},
                {"PVP1", money("1663.86")},
                {"PVP2", money("332.772")},
                {"COSTO1", money("166.386")},
                {"PVPI1", money("1930.0776")},
                {"EXISTENCIAS", 7.0},
                {"MINIMO", 2.0},
                {"IVA", 16.0}});
        addRow("ARTICULOS", {{"CODIGO", "B2"}, {"PVP1", money("100")}});
    }

    // Reads the first row with that code; a field without a value reads as an empty string.
    static QString price(const char* code, const char* field)
    {
        db::Recordset rs = datos().openRecordset("ARTICULOS");
        rs.findFirst(db::eq("CODIGO", code));
        return rs.value(field).toString();
    }

    // Opens the window from its menu item and acts on it.
    void run(std::function<void(EUROS*)> act)
    {
        // seen shows the window actually came up; if the menu item opened no modal, the callback
        // never runs.
        bool seen = false;
        whenModal([&](QWidget* w) {
            auto* euros = qobject_cast<EUROS*>(w);
            ASSERT_NE(euros, nullptr);
            seen = true;
            act(euros);
            // A window left open would keep the modal call below from returning, so it is
            // cancelled here.
            if (euros->isVisible())
                euros->Cancelar->click();
        });
        main->menuItem("Miscelanea/Convierte los precios de Pesetas a Euros")->trigger();
        EXPECT_TRUE(seen);
    }
};

} // namespace

TEST_F(EurosTest, ConvertsEveryPriceToEurosAndBackAndNothingElse)
{
    run([&](EUROS* w) {
        EXPECT_EQ(w->windowTitle(), "Euros a Pesetas");
        EXPECT_EQ(w->Text1->text(), "166,386");
        EXPECT_EQ(w->Label3->text(), " Valor del Cambio");
        EXPECT_EQ(w->Aceptar->toolTip(), "Inicia el Cambio");
        EXPECT_EQ(w->Cancelar->toolTip(), "Abandona la opción");
        EXPECT_TRUE(w->Euros->isChecked());
        messages.answer(forms::vbYes);
        w->Aceptar->click();
        EXPECT_EQ(w->ProgressBar1->value(), 100);
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_EQ(prompts(),
              (QStringList{"¿Esta seguro?, recuerde que puede alterar irremediablemente el precio de los artículos",
                           "Traducción Realizada"}));
    EXPECT_EQ(messages.shown()[0].style, forms::vbYesNo + forms::vbQuestion);
    // With rate 166.386: 1663.86 → 10, 332.772 → 2, 166.386 → 1 and 1930.0776 → 11.6.
    EXPECT_EQ(price("A1", "PVP1"), "10");
    EXPECT_EQ(price("A1", "PVP2"), "2");
    EXPECT_EQ(price("A1", "COSTO1"), "1");
    EXPECT_EQ(price("A1", "PVPI1"), "11.6");
    EXPECT_EQ(price("A1", "PVP3"), "");         // no value stays without one
    EXPECT_EQ(price("A1", "EXISTENCIAS"), "7"); // stock untouched
    EXPECT_EQ(price("A1", "IVA"), "16");
    // 100 / 166.386 = 0.60101…, kept to four decimals as 0.6010 and shown as "0.601".
    EXPECT_EQ(price("B2", "PVP1"), "0.601");

    // Converting again divides again: the program does not know which currency it holds.
    messages.clear();
    run([&](EUROS* w) {
        messages.answer(forms::vbYes);
        w->Aceptar->click();
    });
    // 10 / 166.386 = 0.060101… → 0.0601.
    EXPECT_EQ(price("A1", "PVP1"), "0.0601");

    // Back to pesetas multiplies.
    run([&](EUROS* w) {
        w->Pesetas->click();
        messages.answer(forms::vbYes);
        w->Aceptar->click();
    });
    // Multiplying back gives 0.0601 × 166.386 = 9.99979… → 9.9998, so a round trip does not
    // restore 10.
    EXPECT_EQ(price("A1", "PVP1"), "9.9998");
}

TEST_F(EurosTest, ARateThatIsNotAboveZeroIsRefused)
{
    // A zero, a negative, a non-number and an empty rate are each refused before any price or the
    // stored rate is touched, and the window stays open.
    for (const char* rate : {"0", "-166,386", "abc", ""}) {
        messages.clear();
        run([&](EUROS* w) {
            w->Text1->setText(rate);
            w->Aceptar->click();
            EXPECT_TRUE(w->isVisible()) << rate;
        });
        EXPECT_EQ(prompts(), QStringList{"Indique un valor del cambio mayor que cero"}) << rate;
        EXPECT_EQ(price("A1", "PVP1"), "1663.86") << rate;
    }
    EXPECT_DOUBLE_EQ(configField("EURO").toDouble(), 166.386);
    // convertPrices refuses a zero rate by itself, without the window's check, and B2 stays at
    // 100.
    EXPECT_THROW(zentrafix::convertPrices(datos(), 0, zentrafix::TargetCurrency::Pesetas), db::Error);
    EXPECT_EQ(price("B2", "PVP1"), "100");
}

TEST_F(EurosTest, NoAnswerOrCancelChangesNothing)
{
    run([&](EUROS* w) {
        w->Text1->setText("200");
        // Answering No to the confirmation leaves prices and the stored rate as they were, even
        // though 200 was typed.
        messages.answer(forms::vbNo);
        w->Aceptar->click();
        EXPECT_TRUE(w->isVisible()); // the window stays open
        w->Cancelar->click();
    });
    EXPECT_EQ(price("A1", "PVP1"), "1663.86");
    EXPECT_DOUBLE_EQ(configField("EURO").toDouble(), 166.386);
}

TEST_F(EurosTest, APriceThatCannotTakeTheResultLeavesEveryPriceAsItWas)
{
    // Converting to pesetas at 200 makes this price 2e15, a result the field cannot take, which
    // fails the conversion partway.
    addRow("ARTICULOS", {{"CODIGO", "C3"}, {"PVP1", money("10000000000000")}});
    run([&](EUROS* w) {
        w->Pesetas->click();
        w->Text1->setText("200");
        messages.answer(forms::vbYes);
        w->Aceptar->click();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->ProgressBar1->value(), 0);
    });
    ASSERT_EQ(prompts().size(), 2);
    EXPECT_TRUE(prompts()[1].startsWith("Error:6 ")) << prompts()[1].toStdString();
    EXPECT_FALSE(prompts().contains("Traducción Realizada"));
    // Rows converted before the failure are restored, the progress bar stays at 0 and no success
    // message appears.
    EXPECT_EQ(price("A1", "PVP1"), "1663.86"); // converted before the failure, and given back
    EXPECT_EQ(price("B2", "PVP1"), "100");
    EXPECT_EQ(price("C3", "PVP1"), "10000000000000");
    EXPECT_DOUBLE_EQ(configField("EURO").toDouble(), 166.386);
}

TEST_F(EurosTest, EmptyTableStillReportsAndTheRateTypedIsKept)
{
    db::Recordset rs = datos().openRecordset("ARTICULOS");
    // Each row is removed from the front and the recordset requeried so recordCount reflects the
    // removal before the next pass.
    while (rs.recordCount() > 0) {
        rs.moveFirst();
        rs.remove();
        rs.requery();
    }
    run([&](EUROS* w) {
        w->Text1->setText("200,5");
        messages.answer(forms::vbYes);
        w->Aceptar->click();
    });
    EXPECT_EQ(prompts().last(), "Traducción Realizada");
    // With no rows, the conversion still reports success and stores the typed "200,5" as 200.5.
    EXPECT_DOUBLE_EQ(configField("EURO").toDouble(), 200.5);
}

TEST_F(ZentrafixTest, ConversionReportsItsProgressRowByRow)
{
    for (int i = 0; i < 4; ++i)
        addRow("ARTICULOS", {{"CODIGO", QString("X%1").arg(i)}, {"COSTO3", 4.0}});
    std::vector<std::pair<int, int>> seen;
    // At rate 2 toward euros, each COSTO3 of 4 becomes 2. The callback fires once per row with
    // (done, total), and the return value counts the rows converted.
    EXPECT_EQ(zentrafix::convertPrices(datos(), 2, zentrafix::TargetCurrency::Euros,
                                       [&](int done, int total) { seen.emplace_back(done, total); }),
              4);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 4}, {2, 4}, {3, 4}, {4, 4}}));
    EXPECT_EQ(column(datos().openRecordset("ARTICULOS"), "COSTO3"), (QStringList{"2", "2", "2", "2"}));
}
