/*
 * Checks the document totals arithmetic against figures worked out by hand. A table of cases
 * builds a TotalsInput and its grid lines, and expectTotals runs computeTotals on each and
 * compares every figure it returns. Further tests cover how percentOf rounds a percentage, how
 * overflow makes the totals invalid, how inCents rounds the figures shown to the cent, and how the
 * message about unmatched rates numbers the lines.
 */
#include "zentrafix/billing/document_totals.h"

#include <gtest/gtest.h>

#include <initializer_list>

using runtime::Currency;
using zentrafix::computeTotals;
using zentrafix::DocumentTotals;
using zentrafix::EditorKind;
using zentrafix::TotalsInput;
using zentrafix::TotalsLine;

namespace {

// Parses an amount in invariant text. value() is taken without a check, so every non-empty literal
// in these tests must parse.
Currency c(const char* text) { return Currency::fromInvariantText(QString::fromLatin1(text)).value(); }

// A line as the grid stores it; "" is an empty field.
TotalsLine line(const char* rate, const char* total)
{
    // An empty string leaves that field at its default. In the unmatched-rate case, line("", "5")
    // is reported while line("16", "") is not, so a line without a total is never reported.
    TotalsLine l;
    if (*rate)
        l.vatRate = c(rate);
    if (*total)
        l.total = c(total);
    return l;
}

// Mirrors DocumentTotals. The three-entry arrays follow the order of the input rates, and
// unmatched holds zero-based line indexes.
struct Expected {
    const char* nets[3];
    const char* discount;
    const char* bases[3];
    const char* baseTotal;
    const char* vat[3];
    const char* surcharge;
    const char* total;
    std::vector<int> unmatched;
};

// The rates, discount, surcharge and carriage are text, parsed only in expectTotals.
struct Case {
    const char* name;
    EditorKind kind;
    const char* rates[3];
    const char* discount;
    const char* surcharge;
    const char* carriage;
    std::vector<TotalsLine> lines;
    Expected expected;
};

void expectTotals(const Case& k)
{
    SCOPED_TRACE(k.name);
    TotalsInput in;
    in.kind = k.kind;
    for (size_t i = 0; i < 3; ++i)
        in.rates[i] = c(k.rates[i]);
    in.discountPercent = c(k.discount);
    in.surchargePercent = c(k.surcharge);
    in.carriage = c(k.carriage);
    const DocumentTotals t = computeTotals(in, k.lines);
    const Expected& e = k.expected;
    // ASSERT stops this case before its figures are compared, because the figures of invalid
    // totals are not meant to be checked.
    ASSERT_TRUE(t.isValid());
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(t.nets[i], c(e.nets[i])) << "net " << i + 1;
        EXPECT_EQ(t.bases[i], c(e.bases[i])) << "base " << i + 1;
        EXPECT_EQ(t.vat[i], c(e.vat[i])) << "VAT " << i + 1;
    }
    EXPECT_EQ(t.discount, c(e.discount));
    EXPECT_EQ(t.baseTotal, c(e.baseTotal));
    EXPECT_EQ(t.surcharge, c(e.surcharge));
    EXPECT_EQ(t.total, c(e.total));
    EXPECT_EQ(t.unmatchedLines, e.unmatched);
}

// Every amount below is worked out by hand from the lines, the discount, the three rates,
// the surcharge and the carriage.
TEST(DocumentTotals, HandComputedTable)
{
    // The first case traced: nets 100, 50 and 25.5 sum to 175.5, and 10 % of that is a discount of
    // 17.55. The bases are 90, 45 and 22.95, summing to 157.95. VAT is 18.9 + 4.5 + 0.918 =
    // 24.318, and the surcharge is 5.2 % of 157.95 = 8.2134. With carriage 12, the total is 157.95
    // + 24.318 + 8.2134 + 12 = 202.4814.
    const Case cases[] = {
        {"invoice: three rates, discount, surcharge, carriage, an empty line",
         EditorKind::Invoice,
         {"21", "10", "4"},
         "10",
         "5.2",
         "12",
         {line("21", "100"), line("10", "50"), line("4", "25.5"), line("21", "")},
         {{"100", "50", "25.5"},
          "17.55",
          {"90", "45", "22.95"},
          "157.95",
          {"18.9", "4.5", "0.918"},
          "8.2134",
          "202.4814",
          {}}},
        {"invoice: a discount of 100 leaves only the carriage",
         EditorKind::Invoice,
         {"21", "10", "4"},
         "100",
         "5.2",
         "7.5",
         {line("21", "100"), line("10", "50")},
         {{"100", "50", "0"}, "150", {"0", "0", "0"}, "0", {"0", "0", "0"}, "0", "7.5", {}}},
        {"invoice: no lines, the total is the carriage",
         EditorKind::Invoice,
         {"21", "10", "4"},
         "10",
         "5.2",
         "3.25",
         {},
         {{"0", "0", "0"}, "0", {"0", "0", "0"}, "0", {"0", "0", "0"}, "0", "3.25", {}}},
        {"invoice: two equal rates count a line once",
         EditorKind::Invoice,
         {"21", "21", "4"},
         "0",
         "0",
         "0",
         {line("21", "100"), line("4", "10")},
         {{"100", "0", "10"}, "0", {"100", "0", "10"}, "110", {"21", "0", "0.4"}, "0", "131.4", {}}},
        {"invoice: lines whose rate matches none are left out and reported",
         EditorKind::Invoice,
         {"21", "10", "4"},
         "0",
         "0",
         "0",
         {line("16", "100"), line("21", "10"), line("", "5"), line("16", "")},
         {{"10", "0", "0"}, "0", {"10", "0", "0"}, "10", {"2.1", "0", "0"}, "0", "12.1", {0, 2}}},
        {"invoice: negative lines (a refund) lower the total",
         EditorKind::Invoice,
         {"21", "10", "4"},
         "0",
         "0",
         "0",
         {line("21", "100"), line("21", "-40")},
         {{"60", "0", "0"}, "0", {"60", "0", "0"}, "60", {"12.6", "0", "0"}, "0", "72.6", {}}},
        {"budget: every line at the first rate, discount, no surcharge",
         EditorKind::Budget,
         {"21", "10", "4"},
         "5",
         "5",
         "3",
         {line("10", "100"), line("", "20"), line("4", "")},
         {{"120", "0", "0"}, "6", {"114", "0", "0"}, "114", {"23.94", "0", "0"}, "0", "140.94", {}}},
        {"order: three rates and surcharge, no discount",
         EditorKind::Order,
         {"21", "10", "4"},
         "10",
         "1.4",
         "0",
         {line("21", "100"), line("10", "200")},
         {{"100", "200", "0"}, "0", {"100", "200", "0"}, "300", {"21", "20", "0"}, "4.2", "345.2", {}}},
    };
    // The budget and order cases show the editor kind overriding the input. A budget charges every
    // line at the first rate and adds no surcharge: 114 + 23.94 + 3 = 140.94. An order ignores its
    // 10 % discount: 300 + 41 + 4.2 = 345.2.
    for (const Case& k : cases)
        expectTotals(k);
}

