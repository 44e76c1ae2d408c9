#pragma once
#include <optional>

namespace db {
class Error;
}

namespace colektra {

// Upgrades the data of an older version: every row of every table of colektra.dat is
// copied into the table of the same name of the template colektra.act (emptied first),
// field by field by position; an old coin's FechaEmision becomes its text in the regional
// short-date form. A table of the data that the template lacks stops it before anything
// changes; a table only the template has stays empty. A value whose field has no place in
// the template's table stops it too, and the error names the table and the field. The filled template then takes
// colektra.dat's place in one step. Shows nothing: the caller shows the
// wait window. False on any failure, with the database error in *error when asked for;
// colektra.dat is then as it was. BaseDatos must not be open.
bool ActualizarDatos(std::optional<db::Error>* error = nullptr);

// True when colektra.dat already has the layout the upgrade gives (an upgrade done whose
// new data version was never recorded). False when it has not or cannot be opened.
// BaseDatos must not be open.
bool DatosYaActualizados();

} // namespace colektra
