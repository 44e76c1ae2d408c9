#pragma once
// Internal: files written when text fields were declared COLLATE ES get their schema text
// rewritten to the collation name every SQLite tool knows.
#include <QString>

struct sqlite3;

namespace db::detail {

// The SQL text with every COLLATE ES (any case, quoted or not) naming the text collation
// instead; string literals, quoted names and comments are left as they are.
QString withTextCollationRenamed(const QString& sql);

// Rewrites the stored schema of the handle's main database in one transaction, bumping its
// schema version. Returns true when it rewrote it: the handle still holds the old schema in
// memory and must be reopened. Returns false when nothing needed rewriting, or when the file
// cannot be written now (read-only, or another connection is reading or writing it); the
// schema is then exactly as it was.
bool migrateTextCollation(sqlite3* db);

} // namespace db::detail
