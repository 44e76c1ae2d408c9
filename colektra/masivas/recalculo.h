#pragma once
#include "platform/db/value.h"

#include <QString>
#include <functional>

namespace db {
class Database;
struct Selection;
}

namespace colektra {

// Gives the numeric field `campo` of the cards of `tabla` that pass `filtro` (every card
// when it is null) the value `nuevo` makes of the old one, card by card; a Null value
// stays Null. `progreso` hears the cards done and their number. Returns the number of
// cards. Runs inside the caller's transaction; throws db::Error (a result that is not a
// finite number is Overflow).
int recalcularCampo(db::Database& base, const QString& tabla, const QString& campo, const db::Selection* filtro,
                    const std::function<double(double)>& nuevo, const std::function<void(int, int)>& progreso = {});

} // namespace colektra
