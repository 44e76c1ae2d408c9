#pragma once
// Internal: files written before text fields were declared COLLATE NOCASE, or with text
// indexes not built in our index collation, get their schema brought to the present form on
// open.
struct sqlite3;

namespace db::detail {

// Rewrites the stored schema of the handle's main database in one transaction: COLLATE ES
// becomes the text collation (schema text rewritten in place, the schema version bumped) and
// indexes over text columns by their sort key es_key("col") or by their declared collation
// are made again over "col" COLLATE SPANISH. The handle must have the collations and the key
// function registered. Returns true when it changed the schema: the handle may still hold
// the old schema in memory and must be reopened. Returns false when
// nothing needed changing, or when the file cannot be written now (read-only, or another
// connection is reading or writing it), or the indexes could not be made again; the schema
// is then exactly as it was.
bool migrateTextSchema(sqlite3* db);

} // namespace db::detail
