#pragma once
#include <QString>
#include <QStringList>

namespace db {
class Database;
}

namespace zentrafix {

// The names of the print templates that ship in TEXTO, in table order.
QStringList templateNames();

// The text of a shipped template (lines ended by CR LF); empty for an unknown name.
QString shippedTemplate(const QString& name);

// Adds the rows that ship with the database: the one CONFIGURACION row and the TEXTO
// templates. Throws db::Error.
void insertShippedRows(db::Database& datos);

} // namespace zentrafix
