#pragma once
#include <QString>

#include <optional>

namespace db {
class Database;
class Error;
class Recordset;
struct Selection;
} // namespace db

namespace colektra {

// The database procedures of the program. They show nothing: they answer by their result,
// with the database error (its number and reason) in *error when asked for, or let the
// db::Error reach the caller. Every file is opened and compacted with the database key of
// the settings (ajustes.h).

// Called in a catch block: the failure being handled as a database error; any other
// exception becomes an error of the engine with what it says.
db::Error errorCapturado();

// Opens the file at `ruta`, exclusively or shared, read-write. On success `baseDatos` is the
// newly opened database; on failure `baseDatos` stays as it was.
bool AbrirBaseDatos(db::Database& baseDatos, const QString& ruta, bool exclusivo,
                    std::optional<db::Error>* error = nullptr);

// Closes the database; false when closing failed.
bool CerrarBaseDatos(db::Database& baseDatos, std::optional<db::Error>* error = nullptr);

// Compacts the file at `ruta` in place: the data goes into a new file, which is checked
// and then takes the original's place in one step, under the same key; until then the
// original stays as it was. False when there is no file there or a step failed. Nothing
// may have the file open.
bool CompactarBaseDatos(const QString& ruta, std::optional<db::Error>* error = nullptr);

// Opens a record set on a table name or on a SELECT of the program's code (a dynaset where
// its rows come from one table, else a read-only snapshot). Throws db::Error; `registros`
// then keeps what it held.
void AbrirConsulta(db::Database& baseDatos, const QString& textoSql, db::Recordset& registros);
// The same narrowed and ordered by a collection's filter.
void AbrirConsulta(db::Database& baseDatos, const QString& textoSql, const db::Selection& filtro,
                   db::Recordset& registros);

// The number of records; keeps the current record. 0 when empty or unreadable. A set with
// no current record ends on its last record.
int NumeroFichas(db::Recordset& registros);

} // namespace colektra
