#include "platform/db/connection.h"
#include "platform/db/collation.h"
#include "platform/runtime/program_language.h"

#include <sqlite3.h>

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

// The old patterns have no escape character: a wildcard stands for itself in brackets.
void likeWithEscape(sqlite3_context* ctx, int, sqlite3_value**)
{
    sqlite3_result_error(ctx,
                         runtime::speaksEnglish()
                             ? "LIKE ... ESCAPE is not taken: a wildcard in brackets ([*], [?], [#]) stands for itself"
                             : "LIKE ... ESCAPE no se admite: un comodín entre corchetes ([*], [?], [#]) se representa a sí mismo",
                         -1);
}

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

void Connection::registerFunctions()
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    struct Function {
        const char* name;
        int arguments;
        void (*call)(sqlite3_context*, int, sqlite3_value**);
    };
    static const Function functions[] = {
        {"es_like", 2, esLikeFunction},
        {"like", 2, likeOperator},
        {"like", 3, likeWithEscape},
        {kSortKeyFunction, 1, sortKeyFunction}, // what the text indexes are built on
    };
    for (const Function& f : functions) {
        const int rc = sqlite3_create_function_v2(db_, f.name, f.arguments, flags, nullptr, f.call, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            fail(rc, Context::Open);
    }
    // autonumber_taken(n) gives n back and keeps it for reserveAutoNumber().
    const auto take = [](sqlite3_context* ctx, int, sqlite3_value** argv) {
        auto* self = static_cast<Connection*>(sqlite3_user_data(ctx));
        self->taken_ = sqlite3_value_int64(argv[0]);
        sqlite3_result_int64(ctx, self->taken_);
    };
    if (const int rc = sqlite3_create_function_v2(db_, "autonumber_taken", 1, SQLITE_UTF8, this, take, nullptr, nullptr,
                                                  nullptr);
        rc != SQLITE_OK)
        fail(rc, Context::Open);
    // Our comparison under the name the schema declares, and under the name of files and SQL
    // text from before.
    for (const char* name : {kTextCollation, kOldTextCollation}) {
        const int rc = sqlite3_create_collation_v2(db_, name, SQLITE_UTF8, nullptr, collate, nullptr);
        if (rc != SQLITE_OK)
            fail(rc, Context::Open);
    }
}

} // namespace db::detail
