// suite_sqlite_es: the Spanish collation and sort key as an extension the stock sqlite3 and
// sqlcipher shells load (.load suite_sqlite_es), so that they can write, check and rebuild
// our files' indexes. The shell's LIKE stays SQLite's own; es_like takes the old patterns.
#include "platform/db/text_functions.h"

#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

// The entry point SQLite derives from the file's name.
extern "C" __attribute__((visibility("default"))) int sqlite3_suitesqlitees_init(sqlite3* db, char** error,
                                                                                 const sqlite3_api_routines* api)
{
    SQLITE_EXTENSION_INIT2(api);
    const int rc = db::detail::registerTextFunctions(db, false);
    if (rc != SQLITE_OK && error)
        *error = sqlite3_mprintf("suite_sqlite_es: %s", sqlite3_errstr(rc));
    return rc;
}
