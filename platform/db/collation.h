#pragma once
#include <QStringView>

class QByteArray;

namespace db {

// The text collation: Spanish order, case-insensitive and accent-aware. Letters compare by
// their base letter first (á sorts with a, ñ is its own letter between n and o), case never
// counts, and accents only break ties: "garcía" = "GARCÍA", "Garcia" < "García" < "Garcib".
//
// Text fields are declared COLLATE NOCASE, a name every SQLite tool knows, and each of our
// connections registers this comparison under NOCASE (replacing the built-in one), under ES,
// the name older files and SQL text use, and under SPANISH, the name the indexes use. An
// index never orders a text column by its declared collation: its parts are
// "col" COLLATE SPANISH, and comparisons and orderings name that collation so that the
// indexes serve them. An UPDATE then rewrites only the indexes of the columns it changes.
// Stock tools read, sort and search the files by full scan, but never read or write our
// indexes: their INSERT, DELETE and UPDATE of an indexed column, integrity_check, and a
// statement SQLite would answer from one of our indexes alone (count(*), a select of indexed
// columns only) fail with "no such collation sequence: SPANISH"; with the extension
// suite_sqlite_es loaded they work. Files whose indexes are built on es_key("col"), the sort
// key of an earlier form, and older files are rewritten on open. Programs match patterns
// with db::like (es_like).
inline constexpr const char kTextCollation[] = "NOCASE";
inline constexpr const char kOldTextCollation[] = "ES";
inline constexpr const char kIndexCollation[] = "SPANISH";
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
