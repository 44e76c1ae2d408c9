#include "platform/db/text_functions.h"
#include "platform/db/collation.h"

#include <QByteArray>

// Built twice: into the layer, and into the extension, where SQLite's calls go through the
// table of routines the loading shell hands over.
#ifdef SUITE_SQLITE_EXTENSION
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT3
#else
#include <sqlite3.h>
#endif

namespace db::detail {

namespace {

int collate(void*, int na, const void* a, int nb, const void* b)
{
    return compareUtf8(static_cast<const char*>(a), na, static_cast<const char*>(b), nb);
}

// The old engine's LIKE for a text and a pattern: NULL when either is NULL.
void likeResult(sqlite3_context* ctx, sqlite3_value* text, sqlite3_value* pattern)
{
    if (sqlite3_value_type(text) == SQLITE_NULL || sqlite3_value_type(pattern) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // Text before bytes: sqlite3_value_bytes then counts the text's UTF-8.
    const char* t = reinterpret_cast<const char*>(sqlite3_value_text(text));
    const int nText = sqlite3_value_bytes(text);
    const char* p = reinterpret_cast<const char*>(sqlite3_value_text(pattern));
    const int nPattern = sqlite3_value_bytes(pattern);
    sqlite3_result_int(ctx, likeMatchUtf8(t, nText, p, nPattern) ? 1 : 0);
}

// es_like(text, pattern), the form structured conditions render.
void esLikeFunction(sqlite3_context* ctx, int, sqlite3_value** argv) { likeResult(ctx, argv[0], argv[1]); }

// SQLite turns "text LIKE pattern" into like(pattern, text).
void likeOperator(sqlite3_context* ctx, int, sqlite3_value** argv) { likeResult(ctx, argv[1], argv[0]); }

void sortKeyFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const char* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QByteArray key = sortKeyUtf8(text, sqlite3_value_bytes(argv[0]));
    sqlite3_result_blob(ctx, key.constData(), int(key.size()), SQLITE_TRANSIENT);
}

} // namespace

int registerTextFunctions(sqlite3* db, bool oldLike)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    struct Function {
        const char* name;
        int arguments;
        void (*call)(sqlite3_context*, int, sqlite3_value**);
    };
    static const Function functions[] = {
        {"es_like", 2, esLikeFunction},
        {kSortKeyFunction, 1, sortKeyFunction}, // what the text indexes of an earlier form are built on
        {"like", 2, likeOperator},
    };
    for (const Function& f : functions) {
        if (f.call == likeOperator && !oldLike)
            continue;
        if (const int rc
            = sqlite3_create_function_v2(db, f.name, f.arguments, flags, nullptr, f.call, nullptr, nullptr, nullptr);
            rc != SQLITE_OK)
            return rc;
    }
    // Our comparison under the name the schema declares, the name the indexes use, and the
    // name of files and SQL text from before.
    for (const char* name : {kTextCollation, kIndexCollation, kOldTextCollation}) {
        if (const int rc = sqlite3_create_collation_v2(db, name, SQLITE_UTF8, nullptr, collate, nullptr);
            rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

} // namespace db::detail
