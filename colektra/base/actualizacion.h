#pragma once

namespace colektra {

// Upgrades the data of an older version: every row of every table of colektra.dat is
// copied, field by field by position, into the template colektra.act (emptied first; an
// old coin's FechaEmision becomes its text in the regional short-date form), and the filled
// template then takes colektra.dat's place in one step. Shows the wait window while it
// works. False on any failure, with the error's number in programa().NumeroError (0 after
// a success); colektra.dat is then as it was. BaseDatos must not be open.
bool ActualizarDatos();

// True when colektra.dat already has the layout the upgrade gives (an upgrade done whose
// new data version was never recorded). False when it has not or cannot be opened.
// BaseDatos must not be open.
bool DatosYaActualizados();

} // namespace colektra
