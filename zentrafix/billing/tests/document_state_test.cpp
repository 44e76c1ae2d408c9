/*
 * Unit tests of DocumentState alone, with no store behind it. They cover which document the state
 * holds as startNew, stored, found and dropped are called, how taken lines are numbered and
 * deleted ones recorded, and how a found client's tariff is mapped. They also check that recompute
 * gives the same totals as computeTotals fed with the state's own rates, discount, surcharge and
 * carriage.
 */
#include "zentrafix/billing/document_state.h"

#include <gtest/gtest.h>

using runtime::Currency;
using zentrafix::DocumentState;
using zentrafix::EditorKind;

namespace {

// value() is called without a check, so the text passed in must parse.
Currency money(const char* text) { return Currency::fromInvariantText(QString::fromLatin1(text)).value(); }

zentrafix::TotalsLine line(const char* rate, const char* total) { return {money(rate), money(total)}; }

// A state with something taken into it and a second-series invoice found.
DocumentState busy(EditorKind kind)
{
    // The state is filled with everything the steps under test must clear or keep: a found key 7,
    // the second series, a 5 % discount, two taken documents and one deleted taken line.
    DocumentState s(kind);
    s.found(7);
    s.secondSeries = true;
    s.discount = money("5");
    s.taken.resize(2);
    s.taken[0].key = 3;
    s.takenLinesDeleted = {1};
    return s;
}

} // namespace

TEST(DocumentState, EachStepLeavesTheDocumentItShould)
{
    DocumentState s(EditorKind::Invoice);
    EXPECT_EQ(s.held(), DocumentState::Held::None);

    s.startNew(41, {}, true, QDate(2026, 3, 2));
    EXPECT_TRUE(s.holdsNew());
    EXPECT_EQ(s.key(), 41);
    zentrafix::TakenDocument budget;
    budget.lines.resize(2);
    // numberLines numbers the taken document's lines from 1, so the second line gets 2.
    s.numberLines(budget);
    EXPECT_EQ(budget.lines[1].taken, 2);
    s.taken = {budget};
    // Deleting a taken line records its taken number (1); a typed line, with a default taken
    // value, records nothing.
    s.lineDeleted(budget.lines[0]);
    s.lineDeleted({}); // a line typed
    EXPECT_EQ(s.takenLinesDeleted, std::vector<int>({1}));
    // stored() turns the new document into a stored one under the same key and empties taken and
    // takenLinesDeleted.
    s.stored();
    EXPECT_TRUE(s.holdsStored());
    EXPECT_EQ(s.key(), 41);
    EXPECT_TRUE(s.taken.empty()); // part of the stored document now
    EXPECT_TRUE(s.takenLinesDeleted.empty());
    // The next lines taken are numbered afresh.
    s.startNew(42, {}, true, QDate(2026, 3, 2));
    // After a fresh startNew, numbering starts again at 1.
    s.numberLines(budget);
    EXPECT_EQ(budget.lines[0].taken, 1);

    DocumentState f = busy(EditorKind::Invoice);
    // found() replaces the key, clears the taken lists and keeps the discount.
    f.found(8);
    EXPECT_TRUE(f.holdsStored());
    EXPECT_EQ(f.key(), 8);
    EXPECT_TRUE(f.taken.empty());
    EXPECT_TRUE(f.takenLinesDeleted.empty());
    EXPECT_EQ(f.discount, money("5")); // read from the document found, not forgotten

    DocumentState d = busy(EditorKind::Invoice);
    // dropped() resets the held document, the series, the discount and both taken lists.
    d.dropped();
    EXPECT_EQ(d.held(), DocumentState::Held::None);
    EXPECT_FALSE(d.secondSeries);
    EXPECT_EQ(d.discount, Currency());
    EXPECT_TRUE(d.taken.empty());
    EXPECT_TRUE(d.takenLinesDeleted.empty());
}

TEST(DocumentState, TotalsUseWhatIsInForce)
{
    for (EditorKind kind : {EditorKind::Invoice, EditorKind::Budget, EditorKind::Order}) {
        DocumentState s(kind);
        s.rates = {money("21"), money("10"), money("4")};
        s.discount = money("10");
        s.surcharge = money("5.2");
        s.carriage = money("3");
        const std::vector<zentrafix::TotalsLine> lines = {line("21", "100"), line("10", "50")};
        // recompute returns a reference to the totals the state keeps, so totals() afterwards
        // reads the same values.
        const zentrafix::DocumentTotals& t = s.recompute(lines);
        const zentrafix::DocumentTotals expected
            = zentrafix::computeTotals({kind, s.rates, money("10"), money("5.2"), money("3")}, lines);
        EXPECT_EQ(t.total, expected.total) << int(kind);
        EXPECT_EQ(t.discount, expected.discount) << int(kind);
        EXPECT_EQ(t.surcharge, expected.surcharge) << int(kind);
        EXPECT_EQ(s.totals().total, expected.total) << int(kind);
    }
    DocumentState invoice(EditorKind::Invoice);
    invoice.rates = {money("21"), money("10"), money("4")};
    invoice.carriage = money("3");
    // With no discount or surcharge set: 100 base + 21 VAT + 3 carriage = 124.
    EXPECT_EQ(invoice.recompute({line("21", "100")}).total, money("124")); // 100 + 21 + 3
}

// A found document takes its client's tariff as New does: 1 to 3 as stored, anything else 1.
TEST(DocumentState, AFoundDocumentTakesItsClientsTariff)
{
    // Each pair gives the stored tariff and the expected one. Tariffs 1 to 3 are kept, and 0, 7
    // and -2 all become 1.
    const std::pair<int, int> cases[] = {{2, 2}, {3, 3}, {1, 1}, {0, 1}, {7, 1}, {-2, 1}};
    for (const auto& [stored, priced] : cases) {
        DocumentState s(EditorKind::Invoice);
        // startNew sets tariff 2 first, so the case with a stored tariff of 0 yielding 1 shows
        // that load() does not keep the tariff from New.
        s.startNew(41, {.name = "ANA RUIZ", .tariff = 2}, true, QDate(2026, 3, 2));
        zentrafix::FoundDocument doc;
        doc.clientTariff = stored;
        s.load(8, doc, 3, true, true);
        EXPECT_EQ(s.header.tariff, priced) << stored;
    }
}
