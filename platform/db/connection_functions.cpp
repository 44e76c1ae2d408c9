/*
 * Registers the SQL functions and hooks each connection needs once its handle is open. These are
 * the shared text functions, a three-argument like that always fails with a message in the
 * program's language, and autonumber_taken, which passes a value written by an UPDATE back to the
 * connection. A failed registration goes through fail() with the open context.
 */
#include "platform/db/connection.h"
#include "platform/db/text_functions.h"
#include "platform/runtime/program_language.h"

#include <sqlite3.h>

namespace db::detail {

namespace {

// The old patterns have no escape character: a wildcard stands for itself in brackets.
void likeWithEscape(sqlite3_context* ctx, int, sqlite3_value**)
{
    sqlite3_result_error(
        ctx,
        runtime::speaksEnglish()
            ? "LIKE ... ESCAPE is not taken: a wildcard in brackets ([*], [?], [#]) stands for itself"
            : "LIKE ... ESCAPE no se admite: un comodín entre corchetes ([*], [?], [#]) se representa a sí mismo",
        -1);
}

} // namespace

void Connection::registerFunctions()
{
    if (const int rc = registerTextFunctions(db_, true); rc != SQLITE_OK)
        fail(rc, Context::Open);
    // SQLite calls the three-argument like for LIKE ... ESCAPE, so every such pattern becomes this
    // error.
    if (const int rc = sqlite3_create_function_v2(db_, "like", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                                  likeWithEscape, nullptr, nullptr, nullptr);
        rc != SQLITE_OK)
        fail(rc, Context::Open);
    // autonumber_taken(n) gives n back and keeps it for raiseCounter().
    const auto take = [](sqlite3_context* ctx, int, sqlite3_value** argv) {
        auto* self = static_cast<Connection*>(sqlite3_user_data(ctx));
        // The connection comes in as user data, so raiseCounter reads the number after its
        // statement steps.
        self->taken_ = sqlite3_value_int64(argv[0]);
        sqlite3_result_int64(ctx, self->taken_);
    };
    if (const int rc
        = sqlite3_create_function_v2(db_, "autonumber_taken", 1, SQLITE_UTF8, this, take, nullptr, nullptr, nullptr);
        rc != SQLITE_OK)
        fail(rc, Context::Open);
    registerHooks();
}

} // namespace db::detail
