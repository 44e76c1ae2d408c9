#pragma once
#include "platform/runtime/currency.h"

#include <QLocale>
#include <QString>

namespace db {
class Database;
class Recordset;
} // namespace db

namespace colektra {

struct RegistroConfiguracion;

// The purchase and market values of a set of cards added up exactly (each value taken to
// four decimals); a Null value counts as nothing.
struct Valoracion {
    runtime::Currency compra;
    runtime::Currency mercado;
};

// Adds up the fields ValorCompra and ValorMercado of every record of the set. Throws
// db::Error when the set cannot be read.
Valoracion sumarValores(db::Recordset& registros);

// The same for every card of the table `tabla`, read from the indexes of the two fields a
// distinct value at a time, with no card read. Throws db::Error.
Valoracion sumarTabla(db::Database& base, const QString& tabla);

// The text of the valuation report: both totals in the first and second currencies of the
// configuration, "0,0.00" in the regional separators, the second amounts converted with
// the factors.
QString informeValoracion(const Valoracion& valoracion, const RegistroConfiguracion& configuracion,
                          const QLocale& regional = QLocale());

// Values the cards of the set and shows the report ("Informe de valoración"); shows nothing
// for an empty set. A set that cannot be read, or totals too large, are told to the user.
void ValorarFichero(db::Recordset& registros);

// The same for every card of the table `tabla` (sumarTabla), which the caller has found
// to hold some.
void ValorarTabla(db::Database& base, const QString& tabla);

} // namespace colektra
