#include "editor_fixture.h"

#include "zentrafix/ledger/income_book.h"
#include "zentrafix/ledger/pagos_rows.h"

#include "platform/runtime/format_number.h"

using namespace editor_test;
using runtime::Currency;

namespace {

// Rates 16, 7 and 4 %, a surcharge of 4 %; a client with 10 % off who bears it, and three
// articles at tariff 1.
class DocumentCentsTest : public EditorTest {
protected:
    DocumentCentsTest()
    {
        setConfig("IVA1", 16.0);
        setConfig("IVA2", 7.0);
        setConfig("IVA3", 4.0);
        setConfig("RE", 4.0);
        client("TALLER SUR", {{"DESCUENTO", 10.0}, {"TARIFA", "1"}, {"RECARGO", true}});
        article("CAB-HDMI", "CABLE HDMI", {{"IVA", 7.0}, {"PVP1", money("2.5")}, {"EXISTENCIAS", 20.0}});
        article("TOR-M3", "TORNILLO M3", {{"IVA", 16.0}, {"PVP1", money("0.07")}, {"EXISTENCIAS", 1000.0}});
        article("MOT-001", "MOTOR PEQUEÑO", {{"IVA", 16.0}, {"PVP1", money("10.555")}, {"EXISTENCIAS", 5.0}});
    }

    static Currency amount(const db::Value& v) { return Currency::fromRaw(v.toCurrencyScaled()); }
    static QString shown(const Currency& c) { return runtime::Format(c, u"#,###,###.00"); }
};

} // namespace

// CAB-HDMI 3 x 2,50 at 7 %; TOR-M3 50 x 0,07 less 5 % at 16 %; MOT-001 1 x 10,555 at 16 %;
// TOR-M3 100 x 0,07 at 4 %; 10 % off, 4 % surcharge, carriage 9,50. The exact total is
// 38,7869, which rounds to 38,79; the figures in cents (bases 12,49 + 6,75 + 6,30, VAT
// 2,00 + 0,47 + 0,25, surcharge 1,02, carriage 9,50) add up to 38,78, which is what the
// panel and the paper show and what the document, its outstanding row, its posting and the
// books hold.
TEST_F(DocumentCentsTest, AnInvoiceHasOneTotalToTheCentOnScreenOnPaperAndInEveryBook)
{
    auto* f = editor<FACTURAS>("FACTURAS");
    startNew(f, "TALLER");
    f->numero[4]->setText("02/03/2026");
    codeLine(f, "CAB-HDMI", "3");
    codeLine(f, "TOR-M3", "50");
    type(f, 1, "DESCEUNTO", "5");
    codeLine(f, "MOT-001");
    codeLine(f, "TOR-M3", "100");
    type(f, 3, "IVA", "4");
    carriage(f, "9,50");
    f->pg->setChecked(true);
    f->Timer1_Timer();
    ASSERT_EQ(f->state().totals().total, Currency::fromInvariantText(QStringLiteral("38.7869")).value());
    const QString onScreen = panel(f).total()->text();
    EXPECT_EQ(onScreen, "38,78");

    f->GRABA_FACTURA();
    ASSERT_EQ(prompts(), QStringList());
    f->IMPRIME();
    EXPECT_TRUE(printedLines().filter("TOTAL FACTURA:").join("").contains("38,78 €"))
        << printedLines().join('\n').toStdString();

    const Currency total = Currency::fromInvariantText(QStringLiteral("38.78")).value();
    const db::Condition key = db::eq("FRAREAL", f->key());
    EXPECT_EQ(amount(field("CABECERA", key, "TOTAL")), total);
    EXPECT_EQ(amount(field("PAGADAS", key, "TOTAL")), total);
    // The posting: income, VAT and surcharge as the paper shows them, adding up with the
    // carriage to the total.
    const Currency posted = amount(field("APUNTES", {}, "INGRESOS")) + amount(field("APUNTES", {}, "IIVA"))
        + amount(field("APUNTES", {}, "IRE"));
    EXPECT_EQ(posted + Currency::fromInvariantText(QStringLiteral("9.5")).value(), total);
    EXPECT_EQ(shown(amount(field("APUNTES", {}, "INGRESOS"))), "25,54");

    // The income and expense book, the collections and the account extract read it so.
    const std::vector<zentrafix::IncomeBookRow> book
        = zentrafix::incomeBookRows(datos(), QDate(2026, 3, 1), QDate(2026, 3, 31));
    ASSERT_EQ(book.size(), 1u);
    EXPECT_EQ(book[0].amounts[7], total);
    Currency vat;
    for (int k = 4; k < 7; ++k)
        vat += book[0].amounts[size_t(k)].value_or(Currency());
    EXPECT_EQ(shown(vat), "2,72");
    EXPECT_EQ(zentrafix::outstandingDebt(zentrafix::outstandingRows(datos().openRecordset("PAGADAS"))), total);

    // Found again, the document shows the total it holds, before and after the timer's tick.
    f->ANULA_FACTURA();
    pickNext("TALLER");
    f->busca();
    EXPECT_EQ(panel(f).total()->text(), "38,78");
    f->Timer1_Timer();
    EXPECT_EQ(panel(f).total()->text(), "38,78");
}
