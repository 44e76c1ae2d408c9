#pragma once
#include <QString>

namespace colektra {

// True when the program folder holds none of the program's own files (colektra.dat,
// colektra.prn, colektra.cfg): the first start, on which what the program ships is put
// there.
bool carpetaSinInstalar(const QString& carpeta);

// Puts into the program folder what the program ships: the empty collection database with
// its fixed rows (colektra.dat), the print work database (colektra.prn), the template of
// the data upgrade (colektra.act), all under the database key, and the help pages
// (colektra.hlp). Files already there are kept. False, with the reason in *error, when
// something could not be made; what was made stays.
bool instalarFicherosDistribuidos(const QString& carpeta, QString* error = nullptr);

} // namespace colektra
