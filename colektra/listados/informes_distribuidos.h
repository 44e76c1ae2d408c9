#pragma once
#include <QString>

namespace colektra {

// The folder of the listing definitions: RutaPrograma() & "Informes".
QString CarpetaInformes();

// Puts each definition the program ships into `carpeta` when no file of that name is there
// (a first run, or one that stopped midway); files already there are the user's and are
// left as they are. False, with the reason in *error, when a file could not be written.
bool instalarInformes(const QString& carpeta, QString* error);

} // namespace colektra
