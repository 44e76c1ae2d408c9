#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace db {
struct TableDef;
}

namespace zentrafix {

// The prefixes of the listings whose font, size and page length CONFIGURACION keeps
// (fields prefix + "_LETRA", "_PUNTOS", "_LINEAS"), in the order the settings window shows them.
QStringList listingPrefixes();

// Every table of DATOS.MDB with its fields, keys and indexes, in creation order.
QList<db::TableDef> datosTables();

} // namespace zentrafix
