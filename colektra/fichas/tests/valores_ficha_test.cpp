/*
 * Tests what a card derives from its controls while being edited. This covers the second-currency
 * labels beside purchase and market values, their layout at the largest accepted amount, clearing
 * a label when conversion fails, the stamp's issue option ruling its calendar, and each calendar
 * button writing its own date box. Most tests run over all three collections M, B and S, reopening
 * the card with ficha.reset and abrir and starting a blank card with nuevaFicha.
 */
#include "colektra/fichas/tests/fichas_fixture.h"
#include "colektra/fichas/validacion_ficha.h"
#include "platform/runtime/currency.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace colektra;
using colektra_test::FichaTest;

namespace {

class ValoresFicha : public FichaTest {};

TEST_F(ValoresFicha, PurchaseAndMarketValuesShowInTheSecondCurrency)
{
    // With these settings, typing 10 gives "(1.663,86 Pts)" in the purchase label and "(25,00
    // Euros)" in the market label.
    colektra_test::segundasMonedas(programa().DatosConfiguracion);
    struct Caso {
        const char* tecleado;
        const char* queda;
        const char* compra;
        const char* mercado;
    } casos[] = {
        {"10", "10", "(1.663,86 Pts)", "(25,00 Euros)"},
        {"1000", "1000", "(166.386,00 Pts)", "(2.500,00 Euros)"},
        {"0,001", "0.001", "(,17 Pts)", "(,00 Euros)"},
        {"-5", "-5", "(-831,93 Pts)", "(-12,50 Euros)"},
        {"", "", "(0 Pts)", "(0 Euros)"},
        {"0", "0", "(0 Pts)", "(0 Euros)"},
        {"abc", "abc", "(0 Pts)", "(0 Euros)"},
        {"1.234,5", "1.234.5", "(205,32 Pts)", "(3,09 Euros)"},
        {"1 000", "1 000", "(166.386,00 Pts)", "(2.500,00 Euros)"},
    };
    for (char letra : {'M', 'B', 'S'}) {
        ficha.reset();
        Ficha& f = abrir(letra);
        nuevaFicha();
        for (const Caso& caso : casos) {
            // From a different text each time, so that every case is a change.
            f.ValorCompra->setText("7");
            f.ValorMercado->setText("7");
            // Labels group thousands with points and use a decimal comma without a leading zero
            // (",17"). Empty, zero or non-numeric text shows "(0 ...)". A typed comma becomes a
            // point in the box, and the labels convert only the leading 1.234 of "1.234.5".
            f.ValorCompra->setText(QString::fromUtf8(caso.tecleado));
            f.ValorMercado->setText(QString::fromUtf8(caso.tecleado));
            EXPECT_EQ(f.ValorCompra->text(), caso.queda) << letra << caso.tecleado;
            EXPECT_EQ(f.SegundaD[0]->text(), QString::fromUtf8(caso.compra)) << letra << caso.tecleado;
            EXPECT_EQ(f.SegundaD[1]->text(), QString::fromUtf8(caso.mercado)) << letra << caso.tecleado;
        }
    }
}

TEST_F(ValoresFicha, TheLargestValueACardTakesShowsWholeInTheSecondCurrency)
{
    RegistroConfiguracion& c = programa().DatosConfiguracion;
    // Both factors and both currency names are set alike, so each label must end in " Euros)".
    c.CFactorVC = c.CFactorVM = runtime::Currency::fromRaw(1663860);
    c.C2MonedaCompra = c.C2MonedaMercado = QStringLiteral("Euros");
    // kImporteMaximo printed with no decimals.
    const QString largest = QString::number(kImporteMaximo, 'f', 0);
    for (char letra : {'M', 'B', 'S'}) {
        ficha.reset();
        Ficha& f = abrir(letra);
        nuevaFicha();
        for (const QString& valor : {largest, "-" + largest, QString("12.34")}) {
            f.ValorCompra->setText(valor);
            f.ValorMercado->setText(valor);
            for (int i : {0, 1}) {
                const QLabel* label = f.SegundaD[std::size_t(i)];
                const QLabel* currency = i == 0 ? f.LMonedaCompra : f.LMonedaMercado;
                const QString shown = label->text();
                SCOPED_TRACE(std::string(1, letra) + " " + shown.toStdString());
                ASSERT_TRUE(shown.endsWith(" Euros)"));
                // Each label's text must fit its width, the label must stay within its parent and
                // the parent within the card, and it must not overlap its currency name label.
                EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), label->contentsRect().width());
                EXPECT_LE(label->geometry().right(), label->parentWidget()->width());
                EXPECT_LE(label->parentWidget()->geometry().right(), f.width());
                EXPECT_FALSE(label->geometry().intersects(currency->geometry()));
            }
        }
    }
}

