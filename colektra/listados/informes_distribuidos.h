#pragma once
#include <QString>

namespace colektra {

// The folder of the listing definitions: RutaPrograma() & "Informes".
QString CarpetaInformes();

// Puts the definitions the program ships into `carpeta` when the folder is not there yet;
// an existing folder is the user's and is left as it is. False, with the reason in
// *error, when a file could not be written.
bool instalarInformes(const QString& carpeta, QString* error);

} // namespace colektra
