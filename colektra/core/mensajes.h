#pragma once
#include <QString>

namespace db {
class Error;
}

namespace colektra {

// The text and style of a numbered message of the program's table; false when the number
// has none.
bool mensajeNumerado(int numero, QString* texto, int* estilo);
// The same followed by the reason of the failure that called for it: message 24, which ends
// in "Error número ", takes the number and description there; another message takes them
// on a paragraph of its own.
bool mensajeNumerado(int numero, const db::Error& motivo, QString* texto, int* estilo);

// The reason of a database failure as the messages give it: "N: description". A message
// that ends in "Error número " is followed by it.
QString numeroYMotivo(const db::Error& error);

// The words of a database error for the user: "Error número N: description".
QString textoError(int numero, const QString& descripcion);
QString textoError(const db::Error& error);

} // namespace colektra
