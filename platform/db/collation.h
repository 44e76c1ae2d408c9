#pragma once
#include <QStringView>

class QByteArray;

namespace db {

// The text collation: Spanish order, case-insensitive and accent-aware. Letters compare by
// their base letter first (á sorts with a, ñ is its own letter between n and o), case never
// counts, and accents only break ties: "garcía" = "GARCÍA", "Garcia" < "García" < "Garcib".
//
// Text fields are declared COLLATE NOCASE, a name every SQLite tool knows, and each of our
// connections registers this comparison under NOCASE (replacing the built-in one) and under
// ES, the name older files and SQL text use. No index is built on a bare text column: its
// parts are es_key("col"), a deterministic function of ours whose BLOB keys sort by memcmp
// exactly as this comparison does. Stock tools can count, sort (ASCII case folding, accented
// letters after z) and search the files by full scan, but never read or write our indexes:
// their INSERT, UPDATE, DELETE and integrity_check fail with "unknown function: es_key()".
// Older files are rewritten on open. Programs match patterns with db::like (es_like).
inline constexpr const char kTextCollation[] = "NOCASE";
inline constexpr const char kOldTextCollation[] = "ES";
inline constexpr const char kSortKeyFunction[] = "es_key";

int compareText(QStringView a, QStringView b);

// The old engine's LIKE patterns under the same collation: * any run of characters,
// ? one character, # one digit, [abc] [a-z] [!abc] one character of (or not of) a list.
bool likeMatch(QStringView text, QStringView pattern);

namespace detail {
int compareUtf8(const char* a, int na, const char* b, int nb);
// The key whose memcmp order (shorter first on a tie) is compareUtf8's order; equal keys
// exactly when compareUtf8 says equal.
QByteArray sortKeyUtf8(const char* text, int n);
bool likeMatchUtf8(const char* text, int nText, const char* pattern, int nPattern);
} // namespace detail

} // namespace db
