#pragma once
#include <QString>

namespace db {
class Recordset;
}

namespace colektra {

// The text with every "," turned into "."; nothing else changes.
QString ComaAPunto(const QString& texto);

// Starts the program file at `ruta` in a normal window without waiting for it. False when
// there is no file there (an empty path included) or it could not be started.
bool EjecutarPrograma(const QString& ruta);

// Starts the scanner program of the configuration; message 31 when none is set or its file
// is missing, message 4 when it could not be started.
void EjecutarEscaner();

// Appends the bytes of the file at `ruta` to a long-binary field of the record being added
// or edited: the first (length mod 16384) bytes, then the chunks of 16384 bytes in file
// order. A missing or empty file appends nothing. Throws db::Error when the file cannot be
// read or the field not written.
void FicheroACampo(const QString& ruta, db::Recordset& registros, const QString& campo);

} // namespace colektra
