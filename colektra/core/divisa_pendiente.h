#pragma once
#include <QString>

namespace db {
class Database;
}

namespace colektra {

struct RegistroConfiguracion;

// A currency change converts the values in colektra.dat and names their new currency in
// colektra.cfg. The name is first noted in colektra.dat, in the transaction that converts
// the values, and the note is dropped once colektra.cfg holds it: a stop between the two
// steps leaves the name to be taken from the note, never the values to be converted again.

// Notes `nombre` as the currency of ValorMercado (`mercado`) or of ValorCompra, in place of
// `anterior`. Runs inside the caller's transaction. Throws db::Error.
void anotarMonedaNueva(db::Database& base, bool mercado, const QString& anterior, const QString& nombre);

// Gives `registro` the currency names noted in `base` where it still holds the name they
// replace, writes it to the configuration file at `rutaConfiguracion` and drops the notes.
// Nothing noted: true, nothing done. False when the notes cannot be read or the file cannot
// be written, with the reason in *error; `registro` then holds the noted names all the same
// (the ones the values are in) and the notes stay for the next attempt. A note left behind
// once the file is written (it could not be dropped) changes nothing later: the name it
// replaces is no longer there.
bool completarCambioDivisa(db::Database& base, const QString& rutaConfiguracion, RegistroConfiguracion& registro,
                           QString* error = nullptr);

} // namespace colektra
