#pragma once
#include <QString>
#include <QStringList>

namespace db {
class Database;
}

namespace colektra {

// Rows (code COD, name Nombre) of the lookup tables. Only the names of tablasDeConsulta()
// are taken as table names; any other throws db::Error before the database is asked.
// Codes and names are bound values; codes compare as the database compares text.

// The table's name as the schema spells it, matched without regard to case; empty when
// it is no lookup table.
QString tablaDeConsulta(const QString& nombre);

bool codigoUsado(db::Database& base, const QString& tabla, const QString& codigo);
void agregarFila(db::Database& base, const QString& tabla, const QString& codigo, const QString& nombre);
// False when the code is not there.
bool renombrarFila(db::Database& base, const QString& tabla, const QString& codigo, const QString& nombre);
bool eliminarFila(db::Database& base, const QString& tabla, const QString& codigo);

} // namespace colektra
