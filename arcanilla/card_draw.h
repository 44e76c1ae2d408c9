#pragma once
#include <array>
#include <functional>

namespace arcanilla {

// A card as shown: 1 to 22 upright, 23 to 44 the same card reversed (value - 22).
using ValorCarta = int;
inline constexpr int kCardsInDeck = 22;
inline constexpr int kCardValues = 44;
inline constexpr int kCardsDrawn = 7;

inline bool isReversed(ValorCarta value) { return value > kCardsInDeck; }
inline int cardNumberOf(ValorCarta value) { return isReversed(value) ? value - kCardsInDeck : value; }

struct CardDraw {
    std::array<int, kCardsDrawn> NumerosTirados{};       // 1..22, all different
    std::array<ValorCarta, kCardsDrawn> CartasTiradas{}; // 1..44
};

// A source of uniform numbers in [0, 1).
using UniformSource = std::function<double()>;

// Draws seven different cards, each reversed with probability one in four. The numbers are
// taken in the order: number of card 1, turn of card 1, number of card 2 (with its redraws),
// turn of card 2, and so on.
CardDraw drawCards(const UniformSource& random);

// A generator seeded afresh from the clock, for one draw.
UniformSource clockSeededSource();

} // namespace arcanilla
