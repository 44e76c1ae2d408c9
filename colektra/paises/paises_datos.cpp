/*
 * Reads and writes of the countries editor on Paises and MonedasNacionales, all with bound
 * parameters. A country's national currency is its MonedasNacionales row with EsMonNac set, and
 * its fractions are the rows with it clear. Currency codes are looked up across all countries.
 * Writes of more than one statement open a db::Transaction and commit only at the end, so a throw
 * or an early false return leaves nothing committed.
 */
#include "colektra/paises/paises_datos.h"

#include "platform/db/database.h"
#include "platform/db/error.h"

namespace colektra {

namespace {

// True when the query's single result, read as a 64-bit integer, is positive; each caller passes a
// COUNT(*) query.
bool hay(db::Database& base, const QString& sql, const db::ValueList& valores)
{
    return base.scalar(sql, valores).toInt64() > 0;
}

} // namespace

bool codigoPaisUsado(db::Database& base, const QString& codigo)
{
    return hay(base, QStringLiteral("SELECT COUNT(*) FROM Paises WHERE COD = ?"), {db::Value(codigo)});
}

bool codigoMonedaUsado(db::Database& base, const QString& codigo)
{
    return hay(base, QStringLiteral("SELECT COUNT(*) FROM MonedasNacionales WHERE COD = ?"), {db::Value(codigo)});
}

void agregarPais(db::Database& base, const QString& codPais, const QString& nomPais, const QString& codMN,
                 const QString& nomMN)
{
    db::Transaction transaccion(base);
    base.execute(QStringLiteral("INSERT INTO Paises (COD, Nombre) VALUES (?, ?)"),
                 {db::Value(codPais), db::Value(nomPais)});
    base.execute(QStringLiteral("INSERT INTO MonedasNacionales (COD_PAIS, Nombre, COD, EsMonNac) VALUES (?, ?, ?, ?)"),
                 {db::Value(codPais), db::Value(nomMN), db::Value(codMN), db::Value(true)});
    transaccion.commit();
}

bool renombrarPais(db::Database& base, const QString& codPais, const QString& nomPais, const QString& codMN,
                   const QString& nomMN)
{
    db::Transaction transaccion(base);
    // execute returns the number of rows it changed. Zero means there is no such country, and the
    // early return skips the commit.
    if (base.execute(QStringLiteral("UPDATE Paises SET Nombre = ? WHERE COD = ?"),
                     {db::Value(nomPais), db::Value(codPais)})
        == 0)
        return false;
    const bool tieneMoneda
        = hay(base, QStringLiteral("SELECT COUNT(*) FROM MonedasNacionales WHERE COD_PAIS = ? AND EsMonNac = -1"),
              {db::Value(codPais)});
    // Filtered by codMN as well, so the name changes only while the national currency still has
    // that code.
    if (tieneMoneda)
        base.execute(
            QStringLiteral("UPDATE MonedasNacionales SET Nombre = ? WHERE COD = ? AND COD_PAIS = ? AND EsMonNac = -1"),
            {db::Value(nomMN), db::Value(codMN), db::Value(codPais)});
    else
        base.execute(
            QStringLiteral("INSERT INTO MonedasNacionales (COD_PAIS, Nombre, COD, EsMonNac) VALUES (?, ?, ?, ?)"),
            {db::Value(codPais), db::Value(nomMN), db::Value(codMN), db::Value(true)});
    transaccion.commit();
    return true;
}

bool eliminarPais(db::Database& base, const QString& codPais)
{
    db::Transaction transaccion(base);
    // The country row is deleted first, so a missing country returns false before any currency is
    // touched. The next statement removes every currency of the country, national and fractions
    // alike.
    if (base.execute(QStringLiteral("DELETE FROM Paises WHERE COD = ?"), {db::Value(codPais)}) == 0)
        return false;
    base.execute(QStringLiteral("DELETE FROM MonedasNacionales WHERE COD_PAIS = ?"), {db::Value(codPais)});
    transaccion.commit();
    return true;
}

void agregarFraccion(db::Database& base, const QString& codPais, const QString& codigo, const QString& nombre)
{
    db::Transaction transaccion(base);
    // Checked inside the transaction. An empty code is refused without a query.
    if (codPais.isEmpty() || !codigoPaisUsado(base, codPais))
        throw db::Error(db::RelatedRecordRequired,
                        QStringLiteral("La fracción de moneda debe pertenecer a un país del fichero."));
    base.execute(QStringLiteral("INSERT INTO MonedasNacionales (COD_PAIS, COD, Nombre, EsMonNac) VALUES (?, ?, ?, ?)"),
                 {db::Value(codPais), db::Value(codigo), db::Value(nombre), db::Value(false)});
    transaccion.commit();
}

bool renombrarFraccion(db::Database& base, const QString& codigo, const QString& nombre)
{
    // EsMonNac = 0 keeps a national currency out of reach. The code alone picks the row because
    // codes are shared by all countries.
    return base.execute(QStringLiteral("UPDATE MonedasNacionales SET Nombre = ? WHERE COD = ? AND EsMonNac = 0"),
                        {db::Value(nombre), db::Value(codigo)})
        > 0;
}

bool eliminarFraccion(db::Database& base, const QString& codigo)
{
    return base.execute(QStringLiteral("DELETE FROM MonedasNacionales WHERE COD = ? AND EsMonNac = 0"),
                        {db::Value(codigo)})
        > 0;
}

} // namespace colektra
