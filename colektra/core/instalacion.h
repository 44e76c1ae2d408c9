#pragma once
#include <QString>

namespace colektra {

// Puts into the program folder each file the program ships that is missing there: the
// empty collection database with its fixed rows (colektra.dat), the print work database
// (colektra.prn), the template of the data upgrade (colektra.act), all under the database
// key, and the help pages (colektra.hlp). Files already there are kept, so a start that
// was cut short is completed by the next. colektra.dat is made only while the folder has
// no colektra.cfg (no start has got that far). False, with the reason in *error, when
// something could not be made; what was made stays.
bool instalarFicherosDistribuidos(const QString& carpeta, QString* error = nullptr);

} // namespace colektra