// The exact product is rounded once to four decimals, and an exact half goes to the even digit.
// For example, 1234567.89 × 4.5 % = 55555.55505 becomes 55555.5550.
TEST(DocumentTotals, PercentRoundsOnceHalfToEven)
{
    struct {
        const char* amount;
        const char* percent;
        const char* expected;
    } const rows[] = {
        {"0.0001", "50", "0"},      // 0.00005: half, to the even 0
        {"0.0003", "50", "0.0002"}, // 0.00015: half, to the even 2
        {"-0.0003", "50", "-0.0002"},
        {"0.0003", "40", "0.0001"}, // 0.00012
        {"33.3333", "21", "7"},     // 6.999993
        {"1234567.89", "4.5", "55555.555"},
        {"19.99", "0", "0"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(zentrafix::percentOf(c(r.amount), c(r.percent)), c(r.expected))
            << r.amount << " x " << r.percent << "%";
}

TEST(DocumentTotals, OverflowMakesTheTotalsInvalid)
{
    // 200 % of the largest amount cannot be held, so the result is invalid instead of wrapping.
    EXPECT_FALSE(zentrafix::percentOf(Currency::max(), c("200")).isValid());

    TotalsInput in;
    in.rates = {c("21"), c("10"), c("4")};
    // Currency::max() plus 1 overflows the sum of the first rate's nets, which invalidates the
    // whole result.
    const DocumentTotals t = computeTotals(in, {TotalsLine{c("21"), Currency::max()}, TotalsLine{c("21"), c("1")}});
    EXPECT_FALSE(t.isValid());
}

// What the screen and the paper show: each figure to the cent, and the total the sum of
// what is shown, where the exact total would round a cent away from it.
TEST(DocumentTotals, FiguresInCentsAddUp)
{
    struct Row {
        const char* net;
        const char* discountPercent;
        const char* rate;
        const char* surchargePercent;
        const char* carriage;
        const char* base;
        const char* vat;
        const char* surcharge;
        const char* total;
    } rows[] = {
        // 111.105 + 19.9989 = 131.1039 exactly, which alone would show 131,10
        {"111.105", "0", "18", "0", "0", "111.11", "20", "0", "131.11"},
        // -0.0544 exactly; the base's half (-0.045) rounds away from zero
        {"-0.05", "10", "21", "0", "0", "-0.05", "-0.01", "0", "-0.06"},
        // 204.448 exactly; shown 162 + 34.02 + 8.42 (of 8.424) + 0 (of 0.004)
        {"180", "10", "21", "5.2", "0.004", "162", "34.02", "8.42", "204.44"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.net);
        TotalsInput in;
        // The line is given the row's own rate, so it lands in the first slot, the only one
        // checked.
        in.rates = {c(r.rate), c("10"), c("4")};
        in.discountPercent = c(r.discountPercent);
        in.surchargePercent = c(r.surchargePercent);
        in.carriage = c(r.carriage);
        // computeTotals works exactly, and inCents rounds only afterwards. The shown total is
        // therefore the sum of the shown figures, not the exact total rounded.
        const DocumentTotals shown = zentrafix::inCents(computeTotals(in, {line(r.rate, r.net)}));
        EXPECT_EQ(shown.bases[0], c(r.base));
        EXPECT_EQ(shown.vat[0], c(r.vat));
        EXPECT_EQ(shown.surcharge, c(r.surcharge));
        EXPECT_EQ(shown.total, c(r.total));
    }
}

TEST(DocumentTotals, UnmatchedRateMessageNamesTheLines)
{
    EXPECT_TRUE(zentrafix::unmatchedRateMessage({0}).contains(QStringLiteral("la línea 1 ")));
    EXPECT_TRUE(zentrafix::unmatchedRateMessage({0, 2}).contains(QStringLiteral("las líneas 1, 3 ")));
}

} // namespace
