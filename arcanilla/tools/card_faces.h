#pragma once
#include <QImage>
#include <QString>

namespace arcanilla::tools {

inline constexpr int kCardWidth = 81;   // 1215 twips
inline constexpr int kCardHeight = 153; // 2295 twips

// The Spanish name of card 1 to 22.
QString cardName(int number);

// The face of a card value 1 to 44 (23 to 44: the same face upside down).
QImage cardFace(int value);

QImage cardBack();             // carta.bmp
QImage emptyPlace();           // the picture the card boxes hold at start
QImage deckPicture(int frame); // 0: the deck at rest, 1: cut in two (carta2.bmp), 2: riffled (baraja2.bmp)
QImage printerPicture();
QImage makerPicture();
QImage programIcon();
QImage pointerPicture();

} // namespace arcanilla::tools
