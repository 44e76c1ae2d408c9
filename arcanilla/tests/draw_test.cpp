/*
 * Checks the card draw in three ways. Ten thousand clock-seeded draws are checked for range,
 * repeats, the share of reversed cards and how evenly the cards come up. A scripted random source
 * traces how numbers, reversals and redraws are taken. Three draws made back to back must not all
 * come out alike.
 */
#include "arcanilla/card_draw.h"

#include <gtest/gtest.h>
#include <deque>
#include <set>

using namespace arcanilla;

TEST(Draw, TenThousandDrawsHaveNoRepeatsAndAboutAQuarterReversed)
{
    int reversed = 0;
    // Sized one past the deck so a card number from 1 to kCardsInDeck indexes it directly; slot 0
    // stays unused.
    std::array<int, kCardsInDeck + 1> seen{};
    for (int run = 0; run < 10000; ++run) {
        const CardDraw draw = drawCards(clockSeededSource());
        std::set<int> numbers;
        for (int k = 0; k < kCardsDrawn; ++k) {
            const int n = draw.NumerosTirados[static_cast<std::size_t>(k)];
            const int v = draw.CartasTiradas[static_cast<std::size_t>(k)];
            ASSERT_GE(n, 1);
            ASSERT_LE(n, kCardsInDeck);
            // A reversed card is stored as its number plus kCardsInDeck, so card 3 reversed is 25.
            ASSERT_TRUE(v == n || v == n + kCardsInDeck) << "value " << v << " for card " << n;
            numbers.insert(n);
            reversed += isReversed(v);
            ++seen[static_cast<std::size_t>(n)];
        }
        ASSERT_EQ(numbers.size(), 7u) << "a card came out twice in draw " << run;
    }
    // Seven cards in each of 10000 draws gives 70000 cards in all.
    const double share = reversed / 70000.0;
    EXPECT_NEAR(share, 0.25, 0.01);
    // Every card turns up, at about 7 in 22 of the draws.
    for (int n = 1; n <= kCardsInDeck; ++n)
        EXPECT_NEAR(seen[static_cast<std::size_t>(n)] / 10000.0, 7.0 / 22.0, 0.03) << "card " << n;
}

TEST(Draw, TakesNumbersInOrderAndRedrawsRepeatsByNumberNotByValue)
{
    // r -> n = Int(22r + 1), t = Int(4r); t = 0 reverses.
    auto r = [](int n) { return (n - 1 + 0.5) / 22.0; };
    // r(n) is the middle of card n's slice, so 22r + 1 = n + 0.5 and Int gives n. The value read
    // after each accepted number decides the turn: 0.0 and 0.24 give t = 0 (reversed), while 0.3
    // gives 1.
    std::deque<double> script{
        r(3),  0.0,             // card 1: 3, reversed
        r(3),  r(5), 0.9,       // card 2: 3 again is redrawn, then 5, upright
        r(22), 0.3,             // card 3: 22, upright (t = 1)
        r(1),  0.24,            // card 4: 1, reversed (t = 0)
        r(5),  r(3), r(2), 0.5, // card 5: 5 and 3 redrawn, then 2
        r(7),  0.75,            // card 6
        r(8),  0.99,            // card 7
    };
    const CardDraw draw = drawCards([&] {
        const double v = script.front();
        script.pop_front();
        return v;
    });
    // The draw must read all seventeen scripted values, no fewer.
    EXPECT_TRUE(script.empty());
    EXPECT_EQ(draw.NumerosTirados, (std::array<int, 7>{3, 5, 22, 1, 2, 7, 8}));
    // Card 1 reversed is 3 + 22 = 25 and card 4 is 1 + 22 = 23. Card 5 redraws 3 even though 3 was
    // stored as 25, which shows repeats are matched by number.
    EXPECT_EQ(draw.CartasTiradas, (std::array<int, 7>{25, 5, 22, 23, 2, 7, 8}));
}

TEST(Draw, TwoDrawsInTheSameInstantDiffer)
{
    const CardDraw a = drawCards(clockSeededSource());
    const CardDraw b = drawCards(clockSeededSource());
    const CardDraw c = drawCards(clockSeededSource());
    // Passes unless all three draws match, so sources seeded in the same instant must not all give
    // one sequence.
    EXPECT_FALSE(a.CartasTiradas == b.CartasTiradas && b.CartasTiradas == c.CartasTiradas);
}
