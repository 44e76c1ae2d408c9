#pragma once
#include <QString>
#include <array>
#include <vector>

namespace arcanilla {

// The three spreads, numbered as their option buttons.
enum class Spread { Herradura = 0, Cruz = 1, Deseo = 2 };

inline constexpr int kCardBoxes = 16; // Picture1(0) to (15); (16) is the deck
inline constexpr int kDeckBox = 16;
inline constexpr int kCaptions = 12; // Label1(0) to (11)

Spread spreadOfOption(int option);

// How many cards the spread lays out (7, 5 or 4).
int cardCount(Spread spread);

// The card box of card k (0-based) of the spread: 0..6, 7..11, 12..15.
int boxOfCard(Spread spread, int card);
int firstBox(Spread spread);

// The spread that owns a card box.
Spread spreadOfBox(int box);

// The caption a click on the box shows; empty for the boxes of Deseo.
QString captionOfBox(int box);

// Where the box stands in the window, in twips.
struct TwipsPoint {
    int x;
    int y;
};
TwipsPoint placeOfBox(int box);

// The meaning files: "h", "c" or "d"; letters a.. in card order.
QString prefixOf(Spread spread);
QChar positionLetter(int card);

} // namespace arcanilla
