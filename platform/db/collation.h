#pragma once
#include <QStringView>

namespace db {

// The collation registered on every connection and declared on every text field the layer
// creates: Spanish order, case-insensitive and accent-aware. Letters compare by their base
// letter first (á sorts with a, ñ is its own letter between n and o), case never counts,
// and accents only break ties: "garcía" = "GARCÍA", "Garcia" < "García" < "Garcib".
// SQL written by programs names it as COLLATE ES.
inline constexpr const char kTextCollation[] = "ES";

int compareText(QStringView a, QStringView b);

// The old engine's LIKE patterns under the same collation: * any run of characters,
// ? one character, # one digit, [abc] [a-z] [!abc] one character of (or not of) a list.
bool likeMatch(QStringView text, QStringView pattern);

namespace detail {
int compareUtf8(const char* a, int na, const char* b, int nb);
bool likeMatchUtf8(const char* text, int nText, const char* pattern, int nPattern);
} // namespace detail

} // namespace db
