#pragma once
#include "platform/db/error.h"

#include <QString>
#include <optional>

namespace colektra {

// What a compaction of the program's data did.
struct Compactacion {
    std::optional<db::Error> fallo;        // the first step that failed, with its reason
    std::optional<db::Error> sinBaseDatos; // why BaseDatos could not be opened again
    qint64 tamanoInicial = 0;              // colektra.dat before, in bytes
};

// Compacts the data of the program folder: closes BaseDatos, compacts colektra.dat when it
// can be had exclusively (no other copy of the program has it open), opens BaseDatos again
// shared, and compacts colektra.prn, whatever failed before. Shows nothing.
Compactacion CompactarDatos();

// Removes what compactions of colektra.dat and colektra.prn stopped midway (the program
// killed, the computer switched off) left in the program folder; a compaction running on
// another computer keeps its own.
void quitarCompactacionesInterrumpidas();

// What the user is told when a compaction failed: that the disk is full, or to make sure
// nobody else is using the program, followed by the reason. When another user has the file
// open, the message alone says why.
QString textoFalloCompactacion(const db::Error& fallo);

} // namespace colektra
