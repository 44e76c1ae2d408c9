#pragma once
// Internal: how many rows a record set reads at a time.
#include <QString>
#include <vector>

namespace db {
class Condition;
struct IndexDef;
struct TableDef;
} // namespace db

namespace db::detail {

inline constexpr int kFirstPage = 64;        // the page after the opening one; the next ones double, to kLargestPage
inline constexpr int kRowBlock = 32;         // rows read by id in one statement
inline constexpr int kOpeningRows = 21;      // a grid's first screen of 20 rows, and whether more follow
inline constexpr int kNarrowedAtOnce = 4096; // the most rows of a narrowed set read at once
inline constexpr int kDenseSpan = 1024;      // a filter with a page's rows among this many is read in pages
inline constexpr int kLargestPage = 8192;    // the most row ids a page brings
inline constexpr int kRowPage = 1024;        // the most rows a page brings whole
inline constexpr int kWalkRows = 8192;       // the least rows a walk of the order's index may look at for a page
inline constexpr int kRowsByKey = 500;       // the most rows one statement reads by their ids
inline constexpr int kIndexedRows = 1 << 20; // the most row ids a range of a filter's index gives a count
inline constexpr int kIndexedAtOnce = 65536; // the most a narrowed set takes at once from its filter's indexes
inline constexpr int kRangeProbe = 1024;     // a range of a filter's index is counted up to this before it is read
inline constexpr int kRangeFirstProbe = 64;  // unless one is under this, counted first
inline constexpr int kRangeSpread = 8;       // a range read after a narrower one holds at most this many times its rows

// The index that serves a comparison of a filter (=, <, <=, >, >= or IS NULL on the first
// field of an index of the table); null for any other condition.
const IndexDef* comparisonIndex(const Condition& c, const TableDef& table);
// The comparisons the filter requires of every row (its terms joined by AND) that an index serves.
void indexedTerms(const Condition& c, const TableDef& table, std::vector<const Condition*>& out);

// Reads up to a block of rows by id.
QString rowBlockSql(const QString& columns, const QString& quotedTable);

} // namespace db::detail
