/*
 * Draws a seven-card reading from a source of uniform numbers, and makes such sources from a
 * clock-seeded 64-bit Mersenne Twister engine.
 */
#include "arcanilla/card_draw.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <random>

namespace arcanilla {

CardDraw drawCards(const UniformSource& random)
{
    CardDraw draw;
    for (int k = 0; k < kCardsDrawn; ++k) {
        int n = 0;
        do {
            // Maps [0, 1) onto 1..22, so 0.5 gives 12. A number already drawn is drawn again,
            // which keeps the seven different.
            n = static_cast<int>(kCardsInDeck * random() + 1);
        } while (std::find(draw.NumerosTirados.begin(), draw.NumerosTirados.begin() + k, n)
                 != draw.NumerosTirados.begin() + k);
        draw.NumerosTirados[static_cast<std::size_t>(k)] = n;
        // Gives a value from 0 to 3. Only 0 reverses the card, a chance of one in four; card 12
        // would then become 34.
        const int turn = static_cast<int>(4 * random());
        draw.CartasTiradas[static_cast<std::size_t>(k)] = turn == 0 ? n + kCardsInDeck : n;
    }
    return draw;
}

UniformSource clockSeededSource()
{
    // Two draws within one clock tick must still differ, so a running count joins the clock.
    static std::atomic<unsigned> drawsSoFar{0};
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::seed_seq seed{static_cast<unsigned>(ticks), static_cast<unsigned>(ticks >> 32), drawsSoFar++};
    // The engine is held by a shared pointer, so every copy of the returned function advances the
    // same engine.
    auto engine = std::make_shared<std::mt19937_64>(seed);
    // The top 53 bits scaled by 2^-53 give a double in [0, 1); the largest value is 1 - 2^-53.
    return [engine] { return static_cast<double>((*engine)() >> 11) * 0x1.0p-53; };
}

} // namespace arcanilla
