#pragma once
#include <QString>

namespace colektra {

// The program folder, ending in "/": where colektra.dat and the other files of the program
// lie ($COLEKTRA_HOME, else the program's folder in the user's data folder). Every file of
// the program folder is RutaPrograma() followed by its name.
QString RutaPrograma();

// Path splitters, scanning from the end for the folder separator "/" (or for "."):
// NombreFichero: the text after the last "/"; the whole text without one; empty when the
// path ends in "/".
QString NombreFichero(const QString& ruta);
// CarpetaFichero: the text up to and including the last "/"; the whole text without one.
QString CarpetaFichero(const QString& ruta);
// ExtensionFichero: the text after the last "." (only the dot counts); the whole text
// without one; empty when the path ends in ".".
QString ExtensionFichero(const QString& ruta);

} // namespace colektra
