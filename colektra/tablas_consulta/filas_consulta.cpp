/*
 * Reads and writes the code and name rows of the lookup tables. Every function first runs the
 * given name through comprobada. That check turns the name into its schema spelling, or throws
 * db::Error before any SQL runs, so only names from tablasDeConsulta() are ever put into statement
 * text. Codes and names are always bound as parameters.
 */
#include "colektra/tablas_consulta/filas_consulta.h"

#include "colektra/core/esquema.h"
#include "platform/db/database.h"
#include "platform/db/error.h"

namespace colektra {

namespace {

QString comprobada(const QString& nombre)
{
    const QString tabla = tablaDeConsulta(nombre);
    if (tabla.isEmpty())
        throw db::Error(db::TableNotFound, QStringLiteral("«%1» no es una tabla de consulta.").arg(nombre));
    return tabla;
}

} // namespace

// A linear, case-insensitive search that returns the first match. For example, "cecas" gives
// "Cecas".
QString tablaDeConsulta(const QString& nombre)
{
    for (const QString& t : tablasDeConsulta())
        if (t.compare(nombre, Qt::CaseInsensitive) == 0)
            return t;
    return QString();
}

bool codigoUsado(db::Database& base, const QString& tabla, const QString& codigo)
{
    // True when at least one row already has this code. Case follows the database's text
    // comparison, so with "M" stored, "m" also counts as used.
    return base.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE COD = ?").arg(comprobada(tabla)),
                       {db::Value(codigo)})
               .toInt64()
        > 0;
}

void agregarFila(db::Database& base, const QString& tabla, const QString& codigo, const QString& nombre)
{
    base.execute(QStringLiteral("INSERT INTO %1 (COD, Nombre) VALUES (?, ?)").arg(comprobada(tabla)),
                 {db::Value(codigo), db::Value(nombre)});
}

bool renombrarFila(db::Database& base, const QString& tabla, const QString& codigo, const QString& nombre)
{
    // True when the UPDATE changed at least one row.
    return base.execute(QStringLiteral("UPDATE %1 SET Nombre = ? WHERE COD = ?").arg(comprobada(tabla)),
                        {db::Value(nombre), db::Value(codigo)})
        > 0;
}

bool eliminarFila(db::Database& base, const QString& tabla, const QString& codigo)
{
    // True when the DELETE removed at least one row; an unknown code gives false.
    return base.execute(QStringLiteral("DELETE FROM %1 WHERE COD = ?").arg(comprobada(tabla)), {db::Value(codigo)}) > 0;
}

} // namespace colektra
