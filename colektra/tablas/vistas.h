#pragma once
#include <QHash>
#include <QList>
#include <QString>

namespace db {
class Database;
class Value;
struct Selection;
} // namespace db

namespace colektra {

// A collection by its letter: "M" coins, "B" banknotes, "S" stamps.
// The collection's table ("Monedas", "Billetes", "Sellos"); empty for any other letter.
QString tablaColeccion(QChar tipo);
// The collection's filter and order (programa().FiltroMonedas ...); null for another letter.
db::Selection* filtroColeccion(QChar tipo);

// One column of a collection's view: its caption, and where its value comes from: a field
// of the collection's table, or the name (Nombre) of the lookup row whose COD the table's
// field `campoCodigo` holds.
struct ColumnaVista {
    QString titulo;
    QString tabla;       // the collection's table or a lookup table
    QString campo;       // the field shown (a lookup table's "Nombre")
    QString campoCodigo; // for a lookup: the collection's field holding the code
};

// The view of a collection: its columns in order, the first one being Referencia.
QList<ColumnaVista> columnasVista(QChar tipo);

// The names of the lookup tables the columns read, by table then by code (codeKey). As the
// view's join does, the first row of a repeated code names it.
using NombresConsulta = QHash<QString, QHash<QString, QString>>;
NombresConsulta nombresConsultas(db::Database& base, const QList<ColumnaVista>& columnas);
// A lookup code as the names are keyed: without blanks around it, in capitals.
QString claveCodigo(const db::Value& codigo);

// The view query of a collection, as listings open it together with the collection's
// filter: "SELECT " + column list + " FROM " + join chain + " ".
QString consultaVista(QChar tipo);
// The card query: "SELECT * FROM Monedas " (or Billetes, Sellos).
QString consultaFichas(QChar tipo);

} // namespace colektra
