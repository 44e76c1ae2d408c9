#pragma once
#include <QtGlobal>

namespace db {
class Database;
}

namespace zentrafix {

// Reserves the internal key of a new document from CONFIGURACION.NUMEROREAL, which
// workshop tickets and documents share: the stored value + 1 (1 when it is empty), written
// back at once so that nobody else takes it, in this copy of the program or another (a copy
// reserving at the same moment waits for the write lock). Throws db::Error; then nothing
// changed.
qint64 reserveDocumentKey(db::Database& datos);

} // namespace zentrafix
