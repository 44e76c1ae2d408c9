#pragma once
#include "zentrafix/billing/document_store.h"

#include <vector>

namespace db {
class Database;
class Recordset;
} // namespace db

// The lines under edit in the scratch table LINEAS2. The three document editors share the
// table; each owns the rows whose NUMEROREAL is the key of the document it holds, so one
// editor never shows, wipes or stores another's lines. Writes of several rows land whole.
namespace zentrafix {

// The lines of a key, in the order they were added.
std::vector<EditedLine> scratchLines(db::Database& datos, qint64 key);

// Adds lines under a key, after those it has.
void appendScratchLines(db::Database& datos, qint64 key, const std::vector<EditedLine>& lines);

// Puts `lines` under `key` in place of what the editor held under `oldKey` and `key`.
void replaceScratchLines(db::Database& datos, qint64 oldKey, qint64 key, const std::vector<EditedLine>& lines);

// Deletes the lines of a key.
void clearScratchLines(db::Database& datos, qint64 key);

// Deletes every line whose key is none of `held` (lines left behind by closed editors).
void clearScratchLinesExcept(db::Database& datos, const std::vector<qint64>& held);

// A line as the current row of a set over LINEAS2 (or a line table) holds it, and back.
EditedLine lineFromRecord(const db::Recordset& rs);
void writeLineFields(db::Recordset& rs, const EditedLine& line);

// The line as the totals count it.
TotalsLine totalsLine(const EditedLine& line);

} // namespace zentrafix
