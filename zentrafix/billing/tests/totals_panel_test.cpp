#include "zentrafix/billing/editor_profile.h"
#include "zentrafix/billing/totals_panel.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

using runtime::Currency;
using zentrafix::DocumentTotals;
using zentrafix::EditorKind;
using zentrafix::TotalsInput;
using zentrafix::TotalsPanel;

namespace {

Currency c(const char* text) { return Currency::fromInvariantText(QString::fromLatin1(text)).value(); }

// An invoice's totals with a grouped, rounded and a zero figure in each column.
DocumentTotals sample()
{
    DocumentTotals t;
    t.nets = {c("1234.5678"), c("30"), c("0")};
    t.bases = {c("1111.111"), c("27"), c("0")};
    t.baseTotal = c("1138.111");
    t.vat = {c("233.3333"), c("2.7"), c("0")};
    t.discount = c("123.4568");
    t.surcharge = c("12.168");
    t.total = c("1386.3121");
    return t;
}

QStringList column(const TotalsPanel& p, QLabel* TotalsPanel::RateRow::*cell)
{
    QStringList texts;
    for (int k = 0; k < p.rateCount(); ++k)
        texts << (p.rateRow(k).*cell)->text();
    return texts;
}

using Row = TotalsPanel::RateRow;

} // namespace

// Recomputed figures show in cents under the panel's pattern, the total the sum of those
// shown; stored ones to the last decimal, and the bases, which no stored row holds, keep
// what they showed.
TEST(TotalsPanel, ShowsRecomputedFiguresRoundedAndStoredOnesAsHeld)
{
    TotalsPanel panel(zentrafix::editorProfile(EditorKind::Invoice), nullptr);
    panel.showTotals(sample(), false);
    EXPECT_EQ(column(panel, &Row::net), QStringList({"1.234,57", "30,00", "0,00"}));
    EXPECT_EQ(column(panel, &Row::base), QStringList({"1.111,11", "27,00", "0,00"}));
    EXPECT_EQ(column(panel, &Row::vat), QStringList({"233,33", "2,70", "0,00"}));
    EXPECT_EQ(panel.discountAmount()->text(), "123,46");
    EXPECT_EQ(panel.surchargeAmount()->text(), "12,17");
    EXPECT_EQ(panel.total()->text(), "1.386,31");

    DocumentTotals stored = sample();
    stored.bases.fill(Currency::none());
    stored.nets[2] = Currency::none(); // a figure the row does not hold
    panel.showTotals(stored, true);
    EXPECT_EQ(column(panel, &Row::net), QStringList({"1234,5678", "30", ""}));
    EXPECT_EQ(column(panel, &Row::base), QStringList({"1.111,11", "27,00", "0,00"}));
    EXPECT_EQ(column(panel, &Row::vat), QStringList({"233,3333", "2,7", "0"}));
    EXPECT_EQ(panel.total()->text(), "1386,3121");
}

// A found document: the labels cleared first, its terms shown, a carriage only where stored.
TEST(TotalsPanel, ShowsAStoredRowOverClearedLabels)
{
    struct Case {
        EditorKind kind;
        const char* empty;
        bool carriageStored;
        QStringList rates, bases;
        const char* discountPercent; // null: the editor has no such box
        const char* surchargePercent;
        const char* carriage;
    };
    const Case cases[] = {
        {EditorKind::Invoice, "0", true, {"21", "10", ""}, {"0", "0", "0"}, "10", "5,2", "12,5"},
        {EditorKind::Budget, "0", true, {"21"}, {"0"}, "10", nullptr, "12,5"},
        {EditorKind::Order, "", false, {"21", "10", ""}, {"", "", ""}, nullptr, "5,2", "7"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.kind));
        TotalsPanel panel(zentrafix::editorProfile(k.kind), nullptr);
        panel.showTotals(sample(), false); // what the previous document showed
        panel.showCarriage(c("7"));
        TotalsInput terms;
        terms.rates = {c("21"), c("10"), Currency::none()};
        terms.discountPercent = c("10");
        terms.surchargePercent = c("5.2");
        terms.carriage = k.carriageStored ? c("12.5") : Currency::none();
        DocumentTotals stored = sample();
        stored.bases.fill(Currency::none());
        panel.showStored(terms, stored, QString::fromLatin1(k.empty));

        EXPECT_EQ(column(panel, &Row::rate), k.rates);
        EXPECT_EQ(column(panel, &Row::base), k.bases);
        EXPECT_EQ(column(panel, &Row::net).front(), "1234,5678");
        if (k.discountPercent)
            EXPECT_EQ(panel.discountPercent()->text(), k.discountPercent);
        else
            EXPECT_EQ(panel.discountPercent(), nullptr);
        if (k.surchargePercent)
            EXPECT_EQ(panel.surchargePercent()->text(), k.surchargePercent);
        else
            EXPECT_EQ(panel.surchargePercent(), nullptr);
        EXPECT_EQ(panel.carriage()->text(), k.carriage);
        EXPECT_EQ(panel.total()->text(), "1386,3121");
    }
}
