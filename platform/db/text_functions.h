#pragma once
// The collation and functions our files' schemas name (NOCASE, SPANISH and ES, es_key,
// es_like), for a connection of the layer and for the loadable extension that stock shells
// take.
struct sqlite3;

namespace db::detail {

// Registers them on db, and with oldLike the old engine's patterns for the LIKE operator as
// well; returns SQLite's code of the first failure, SQLITE_OK when none.
int registerTextFunctions(sqlite3* db, bool oldLike);

} // namespace db::detail
