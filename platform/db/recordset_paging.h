#pragma once
// Internal: how many rows a record set reads at a time.
#include <QString>

namespace db::detail {

inline constexpr int kFirstPage = 64;        // the page after the opening one; the next ones double, to kLargestPage
inline constexpr int kRowBlock = 32;         // rows read by id in one statement
inline constexpr int kOpeningRows = 21;      // a grid's first screen of 20 rows, and whether more follow
inline constexpr int kNarrowedAtOnce = 4096; // the most rows of a narrowed set read at once
inline constexpr int kDenseSpan = 1024;      // a filter with a page's rows among this many is read in pages
inline constexpr int kLargestPage = 8192;    // the most row ids a page brings
inline constexpr int kRowPage = 1024;        // the most rows a page brings whole

// Reads up to a block of rows by id.
QString rowBlockSql(const QString& columns, const QString& quotedTable);

} // namespace db::detail