TEST_F(ValoresFicha, AnAmountTooLargeToConvertClearsItsLabel)
{
    programa().DatosConfiguracion.CFactorVC = runtime::Currency::fromRaw(1663860);
    Ficha& f = abrir('M');
    nuevaFicha();
    // Resetting to "5" first ensures the label has text before each oversized value is typed, so
    // an empty label proves clearing.
    for (const char* enorme : {"1e308", "1e400", "&H7FFFFFFFFFFFFFFFFFFFFFFFF"}) {
        f.ValorCompra->setText("5");
        ASSERT_FALSE(f.SegundaD[0]->text().isEmpty());
        f.ValorCompra->setText(QString::fromLatin1(enorme));
        EXPECT_EQ(f.SegundaD[0]->text(), "") << enorme;
    }
}

TEST_F(ValoresFicha, TheIssueOptionOfAStampRulesItsCalendarOnlyWhileEditing)
{
    // The stamp is not issued (Emitido 0) yet has an issue date; in view mode the date still
    // shows.
    base().execute("INSERT INTO Sellos (Referencia, Emitido, FechaEmision) VALUES ('1', 0, ?)",
                   {db::Value(QDate(2000, 1, 5))});
    Ficha& f = abrir('S');
    verFicha("1");
    EXPECT_TRUE(f.OpcionNo->isChecked());
    EXPECT_FALSE(f.FechaEmision->text().isEmpty());

    // Only after button 4 do the options affect the calendars. Choosing No disables the issue
    // calendar and empties FechaEmision, while the acquisition calendar stays enabled. Back on Si
    // the calendar returns but the date does not.
    f.Botones_Click(4);
    f.OpcionSi->setChecked(true);
    EXPECT_TRUE(f.AccesoCal[0]->isEnabled());
    f.OpcionNo->setChecked(true);
    EXPECT_FALSE(f.AccesoCal[0]->isEnabled());
    EXPECT_EQ(f.FechaEmision->text(), "");
    EXPECT_TRUE(f.AccesoCal[1]->isEnabled());
    f.OpcionSi->setChecked(true);
    EXPECT_TRUE(f.AccesoCal[0]->isEnabled());
    EXPECT_EQ(f.FechaEmision->text(), "");
}

TEST_F(ValoresFicha, EachCalendarButtonWritesItsOwnDateBoxAndACancelWritesNothing)
{
    for (char letra : {'M', 'B', 'S'}) {
        ficha.reset();
        Ficha& f = abrir(letra);
        nuevaFicha();
        QLineEdit* emision = letra == 'M' ? f.Emision : f.FechaEmision;
        std::optional<QDate> elegida = QDate(2003, 4, 5);
        // The chooser returns elegida instead of opening a dialog; an empty optional acts as a
        // cancel and leaves the box unchanged.
        f.elegirFecha = [&](QWidget*) { return elegida; };
        emision->setText("1868-1870");
        // AccesoCal[0] writes the issue box, replacing its year-range text, and AccesoCal[1]
        // writes FechaAdquisicion.
        f.AccesoCal[0]->click();
        EXPECT_EQ(emision->text(), "05-abr-2003") << letra;
        EXPECT_EQ(f.FechaAdquisicion->text(), "") << letra;
        elegida = QDate(1999, 12, 31);
        f.AccesoCal[1]->click();
        EXPECT_EQ(f.FechaAdquisicion->text(), "31-dic-1999") << letra;
        EXPECT_EQ(emision->text(), "05-abr-2003") << letra;
        elegida.reset();
        f.AccesoCal[0]->click();
        f.AccesoCal[1]->click();
        EXPECT_EQ(emision->text(), "05-abr-2003") << letra;
        EXPECT_EQ(f.FechaAdquisicion->text(), "31-dic-1999") << letra;
    }
}

} // namespace
