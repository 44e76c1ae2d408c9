#pragma once
#include <QString>

namespace db {
class Recordset;
}

namespace colektra {

// The text with every "," turned into "."; nothing else changes.
QString ComaAPunto(const QString& texto);

// Appends the bytes of the file at `ruta` to a long-binary field of the record being added
// or edited: the first (length mod 16384) bytes, then the chunks of 16384 bytes in file
// order. A missing or empty file appends nothing. Throws db::Error when the file cannot be
// read or the field not written.
void FicheroACampo(const QString& ruta, db::Recordset& registros, const QString& campo);

} // namespace colektra
