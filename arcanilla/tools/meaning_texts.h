#pragma once
#include "arcanilla/spreads.h"

#include <QString>

namespace arcanilla::tools {

// The meaning of a card value (1 to 44) at a position (card, 0-based) of a spread: a heading
// line and a short paragraph, lines of at most 60 characters, ended by an empty line.
QString meaningText(Spread spread, int card, int value);

} // namespace arcanilla::tools
