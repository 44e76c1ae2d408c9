#pragma once
#include "zentrafix/billing/document_store.h"

#include <memory>
#include <vector>

namespace db {
class Database;
class KeyLock;
class Recordset;
} // namespace db

// The lines under edit in the scratch table LINEAS2. The three document editors share the
// table, in this copy of the program and in others on the same data folder; each owns the
// rows under one NUMEROREAL, the key of the document it holds, or a key of its own when
// another editor has that document's lines, so one editor never shows, wipes or stores
// another's lines. An editor holds its key (db::KeyLock) from before its first line is
// written until it takes another or closes, or its copy ends, however it ends; lines whose
// key nobody holds are cleared. Writes of several rows land whole.
namespace zentrafix {

// The hold of an editor on the keys of its lines in `datos`; it holds none yet.
std::unique_ptr<db::KeyLock> scratchHold(const db::Database& datos);

// The lines of a key, in the order they were added.
std::vector<EditedLine> scratchLines(db::Database& datos, qint64 key);

// Adds lines under a key, after those it has.
void appendScratchLines(db::Database& datos, qint64 key, const std::vector<EditedLine>& lines);

// Puts `lines` in place of what the editor had under `oldKey`: under `key`, or under a new
// key (reserveDocumentKey) when another editor, here or in another copy, holds `key`. The
// editor's hold takes the key used in place of `oldKey`; it keeps `oldKey` when this fails.
// The key used.
qint64 replaceScratchLines(db::Database& datos, db::KeyLock& hold, qint64 oldKey, qint64 key,
                           const std::vector<EditedLine>& lines);

// Deletes the lines of a key.
void clearScratchLines(db::Database& datos, qint64 key);

// Deletes every line whose key is none of `held` and is held by no editor of another copy:
// lines left behind by closed editors and by copies that ended.
void clearScratchLinesExcept(db::Database& datos, const std::vector<qint64>& held);

// A line as the current row of a set over LINEAS2 (or a line table) holds it, and back.
EditedLine lineFromRecord(const db::Recordset& rs);
void writeLineFields(db::Recordset& rs, const EditedLine& line);

// The line as the totals count it.
TotalsLine totalsLine(const EditedLine& line);

} // namespace zentrafix
