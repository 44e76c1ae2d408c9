#pragma once
#include <QString>

namespace db {
class Database;
}

namespace colektra {

// The writes of the countries editor on Paises and MonedasNacionales. Codes and names go
// in as bound values; codes compare as the database compares text (letter case aside).
// Every write that touches more than one row lands whole or not at all. Each throws
// db::Error when the database refuses.

bool codigoPaisUsado(db::Database& base, const QString& codigo);
// National currencies and fractions of every country share one code space.
bool codigoMonedaUsado(db::Database& base, const QString& codigo);

// The country and its national currency.
void agregarPais(db::Database& base, const QString& codPais, const QString& nomPais, const QString& codMN,
                 const QString& nomMN);
// New names for a country and its national currency (codes never change). A country that
// has no national currency gets one with `codMN`. False when the country is not there.
bool renombrarPais(db::Database& base, const QString& codPais, const QString& nomPais, const QString& codMN,
                   const QString& nomMN);
// The country with every currency of it. False when the country is not there.
bool eliminarPais(db::Database& base, const QString& codPais);

// A fraction of an existing country; refused (db::Error) when the country is not there.
void agregarFraccion(db::Database& base, const QString& codPais, const QString& codigo, const QString& nombre);
// False when the fraction is not there.
bool renombrarFraccion(db::Database& base, const QString& codigo, const QString& nombre);
bool eliminarFraccion(db::Database& base, const QString& codigo);

} // namespace colektra
