#pragma once
#include <QString>

namespace db {
class Database;
}

namespace zentrafix {

// DATOS.MDB: the program's database in its data folder, found without regard to case.
QString datosPath(const QString& folder);

// Opens DATOS.MDB shared and writable, creating it first when the folder has none: its
// tables and indexes and the rows that ship with it are built in a work file
// (settings/work_files.h) that takes the database's name only when it is complete; when
// another copy of the program made it meanwhile, that one is opened. A database made
// before an index was added gets the index as it opens. Throws db::Error.
db::Database openDatos(const QString& folder);

// Creates the indexes of the program's tables that the database lacks, in one transaction.
void addMissingIndexes(db::Database& datos);

// Builds a new DATOS.MDB at `path` (which must not exist) the same way, first removing the
// work that stopped first starts left. Throws db::Error: DatabaseExists when the file was
// made meanwhile by someone else.
void createDatos(const QString& path);

} // namespace zentrafix
