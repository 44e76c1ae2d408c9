#include "editor_fixture.h"

using namespace editor_test;

// Totals worked by hand:
//   invoice for ANA RUIZ (10 % off, 5.2 % surcharge), carriage 12:
//     2 x MOTOR at 90 (21 %) = 180, MANO DE OBRA 30 (10 %), a part at 4 %: 50
//     nets 180, 30, 50; discount 18 + 3 + 5 = 26; bases 162, 27, 45 (BT 234)
//     VAT 34.02, 2.70, 1.80; surcharge 5.2 % of 234 = 12.168
//     total 234 + 12 + 38.52 + 12.168 = 296.688
TEST_F(EditorTest, TheTickShowsTheTotalsOfTheEditorsLines)
{
    auto* e = editor<FACTURAS>("FACTURAS");
    startNew(e, "ANA");
    codeLine(e, "MOT-1", "2");
    codeLine(e, "MO");
    type(e, 2, "DESCRIPCION", "JUNTA", false);
    type(e, 2, "IVA", "4", false);
    type(e, 2, "PT", "50", false);
    carriage(e, "12");
    e->Timer1_Timer();

    EXPECT_EQ(figures(e, &Row::net), QStringList({"180,00", "30,00", "50,00"}));
    EXPECT_EQ(figures(e, &Row::base), QStringList({"162,00", "27,00", "45,00"}));
    EXPECT_EQ(figures(e, &Row::vat), QStringList({"34,02", "2,70", "1,80"}));
    EXPECT_EQ(panel(e).discountAmount()->text(), "26,00");
    EXPECT_EQ(panel(e).surchargeAmount()->text(), "12,17");
    EXPECT_EQ(panel(e).total()->text(), "296,69");
    EXPECT_EQ(e->lastTotals().total, runtime::Currency::fromInvariantText(u"296.688"));

    // A line at a rate the document does not have counts nowhere.
    type(e, 3, "DESCRIPCION", "RARO", false);
    type(e, 3, "IVA", "7", false);
    type(e, 3, "PT", "1000", false);
    e->Timer1_Timer();
    EXPECT_EQ(panel(e).total()->text(), "296,69");
    EXPECT_EQ(e->lastTotals().unmatchedLines, std::vector<int>({3}));
}

// The panel adds up to what it shows. A budget line of 100.03 for ANA RUIZ (10 % off, 21 %):
// base 90.027, VAT 18.9057, total 108.9327. In cents the base shows 90,03 and the VAT 18,91,
// so the total shows 108,94, not the exact total's 108,93; the stored total keeps its four
// decimals.
TEST_F(EditorTest, ThePanelAddsUpToTheTotalItShows)
{
    auto* b = editor<PRESUPUESTOS>("PRESUPUESTOS");
    startNew(b, "ANA");
    type(b, 0, "DESCRIPCION", "REPARACION", false);
    type(b, 0, "PT", "100,03", false);
    b->Timer1_Timer();
    EXPECT_EQ(figures(b, &Row::net), QStringList({"100,03"}));
    EXPECT_EQ(figures(b, &Row::base), QStringList({"90,03"}));
    EXPECT_EQ(figures(b, &Row::vat), QStringList({"18,91"}));
    EXPECT_EQ(panel(b).discountAmount()->text(), "10,00");
    EXPECT_EQ(panel(b).total()->text(), "108,94");
    EXPECT_EQ(b->lastTotals().total, runtime::Currency::fromInvariantText(u"108.9327"));
}

TEST_F(EditorTest, BudgetAndOrderTotalsFollowTheirOwnRules)
{
    // Budget: every line at the first rate, discount, no surcharge: 180 - 10 % = 162;
    // VAT 34.02; total 196.02.
    auto* b = editor<PRESUPUESTOS>("PRESUPUESTOS");
    startNew(b, "ANA");
    codeLine(b, "MOT-1", "2");
    b->Timer1_Timer();
    EXPECT_EQ(figures(b, &Row::net)[0], "180,00");
    EXPECT_EQ(figures(b, &Row::base)[0], "162,00");
    EXPECT_EQ(figures(b, &Row::vat)[0], "34,02");
    EXPECT_EQ(panel(b).discountAmount()->text(), "18,00");
    EXPECT_EQ(panel(b).total()->text(), "196,02");

    // Order: no discount, the shop's 1.4 % surcharge: 240 + 50.4 VAT + 3.36 = 293.76.
    auto* o = editor<PEDIDOS>("PEDIDOS");
    startNew(o, "REC");
    codeLine(o, "MOT-1", "4");
    o->Timer1_Timer();
    EXPECT_EQ(figures(o, &Row::base)[0], "240,00");
    EXPECT_EQ(panel(o).surchargeAmount()->text(), "3,36");
    EXPECT_EQ(panel(o).total()->text(), "293,76");

    // A full discount leaves the carriage alone in the total.
    auto* f = editor<FACTURAS>("FACTURAS");
    client("REGALO", {{"DESCUENTO", 100.0}, {"TARIFA", "1"}, {"RECARGO", true}});
    startNew(f, "REGALO");
    codeLine(f, "MOT-1");
    carriage(f, "7,5");
    f->Timer1_Timer();
    EXPECT_EQ(figures(f, &Row::base)[0], "0,00");
    EXPECT_EQ(panel(f).surchargeAmount()->text(), "0,00");
    EXPECT_EQ(panel(f).total()->text(), "7,50");
}
