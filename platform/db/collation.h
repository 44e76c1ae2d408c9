#pragma once
#include <QStringView>

namespace db {

// The text collation: Spanish order, case-insensitive and accent-aware. Letters compare by
// their base letter first (á sorts with a, ñ is its own letter between n and o), case never
// counts, and accents only break ties: "garcía" = "GARCÍA", "Garcia" < "García" < "Garcib".
//
// Text fields are declared COLLATE NOCASE, a name every SQLite tool knows, so the files open
// and sort in the stock shells. Each of our connections registers this comparison under
// NOCASE (replacing the built-in one) and under ES, the name older files and SQL text use;
// older files are rewritten to NOCASE on open, their indexes stay valid. Stock tools fold
// ASCII case only: over accented text their integrity_check fails, their lookups through our
// indexes can miss rows, and rows they write leave our indexes out of order until compaction
// rebuilds them. Programs match patterns with db::like (es_like): the built-in LIKE on an
// indexed text column is answered from ranges of this order ('z%' finds nothing).
inline constexpr const char kTextCollation[] = "NOCASE";
inline constexpr const char kOldTextCollation[] = "ES";

int compareText(QStringView a, QStringView b);

// The old engine's LIKE patterns under the same collation: * any run of characters,
// ? one character, # one digit, [abc] [a-z] [!abc] one character of (or not of) a list.
bool likeMatch(QStringView text, QStringView pattern);

namespace detail {
int compareUtf8(const char* a, int na, const char* b, int nb);
bool likeMatchUtf8(const char* text, int nText, const char* pattern, int nPattern);
} // namespace detail

} // namespace db
