#pragma once
#include "colektra/listados/plantilla_listado.h"

#include <QChar>
#include <QList>
#include <QString>

namespace db {
class Database;
class Recordset;
}

namespace colektra {

// The print work database colektra.prn: one table a collection, named as the card table,
// filled from the collection's view with one row a card.

// Deletes every row of the collection's print table.
void VaciarTablaImpresion(db::Database& impresion, QChar letra);

// Adds the current record of the collection's view as a new row of the print table open in
// `impresion` ("SELECT * FROM" the table). With `conFotos` the photo files named by the
// card (in the photo folder of the configuration) go into the row's picture columns; a
// missing file leaves its column empty. Throws db::Error when the row cannot be written.
void AgregarFilaImpresion(db::Recordset& impresion, const db::Recordset& vista, QChar letra, bool conFotos);

// Every row of a print table ("Monedas", "Billetes" or "Sellos"; any other name throws
// db::Error), in the order they were added.
QList<FilaListado> LeerTablaImpresion(db::Database& impresion, const QString& tabla);

} // namespace colektra
