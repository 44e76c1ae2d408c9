#pragma once
#include <QString>

namespace colektra {

// Settings kept in colektra.ini in the program folder, beside the data they serve. The file
// is the administrator's: the program only reads it.
//
// [BaseDatos]
// Clave=...   the key of colektra.dat, colektra.prn and colektra.act; when the setting is
//             absent, the key the program's files were always made with.
QString claveBaseDatos();

} // namespace colektra
