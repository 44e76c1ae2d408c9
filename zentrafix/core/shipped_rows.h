#pragma once

namespace db {
class Database;
}

namespace zentrafix {

// Adds the rows that ship with the database: the one CONFIGURACION row and the TEXTO
// templates (those of shippedTemplates(), in its order). Throws db::Error.
void insertShippedRows(db::Database& datos);

} // namespace zentrafix
