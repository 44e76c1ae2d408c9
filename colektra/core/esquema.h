#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Database;
struct TableDef;
} // namespace db

namespace colektra {

// The lookup tables of colektra.dat (code COD and name Nombre), in the order they are made.
QStringList tablasDeConsulta();

// The tables of colektra.dat and of its upgrade template colektra.act, in the order they
// are made: the card tables, countries, national currencies, then the lookup tables.
QList<db::TableDef> tablasColecciones();

// True when the tables of the database, in their order, are those of tablasColecciones()
// with the same fields of the same types in the same order: data at the current layout.
bool tieneDisposicionActual(const db::Database& base);

// Gives the card tables of `base` (at the current layout) the indexes of
// tablasColecciones() they lack: data made before those indexes get them once. Throws
// db::Error.
void crearIndicesDeOrden(db::Database& base);

// The three tables of the print work database colektra.prn.
QList<db::TableDef> tablasImpresion();

// Makes a new database file at `ruta` under `clave` with the tables given, and with the
// fixed rows of the lookup tables when `conFilasFijas`. Made under a temporary name and
// renamed at the end, so a failure leaves no file behind. Throws db::Error.
void crearBaseDatos(const QString& ruta, const QString& clave, const QList<db::TableDef>& tablas, bool conFilasFijas);

} // namespace colektra
